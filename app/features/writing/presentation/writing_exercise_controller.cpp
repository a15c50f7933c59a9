/*
 * Drives the page on which the learner writes a text and hands it in. Once the QML properties are
 * set it subscribes to the task, the Teil cards and the preparation session, and the task's
 * arrival may start the countdown. The button and the countdown's end meet in press(), whose
 * detached coroutine stops the clock and lets validate() do the sending. m_attemptId,
 * m_attemptText and m_deliveredAttemptId tie a text to its attempt, so that a repeated press and a
 * delivery by the offline queue are recognised as the same submission. These coroutines can
 * outlive the page, so after a wait its members are touched only behind a QPointer check.
 */
#include "features/writing/presentation/writing_exercise_controller.h"

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_service.h"
#include "core/network/network_error_l10n.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "core/sync/offline_submit_deliveries.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/duration_format.h"
#include "core/utils/run_detached.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/domain/writing_providers.h"
#include "features/writing/utils/writing_brief.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

namespace {

const QString submissionTask = QStringLiteral("writing submission");

} // namespace

const Provider<TimerSource *> writingPageTimerSourceProvider{
    "writingPageTimerSource", [](Ref &) -> TimerSource * { return &systemTimers(); }, {}};

WritingExerciseController::WritingExerciseController(QObject *parent)
    : QObject(parent)
{
}

WritingExerciseController::~WritingExerciseController() = default;

ProviderContainer *WritingExerciseController::container() const
{
    return m_container ? m_container : appContainer();
}

TimerSource &WritingExerciseController::timers() const
{
    // A source set directly wins over the provider's; the system timers stand in when there is no
    // container or the provider yields null.
    if (m_timers)
        return *m_timers;
    ProviderContainer *owner = container();
    TimerSource *source = owner ? owner->read(writingPageTimerSourceProvider) : nullptr;
    return source ? *source : systemTimers();
}

bool WritingExerciseController::tourRunning() const
{
    ProviderContainer *owner = container();
    return owner && owner->read(isProductTourActiveProvider);
}

void WritingExerciseController::setTeilId(const QString &teilId)
{
    if (m_teilId == teilId)
        return;
    m_teilId = teilId;
    Q_EMIT teilIdChanged();
}

void WritingExerciseController::setTimed(bool timed)
{
    if (m_timed == timed)
        return;
    m_timed = timed;
    Q_EMIT modeChanged();
}

void WritingExerciseController::setViewOnly(bool viewOnly)
{
    if (m_viewOnly == viewOnly)
        return;
    m_viewOnly = viewOnly;
    Q_EMIT modeChanged();
}

void WritingExerciseController::setDraft(const QString &draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    Q_EMIT draftChanged();
}

// QML calls this after the initial property values are assigned, so m_teilId is the page's own
// when the payload provider is keyed by it. A container or timer source has to be set before this
// point.
void WritingExerciseController::componentComplete()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    (void)owner->read(writingCorrectionWsBinderProvider);
    const auto takeCards = [this](const AsyncValue<WritingExerciseTypesResult> &value) { cardsArrived(value); };
    m_cardsSubscription.emplace(owner->listen(writingExerciseTypesProvider,
        [takeCards](const auto &, const AsyncValue<WritingExerciseTypesResult> &next) { takeCards(next); }));
    // The current value is read after the listener is in place, so a change between the two steps
    // is not lost. The handler may see the same value twice, which it tolerates.
    takeCards(owner->read(writingExerciseTypesProvider));
    const auto take = [this](const AsyncValue<WritingExercisePayload> &value) { payloadArrived(value); };
    m_payloadSubscription.emplace(owner->listen(writingExercisePayloadProvider(m_teilId),
        [take](const auto &, const AsyncValue<WritingExercisePayload> &next) { take(next); }));
    // brief() merges the preparation into the task, and its property is notified by
    // payloadChanged, so a change of the preparation has to emit that signal too.
    m_prepSubscription.emplace(
        owner->listen(writingPrepSessionProvider, [this](const auto &, const auto &) { Q_EMIT payloadChanged(); }));
    take(owner->read(writingExercisePayloadProvider(m_teilId)));
    if (const auto deliveries = owner->read(offlineSubmitDeliveriesProvider)) {
        connect(
            deliveries.get(), &OfflineSubmitDeliveries::delivered, this, [this](const OfflineSubmitQueueItem &item) {
                if (item.module == QLatin1String("writing"))
                    queuedDelivered(item.attemptId);
            });
    }

    // The tour sends nothing and so waits for no correction: it ends here, before the socket is
    // connected.
    if (tourRunning()) {
        if (!m_viewOnly)
            fillTourSample();
        return;
    }
    // The socket listens for this Teil's correction with the current token, view-only too.
    runDetached(connectSocket(), QStringLiteral("writing socket"));
}

QCoro::Task<void> WritingExerciseController::connectSocket()
{
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const auto storage = owner->read(ovSecureStorageProvider);
    const QPointer<WritingExerciseController> page(this);
    const std::optional<QString> token = co_await storage->getAuthToken();
    // The page is checked after the wait for the token: one that closed meanwhile opens no socket.
    // A missing or empty token leaves the socket alone without an error.
    if (page && token && !token->isEmpty())
        WritingSocketClient::connect(*token);
}

void WritingExerciseController::fillTourSample()
{
    // Only a blank draft is filled, so words the learner has typed stay.
    if (m_draft.trimmed().isEmpty())
        setDraft(tourSampleText);
}

void WritingExerciseController::payloadArrived(const AsyncValue<WritingExercisePayload> &value)
{
    // A first load has nothing to show yet; a reload that still carries the earlier value goes on
    // and keeps the task on the page.
    if (value.isLoading() && !value.hasValue())
        return;
    if (value.hasValue()) {
        m_payload = value.value();
        m_failed = false;
    } else {
        // m_payload is left as it is, so an error after a successful load does not make failed()
        // true: the page keeps the task it has.
        m_failed = value.hasError();
    }
    Q_EMIT payloadChanged();
    // The time shown before the start comes from the task's duration, so it changes with the
    // payload. The same holds for the cards, which supply the duration until the task is there.
    Q_EMIT countdownChanged();
    maybeStartCountdown();
}

void WritingExerciseController::cardsArrived(const AsyncValue<WritingExerciseTypesResult> &value)
{
    if (!value.hasValue())
        return;
    m_cards = value.value();
    Q_EMIT payloadChanged();
    Q_EMIT countdownChanged();
}

QString WritingExerciseController::fixedTitle() const
{
    if (m_teilId == QLatin1String("1"))
        return QStringLiteral("E-Mail");
    if (m_teilId == QLatin1String("2"))
        return QStringLiteral("Beitrag");
    return {};
}

int WritingExerciseController::teilNumber() const
{
    bool ok = false;
    const int number = m_teilId.toInt(&ok);
    return ok ? number : 0;
}

QString WritingExerciseController::cardPrompt() const
{
    if (!m_cards)
        return {};
    for (const ExerciseType &card : m_cards->types) {
        if (card.id == m_teilId)
            return card.prompt;
    }
    return {};
}

QVariantMap WritingExerciseController::brief() const
{
    if (!m_payload)
        return {};
    std::optional<QStringList> order;
    std::optional<QStringList> checklist;
    // Without a preparation for this Teil, or in view-only mode, both stay unset and the brief is
    // built without a learner's order or checklist.
    if (!m_viewOnly) {
        if (ProviderContainer *owner = container()) {
            const auto &prep = owner->notifier(writingPrepSessionProvider).state();
            if (prep && prep->appliesTo(m_teilId)) {
                order = prep->bulletOrder;
                checklist = prep->checklist;
            }
        }
    }
    return writingBriefContent(*m_payload, cardPrompt(), order, checklist).toVariantMap();
}

int WritingExerciseController::totalSeconds() const
{
    // The loaded task's duration takes precedence over the card's; 30 minutes give 1800 seconds.
    // The 0 at the end means the duration is not known, and maybeStartCountdown starts nothing on
    // it.
    if (m_payload)
        return m_payload->writingDurationMinutes * 60;
    if (m_cards) {
        for (const ExerciseType &card : m_cards->types) {
            if (card.id == m_teilId)
                return card.durationMinutes * 60;
        }
    }
    return 0;
}

QString WritingExerciseController::timeText() const
{
    // m_remainingSeconds is -1 until the countdown starts, and the full duration is shown then; a
    // real 0 is shown as 0.
    return formatTimerDisplay(m_remainingSeconds >= 0 ? m_remainingSeconds : totalSeconds());
}

void WritingExerciseController::maybeStartCountdown()
{
    // Runs on each payload that arrives, reloads included; the two flags keep a second countdown
    // from starting.
    if (!countdownMode() || !m_payload || m_countdownScheduled || m_countdownStarted)
        return;
    const int total = totalSeconds();
    if (total <= 0)
        return;
    // The countdown starts after the first frame with the task.
    m_countdownScheduled = true;
    // The total is captured by value, so a reload with another duration does not alter a countdown
    // already scheduled. The handle is kept so that stopCountdown can cancel the start.
    m_countdownStart = timers().singleShot(std::chrono::milliseconds(0), [this, total] {
        if (m_countdownStarted)
            return;
        m_countdownStarted = true;
        m_remainingSeconds = total;
        Q_EMIT countdownChanged();
        m_countdown = timers().periodic(std::chrono::seconds(1), [this] { tick(); });
    });
}

void WritingExerciseController::tick()
{
    // With a total of 60 the first tick comes after one second and leaves 59; the sixtieth leaves
    // 0 and presses. The press cancels the periodic timer through stopCountdown.
    --m_remainingSeconds;
    Q_EMIT countdownChanged();
    if (m_remainingSeconds > 0)
        return;
    // Submits once, as a press would; a countdown runs once per page.
    press();
}

// The remaining seconds are not reset, so the display stays at the moment of the press. Nothing
// sets m_countdownStarted back, so a press that ends in an error does not bring the clock back.
void WritingExerciseController::stopCountdown()
{
    m_countdownStart.cancel();
    m_countdown.cancel();
    // A press before the first tick ends the countdown too.
    m_countdownStarted = true;
}

void WritingExerciseController::press()
{
    // m_gateRunning spans the whole press and m_submitting the sending within it; either one makes
    // a second press, or a countdown ending meanwhile, do nothing.
    if (m_viewOnly || m_submitting || m_gateRunning)
        return;
    runDetached(runGateThenValidate(), submissionTask);
}

void WritingExerciseController::queuedDelivered(const QString &attemptId)
{
    if (attemptId.isEmpty() || attemptId != m_attemptId.current())
        return;
    // Noted before the checks below, because validate() compares it later: a press under way reads
    // it when its own request fails, and a later press reads it to avoid sending the text again.
    m_deliveredAttemptId = attemptId;
    // A press under way with this attempt ends as a delivered one itself.
    if (m_submitting)
        return;
    // A text changed since is another one, still to be sent: it stays, with the notice.
    if (m_draft.trimmed() != m_attemptText) {
        WritingCorrectionCoordinator::showSubmitReceivedSnackBar();
        return;
    }
    closeAsSubmitted();
}

void WritingExerciseController::closeAsSubmitted()
{
    // This page closes, wherever the learner is now: a countdown may end in a hidden branch.
    if (Router *router = rootNavigator().router())
        router->popPageOf(this);
    WritingCorrectionCoordinator::showSubmitReceivedSnackBar();
}

QCoro::Task<void> WritingExerciseController::runGateThenValidate()
{
    stopCountdown();
    if (tourRunning()) {
        // Nothing is sent during the tour.
        fillTourSample();
        co_return;
    }
    m_gateRunning = true;
    Q_EMIT busyChanged();
    const QPointer<WritingExerciseController> page(this);
    // validate() may close the page, or the learner may leave during its waits, so the busy state
    // is reset only on a page that still exists.
    co_await validate();
    if (page) {
        m_gateRunning = false;
        Q_EMIT busyChanged();
    }
}

QCoro::Task<void> WritingExerciseController::validate()
{
    ProviderContainer *owner = container();
    if (!owner || m_submitting)
        co_return;
    // Trimmed here and wherever a draft is compared with m_attemptText, so that added blanks at
    // the ends do not turn the same text into a new attempt.
    const QString text = m_draft.trimmed();
    if (text.isEmpty()) {
        VkSnackBar::showError(TextKey(QStringLiteral("writingTextRequired")));
        co_return;
    }
    // The server has this text already, from the offline queue: it is not sent a second time.
    if (!m_deliveredAttemptId.isEmpty() && m_deliveredAttemptId == m_attemptId.current() && text == m_attemptText) {
        closeAsSubmitted();
        co_return;
    }
    m_submitting = true;
    Q_EMIT busyChanged();
    const QString teilId = m_teilId;
    const bool timed = m_timed;
    // The same text pressed again while its first submission waits in the offline queue is that
    // same attempt; another text is a new one. Read now: the page may be gone after a wait, and
    // the submission then goes on without it.
    SubmissionAttemptId attempt = text == m_attemptText ? m_attemptId : SubmissionAttemptId();
    // From the first wait on, `this` may be gone: the code below works on these local copies and
    // reaches members only behind `page`.
    const QPointer<WritingExerciseController> page(this);
    // A submission answered after the session ended registers, writes and polls nothing.
    const quint64 session = WritingCorrectionCoordinator::sessionGeneration();
    const auto sessionEnded = [session] { return WritingCorrectionCoordinator::sessionGeneration() != session; };
    // Unlocks the page for another press. It does nothing once the page is gone, so the exits
    // below call it without a check of their own.
    const auto editAgain = [this, page] {
        if (page) {
            m_submitting = false;
            Q_EMIT busyChanged();
        }
    };
    try {
        // Done before the text is sent, so that the correction's channel is asked for before there
        // is a correction to report.
        co_await connectSocket();
        const WritingExercisePayload payload = co_await owner->future(writingExercisePayloadProvider(teilId));
        // Thrown into the handler below, so a task without an id ends like a failed request: with
        // a message, and with the draft kept.
        if (payload.id.isEmpty())
            throw StateError(QStringLiteral("Writing exercise id missing"));
        const QString attemptId = attempt.forPress(*owner->read(offlineSubmitQueueProvider));
        if (page) {
            // Stored before the request, so that queuedDelivered can match the attempt while the
            // request is still running, and the next press can find it if this one fails.
            m_attemptId = attempt;
            m_attemptText = text;
        }
        const auto service = owner->read(writingServiceProvider);
        const QString accepted = co_await service->submitExercise(payload.id, text, attemptId);
        if (page)
            m_attemptId.accepted(accepted);
        if (sessionEnded()) {
            editAgain();
            co_return;
        }
        co_await service->registerSubmittedAttempt(accepted, teilId);
        // Asked again because the session can end during the registration just as it can during
        // the submission.
        if (sessionEnded()) {
            editAgain();
            co_return;
        }
        WritingCorrectionCoordinator::registerPending(accepted, teilId, session);
        // The history shows the text from now on, waiting for its correction.
        owner->invalidate(writingAttemptsProvider(teilId));
        runDetached(owner->read(analyticsServiceProvider)
                        ->logExerciseCompleted(owner->read(isProductTourForAnalyticsProvider), AnalyticsModule::writing,
                            owner->read(analyticsSessionTypeProvider), timed, std::nullopt),
            QStringLiteral("exercise_completed"));
        owner->read(writingCorrectionCoordinatorProvider)->scheduleFallbackPolling(accepted, teilId, session);
        if (!page)
            co_return;
        editAgain();
        closeAsSubmitted();
        co_return;
    } catch (...) {
        // C++ allows no co_await inside a handler, so what follows runs without a wait and the
        // state it checks cannot change through one.
        const std::exception_ptr failure = std::current_exception();
        // A text that waits in the offline queue is saved on this device: no failure. It is
        // sent with the queue, and the history shows it waiting meanwhile.
        if (page && !sessionEnded() && !attempt.current().isEmpty() && m_deliveredAttemptId == attempt.current()) {
            // The queue delivered this attempt while the press was under way: it arrived.
            editAgain();
            closeAsSubmitted();
            co_return;
        }
        // Needs no page: a queued text is registered and its history refreshed even after the
        // learner has left, and only the notice depends on the page.
        if (!sessionEnded() && attempt.isQueued(*owner->read(offlineSubmitQueueProvider))) {
            // Awaited once the queue delivers it, wherever the learner is by then.
            WritingCorrectionCoordinator::registerQueued(attempt.current(), teilId, session);
            owner->invalidate(writingAttemptsProvider(teilId));
            if (page)
                VkSnackBar::showInfo(TextKey(owner->read(queuedSubmissionNoticeProvider)));
        } else if (page) {
            // Neither delivered nor known to be queued in this session: the error is shown and the
            // draft stays for another press. With the page gone the failure is dropped silently.
            VkSnackBar::showError(networkErrorToL10n(failure));
        }
    }
    // Reached from the queued and the failed case; the accepted one has returned above.
    editAgain();
}

} // namespace vesk
