/*
 * Runs one speaking exercise as a chain of phases that share one timer handle: reading, a
 * three-second countdown, speaking, then evaluation. The arrival of the Teil list schedules a
 * deferred step that starts a timed reading phase; in training the learner's ready press leads
 * straight to the countdown. Entering the speaking phase starts the clock and the live session
 * side by side. Session, evaluation and camera work are coroutines run detached from the page, so
 * they check a guarded pointer before touching its members again after a suspension.
 */
#include "features/speaking/presentation/speaking_exercise_controller.h"

#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/speaking/domain/speaking_exception.h"
#include "features/speaking/domain/speaking_live_errors.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/services/speaking_camera.h"
#include "features/speaking/services/speaking_evaluation_coordinator.h"
#include "features/speaking/services/speaking_sivra_live_controller.h"
#include "features/speaking/services/speaking_sivra_live_platform.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>

namespace vesk {

namespace {

const QString liveStartTask = QStringLiteral("speaking exercise live start");
const QString finishTask = QStringLiteral("speaking exercise finish");
const QString pageTask = QStringLiteral("speaking exercise");

const QString readingStage = QStringLiteral("reading");
const QString countdownStage = QStringLiteral("countdown");

// Below this the reading time is the exam's five minutes.
constexpr int kShortestReadingSeconds = 60;
// A Teil with 45 preparation seconds therefore reads for 300 seconds, one with 60 for exactly 60.
constexpr int kDefaultReadingSeconds = 300;

// The keys of the live session this page has a text for, with that text's id.
std::optional<TextKey> exerciseTextOfLiveKey(const QString &key)
{
    // QT_TRID_NOOP marks the ids for the translation tools, which could not find them through a
    // key that arrives at run time.
    static const QStringList own{QString::fromLatin1(QT_TRID_NOOP("sivraDailyLimit")),
        QString::fromLatin1(QT_TRID_NOOP("sivraBusyToday")), QString::fromLatin1(QT_TRID_NOOP("sivraBusyNow")),
        QString::fromLatin1(QT_TRID_NOOP("speakingSivraLiveWebOnly")),
        QString::fromLatin1(QT_TRID_NOOP("speakingSivraLiveBridgeMissing"))};
    if (own.contains(key))
        return TextKey(key);
    // These two keys have no text of their own on this page and share the general one for a failed
    // start.
    if (key == speakingSivraErrorKeys::requestFailed || key == speakingSivraErrorKeys::tokenInvalidResponse)
        return TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingExerciseSivraStartFailed")));
    // Nothing tells the caller to choose its own fallback.
    return std::nullopt;
}

TextKey networkErrorText()
{
    return TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingExerciseNetworkError")));
}

} // namespace

const Provider<TimerSource *> speakingExerciseTimerSourceProvider{
    "speakingExerciseTimerSource", [](Ref &) -> TimerSource * { return &systemTimers(); }, {}};

SpeakingExerciseController::SpeakingExerciseController(QObject *parent)
    : QObject(parent)
{
}

SpeakingExerciseController::~SpeakingExerciseController()
{
    // The timer callbacks capture this page, so both handles are cancelled before its members go.
    m_timer.cancel();
    m_afterBuild.cancel();
    dropThreadListener();
    // The live controller belongs to its provider and outlives the page: it is only asked to stop,
    // when this page used it.
    if (m_liveController) {
        // The local copy is passed along with the task, because the page's own pointer disappears
        // while the stop may still be pending.
        const auto live = m_liveController;
        runDetached(live->stop(), QStringLiteral("speaking exercise live stop"), live);
    }
    if (m_camera) {
        const auto camera = std::move(m_camera);
        runDetached(camera->dispose(), QStringLiteral("speaking exercise camera"), camera);
    }
}

ProviderContainer *SpeakingExerciseController::container() const
{
    return m_container ? m_container : appContainer();
}

TimerSource &SpeakingExerciseController::timers() const
{
    // A missing container or a null source falls back to the system timers, so callers get a
    // usable reference in either case.
    ProviderContainer *owner = container();
    TimerSource *source = owner ? owner->read(speakingExerciseTimerSourceProvider) : nullptr;
    return source ? *source : systemTimers();
}

void SpeakingExerciseController::setTeilId(const QString &teilId)
{
    if (m_teilId == teilId)
        return;
    m_teilId = teilId;
    Q_EMIT inputsChanged();
}

void SpeakingExerciseController::setViewOnly(bool viewOnly)
{
    if (m_viewOnly == viewOnly)
        return;
    m_viewOnly = viewOnly;
    Q_EMIT inputsChanged();
}

// QML calls this after the initial property values are set, so the Teil id is known before the
// list is searched for it. The stored mode is taken once here: changing the choice later does not
// alter a running exercise.
void SpeakingExerciseController::componentComplete()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    m_completed = true;
    const std::optional<SpeakingSessionConfig> config = owner->read(speakingSessionConfigProvider);
    m_timed = config && config->timed;
    Q_EMIT inputsChanged();
    const auto take = [this](const AsyncValue<QList<SpeakingExerciseType>> &value) { teileArrived(value); };
    m_teileSubscription.emplace(owner->listen(speakingExerciseTypesProvider,
        [take](const auto &, const AsyncValue<QList<SpeakingExerciseType>> &next) { take(next); }));
    // A list that is already loaded is taken at once instead of waiting for the next change.
    // Subscribing first leaves no gap between the two.
    take(owner->read(speakingExerciseTypesProvider));
}

void SpeakingExerciseController::teileArrived(const AsyncValue<QList<SpeakingExerciseType>> &value)
{
    // The value is tested first, so a state that carries both a value and an error counts as
    // loaded.
    if (value.hasValue()) {
        m_teile = value.value();
        m_failed = false;
        m_teil.reset();
        for (const SpeakingExerciseType &type : *m_teile) {
            if (type.id == m_teilId) {
                m_teil = type;
                break;
            }
        }
        // An empty id names no Teil, even one listed without an id.
        if (m_teilId.isEmpty())
            m_teil.reset();
    } else if (value.hasError()) {
        // A list received earlier is kept: failed() also requires that no list is there, so a
        // failed reload does not hide the exercise.
        m_failed = true;
    } else {
        // Still loading with nothing to show, so no signal is sent and nothing is scheduled.
        return;
    }
    Q_EMIT teilChanged();
    Q_EMIT stateChanged();
    scheduleAfterBuild();
}

QString SpeakingExerciseController::topicTitle() const
{
    return m_teil ? m_teil->topicTitle.value_or(QString()) : QString();
}

QString SpeakingExerciseController::topicDescription() const
{
    return m_teil ? m_teil->topicDescription.value_or(QString()) : QString();
}

QStringList SpeakingExerciseController::topicPoints() const
{
    return m_teil ? m_teil->topicPoints.value_or(QStringList()) : QStringList();
}

QString SpeakingExerciseController::picturePath() const
{
    if (!m_teil)
        return {};
    // A blank exam picture path counts as none, and the Teil's general picture is used instead.
    const QString exam = m_teil->examImagePath.value_or(QString()).trimmed();
    return exam.isEmpty() ? m_teil->imagePath.trimmed() : exam;
}

int SpeakingExerciseController::teilNumber() const
{
    bool ok = false;
    const int number = m_teilId.toInt(&ok);
    // "3" gives 3; an id that is not a number, such as "abc", counts as Teil 1.
    return ok ? number : 1;
}

QString SpeakingExerciseController::minutesAndSeconds(int seconds)
{
    // Negative input shows as "00:00". 75 gives "01:15" and 6000 gives "100:00", since the field
    // width of two is only a minimum.
    const int whole = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString SpeakingExerciseController::prepClock() const
{
    // m_countdown holds reading seconds only in this stage. In the countdown stage it holds 3, 2,
    // 1, so the clock then shows the Teil's preparation time instead.
    if (m_prepStage == readingStage)
        return minutesAndSeconds(m_countdown);
    return minutesAndSeconds(m_teil ? m_teil->prepDurationSeconds : 0);
}

QString SpeakingExerciseController::elapsedClock() const
{
    return minutesAndSeconds(m_elapsedSeconds);
}

QVariantList SpeakingExerciseController::thread() const
{
    QVariantList turns;
    for (const SpeakingSivraThreadMessage &message : m_thread) {
        turns << QVariantMap{{QStringLiteral("id"), message.id}, {QStringLiteral("fromExaminer"), message.fromExaminer},
            {QStringLiteral("text"), message.text}};
    }
    return turns;
}

QObject *SpeakingExerciseController::cameraControllerObject() const
{
    return m_camera.get();
}

void SpeakingExerciseController::scheduleAfterBuild()
{
    // At most one step is pending. Further calls merge into it, which is sound because the step
    // looks at the state when it runs, not when it was scheduled.
    if (m_viewOnly || !m_teil || m_afterBuildScheduled)
        return;
    m_afterBuildScheduled = true;
    m_afterBuild = timers().singleShot(std::chrono::milliseconds(0), [this] {
        // Cleared before the step runs, so that whatever the step triggers can schedule another
        // one.
        m_afterBuildScheduled = false;
        afterBuild();
    });
}

void SpeakingExerciseController::afterBuild()
{
    // Checked again because the mode or the Teil may have changed between scheduling and running.
    if (m_viewOnly || !m_teil)
        return;
    // The flag is not reset, so a reload of the Teil list cannot start the reading time a second
    // time. In training nothing starts here and the page waits for markReady().
    if (!m_speaking && m_timed && !m_readingAutoStarted) {
        m_readingAutoStarted = true;
        startReadingPhase(m_teil->prepDurationSeconds);
    }
    // The camera request opens by itself at most once. After a successful start the shown flag
    // stays set, and after a cancel the dismissed flag blocks it.
    if (m_speaking && m_timed && !m_cameraOn && !m_cameraDialogShown && !m_cameraDialogDismissed) {
        m_cameraDialogShown = true;
        m_cameraDialogOpen = true;
        m_cameraDialogError.clear();
        Q_EMIT cameraChanged();
    }
    if (m_speaking && m_speakingLimitSeconds == 0) {
        // Taken once, when the speaking phase is first shown; 0 means no automatic end.
        m_speakingLimitSeconds = m_teil->prepDurationSeconds;
        // With 180 preparation seconds both modes get a limit of 180, but only the timed one ends
        // when it is reached.
        m_autoFinish = m_timed;
        Q_EMIT stateChanged();
    }
}

void SpeakingExerciseController::startReadingPhase(int seconds)
{
    m_prepStage = readingStage;
    m_countdown = seconds >= kShortestReadingSeconds ? seconds : kDefaultReadingSeconds;
    m_timer = timers().periodic(std::chrono::seconds(1), [this] { readingTick(); });
    Q_EMIT stateChanged();
}

void SpeakingExerciseController::readingTick()
{
    // The phase ends on the tick after 1, so each value stays visible for a full second: from 300,
    // the first 299 ticks lead down to 1 and the 300th ends the reading time.
    if (m_countdown > 1) {
        --m_countdown;
        Q_EMIT stateChanged();
        return;
    }
    m_timer.cancel();
    m_ready = true;
    afterPreparation();
}

void SpeakingExerciseController::markReady()
{
    // m_ready stays set once the reading time has ended, by press or by itself. Without this test
    // a press during the countdown would start it over from 3.
    if (m_viewOnly || m_speaking || m_ready || !m_teil)
        return;
    m_timer.cancel();
    m_ready = true;
    afterPreparation();
}

void SpeakingExerciseController::afterPreparation()
{
    m_prepStage = countdownStage;
    // The values 3, 2 and 1 are each shown for one second, and the third tick enters the speaking
    // phase.
    m_countdown = 3;
    m_timer = timers().periodic(std::chrono::seconds(1), [this] { countdownTick(); });
    Q_EMIT stateChanged();
}

void SpeakingExerciseController::countdownTick()
{
    if (m_countdown > 1) {
        --m_countdown;
        Q_EMIT stateChanged();
        return;
    }
    m_timer.cancel();
    enterSpeaking();
}

// The clock does not wait for the live session, so seconds spent connecting count as elapsed. The
// deferred step comes last; it sees the speaking phase as begun, sets the limit and may open the
// camera request.
void SpeakingExerciseController::enterSpeaking()
{
    m_speaking = true;
    m_elapsedSeconds = 0;
    setThread({});
    Q_EMIT stateChanged();
    startSpeakingTimer();
    runDetached(startLiveSession(), liveStartTask);
    scheduleAfterBuild();
}

void SpeakingExerciseController::startSpeakingTimer()
{
    m_timer = timers().periodic(std::chrono::seconds(1), [this] { speakingTick(); });
}

void SpeakingExerciseController::speakingTick()
{
    ++m_elapsedSeconds;
    Q_EMIT stateChanged();
    // With a limit of 180 the 180th tick finishes the phase. The limit is set by the deferred
    // step, and until then its 0 keeps this test false.
    if (m_autoFinish && m_speakingLimitSeconds > 0 && m_elapsedSeconds >= m_speakingLimitSeconds) {
        m_timer.cancel();
        finish();
    }
}

void SpeakingExerciseController::setThread(const QList<SpeakingSivraThreadMessage> &messages)
{
    // An unchanged conversation sends no signal, which spares the view a rebuild of its list.
    if (m_thread == messages)
        return;
    m_thread = messages;
    Q_EMIT threadChanged();
}

void SpeakingExerciseController::listenTo(const std::shared_ptr<SpeakingSivraLiveController> &controller)
{
    // The live controller is shared, so a second session may well use the same object. Without
    // dropping the old connection, each change would then be handled twice.
    dropThreadListener();
    m_liveController = controller;
    SpeakingSivraLiveController *live = controller.get();
    // The lambda holds a raw pointer and adds no ownership. Qt ends the connection when either the
    // controller or this page is destroyed.
    m_threadConnection = connect(live, &SpeakingSivraLiveController::threadMessagesChanged, this,
        [this, live] { setThread(live->threadMessages()); });
}

void SpeakingExerciseController::dropThreadListener()
{
    if (m_threadConnection)
        disconnect(m_threadConnection);
    m_threadConnection = {};
}

TextKey SpeakingExerciseController::liveStartFailureText(const std::exception_ptr &failure)
{
    // Rethrowing lets the handlers sort the failure by its type. The three known types use their
    // key and fall back to the network text when this page has none for it; an unknown type gives
    // the start-failure text.
    try {
        std::rethrow_exception(failure);
    } catch (const SpeakingException &error) {
        return exerciseTextOfLiveKey(error.messageKey()).value_or(networkErrorText());
    } catch (const SpeakingSivraLiveStateError &error) {
        return exerciseTextOfLiveKey(error.messageKey()).value_or(networkErrorText());
    } catch (const StateError &error) {
        return exerciseTextOfLiveKey(error.detail()).value_or(networkErrorText());
    } catch (...) {
        return TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingExerciseSivraStartFailed")));
    }
}

QCoro::Task<void> SpeakingExerciseController::startLiveSession()
{
    ProviderContainer *owner = container();
    // Allows one start at a time and none on top of a running session. The flag is set before the
    // first suspension, so an overlapping call returns here.
    if (!owner || m_liveStarting || m_liveStarted)
        co_return;
    m_liveStarting = true;
    Q_EMIT stateChanged();
    const QPointer<SpeakingExerciseController> page(this);
    const std::shared_ptr<SpeakingSivraLiveController> live = owner->read(speakingSivraLiveControllerProvider);
    listenTo(live);
    // If this is 0 and a quit raises the counter to 1 during the start, the comparison below shows
    // that the session is no longer wanted.
    const int stopsBefore = m_liveStops;
    // C++ does not allow co_await inside a catch handler, so the failure is carried out of it and
    // dealt with afterwards.
    std::exception_ptr failure;
    try {
        (void)co_await live->start(teilNumber(), std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!page) {
        // The page went while the session started: nothing may keep running for it.
        if (!failure)
            co_await live->stop();
        co_return;
    }
    if (failure) {
        qDebug().noquote() << "Speaking exercise: the live session did not start";
        co_await leaveAfterFailure(liveStartFailureText(failure));
        if (page) {
            m_liveStarting = false;
            Q_EMIT stateChanged();
        }
        co_return;
    }
    if (m_liveStops != stopsBefore) {
        // Finished or quit while the session started: it stops again, now that it runs.
        co_await live->stop();
        if (page) {
            m_liveStarting = false;
            Q_EMIT stateChanged();
        }
        co_return;
    }
    m_liveStarted = true;
    // A new session shows the microphone as open, whatever the previous one was switched to.
    m_micOn = true;
    m_liveStarting = false;
    // Brings the page level with the controller's conversation as it stands once the start is
    // complete.
    setThread(live->threadMessages());
    Q_EMIT stateChanged();
}

QCoro::Task<void> SpeakingExerciseController::stopLive()
{
    // Counted before the stop suspends, so a start that completes in the meantime already sees it.
    ++m_liveStops;
    if (!m_liveController)
        co_return;
    // The local copy keeps the controller alive if the page is destroyed while the stop is
    // pending.
    const auto live = m_liveController;
    co_await live->stop();
}

// The timer goes first, so the automatic end cannot trigger an evaluation while the session is
// stopping. The text is taken by value because it is used after a suspension.
QCoro::Task<void> SpeakingExerciseController::leaveAfterFailure(TextKey text)
{
    m_timer.cancel();
    dropThreadListener();
    // The camera request goes with the page, not before it: the page is what closes.
    m_cameraDialogOpen = false;
    Q_EMIT cameraChanged();
    const QPointer<SpeakingExerciseController> page(this);
    co_await stopLive();
    if (!page)
        co_return;
    m_liveStarted = false;
    m_liveStarting = false;
    Q_EMIT stateChanged();
    VkSnackBar::showError(text);
    closePage();
}

void SpeakingExerciseController::closePage()
{
    // This page, not the one shown: a reading time may end while its branch is hidden.
    if (Router *router = rootNavigator().router())
        router->popPageOf(this);
}

void SpeakingExerciseController::back()
{
    closePage();
}

void SpeakingExerciseController::finish()
{
    if (m_viewOnly || !m_speaking || m_finishing)
        return;
    // Set before the task runs, so that a second press meets it.
    m_finishing = true;
    Q_EMIT stateChanged();
    runDetached(runFinish(), finishTask);
}

QCoro::Task<void> SpeakingExerciseController::runFinish()
{
    m_timer.cancel();
    // Transcript and time are captured before the first suspension, so the evaluation gets them as
    // they were when the phase ended. Without a live controller the learner's turns are taken from
    // the page's own conversation.
    const QString transcript = m_liveController ? m_liveController->userTranscriptForEvaluate()
                                                : SpeakingSivraThreadAccumulator::userTranscriptFromMessages(m_thread);
    const int seconds = m_elapsedSeconds;
    const QPointer<SpeakingExerciseController> page(this);
    co_await stopLive();
    if (!page)
        co_return;
    m_liveStarted = false;
    Q_EMIT stateChanged();

    // With nothing said there is no request and no attempt id. The page stays in the speaking
    // phase with its clock stopped, and speakAgain() becomes available.
    if (transcript.isEmpty()) {
        VkSnackBar::showInfo(TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingExerciseNothingToEvaluate"))));
        m_finishing = false;
        m_canSpeakAgain = true;
        Q_EMIT stateChanged();
        co_return;
    }

    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    // Copied because the property may change while the evaluation is pending; the result belongs
    // to the Teil it was requested for.
    const QString teilId = m_teilId;
    try {
        // The same transcript finished again while its first evaluation waits in the offline
        // queue is that same attempt: the server evaluates it once.
        if (transcript != m_attemptTranscript)
            m_attemptId = SubmissionAttemptId();
        // Remembered before the request, so finishing again with the same text after a failure is
        // recognised as the same attempt.
        m_attemptTranscript = transcript;
        const QString attemptId = m_attemptId.forPress(*owner->read(offlineSubmitQueueProvider));
        const auto service = owner->read(speakingServiceProvider);
        const std::optional<EvaluationResult> result
            = co_await service->evaluate(attemptId, seconds, teilNumber(), transcript);
        // Without its page the result is neither kept as the pending evaluation nor announced.
        if (!page)
            co_return;
        m_finishing = false;
        Q_EMIT stateChanged();
        // The cached history of this Teil lacks the new attempt, so it is dropped and loaded
        // afresh.
        owner->invalidate(speakingAttemptsProvider(teilId));
        if (!result) {
            // Accepted, but its answer could not be read: the attempt is in the history, and the
            // result page says that no evaluation is there to show.
            owner->notifier(speakingPendingEvaluationProvider).setState(std::nullopt);
            closePage();
            VkSnackBar::showInfo(TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingEvaluationUnavailable"))));
            co_return;
        }
        SpeakingPendingEvaluation pending;
        pending.teilId = teilId;
        pending.result = *result;
        pending.durationSeconds = seconds;
        // Published before the page closes and the message appears, so that the result is in place
        // for whoever follows the announcement.
        owner->notifier(speakingPendingEvaluationProvider).setState(pending);
        closePage();
        SpeakingEvaluationCoordinator::showReadySnackBar(pending);
        co_return;
    } catch (...) {
        // A failed evaluation leaves the page open, and clearing the flag below lets the learner
        // press finish again.
        const std::exception_ptr failure = std::current_exception();
        if (page)
            VkSnackBar::showError(networkErrorToL10n(failure));
    }
    if (page) {
        m_finishing = false;
        Q_EMIT stateChanged();
    }
}

void SpeakingExerciseController::speakAgain()
{
    // Only an empty transcript opens this way. The clock returns to 0, while the limit and the
    // automatic end from the first round still apply.
    if (m_viewOnly || !m_speaking || !m_canSpeakAgain || m_finishing)
        return;
    m_canSpeakAgain = false;
    m_elapsedSeconds = 0;
    setThread({});
    Q_EMIT stateChanged();
    startSpeakingTimer();
    runDetached(startLiveSession(), liveStartTask);
}

void SpeakingExerciseController::quit()
{
    // A finish that is under way goes first; leaving is ignored until it is done.
    if (m_finishing)
        return;
    runDetached(runQuit(), pageTask);
}

QCoro::Task<void> SpeakingExerciseController::runQuit()
{
    // Stopped before the suspension, so the automatic end cannot start an evaluation while the
    // page is leaving.
    m_timer.cancel();
    const QPointer<SpeakingExerciseController> page(this);
    co_await stopLive();
    if (page)
        closePage();
}

void SpeakingExerciseController::toggleMic()
{
    if (!m_liveController || !m_liveController->isLive() || m_finishing)
        return;
    runDetached(runToggleMic(), pageTask);
}

QCoro::Task<void> SpeakingExerciseController::runToggleMic()
{
    const auto live = m_liveController;
    const QPointer<SpeakingExerciseController> page(this);
    try {
        co_await live->setMicEnabled(!live->micEnabled());
    } catch (const std::exception &error) {
        // The controller rolled the switch back; the tile shows it as it is.
        qDebug().noquote() << "Speaking exercise: the microphone switch failed:" << error.what();
    }
    if (!page)
        co_return;
    // Read back from the controller instead of assumed, so a switch that was rolled back or a
    // session that ended meanwhile is shown correctly.
    m_micOn = live->isLive() && live->micEnabled();
    Q_EMIT stateChanged();
}

void SpeakingExerciseController::toggleCamera()
{
    runDetached(runToggleCamera(), pageTask);
}

QCoro::Task<void> SpeakingExerciseController::runToggleCamera()
{
    // The tile works as a switch: a running camera is stopped, otherwise one is started and a
    // failure is reported in a message.
    if (m_cameraOn) {
        co_await stopCamera();
        co_return;
    }
    const QPointer<SpeakingExerciseController> page(this);
    const bool started = co_await startCamera();
    if (page && !started)
        VkSnackBar::showError(TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingExerciseCameraUnavailable"))));
}

QCoro::Task<void> SpeakingExerciseController::stopCamera()
{
    // The page lets go of the camera and announces it before disposal begins, so the view can drop
    // the object while the local pointer still keeps it alive.
    const auto camera = std::move(m_camera);
    m_camera.reset();
    m_cameraOn = false;
    Q_EMIT cameraChanged();
    if (camera)
        co_await camera->dispose();
}

QCoro::Task<bool> SpeakingExerciseController::startCamera()
{
    ProviderContainer *owner = container();
    if (!owner)
        co_return false;
    const QPointer<SpeakingExerciseController> page(this);
    std::shared_ptr<SpeakingCameraController> created;
    try {
        const auto source = owner->read(speakingCameraSourceProvider);
        const QList<SpeakingCameraDescription> cameras = co_await source->availableCameras();
        if (cameras.isEmpty())
            co_return false;
        // The first camera facing the user wins, otherwise the first in the list. With back,
        // front, front the second is chosen.
        SpeakingCameraDescription chosen = cameras.first();
        for (const SpeakingCameraDescription &camera : cameras) {
            if (camera.facesUser) {
                chosen = camera;
                break;
            }
        }
        // Held in a local until it is initialized, so the view does not get a camera that is still
        // starting.
        created = source->create(chosen);
        co_await created->initialize();
        // The page went while the camera started. It never took this camera over, so it has to be
        // released here.
        if (!page) {
            co_await created->dispose();
            co_return false;
        }
    } catch (const std::exception &error) {
        qDebug().noquote() << "Speaking exercise: the camera did not start:" << error.what();
        if (created) {
            const auto failed = created;
            // Disposal cannot be awaited inside a catch handler, so it runs as a detached task
            // with its own reference to the camera.
            runDetached(failed->dispose(), QStringLiteral("speaking exercise camera"), failed);
        }
        co_return false;
    }
    // The dialog and the tile can each start a camera, and both starts may overlap. The later one
    // takes the place, and the one it replaces is disposed after the view has been told.
    const auto previous = std::exchange(m_camera, created);
    m_cameraOn = true;
    Q_EMIT cameraChanged();
    if (previous)
        runDetached(previous->dispose(), QStringLiteral("speaking exercise camera"), previous);
    co_return true;
}

void SpeakingExerciseController::cancelCameraDialog()
{
    // While a camera is starting the dialog cannot be cancelled; the outcome decides whether it
    // closes.
    if (!m_cameraDialogOpen || m_cameraDialogBusy)
        return;
    m_cameraDialogOpen = false;
    m_cameraDialogShown = false;
    m_cameraDialogDismissed = true;
    Q_EMIT cameraChanged();
}

void SpeakingExerciseController::activateCamera()
{
    if (!m_cameraDialogOpen || m_cameraDialogBusy)
        return;
    runDetached(runActivateCamera(), pageTask);
}

QCoro::Task<void> SpeakingExerciseController::runActivateCamera()
{
    // Set before the suspension, so a second press or a cancel during the start has no effect.
    m_cameraDialogBusy = true;
    m_cameraDialogError.clear();
    Q_EMIT cameraChanged();
    const QPointer<SpeakingExerciseController> page(this);
    const bool started = co_await startCamera();
    if (!page)
        co_return;
    m_cameraDialogBusy = false;
    // A failure keeps the dialog open with its text, so the learner can try again or cancel.
    if (started)
        m_cameraDialogOpen = false;
    else
        m_cameraDialogError = QString::fromLatin1(QT_TRID_NOOP("speakingExerciseCameraUnavailable"));
    Q_EMIT cameraChanged();
}

} // namespace vesk
