/*
 * Runs the preparation time before a writing exercise and shares its session with the app through
 * writingPrepSessionProvider. Control passes from componentComplete to payloadArrived, then over a
 * zero-delay timer to ensureSession, and from there to one tick a second until finish. m_session
 * is the working copy: after a change to it publish must follow, or the provider keeps the older
 * value. Once m_finishing is set, ticks, edits and quit are ignored, so the completed session
 * stays as it was published.
 */
#include "features/writing/presentation/writing_vorbereitung_controller.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/duration_format.h"
#include "features/writing/domain/writing_providers.h"
#include "features/writing/presentation/writing_exercise_controller.h"

namespace vesk {

namespace {

constexpr int defaultPreparationSeconds = WritingExercisePayload::kDefaultPrepDurationSeconds;

// A task with a zero or negative time gets the default, so a session does not start with its
// countdown already over.
int preparationSecondsOf(const WritingExercisePayload &payload)
{
    return payload.prepDurationSeconds > 0 ? payload.prepDurationSeconds : defaultPreparationSeconds;
}

} // namespace

WritingVorbereitungController::WritingVorbereitungController(QObject *parent)
    : QObject(parent)
{
}

WritingVorbereitungController::~WritingVorbereitungController() = default;

// May be null when none was set and the app has none; the callers check for that.
ProviderContainer *WritingVorbereitungController::container() const
{
    return m_container ? m_container : appContainer();
}

// The source set by hand comes first, then the one from the provider, then the system's, so a
// timer can be had even without a container.
TimerSource &WritingVorbereitungController::timers() const
{
    if (m_timers)
        return *m_timers;
    ProviderContainer *owner = container();
    TimerSource *source = owner ? owner->read(writingPageTimerSourceProvider) : nullptr;
    return source ? *source : systemTimers();
}

// Must be set before the component completes, since the payload subscription is made once, for the
// Teil known at that moment.
void WritingVorbereitungController::setTeilId(const QString &teilId)
{
    if (m_teilId == teilId)
        return;
    m_teilId = teilId;
    Q_EMIT teilIdChanged();
}

void WritingVorbereitungController::setTimed(bool timed)
{
    if (m_timed == timed)
        return;
    m_timed = timed;
    Q_EMIT timedChanged();
}

// QML calls this after the initial property values are set, so m_teilId is final for the lookup.
void WritingVorbereitungController::componentComplete()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    const auto take = [this](const AsyncValue<WritingExercisePayload> &value) { payloadArrived(value); };
    m_payloadSubscription.emplace(owner->listen(writingExercisePayloadProvider(m_teilId),
        [take](const auto &, const AsyncValue<WritingExercisePayload> &next) { take(next); }));
    // The listener is in place before this read, so a value that arrives early is not lost.
    // Getting the same value twice does no harm: payloadArrived guards the start.
    take(owner->read(writingExercisePayloadProvider(m_teilId)));
}

void WritingVorbereitungController::payloadArrived(const AsyncValue<WritingExercisePayload> &value)
{
    if (value.isLoading())
        return;
    if (value.hasValue()) {
        m_payload = value.value();
        m_failed = false;
    } else {
        // An error after a payload leaves m_payload alone, and failed() then stays false: a failed
        // reload does not take the task off the page.
        m_failed = value.hasError();
    }
    Q_EMIT stateChanged();
    Q_EMIT countdownChanged();
    // The flag covers the gap until the timer fires: a second payload in that time would find no
    // session yet and schedule another start.
    if (m_payload && !m_session && !m_startScheduled) {
        m_startScheduled = true;
        // The session starts after the page has shown its first frame with the task.
        m_start = timers().singleShot(std::chrono::milliseconds(0), [this] { ensureSession(); });
    }
}

void WritingVorbereitungController::ensureSession()
{
    if (m_session || !m_payload)
        return;
    m_session = WritingPrepSession::start(
        m_payload->bulletPoints, preparationSecondsOf(*m_payload), m_payload->registerChecklist, m_teilId);
    publish();
    m_remainingSeconds = m_session->preparationSeconds;
    m_countdown = timers().periodic(std::chrono::seconds(1), [this] { tick(); });
    Q_EMIT stateChanged();
    Q_EMIT sessionChanged();
    Q_EMIT countdownChanged();
}

void WritingVorbereitungController::publish()
{
    if (ProviderContainer *owner = container())
        owner->notifier(writingPrepSessionProvider).setState(m_session);
}

// The last second ends in finish, not in a display of 0. From 3 the ticks give 2, then 1, and the
// third one finishes, so three seconds have passed.
void WritingVorbereitungController::tick()
{
    if (m_finishing)
        return;
    if (m_remainingSeconds > 1) {
        --m_remainingSeconds;
        Q_EMIT countdownChanged();
        return;
    }
    finish();
}

QString WritingVorbereitungController::closingReminder() const
{
    return m_payload ? m_payload->closingReminder.trimmed() : QString();
}

// Follows the order of the checklist, not the order in which the items were ticked.
QStringList WritingVorbereitungController::checkedItems() const
{
    QStringList items;
    if (!m_session)
        return items;
    for (const QString &item : m_session->checklist) {
        if (m_session->isChecked(item))
            items.append(item);
    }
    return items;
}

QString WritingVorbereitungController::timeText() const
{
    if (m_session)
        return formatTimerDisplay(m_remainingSeconds);
    // Before the session exists the page shows the time it will be started with, so the display
    // does not jump at the start.
    return formatTimerDisplay(m_payload ? preparationSecondsOf(*m_payload) : defaultPreparationSeconds);
}

void WritingVorbereitungController::reorder(int oldIndex, int newIndex)
{
    if (!m_session || m_finishing)
        return;
    // The session decides whether a move is valid. Comparing the order before and after keeps a
    // move without effect from being published or signalled.
    const QStringList before = m_session->bulletOrder;
    m_session->reorder(oldIndex, newIndex);
    if (m_session->bulletOrder == before)
        return;
    publish();
    Q_EMIT sessionChanged();
}

void WritingVorbereitungController::toggle(const QString &item)
{
    if (!m_session || m_finishing)
        return;
    m_session->toggleChecklist(item);
    publish();
    Q_EMIT sessionChanged();
}

void WritingVorbereitungController::finish()
{
    if (m_finishing || !m_session)
        return;
    // Set before anything else, as the button and the last tick both lead here and the page must
    // be replaced once. The session is completed and published before the navigation, and stays so
    // even without a router.
    m_finishing = true;
    m_countdown.cancel();
    m_session->complete();
    publish();
    Router *router = rootNavigator().router();
    if (!router)
        return;
    // This page makes way, in its own branch: the countdown may end while the learner is elsewhere.
    router->replacePageNamed(Router::pageOf(this), QStringLiteral("writingExercise"), {},
        {{QStringLiteral("type"), m_teilId},
            {QStringLiteral("timed"), m_timed ? QStringLiteral("true") : QStringLiteral("false")}});
}

void WritingVorbereitungController::quit()
{
    if (m_finishing)
        return;
    m_countdown.cancel();
    if (ProviderContainer *owner = container()) {
        auto &prep = owner->notifier(writingPrepSessionProvider);
        // Clears the provider only while it still holds a session equal to this page's; one that
        // another page has published since is left in place.
        if (m_session && prep.state() && *prep.state() == *m_session)
            prep.setState(std::nullopt);
    }
    if (Router *router = rootNavigator().router())
        router->popPageOf(this);
}

} // namespace vesk
