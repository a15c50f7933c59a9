/*
 * Builds the list of QCM levels with their progress, lock and resume marks, and opens a level or
 * explains why it is locked. refresh() starts a numbered load(), which has loadGrammarQcmLevelRows
 * gather the levels, their card counts and the completed ids, then publishes the rows. The level
 * list and the counts have fallbacks of their own, so a slow or failing service thins the rows
 * without emptying the page; an error elsewhere leads to "failed". The card builder and the locked
 * notice also serve the configuration and exercise pages.
 */
#include "features/grammar_daily/presentation/controllers/grammar_qcm_levels_controller.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "core/utils/with_timeout.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/services/grammar_daily_service.h"
#include "features/grammar_daily/utils/grammar_qcm_level_unlock.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>
#include <QPointer>

#include <vector>

namespace vesk {

namespace {

using namespace std::chrono_literals;

const QString imagePath = QStringLiteral("assets/images/enrich/grammar_daily_qcm.jpg");

// Stands in when the service gives no levels. Each entry is the id, the difficulty and the
// minutes, so level "2" is medium and lasts 7 minutes.
QList<GrammarPracticeLevel> builtInLevels()
{
    return {{QStringLiteral("1"), QStringLiteral("easy"), 5}, {QStringLiteral("2"), QStringLiteral("medium"), 7},
        {QStringLiteral("3"), QStringLiteral("hard"), 10}};
}

// Turns a failure or a wait of more than 10 seconds into an empty list, which the caller replaces
// with the built-in levels.
QCoro::Task<QList<GrammarPracticeLevel>> safeLevels(std::shared_ptr<GrammarDailyService> service)
{
    try {
        co_return co_await withTimeout(service->getPracticeLevels(), 10s);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: the levels could not be had:" << error.what();
        co_return {};
    }
}

// Catches its own failure so that one missing count does not cost the whole page; that level goes
// on with a total of 0. The level id is held by value because the task outlives the loop step that
// starts it.
QCoro::Task<int> safeBandTotal(std::shared_ptr<GrammarDailyService> service, QString levelId)
{
    try {
        co_return co_await withTimeout(service->qcmBandTotal(std::move(levelId)), 12s);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: a level's card count could not be had:" << error.what();
        co_return 0;
    }
}

// Any difficulty other than "easy" and "medium" reads as hard, so an unknown one still gets a
// line.
QString subtitleId(const QString &difficulty)
{
    if (difficulty == QLatin1String("easy"))
        return QString::fromLatin1(QT_TRID_NOOP("grammarQcmLevelEasy"));
    if (difficulty == QLatin1String("medium"))
        return QString::fromLatin1(QT_TRID_NOOP("grammarQcmLevelMedium"));
    return QString::fromLatin1(QT_TRID_NOOP("grammarQcmLevelHard"));
}

} // namespace

// Shared with the configuration page, which may then replace the subtitle with its resume line.
// The translator is passed in, so the function works with text ids and leaves the lookup to its
// caller.
ExerciseType grammarQcmLevelType(const std::function<QString(const QString &)> &translate, const QString &levelId,
    const QString &difficulty, int durationMinutes, int progress)
{
    const int n = qcmLevelNumber(levelId);
    ExerciseType type;
    type.id = levelId;
    type.title = translate(QString::fromLatin1(QT_TRID_NOOP("grammarQcmLevelTitle"))).arg(n);
    type.subtitle = translate(subtitleId(difficulty));
    type.prompt = translate(QString::fromLatin1(QT_TRID_NOOP("grammarQcmOpenConfig")));
    type.imagePath = imagePath;
    type.progress = progress;
    type.part = n;
    type.durationMinutes = durationMinutes;
    return type;
}

QCoro::Task<QList<GrammarQcmLevelRow>> loadGrammarQcmLevelRows(
    std::shared_ptr<GrammarDailyService> service, std::function<QString(const QString &)> translate)
{
    QList<GrammarPracticeLevel> levels = co_await safeLevels(service);
    if (levels.isEmpty())
        levels = builtInLevels();
    // Every count is asked for at once (the tasks start when made), then awaited in order.
    std::vector<QCoro::Task<int>> counting;
    // The waits overlap: three slow levels take about 12 seconds together, not 36.
    counting.reserve(levels.size());
    for (const auto &level : levels)
        counting.push_back(safeBandTotal(service, level.id));
    QList<int> totals;
    QHash<QString, int> totalsById;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        // Awaited by index, so totals keeps the order of levels and the loop below can pair them.
        // The same counts are also kept by id for the sync.
        totals.append(co_await counting.at(std::size_t(i)));
        totalsById.insert(levels.at(i).id, totals.last());
    }
    // The levels the server's history completed count, also after a sign-in wiped the device's.
    const QSet<QString> completed = co_await service->syncCompletedQcmLevelIds(totalsById);
    const QString resumeId = resumeQcmLevelIdFromCompleted(completed);

    QList<GrammarQcmLevelRow> rows;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const GrammarPracticeLevel &level = levels.at(i);
        // A completed level shows 100 whatever the place stored on the device says; the others get
        // their percentage from that place and the total.
        const int progress = completed.contains(level.id) ? 100 : service->qcmProgressPercent(level.id, totals.at(i));
        GrammarQcmLevelRow row;
        row.type = grammarQcmLevelType(translate, level.id, level.difficulty, level.durationMinutes, progress);
        // Unlocking follows the same completed set as the progress, so a level finished on another
        // device opens the next one here too.
        row.isLocked = !isLevelUnlocked(level.id, completed);
        // A locked level never carries the resume mark, even if its id is the one to resume.
        row.isResume = !row.isLocked && level.id == resumeId;
        rows.append(row);
    }
    co_return rows;
}

GrammarQcmLevelsController::GrammarQcmLevelsController(QObject *parent)
    : QObject(parent)
{
}

QVariantList GrammarQcmLevelsController::rows() const
{
    QVariantList list;
    for (const auto &row : m_rows)
        list.append(QVariant::fromValue(row));
    return list;
}

// The phase changes before the load starts, since the task may run some way before this call
// returns. Each refresh takes a higher number: if a second one starts during the first, the first
// finds 2 where it expects 1 and drops its rows.
void GrammarQcmLevelsController::refresh()
{
    m_phase = QStringLiteral("loading");
    Q_EMIT changed();
    runDetached(load(++m_generation), loadTaskName);
}

QCoro::Task<void> GrammarQcmLevelsController::load(int generation)
{
    const QPointer<GrammarQcmLevelsController> self(this);
    ProviderContainer *providers = appContainer();
    if (!providers)
        co_return;
    QList<GrammarQcmLevelRow> rows;
    bool failed = false;
    // Reading the provider is inside the try as well, so a service that cannot be made ends in
    // "failed" and does not leave the page loading.
    try {
        const auto service = providers->read(grammarDailyServiceProvider);
        // The sessions' page and a session's save come from here.
        service->readStoresAhead();
        rows = co_await loadGrammarQcmLevelRows(service, [](const QString &id) { return qtTrId(qPrintable(id)); });
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: the levels could not be loaded:" << error.what();
        failed = true;
    }
    // Members may be touched only after this: the page can close, or refresh again, during the
    // waits.
    if (!self || self->m_generation != generation)
        co_return;
    // After a failure rows is empty, so rows from an earlier load are cleared along with the
    // change to "failed".
    self->m_rows = rows;
    self->m_phase = failed ? QStringLiteral("failed") : QStringLiteral("data");
    Q_EMIT self->changed();
}

// The caller passes the lock state from the row it shows; the configuration page checks the level
// again with the service.
void GrammarQcmLevelsController::open(const QString &levelId, bool locked)
{
    if (locked) {
        showLockedNotice();
        return;
    }
    if (auto *router = rootNavigator().router())
        router->pushNamed(QStringLiteral("grammarQcmConfig"), {}, {{QStringLiteral("level"), levelId}});
}

// Dismisses the current message first, so repeated taps on a locked level show one notice at a
// time instead of lining up several.
void GrammarQcmLevelsController::showLockedNotice()
{
    VkSnackBar::dismissCurrent();
    VkSnackBar::showInfo(TextKey(QString::fromLatin1(QT_TRID_NOOP("grammarQcmLockedNotice"))));
}

void GrammarQcmLevelsController::back()
{
    if (auto *router = rootNavigator().router())
        router->goNamed(QStringLiteral("grammarDaily"));
}

} // namespace vesk
