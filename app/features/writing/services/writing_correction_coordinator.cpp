/*
 * Follows a submitted text until its correction is stored, once per attempt, whichever of two
 * paths brings it. An attempt goes from queued to pending to processed in one process-wide book;
 * the event path enters at deliver and onCorrectionReady, the polling path at
 * scheduleFallbackPolling and pollOnce. Both mark the attempt as processed before they wait for
 * the save, which is what keeps the other from storing it again. The session generation must be
 * taken before a wait and compared after it, because clearSessionState can empty the book in
 * between.
 */
#include "features/writing/services/writing_correction_coordinator.h"

#include "core/providers/provider_container.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/sync/session_attempt_mapper.h"
#include "core/utils/clock.h"
#include "core/utils/run_detached.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/home/domain/home_providers.h"
#include "features/writing/domain/mappers/writing_correction_payload_mapper.h"
#include "features/writing/domain/writing_providers.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QSet>

#include <map>

namespace vesk {

namespace {

// Keyed by attempt id throughout. It lives outside the coordinator, so a newly built coordinator
// still knows the attempts of the one before it.
struct Book {
    // Besides marking an attempt as awaited, this is where onCorrectionReady learns the Teil.
    QHash<QString, QString> pendingTeilByAttempt;
    QHash<QString, QString> submittedAtByAttempt; // of the pending ones, for the history
    // Texts of this session waiting in the offline queue, by the Teil of the page that sent them:
    // the queue's delivery makes them pending.
    QHash<QString, QString> queuedTeilByAttempt;

    // Grows until the session ends. Dropping an id earlier would let a late event or poll go on to
    // the store lookup and the save again.
    QSet<QString> processedAttemptIds;
    // An entry here or in the poll map keeps its timer going; cancelFallbackPolling stops them by
    // erasing the handles.
    std::map<QString, TimerHandle> fallbackDelayTimers;
    std::map<QString, TimerHandle> fallbackPollTimers;
    QHash<QString, int> pollsMade;
    // Attempts whose poll is still waiting for an answer, so that a slow request is not joined by
    // the next tick's.
    QSet<QString> pollingInFlight;
    TimerSource *timers = nullptr;
    // Grows at every session end: a poll that began before it stores nothing after it.
    quint64 generation = 0;
};

Book &book()
{
    static Book instance;
    return instance;
}

TimerSource &timers()
{
    return book().timers ? *book().timers : systemTimers();
}

const QString pollTaskName = QStringLiteral("writing correction poll");

// The date is the moment the correction arrived here, not the time of submission. A missing score
// becomes 0 and missing feedback an empty string.
ExerciseAttempt toExerciseAttempt(const WritingCorrectionResult &result)
{
    ExerciseAttempt attempt;
    attempt.id = result.attemptId;
    attempt.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    attempt.score = result.score.value_or(0);
    attempt.feedback = result.feedback.value_or(QString());
    attempt.durationSeconds = result.durationSeconds;
    return attempt;
}

} // namespace

// The instance must be owned by a shared_ptr: timers reach it through weak_from_this, and
// background work holds it through shared_from_this. The container is kept by reference and must
// outlive it.
WritingCorrectionCoordinator::WritingCorrectionCoordinator(
    ProviderContainer &container, std::shared_ptr<WritingCorrectionLocalStorage> store)
    : m_container(container)
    , m_store(std::move(store))
{
}

// A caller about to wait takes this number first and hands it to registerPending, registerQueued
// or scheduleFallbackPolling afterwards, which ignore it if the session has ended meanwhile.
quint64 WritingCorrectionCoordinator::sessionGeneration()
{
    return book().generation;
}

void WritingCorrectionCoordinator::registerPending(const QString &attemptId, const QString &teilId)
{
    registerPending(attemptId, teilId, sessionGeneration());
}

void WritingCorrectionCoordinator::registerPending(const QString &attemptId, const QString &teilId, quint64 generation)
{
    if (attemptId.isEmpty() || generation != book().generation)
        return;
    // An attempt is either queued or pending, so registering it as pending takes it out of the
    // queue map.
    book().queuedTeilByAttempt.remove(attemptId);
    book().pendingTeilByAttempt.insert(attemptId, teilId);
    // Registering again keeps the first time, so the attempt does not move in the history.
    if (!book().submittedAtByAttempt.contains(attemptId))
        book().submittedAtByAttempt.insert(attemptId, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
}

void WritingCorrectionCoordinator::registerQueued(const QString &attemptId, const QString &teilId, quint64 generation)
{
    // An empty Teil is refused because onQueuedSubmissionDelivered reads an empty one as "not
    // queued".
    if (attemptId.isEmpty() || teilId.isEmpty() || generation != book().generation)
        return;
    book().queuedTeilByAttempt.insert(attemptId, teilId);
}

QCoro::Task<bool> WritingCorrectionCoordinator::onQueuedSubmissionDelivered(QString attemptId)
{
    // Taking the entry out before the first wait makes a repeated delivery of the same attempt
    // find nothing and return false.
    const QString teilId = book().queuedTeilByAttempt.take(attemptId);
    if (attemptId.isEmpty() || teilId.isEmpty())
        co_return false;
    const quint64 generation = book().generation;
    const auto keepAlive = shared_from_this(); // the delivery is handled in the background
    co_await m_container.read(writingServiceProvider)->registerSubmittedAttempt(attemptId, teilId);
    // The session may have ended during the registration; the attempt then belongs to nobody in
    // the new one.
    if (book().generation != generation)
        co_return false;
    registerPending(attemptId, teilId, generation);
    scheduleFallbackPolling(attemptId, teilId, generation);
    // The history shows the text as the server's now, waiting for its correction.
    m_container.invalidate(writingAttemptsProvider(teilId));
    co_return true;
}

// Adds a placeholder for each pending attempt of this Teil that the given list lacks. If the list
// holds A, and A and B are pending, only B is added.
QList<ExerciseAttempt> WritingCorrectionCoordinator::withAwaitedCorrections(
    QList<ExerciseAttempt> attempts, const QString &teilId)
{
    const Book &state = book();
    QSet<QString> listed;
    for (const ExerciseAttempt &attempt : std::as_const(attempts))
        listed.insert(attempt.id);
    bool added = false;
    for (auto it = state.pendingTeilByAttempt.cbegin(); it != state.pendingTeilByAttempt.cend(); ++it) {
        if (it.value() != teilId || listed.contains(it.key()))
            continue;
        ExerciseAttempt awaited;
        awaited.id = it.key();
        awaited.date = state.submittedAtByAttempt.value(it.key());
        awaited.feedback = QStringLiteral("pending");
        attempts.append(awaited);
        added = true;
    }
    // The placeholders were appended at the end, so the list is sorted only when there are some;
    // otherwise the caller's order stands.
    return added ? sortAttemptsNewestFirst(std::move(attempts)) : attempts;
}

// Also forgets the number of polls made, so scheduling the same attempt again starts with the full
// allowance.
void WritingCorrectionCoordinator::cancelFallbackPolling(const QString &attemptId)
{
    Book &state = book();
    state.fallbackDelayTimers.erase(attemptId);
    state.fallbackPollTimers.erase(attemptId);
    state.pollsMade.remove(attemptId);
    state.pollingInFlight.remove(attemptId);
}

void WritingCorrectionCoordinator::scheduleFallbackPolling(const QString &attemptId, const QString &teilId)
{
    scheduleFallbackPolling(attemptId, teilId, sessionGeneration());
}

void WritingCorrectionCoordinator::scheduleFallbackPolling(
    const QString &attemptId, const QString &teilId, quint64 generation)
{
    if (attemptId.isEmpty() || generation != book().generation)
        return;
    // The correction is stored when it comes: what the store needs of the stored ones is worked
    // out on a worker meanwhile.
    m_store->readAhead();
    // Scheduling twice must not leave two timers running for one attempt.
    cancelFallbackPolling(attemptId);
    // The timers sit in the static book and can outlast the coordinator; a weak pointer lets them
    // find it gone instead of keeping it alive.
    const std::weak_ptr<WritingCorrectionCoordinator> self = weak_from_this();
    book().fallbackDelayTimers.insert_or_assign(
        attemptId, timers().singleShot(fallbackDelay, [self, attemptId, teilId, generation] {
            if (book().generation != generation)
                return;
            book().fallbackDelayTimers.erase(attemptId);
            if (auto coordinator = self.lock())
                coordinator->startFallbackPolling(attemptId, teilId);
        }));
}

void WritingCorrectionCoordinator::startFallbackPolling(const QString &attemptId, const QString &teilId)
{
    const std::weak_ptr<WritingCorrectionCoordinator> self = weak_from_this();
    book().fallbackPollTimers.insert_or_assign(attemptId, timers().periodic(pollInterval, [self, attemptId, teilId] {
        if (auto coordinator = self.lock())
            runDetached(coordinator->pollOnce(attemptId, teilId), pollTaskName, coordinator);
    }));
}

// One tick of the poll timer. It stops the timer when the attempt is processed or the cap is
// reached, skips the turn while an earlier poll is waiting, and otherwise asks once. An answer
// without an attempt leaves the timer running for the next try.
QCoro::Task<void> WritingCorrectionCoordinator::pollOnce(QString attemptId, QString teilId)
{
    Book &state = book();
    if (state.processedAttemptIds.contains(attemptId)) {
        cancelFallbackPolling(attemptId);
        co_return;
    }
    if (state.pollingInFlight.contains(attemptId))
        co_return;
    int &polls = state.pollsMade[attemptId];
    if (polls >= maxPollsPerAttempt) {
        // The cap: the socket and the history bring the correction from here on.
        cancelFallbackPolling(attemptId);
        co_return;
    }
    // Counted before the request, so a failed poll uses up a turn too. With a cap of 3, ticks one
    // to three ask and the fourth cancels.
    ++polls;
    state.pollingInFlight.insert(attemptId);
    // Compared after each wait below, so that an answer to the old session's question is not
    // stored in the new one.
    const quint64 generation = state.generation;
    try {
        const auto service = m_container.read(writingServiceProvider);
        const std::optional<ExerciseAttempt> found = co_await service->fetchCompletedAttempt(attemptId);
        // The save below then runs without a wait of its own.
        if (found && book().generation == generation)
            co_await service->prepareToSaveAttempt();
        if (found && book().generation == generation)
            (void)co_await onPollingCompletedAttempt(*found, teilId);
    } catch (const std::exception &error) {
        // The next tick tries again.
        qDebug().noquote() << "Writing: a correction poll failed:" << error.what();
    }
    // After a session end the set belongs to the new session, and a mark in it is not this poll's
    // to remove.
    if (book().generation == generation)
        book().pollingInFlight.remove(attemptId);
}

// Call it after the save: the providers are read anew, and earlier they would pick up the state
// without the correction.
void WritingCorrectionCoordinator::refreshAfterStore(const QString &teilId)
{
    m_container.invalidate(writingAttemptsProvider(teilId));
    m_container.invalidate(writingExerciseTypesProvider);
    m_container.invalidate(homeDataProvider);
}

// Returns true only when this call stored the attempt; false means it had no id or was already
// dealt with.
QCoro::Task<bool> WritingCorrectionCoordinator::onPollingCompletedAttempt(ExerciseAttempt attempt, QString teilId)
{
    Book &state = book();
    const QString attemptId = attempt.id;
    if (attemptId.isEmpty() || state.processedAttemptIds.contains(attemptId)) {
        cancelFallbackPolling(attemptId);
        co_return false;
    }
    // The lookup and the mark stand together, with no wait between them: the socket's path
    // cannot slip in and store the attempt a second time.
    if (m_store->getCorrection(attemptId, teilId)) {
        // Already in the store, perhaps from an earlier session: it is marked so that later calls
        // end early, but nothing is saved or announced.
        state.processedAttemptIds.insert(attemptId);
        cancelFallbackPolling(attemptId);
        co_return false;
    }
    // The book is settled before the save is awaited. An event that arrives during the save finds
    // the mark and no pending entry, and returns false.
    state.processedAttemptIds.insert(attemptId);
    state.pendingTeilByAttempt.remove(attemptId);
    state.submittedAtByAttempt.remove(attemptId);
    cancelFallbackPolling(attemptId);
    const auto service = m_container.read(writingServiceProvider);
    co_await service->saveCompletedAttempt(attempt, teilId);
    refreshAfterStore(teilId);
    if (rootNavigator().isMounted()) {
        VkSnackBar::showSuccess(TextKey::plain(attempt.feedback), {}, false,
            TextKey(QStringLiteral("writingCorrectionScoreLine"), {QString::number(attempt.score)}));
    }
    co_return true;
}

// Accepts a payload only for an attempt that is pending in this session, as the Teil comes from
// the book and not from the event. Returns true only when this call stored the correction.
QCoro::Task<bool> WritingCorrectionCoordinator::onCorrectionReady(QJsonObject payload)
{
    WritingCorrectionResult result;
    try {
        result = WritingCorrectionPayloadMapper::fromPayload(payload);
    } catch (const std::exception &) {
        co_return false; // unreadable: not completed
    }
    // The save below then runs without a wait of its own; what the book says is read after it.
    if (result.isCompletedStatus())
        co_await m_container.read(writingServiceProvider)->prepareToSaveAttempt();
    Book &state = book();
    const QString attemptId = result.attemptId;
    // Read after the wait on purpose: if the poll stored the attempt or the session ended
    // meanwhile, the entry is gone, the Teil is empty and the event is dropped.
    const QString teilId = state.pendingTeilByAttempt.value(attemptId);
    if (!result.isCompletedStatus() || attemptId.isEmpty() || state.processedAttemptIds.contains(attemptId)
        || teilId.isEmpty())
        co_return false;
    if (m_store->getCorrection(attemptId, teilId)) {
        // The next poll tick sees the mark and stops.
        state.processedAttemptIds.insert(attemptId);
        co_return false;
    }
    state.pendingTeilByAttempt.remove(attemptId);
    state.submittedAtByAttempt.remove(attemptId);
    // Marked before the save is awaited, so a poll answer that comes in meanwhile turns back in
    // onPollingCompletedAttempt.
    state.processedAttemptIds.insert(attemptId);
    cancelFallbackPolling(attemptId);
    const ExerciseAttempt attempt = toExerciseAttempt(result);
    // The event carries the whole correction, which goes to the store here; the service below gets
    // only the shorter attempt made from it.
    m_store->saveCorrection(attemptId, result, teilId);
    const auto service = m_container.read(writingServiceProvider);
    co_await service->saveCompletedAttempt(attempt, teilId);
    refreshAfterStore(teilId);
    // Set after the save and the refresh, so whoever watches this id finds the correction already
    // stored.
    m_container.notifier(writingCorrectionHandledAttemptIdProvider).setState(attemptId);
    if (rootNavigator().isMounted()) {
        VkSnackBar::showSuccess(
            TextKey(QStringLiteral("writingCorrectionReadyMessage"), {QString::number(result.score.value_or(0))}),
            [attemptId, teilId] { openCorrectionPage(attemptId, teilId); }, true,
            TextKey(QStringLiteral("writingCorrectionReadyTitle")));
    }
    co_return true;
}

void WritingCorrectionCoordinator::deliver(const QJsonObject &payload)
{
    // The lambda captures nothing and takes its data as parameters, which are copied into the
    // coroutine's frame. Captures would die with the temporary lambda at the first suspension. The
    // shared pointer among them keeps the coordinator alive until the event is handled.
    runDetached(
        [](std::shared_ptr<WritingCorrectionCoordinator> self, QJsonObject event) -> QCoro::Task<void> {
            (void)co_await self->onCorrectionReady(std::move(event));
        }(shared_from_this(), payload),
        QStringLiteral("writing correction event"));
}

// The notice is dismissed first, even if there is no router to go on with. Under the exam
// catalogue the result opens through that module's navigation, elsewhere as a pushed page with the
// same query.
void WritingCorrectionCoordinator::openCorrectionPage(const QString &attemptId, const QString &teilId)
{
    VkSnackBar::dismissCurrent();
    Router *router = rootNavigator().router();
    if (!router)
        return;
    const QVariantMap query{{QStringLiteral("type"), teilId}, {QStringLiteral("attemptId"), attemptId}};
    if (ExamsModuleNavigation::isUnderExams(router))
        ExamsModuleNavigation::openResult(router, query, ExamsModuleNavigation::schreiben, teilId, {}, false);
    else
        router->pushNamed(QStringLiteral("writingCorrectionResult"), {}, query);
}

void WritingCorrectionCoordinator::showSubmitReceivedSnackBar()
{
    // The notices belong to the app's window: without a mounted root navigator nothing shows.
    if (!rootNavigator().isMounted())
        return;
    VkSnackBar::showInfo(
        TextKey(QStringLiteral("writingSubmitReceivedMessage")), TextKey(QStringLiteral("writingSubmitReceivedTitle")));
}

// Ends the session for all coordinators at once, since they share the book. The timer source is
// kept, as it is not session data.
void WritingCorrectionCoordinator::clearSessionState()
{
    Book &state = book();
    state.pendingTeilByAttempt.clear();
    state.submittedAtByAttempt.clear();
    state.queuedTeilByAttempt.clear();
    state.processedAttemptIds.clear();
    state.fallbackDelayTimers.clear();
    state.fallbackPollTimers.clear();
    state.pollsMade.clear();
    state.pollingInFlight.clear();
    // Clearing cannot stop a coroutine that is already waiting; the new number is how it notices,
    // once resumed, that its session is over.
    ++state.generation;
}

// Null brings back the system timers. Timers already running stay with the source that made them.
void WritingCorrectionCoordinator::setTimersForTesting(TimerSource *timers)
{
    book().timers = timers;
}

bool WritingCorrectionCoordinator::isPending(const QString &attemptId)
{
    return book().pendingTeilByAttempt.contains(attemptId);
}

bool WritingCorrectionCoordinator::isQueued(const QString &attemptId)
{
    return book().queuedTeilByAttempt.contains(attemptId);
}

bool WritingCorrectionCoordinator::isProcessed(const QString &attemptId)
{
    return book().processedAttemptIds.contains(attemptId);
}

// True in either stage, during the first delay or while the periodic poll runs.
bool WritingCorrectionCoordinator::hasTimers(const QString &attemptId)
{
    return book().fallbackDelayTimers.count(attemptId) > 0 || book().fallbackPollTimers.count(attemptId) > 0;
}

bool WritingCorrectionCoordinator::isPolling(const QString &attemptId)
{
    return book().pollingInFlight.contains(attemptId);
}

} // namespace vesk
