/*
 * Runs one listening exercise page from the loaded payload through a short preparation, an
 * optional exam timer and the check of the answers to the saved attempt and its result.
 * componentComplete subscribes to the tour, the Teile and the payload, and an arriving payload
 * starts the preparation, or a ready-answered exercise at the tour's stop. The first press checks
 * the answers, a later one saves them. m_preparationDone, m_reviewed and m_busy decide which step
 * may run, and a change of tour mode clears them. The coroutines hold a guarded pointer, since the
 * page can go away while they wait.
 */
#include "features/listening/presentation/listening_exercise_controller.h"

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_service.h"
#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "core/sync/attempt_id.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/home/domain/home_providers.h"
#include "features/listening/domain/entities/listening_result_args.h"
#include "features/listening/domain/listening_providers.h"
#include "features/listening/presentation/listening_exercise_body_rules.h"
#include "features/listening/utils/listening_answers.h"
#include "features/listening/utils/listening_audio_urls.h"
#include "features/listening/utils/listening_exercise_rules.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

namespace Rules = ListeningExerciseRules;

ListeningExerciseController::ListeningExerciseController(QObject *parent)
    : QObject(parent)
{
}

ListeningExerciseController::~ListeningExerciseController() = default;

// The result can be null, so each caller tests it before use.
ProviderContainer *ListeningExerciseController::container() const
{
    return m_container ? m_container : appContainer();
}

// Only the pointer is kept, so the clock must outlive its use here. Passing null leaves the grants
// on the clock they already had.
void ListeningExerciseController::setClock(const Clock *clock)
{
    m_clock = clock;
    if (clock)
        m_grants.setClock(*clock);
}

// QML calls this once the initial properties are set. The payload subscription relies on that,
// because it is bound to the m_type of this moment.
void ListeningExerciseController::componentComplete()
{
    m_startedAt = clock().nowUtc();
    ProviderContainer *owner = container();
    if (!owner)
        return;
    // The tour state is read before the payload is, because payloadArrived chooses between the
    // countdown and the tour's exercise by this flag.
    m_tourAtStop = Rules::isTourAtExerciseStop(owner->read(productTourCoordinatorProvider));
    m_tourSubscription.emplace(owner->listen(productTourCoordinatorProvider,
        [this](const ProductTourState &previous, const ProductTourState &next) { tourChanged(previous, next); }));
    const auto takeTypes = [this](const AsyncValue<ListeningExerciseTypesResult> &value) {
        m_types = value.value();
        Q_EMIT payloadChanged();
    };
    m_typesSubscription.emplace(owner->listen(listeningExerciseTypesProvider,
        [takeTypes](const auto &, const AsyncValue<ListeningExerciseTypesResult> &next) { takeTypes(next); }));
    // The current value is taken by hand as well, so that a list which arrived before the
    // subscription is not missed. The Teile come before the payload because the exam rules use the
    // Teil's row.
    takeTypes(owner->read(listeningExerciseTypesProvider));
    const auto take = [this](const AsyncValue<ListeningExercisePayload> &value) { payloadArrived(value.value()); };
    m_payloadSubscription.emplace(owner->listen(listeningExerciseSessionProvider(m_type),
        [take](const auto &, const AsyncValue<ListeningExercisePayload> &next) { take(next); }));
    take(owner->read(listeningExerciseSessionProvider(m_type)));
}

void ListeningExerciseController::setType(const QString &type)
{
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT typeChanged();
}

void ListeningExerciseController::setTimed(bool timed)
{
    if (m_timed == timed)
        return;
    m_timed = timed;
    Q_EMIT timedChanged();
}

QString ListeningExerciseController::titlePrefix() const
{
    return QStringLiteral("Hören · Teil %1").arg(Rules::headerTeilNumber(m_type));
}

QVariant ListeningExerciseController::payloadValue() const
{
    return m_payload ? QVariant::fromValue(*m_payload) : QVariant();
}

std::optional<ExerciseType> ListeningExerciseController::teilRow() const
{
    return m_types ? Rules::teilRowFor(*m_types, m_type) : std::nullopt;
}

QString ListeningExerciseController::teilPrompt() const
{
    return m_types ? listeningTeilPromptFor(*m_types, m_type).value_or(QString()) : QString();
}

int ListeningExerciseController::playsAllowed() const
{
    // Two plays are assumed until the payload arrives and the exam rules can tell.
    return m_payload ? Rules::examRulesFor(*m_payload, teilRow()).playsAllowed : 2;
}

QString ListeningExerciseController::bodyKey() const
{
    return m_payload ? listeningExerciseLoadedBodyKey(m_payload->audioId, m_payload->contentRevision, live())
                     : QString();
}

bool ListeningExerciseController::bodyShown() const
{
    // At the tour's stop the body shows without waiting for the preparation, as long as nothing
    // has been reviewed.
    return m_payload && (m_preparationDone || (m_tourAtStop && !m_reviewed));
}

QString ListeningExerciseController::countdownText() const
{
    return Rules::formatCountdown(m_remainingSeconds);
}

namespace {

// QML reads a QVariantMap as a JavaScript object, so the string maps are copied into one with the
// question ids as keys.
QVariantMap shownMap(const QMap<QString, QString> &map)
{
    QVariantMap shown;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        shown.insert(it.key(), it.value());
    return shown;
}

} // namespace

QVariantMap ListeningExerciseController::answers() const
{
    return shownMap(m_answers);
}

QVariantMap ListeningExerciseController::answerKey() const
{
    return shownMap(m_answerKey);
}

namespace {

// The result route's extra: the fields of the listening result's arguments (type, timed, score,
// counts, duration, remark, questions, answers and key). Built in this one place so that the
// record of those arguments can take its place.
QVariant resultExtra(const ListeningSubmitPayload &attempt, const QList<ListeningQuestion> &questions)
{
    ListeningResultArgs args;
    args.type = attempt.teilId;
    args.timed = attempt.timed;
    args.scorePercent = attempt.score;
    args.correctCount = attempt.correctCount;
    args.totalQuestions = attempt.totalQuestions;
    args.durationSeconds = attempt.durationSeconds;
    args.remark = attempt.feedback;
    args.questions = questions;
    args.answers = attempt.answers;
    args.answerKey = attempt.answerKey;
    return QVariant::fromValue(args);
}

} // namespace

QVariant ListeningExerciseController::preparationSourceValue() const
{
    return m_preparationSource ? QVariant::fromValue(*m_preparationSource) : QVariant();
}

int ListeningExerciseController::sessionDurationSeconds() const
{
    return Rules::sessionDurationSeconds(
        m_examMinutes, m_timed, m_examTimerRunning, m_remainingSeconds, m_startedAt, clock().nowUtc());
}

bool ListeningExerciseController::tourRunning() const
{
    ProviderContainer *owner = container();
    return owner && owner->read(isProductTourActiveProvider);
}

void ListeningExerciseController::payloadArrived(const std::optional<ListeningExercisePayload> &payload)
{
    // A loading or failed state may carry no value. It is ignored, so a payload already on show
    // stays.
    if (!payload)
        return;
    // The same payload can arrive twice, from the listener and from the first read. Signals go out
    // only for a change, and the start functions below turn a repeat away by their own flags.
    if (m_payload != payload) {
        m_payload = payload;
        m_examMinutes = Rules::examRulesFor(*m_payload, teilRow()).minutes;
        Q_EMIT payloadChanged();
        Q_EMIT stateChanged();
    }
    // After the tour ended here the page waits for the shell's reset and starts nothing.
    if (m_tourEndedHere)
        return;
    if (!m_tourAtStop)
        startPrepCountdown();
    else
        startExerciseForTour();
}

void ListeningExerciseController::tourChanged(const ProductTourState &previous, const ProductTourState &next)
{
    const bool wasAtStop = Rules::isTourAtExerciseStop(previous);
    const bool atStop = Rules::isTourAtExerciseStop(next);
    // Set before the reset below, whose invalidations bring a new payload: payloadArrived must
    // already know by then that it may start nothing.
    if (wasAtStop && !next.isActive)
        m_tourEndedHere = true;
    m_tourAtStop = atStop;
    // Only the tour's start or end, or reaching or leaving this stop, resets the page. Other tour
    // steps merely refresh the bindings.
    if (previous.isActive != next.isActive || wasAtStop != atStop)
        resetForModeChange();
    else
        Q_EMIT stateChanged();
}

// Returns the page to its state before the first payload and asks for the data again. The timers
// are cancelled as well, since a tick left from the old run would count down the cleared fields.
void ListeningExerciseController::resetForModeChange()
{
    m_examTimer.cancel();
    m_preparationTimer.cancel();
    m_preparationDone = false;
    m_preparationScheduled = false;
    m_reviewed = false;
    m_busy = false;
    m_examTimerRunning = false;
    m_examTimerScheduled = false;
    m_preparationSeconds = 3;
    m_examMinutes = 0;
    m_remainingSeconds = 0;
    m_payload.reset();
    m_grants.reset();
    // The prefetch is a child of this controller and would otherwise live as long as the page
    // does. Deleting a null pointer does nothing, so a run without a prefetch needs no test.
    delete m_prefetch.data();
    m_preparationSource.reset();
    m_answers.clear();
    m_answerKey.clear();
    m_startedAt = clock().nowUtc();
    Q_EMIT payloadChanged();
    Q_EMIT answersChanged();
    Q_EMIT stateChanged();
    // The providers are dropped after the local state is cleared, so even an equal payload that
    // comes back differs from the empty m_payload and counts as new.
    if (ProviderContainer *owner = container()) {
        owner->invalidate(listeningExerciseTypesProvider);
        owner->invalidate(listeningExerciseProvider(m_type));
        owner->invalidate(listeningExerciseSessionProvider(m_type));
    }
}

void ListeningExerciseController::startExerciseForTour()
{
    if (m_preparationDone || m_reviewed || !m_payload)
        return;
    m_preparationDone = true;
    m_startedAt = clock().nowUtc();
    m_answers = Rules::tourAnswers(*m_payload);
    // The tour's answers serve as their own key, so each of them compares as correct.
    m_answerKey = m_answers;
    Q_EMIT answersChanged();
    Q_EMIT stateChanged();
}

// May be called at each arrival of a payload. The flags let one countdown through until a reset
// clears them.
void ListeningExerciseController::startPrepCountdown()
{
    if (m_preparationScheduled || m_reviewed || m_preparationDone)
        return;
    m_preparationScheduled = true;
    m_preparationSeconds = 3;
    m_preparationTimer.cancel();
    // A timed run uses the countdown to fetch its audio. An untimed run skips this and so uses up
    // no play here.
    if (m_timed && m_payload) {
        auto *prefetch = new ListeningSourcePrefetch(this);
        m_prefetch = prefetch;
        prefetch->start(prefetchExamAudio(*m_payload));
    }
    Q_EMIT stateChanged();
    m_preparationTimer = timers().periodic(std::chrono::seconds(1), [this] { tickPrepCountdown(); });
}

// Counts 3, 2, 1: the first two ticks lower the number and the third ends the preparation, so it
// lasts three seconds.
void ListeningExerciseController::tickPrepCountdown()
{
    if (m_preparationSeconds > 1) {
        --m_preparationSeconds;
        Q_EMIT stateChanged();
        return;
    }
    m_preparationTimer.cancel();
    m_preparationDone = true;
    // The start time is set anew here, so that the preparation is not counted as working time.
    m_startedAt = clock().nowUtc();
    Q_EMIT stateChanged();
    if (m_timed && !m_examTimerScheduled) {
        m_examTimerScheduled = true;
        startExamTimer();
    }
}

void ListeningExerciseController::startExamTimer()
{
    if (!m_timed || m_examTimerRunning)
        return;
    // The minutes are worked out again because the Teile may have arrived after the payload. A
    // result below 1 becomes 10, which starts the timer at 600 seconds.
    int minutes = m_payload ? Rules::examRulesFor(*m_payload, teilRow()).minutes : m_examMinutes;
    if (minutes < 1)
        minutes = 10;
    m_examMinutes = minutes;
    m_examTimerRunning = true;
    m_remainingSeconds = minutes * 60;
    Q_EMIT stateChanged();
    m_examTimer = timers().periodic(std::chrono::seconds(1), [this] { tickExamTimer(); });
}

void ListeningExerciseController::tickExamTimer()
{
    --m_remainingSeconds;
    Q_EMIT stateChanged();
    if (m_remainingSeconds > 0)
        return;
    m_examTimer.cancel();
    // The end of the time checks the answers; saving stays the learner's press.
    if (m_payload && !m_reviewed && !m_busy)
        runDetached(validateForReview(), QStringLiteral("listening check"));
}

void ListeningExerciseController::setPreparationSource(const std::optional<ListeningPlayableSource> &source)
{
    m_preparationSource = source;
    Q_EMIT stateChanged();
}

// Looks for the audio in the order that spends the fewest plays: a stored copy, then a new grant,
// then the stored copy once more after a refusal. The payload is taken by value because m_payload
// can be reset while this waits. An empty result means that no source was prepared.
QCoro::Task<std::optional<ListeningPlayableSource>> ListeningExerciseController::prefetchExamAudio(
    ListeningExercisePayload payload)
{
    const QString audioId = payload.audioId.trimmed();
    ProviderContainer *owner = container();
    if (audioId.isEmpty() || !owner)
        co_return std::nullopt;
    // Waiting can outlast the page, so this guard is tested after each await and before a member
    // is touched again. The cache is held by its own shared pointer.
    const QPointer<ListeningExerciseController> page(this);
    const std::shared_ptr<ListeningAudioCache> cache = owner->read(listeningAudioCacheProvider);
    const QString revision = payload.contentRevision;

    // Audio granted and cached earlier (today) plays without a new grant.
    const std::optional<ListeningPlayableSource> stored = co_await cache->readStoredGrantedPlay(audioId, revision);
    if (!page)
        co_return std::nullopt;
    if (stored) {
        const auto &grant = m_grants.grant();
        // A grant held for another audio id says nothing about this one and is passed on as none.
        const std::optional<ListeningAudioPlay> held
            = grant && grant->audioId == audioId ? grant : std::optional<ListeningAudioPlay>();
        if (listeningSourceAllowsReplayWithoutReissue(held, *stored, clock().nowUtc())) {
            setPreparationSource(stored);
            co_return stored;
        }
    }
    // This audio was already refused for want of plays, so the server is not asked again.
    if (m_grants.noPlaysLeft() && m_grants.lastRequestedAudioId() == audioId)
        co_return std::nullopt;

    bool retryExpired = false;
    bool lookAgain = false;
    // Two rounds at most, and only an expired token in the first leads to the second. If the first
    // round meets an expired token and the second has no plays left, retryExpired becomes false
    // and lookAgain true, so the loop ends and the cache is tried.
    for (int round = 0; round < 2; ++round) {
        try {
            const ListeningAudioPlay grant = co_await m_grants.requestPlay(audioId, round > 0);
            if (!page)
                co_return std::nullopt;
            const ListeningPlayableSource source = co_await cache->storeGrantedPlay(audioId, revision, grant.url);
            if (!page)
                co_return std::nullopt;
            setPreparationSource(source);
            co_return source;
        } catch (...) {
            // C++ allows no co_await inside a handler, so the failure is only classified here and
            // the cache is read after the loop.
            const std::exception_ptr failure = std::current_exception();
            retryExpired = round == 0 && isListeningAudioTokenExpiredError(failure);
            lookAgain = isListeningNoPlaysLeftError(failure);
        }
        if (!page || !retryExpired)
            break;
        // The expired grant is dropped first, so that the next round does not meet it again.
        m_grants.clearGrant();
    }
    if (!page || !lookAgain)
        co_return std::nullopt;
    // Refused for want of plays: the audio may still be in the cache.
    const std::optional<ListeningPlayableSource> cached = co_await cache->readStoredGrantedPlay(audioId, revision);
    if (page && cached)
        setPreparationSource(cached);
    co_return page ? cached : std::nullopt;
}

void ListeningExerciseController::select(const QString &questionId, const QString &optionId)
{
    // The answers are fixed once the review shows. Before that, a new choice for the same question
    // replaces the earlier one.
    if (m_reviewed || questionId.isEmpty())
        return;
    m_answers.insert(questionId, optionId);
    Q_EMIT answersChanged();
}

void ListeningExerciseController::press()
{
    // A press during a running check or save is dropped, so a double press starts one operation.
    if (!m_payload || m_busy)
        return;
    if (m_reviewed)
        runDetached(submitAttempt(), QStringLiteral("listening submission"));
    else
        runDetached(validateForReview(), QStringLiteral("listening check"));
}

void ListeningExerciseController::retry()
{
    if (ProviderContainer *owner = container()) {
        // Both are dropped, because the session provider only passes on what the exercise provider
        // holds.
        owner->invalidate(listeningExerciseProvider(m_type));
        owner->invalidate(listeningExerciseSessionProvider(m_type));
    }
}

void ListeningExerciseController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT stateChanged();
}

// Sends the answers to get their key, scores them, stores the attempt and switches to the review.
// A failure leaves m_reviewed false and releases m_busy, so the next press checks again.
QCoro::Task<void> ListeningExerciseController::validateForReview()
{
    if (m_reviewed || m_busy || !m_payload)
        co_return;
    // Works on a copy, because m_payload can be replaced or reset during the awaits below.
    const ListeningExercisePayload payload = *m_payload;
    if (tourRunning()) {
        // Nothing is sent, stored or logged during the tour: every item shows as correct.
        m_examTimer.cancel();
        if (m_answers.isEmpty())
            m_answers = Rules::tourAnswers(payload);
        m_answerKey.clear();
        for (const ListeningQuestion &question : payload.questions) {
            // A question left without an answer takes "+" as its key. Questions with an empty id
            // are left out, as they cannot be looked up.
            if (!question.id.isEmpty())
                m_answerKey.insert(question.id, m_answers.value(question.id, QStringLiteral("+")));
        }
        m_reviewed = true;
        Q_EMIT answersChanged();
        Q_EMIT stateChanged();
        co_return;
    }
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    // Set before the first await, so that neither a press nor the end of the exam time starts a
    // second check meanwhile.
    setBusy(true);
    const QPointer<ListeningExerciseController> page(this);
    try {
        ListeningAnswerKeyRequest request;
        // A press after a check that failed offline and still waits in the queue sends that same
        // attempt again, so the queue and the server see one attempt.
        request.attemptId = m_attemptId.forPress(*owner->read(offlineSubmitQueueProvider));
        request.teilId = m_type;
        request.answers = m_answers;
        request.contentRevision = payload.contentRevision;
        request.durationSeconds = sessionDurationSeconds();
        request.timed = m_timed;
        request.modelltestNumber = co_await owner->future(activeTrainingModelltestNumberProvider);
        if (!page)
            co_return;
        const auto service = owner->read(listeningServiceProvider);
        const ListeningSubmitResult result = co_await service->fetchAnswerKey(request);
        if (!page)
            co_return;
        // The repository may have replaced an id that was taken. Taking over the one it used lets
        // the later save update the same attempt.
        if (result.attemptId)
            m_attemptId.accepted(*result.attemptId);
        // Without a key every answer would be scored wrong and the review would show nothing to
        // compare against: store nothing and let the learner check again.
        if (result.answerKey.isEmpty()) {
            VkSnackBar::showError(networkErrorGenericText());
            setBusy(false);
            co_return;
        }
        const QMap<QString, QString> answers = m_answers;
        const int correct = listeningCorrectCount(result.answerKey, answers);
        const int total = static_cast<int>(payload.questions.size());
        ListeningSubmitPayload attempt;
        attempt.attemptId = m_attemptId.current();
        attempt.teilId = m_type;
        // The backend's score comes first here, and the local percentage fills in only when none
        // was sent.
        attempt.score = result.score.value_or(listeningScorePercent(correct, total));
        // The remark is a translation id that qtTrId turns into text, so the stored feedback keeps
        // the language in use at this moment.
        attempt.feedback = qtTrId(qPrintable(listeningSyntheticScoreRemark(correct, total)));
        attempt.date = clock().nowUtc().toUTC().toString(Qt::ISODateWithMs);
        attempt.durationSeconds = sessionDurationSeconds();
        attempt.answers = answers;
        attempt.answerKey = result.answerKey;
        attempt.correctCount = correct;
        attempt.totalQuestions = total;
        attempt.timed = m_timed;
        // The save after the review stores none: the store keeps this one for the result loader.
        if (request.modelltestNumber > 0)
            attempt.modelltestNumber = request.modelltestNumber;
        service->saveAttempt(attempt);
        owner->invalidate(listeningAttemptsProvider(m_type));
        m_examTimer.cancel();
        m_answerKey = result.answerKey;
        m_reviewed = true;
        // Cleared directly and not through setBusy, so that one signal announces both the review
        // and the end of the work.
        m_busy = false;
        Q_EMIT stateChanged();
    } catch (...) {
        if (page) {
            // The answers stay editable and the exam timer keeps running. A check that waits in
            // the offline queue is saved on this device: no failure, though the key comes later.
            if (m_attemptId.isQueued(*owner->read(offlineSubmitQueueProvider))) {
                owner->invalidate(listeningAttemptsProvider(m_type));
                VkSnackBar::showInfo(TextKey(owner->read(queuedSubmissionNoticeProvider)));
            } else {
                VkSnackBar::showError(networkErrorToL10n(std::current_exception()));
            }
            setBusy(false);
        }
    }
}

// Saves the reviewed attempt, reloads what shows it, logs the completion and opens the result. The
// answers are not posted again: the check has done that, and saveAttempt only writes to the store.
QCoro::Task<void> ListeningExerciseController::submitAttempt()
{
    // Nothing is saved during the tour.
    if (tourRunning() || m_busy || m_answerKey.isEmpty() || !m_payload)
        co_return;
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const ListeningExercisePayload payload = *m_payload;
    const int total = static_cast<int>(payload.questions.size());
    const int correct = listeningCorrectCount(m_answerKey, m_answers);
    ListeningSubmitPayload attempt;
    // The id from the check makes this save overwrite the attempt stored then. A new id is made
    // only when none is held.
    attempt.attemptId = m_attemptId.current().isEmpty() ? newAttemptId() : m_attemptId.current();
    attempt.teilId = m_type;
    // The local score, also when the backend sent one at the check.
    attempt.score = listeningScorePercent(correct, total);
    attempt.feedback = qtTrId(qPrintable(listeningSyntheticScoreRemark(correct, total)));
    attempt.date = clock().nowUtc().toUTC().toString(Qt::ISODateWithMs);
    attempt.durationSeconds = sessionDurationSeconds();
    attempt.answers = m_answers;
    attempt.answerKey = m_answerKey;
    attempt.correctCount = correct;
    attempt.totalQuestions = total;
    attempt.timed = m_timed;
    setBusy(true);
    const QPointer<ListeningExerciseController> page(this);
    try {
        owner->read(listeningServiceProvider)->saveAttempt(attempt);
        // The attempt list, the Teile with their progress and the home data can all depend on this
        // attempt, so each is dropped after the save and not before it.
        owner->invalidate(listeningAttemptsProvider(m_type));
        owner->invalidate(listeningExerciseTypesProvider);
        owner->invalidate(homeDataProvider);
        // Logging is not awaited, so the result opens without waiting for it.
        runDetached(
            owner->read(analyticsServiceProvider)
                ->logExerciseCompleted(owner->read(isProductTourForAnalyticsProvider), AnalyticsModule::listening,
                    owner->read(analyticsSessionTypeProvider), m_timed, attempt.score),
            QStringLiteral("exercise_completed"));

        const QVariant extra = resultExtra(attempt, payload.questions);
        ExamsModuleNavigation::showSubmittedResult(
            rootNavigator().router(), QStringLiteral("listeningResult"), m_type, attempt.attemptId, extra);
    } catch (...) {
        if (page)
            VkSnackBar::showError(networkErrorToL10n(std::current_exception()));
    }
    // Opening the result can remove this page, so the guard is tested before the flag is cleared.
    if (page)
        setBusy(false);
}

} // namespace vesk
