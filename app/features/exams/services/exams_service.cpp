#include "features/exams/services/exams_service.h"

#include "core/utils/event_loop_turn.h"
#include "features/exams/utils/exam_catalog.h"

#include <QDebug>

#include <exception>
#include <vector>

namespace vesk {

namespace {

QString failureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

QCoro::Task<QList<ExamCatalogItem>> ExamsService::getCatalog() const
{
    return getCatalog([] { return true; });
}

QCoro::Task<QList<ExamCatalogItem>> ExamsService::getCatalog(std::function<bool()> wanted) const
{
    // Tasks start at once: all five modules load side by side, then are joined in module order.
    std::vector<QCoro::Task<QList<ExamCatalogItem>>> loads;
    for (const QString &moduleKey : examCatalogModuleOrder())
        loads.push_back(loadModuleItems(moduleKey, wanted));
    QList<ExamCatalogItem> joined;
    for (auto &load : loads)
        joined.append(co_await std::move(load));
    co_return orderExamCatalogItems(joined);
}

QCoro::Task<QList<ExamCatalogItem>> ExamsService::loadModuleItems(QString moduleKey, std::function<bool()> wanted) const
{
    const ExamTypeLoader typeLoader = m_typeLoaders.value(moduleKey);
    const ExamAttemptLoader attemptLoader = m_attemptLoaders.value(moduleKey);
    if (!typeLoader || !attemptLoader)
        co_return {};

    // The catalogue is composed in steps, a turn of the event loop before each module's Teile
    // and before each Teil's history: each reads stored histories of megabytes, and together
    // they would keep the GUI from drawing for many frames.
    co_await nextEventLoopTurn();
    if (!wanted())
        co_return {};
    QList<ExerciseType> types;
    std::exception_ptr failure;
    try {
        types = co_await typeLoader();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qWarning().noquote() << "exam catalogue: no Teile of" << moduleKey << "-" << failureText(failure);
        co_return {};
    }

    QHash<QString, QList<ExerciseAttempt>> histories;
    for (const ExerciseType &type : types) {
        co_await nextEventLoopTurn();
        if (!wanted())
            co_return {};
        QList<ExerciseAttempt> history;
        try {
            history = co_await attemptLoader(type.id);
        } catch (...) {
            // Shown as never attempted rather than hiding the Teil.
            history.clear();
        }
        histories.insert(type.id, history);
    }
    co_return expandModuleTypesAcrossModelltests(histories, moduleKey, types);
}

} // namespace vesk
