#include "features/grammar_daily/presentation/controllers/grammar_daily_lesson_controller.h"

#include "core/providers/providers.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/presentation/controllers/grammar_daily_pages.h"
#include "features/grammar_daily/services/grammar_daily_service.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

GrammarDailyLessonController::GrammarDailyLessonController(QObject *parent)
    : QObject(parent)
{
}

void GrammarDailyLessonController::continueLesson(bool lessonCompleted)
{
    if (m_busy)
        return;
    setBusy(true);
    runDetached(run(lessonCompleted), continueTaskName);
}

QCoro::Task<void> GrammarDailyLessonController::run(bool lessonCompleted)
{
    const QPointer<GrammarDailyLessonController> self(this);
    if (!lessonCompleted) {
        ProviderContainer *container = appContainer();
        bool completed = false;
        if (container) {
            try {
                const auto service = container->read(grammarDailyServiceProvider);
                (void)co_await service->completeLesson();
                completed = true;
            } catch (const std::exception &error) {
                qWarning().noquote() << "Grammar: the lesson could not be completed:" << error.what();
            }
        }
        if (!completed) {
            if (self)
                self->setBusy(false);
            co_return;
        }
        if (ProviderContainer *now = appContainer()) {
            now->invalidate(grammarDailyTopicProvider);
            now->invalidate(grammarDailyExercisesProvider);
            now->invalidate(grammarDailyChoiceTypesProvider);
        }
    }
    if (!self)
        co_return;
    if (auto *router = rootNavigator().router())
        router->goNamed(GrammarDailyPages::qcmLevelsRouteName);
    if (self)
        self->setBusy(false);
}

void GrammarDailyLessonController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace vesk
