/*
 * Runs one Teil from loading to its saved result. On completion the controller starts following
 * the cards, which give the time limit, and the payload, which holds the Teil. Picks fill the
 * answer map until a press or the end of the countdown turns the page to review; a press in review
 * then scores, submits and opens the result. Picks are taken only while neither m_reviewing nor
 * m_submitting is set, and review is never left again. The type and timed properties are read when
 * cards arrive, so they belong before completion.
 */
#include "features/reading/presentation/reading_exercise_controller.h"

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_service.h"
#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/duration_format.h"
#include "core/utils/run_detached.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/home/domain/home_providers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/reading/domain/reading_providers.h"
#include "features/reading/presentation/reading_pane_state.h"
#include "features/reading/utils/reading_corrections.h"
#include "features/reading/utils/reading_exercise_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <type_traits>
#include <variant>

namespace vesk {

namespace Rules = ReadingExerciseRules;

namespace {

// How long a failed submission's message stays.
constexpr std::chrono::seconds submitErrorShown(10);

// Gets the text for the log line by throwing the stored exception again, since an exception_ptr
// gives no other access to it. The pointer must not be null.
QString describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("an unknown error");
    }
}

} // namespace

ReadingExerciseController::ReadingExerciseController(QObject *parent)
    : QObject(parent)
{
}

ReadingExerciseController::~ReadingExerciseController() = default;

ProviderContainer *ReadingExerciseController::container() const
{
    return m_container ? m_container : appContainer();
}

void ReadingExerciseController::componentComplete()
{
    // Taken before the container is looked up, so that the session's duration has a start in every
    // case.
    m_startedAt = clock().nowUtc();
    ProviderContainer *owner = container();
    if (!owner)
        return;
    // A page opened without the hub (from the exam catalogue, a link) reloads a payload that
    // failed offline when the connection returns, as the hub does.
    (void)owner->read(readingRefreshOnReconnectProvider);
    // For cards and payload alike, the listener brings later changes and the read afterwards takes
    // in what is already there. Getting the same value twice does no harm: cardsArrived and
    // payloadArrived both ignore a repeat.
    const auto takeCards = [this](const AsyncValue<ReadingExerciseTypesResult> &value) { cardsArrived(value.value()); };
    m_cardsSubscription.emplace(owner->listen(readingExerciseTypesProvider,
        [takeCards](const auto &, const AsyncValue<ReadingExerciseTypesResult> &next) { takeCards(next); }));
    takeCards(owner->read(readingExerciseTypesProvider));
    const auto take = [this](const AsyncValue<ReadingExercisePayload> &value) { payloadArrived(value.value()); };
    m_payloadSubscription.emplace(owner->listen(
        readingExerciseProvider, [take](const auto &, const AsyncValue<ReadingExercisePayload> &next) { take(next); }));
    take(owner->read(readingExerciseProvider));
}

void ReadingExerciseController::setType(const QString &type)
{
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT typeChanged();
    // The kind, the Teil and the header are looked up by type but notify through this signal, so
    // it has to follow a change of type even though the payload is the same.
    Q_EMIT payloadChanged();
}

void ReadingExerciseController::setTimed(bool timed)
{
    if (m_timed == timed)
        return;
    m_timed = timed;
    Q_EMIT timedChanged();
}

int ReadingExerciseController::teilNumber() const
{
    return Rules::headerTeilNumber(m_type);
}

// Looks the Teil up anew on each call, so it follows both the payload and the type. It is empty
// before the payload arrives and when no slot has that id.
std::optional<ReadingTeilSlot> ReadingExerciseController::slot() const
{
    return m_payload ? m_payload->slotById(m_type) : std::nullopt;
}

int ReadingExerciseController::kind() const
{
    const auto found = slot();
    // The kind's value is moved up by one to keep 0 free for "no slot": a kind with value 0 is
    // reported as 1.
    return found ? static_cast<int>(found->kind()) + 1 : 0;
}

QVariant ReadingExerciseController::teil() const
{
    const auto found = slot();
    if (!found)
        return {};
    // Wraps the concrete Teil struct and not the variant, because ReadingPaneState::setTeilValue
    // tells the Teile apart by the metatype of what it is given.
    return std::visit([](const auto &teil) { return QVariant::fromValue(teil); }, found->data);
}

QVariant ReadingExerciseController::header() const
{
    const auto found = slot();
    if (!found)
        return {};
    // Only Teil 2 carries a caution note.
    return std::visit(
        [](const auto &teil) {
            QString cautionNote;
            if constexpr (std::is_same_v<std::decay_t<decltype(teil)>, ReadingTeil2>)
                cautionNote = teil.cautionNote;
            return ReadingPaneRules::instructionHeader(teil.instruction, teil.label, cautionNote);
        },
        found->data);
}

QString ReadingExerciseController::countdownText() const
{
    // Only a negative value means "not started". At 0 the countdown has run out, and the text
    // shows zero instead of jumping back to the whole period.
    return formatTimerDisplay(m_remainingSeconds < 0 ? m_period : m_remainingSeconds);
}

int ReadingExerciseController::sessionDurationSeconds() const
{
    return Rules::sessionDurationSeconds(
        m_timed, m_countdownStarted, m_remainingSeconds, m_period, m_startedAt, clock().nowUtc());
}

bool ReadingExerciseController::tourRunning() const
{
    ProviderContainer *owner = container();
    // Without a container the tour counts as not running.
    return owner && owner->read(isProductTourActiveProvider);
}

void ReadingExerciseController::payloadArrived(const std::optional<ReadingExercisePayload> &payload)
{
    // A reload keeps the Teil on screen until its new value arrives.
    if (!payload || m_payload == payload)
        return;
    m_payload = payload;
    Q_EMIT payloadChanged();
}

void ReadingExerciseController::cardsArrived(const std::optional<ReadingExerciseTypesResult> &cards)
{
    // The countdown keeps the period it started with, whatever the cards do after.
    if (!cards || m_countdownStarted)
        return;
    const int period = Rules::countdownPeriodSeconds(*cards, m_type);
    if (period != m_period) {
        m_period = period;
        Q_EMIT countdownChanged();
    }
    // The period above is published for an untimed page too; only the countdown needs timed mode.
    // The scheduled flag keeps a second arrival of the cards, before the first shot fires, from
    // starting another one.
    if (!m_timed || m_period <= 0 || m_countdownScheduled || m_reviewing)
        return;
    // The countdown starts once the page has shown its first frame with the period known.
    m_countdownScheduled = true;
    // The period is read when the shot fires, not now, so cards that arrive in between can still
    // correct it.
    m_countdownStart = timers().singleShot(std::chrono::milliseconds(0), [this] { startCountdown(m_period); });
}

void ReadingExerciseController::startCountdown(int seconds)
{
    if (m_countdownStarted || seconds <= 0)
        return;
    m_countdownStarted = true;
    m_remainingSeconds = seconds;
    Q_EMIT countdownChanged();
    // The first tick comes a second after the start: a period of 90 shows 90, then 89, and reaches
    // 0 on the 90th tick.
    m_countdownTimer = timers().periodic(std::chrono::seconds(1), [this] { tick(); });
}

// Counts down by one and acts only on reaching 0: from 2, the first tick leaves 1 and returns, the
// second leaves 0, stops the timer and turns to review. If no payload has arrived by then, there
// is nothing to review and only the countdown ends.
void ReadingExerciseController::tick()
{
    --m_remainingSeconds;
    Q_EMIT countdownChanged();
    if (m_remainingSeconds >= 1)
        return;
    m_countdownTimer.cancel();
    // The end of the time only turns the panes to review; saving stays the learner's press.
    if (m_payload)
        validateForReview();
}

// Reached from a press and from the last tick, so a repeated call must change nothing. Both timers
// have to be stopped: startCountdown does not look at m_reviewing, and a start still waiting to
// fire would otherwise set the time running during review.
void ReadingExerciseController::validateForReview()
{
    if (m_reviewing || m_submitting)
        return;
    // The shown time stays where the check stopped it.
    m_countdownStart.cancel();
    m_countdownTimer.cancel();
    m_reviewing = true;
    Q_EMIT reviewingChanged();
}

// Drops a pick that never found its partner. It was not in m_answers, so the score and the
// submission do not change, only the highlight on the pane.
void ReadingExerciseController::clearPending()
{
    if (m_pendingSourceId.isEmpty() && m_pendingAnswerId.isEmpty())
        return;
    m_pendingSourceId.clear();
    m_pendingAnswerId.clear();
    Q_EMIT answersChanged();
}

// Completes a pair if an answer is waiting, else waits itself, replacing an earlier waiting
// source. Tapping title "b" and then text "1" stores 1 → b and clears both waiting ids, so at most
// one of the two is ever set.
void ReadingExerciseController::pickSource(const QString &id)
{
    if (!answering() || id.isEmpty())
        return;
    if (m_pendingAnswerId.isEmpty()) {
        m_pendingSourceId = id;
    } else {
        m_answers.insert(id, m_pendingAnswerId);
        m_pendingSourceId.clear();
        m_pendingAnswerId.clear();
    }
    Q_EMIT answersChanged();
}

// The mirror of pickSource. The source stays the key whichever side was tapped first: text "1" and
// then title "b" also stores 1 → b, the direction that scoring and the panes expect.
void ReadingExerciseController::pickAnswer(const QString &id)
{
    if (!answering() || id.isEmpty())
        return;
    if (m_pendingSourceId.isEmpty()) {
        m_pendingAnswerId = id;
    } else {
        m_answers.insert(m_pendingSourceId, id);
        m_pendingSourceId.clear();
        m_pendingAnswerId.clear();
    }
    Q_EMIT answersChanged();
}

// Needs no waiting pick, because the option comes with its question; the question's id is the key.
void ReadingExerciseController::selectOption(const QString &questionId, const QString &optionId)
{
    if (!answering() || questionId.isEmpty() || optionId.isEmpty())
        return;
    m_answers.insert(questionId, optionId);
    Q_EMIT answersChanged();
}

// The first press only checks, the next one saves. When the time has run out the page is already
// in review, so a single press saves. The submission runs detached because QML cannot await it.
void ReadingExerciseController::press()
{
    if (!m_payload || m_submitting)
        return;
    if (m_reviewing)
        runDetached(submit(), QStringLiteral("reading submission"));
    else
        validateForReview();
}

void ReadingExerciseController::retry()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    // The page's payload follows the stored one: reloading only the page's would hand back the
    // same failure.
    owner->invalidate(readingExercisePayloadProvider);
    owner->invalidate(readingExerciseProvider);
}

// Copies what it needs before the first co_await, because the page can be destroyed during a wait.
// From then on the local copies and the owner pointer carry the work, and members are touched only
// after `page` has been checked.
QCoro::Task<void> ReadingExerciseController::submit()
{
    // Nothing is saved during the tour.
    if (tourRunning() || m_submitting)
        co_return;
    const std::optional<ReadingTeilSlot> found = slot();
    ProviderContainer *owner = container();
    if (!found || !owner)
        co_return;
    clearPending();
    const ReadingExercisePayload payload = *m_payload;
    const QString teilId = m_type;
    const bool timed = m_timed;
    const Rules::Tally counts = Rules::tally(*found, m_answers);
    // Set before the first wait, so that another press in the meantime is ignored and the answers
    // can no longer change.
    m_submitting = true;
    Q_EMIT submittingChanged();

    // Becomes null when the controller is destroyed, which is how the code after a wait learns
    // that the learner has left.
    const QPointer<ReadingExerciseController> page(this);
    ReadingLesenSubmitPayload submission;
    try {
        // A press after a failed, queued submission sends that same attempt again.
        submission.id = m_attemptId.forPress(*owner->read(offlineSubmitQueueProvider));
        submission.exerciseTypeId = teilId;
        submission.teilId = found->id;
        submission.scorePercent = Rules::scorePercent(counts.correct, counts.total);
        // Stored as words: the result shows it in the language of the submission.
        submission.remark = qtTrId(qPrintable(Rules::remarkKey(counts.correct, counts.total)));
        // Stored in UTC with milliseconds, so the text does not depend on the device's time zone.
        submission.testedAt = clock().nowUtc().toUTC().toString(Qt::ISODateWithMs);
        submission.durationSeconds = sessionDurationSeconds();
        submission.answers = m_answers;
        submission.corrections
            = buildReadingCorrections(submission.answers, ReadingCorrectionTexts::current(), payload, teilId);
        submission.correctCount = counts.correct;
        submission.totalQuestions = counts.total;
        submission.timed = timed;
        submission.modelltestNumber = co_await owner->future(activeTrainingModelltestNumberProvider);
        const auto service = owner->read(readingServiceProvider);
        (void)co_await service->submitLesenAttempt(submission);
        if (!page)
            co_return;
        m_attemptId.accepted(submission.id);

        // Detached, so that opening the result does not wait for the event to be logged.
        runDetached(owner->read(analyticsServiceProvider)
                        ->logExerciseCompleted(owner->read(isProductTourForAnalyticsProvider), AnalyticsModule::reading,
                            owner->read(analyticsSessionTypeProvider), timed, submission.scorePercent),
            QStringLiteral("exercise_completed"));
        // The new attempt belongs in the Teil's list and changes the newest score on its card, so
        // both are loaded again, along with the home data.
        owner->invalidate(readingAttemptsProvider(teilId));
        owner->invalidate(readingExerciseTypesProvider);
        owner->invalidate(homeDataProvider);
        if (!page)
            co_return;

        openResult(submission, false);
    } catch (...) {
        // A coroutine may not co_await inside a catch handler, so everything from here to its end
        // has to be synchronous.
        const std::exception_ptr failure = std::current_exception();
        qWarning().noquote() << "Lesen submit failed:" << describe(failure);
        if (page) {
            // Saved on this device and waiting to be sent: the result shows it as pending.
            if (m_attemptId.isQueued(*owner->read(offlineSubmitQueueProvider))) {
                // The list of attempts lays queued ones over the stored ones, so it has changed
                // although the server has accepted nothing yet.
                owner->invalidate(readingAttemptsProvider(teilId));
                openResult(submission, true);
            } else {
                // The page stays in review with its answers, so the next press tries to submit
                // again.
                VkSnackBar::showError(networkErrorToL10n(failure), submitErrorShown);
            }
        }
    }
    // Runs after success and failure alike, so the button works again if the page is still there.
    if (page) {
        m_submitting = false;
        Q_EMIT submittingChanged();
    }
}

// Fills the result from the submission and not from the controller's state, so the page shows the
// very figures that were sent or queued. The attempt's id goes to the navigation beside the
// arguments.
void ReadingExerciseController::openResult(const ReadingLesenSubmitPayload &submission, bool pending)
{
    ReadingResultArgs args;
    args.type = submission.exerciseTypeId;
    args.timed = submission.timed;
    args.scorePercent = submission.scorePercent;
    args.correctCount = submission.correctCount;
    args.totalQuestions = submission.totalQuestions;
    args.durationSeconds = submission.durationSeconds;
    args.remark = submission.remark;
    args.pending = pending;
    args.corrections = submission.corrections;
    ExamsModuleNavigation::showSubmittedResult(rootNavigator().router(), QStringLiteral("readingResult"),
        submission.exerciseTypeId, submission.id, QVariant::fromValue(args));
}

} // namespace vesk
