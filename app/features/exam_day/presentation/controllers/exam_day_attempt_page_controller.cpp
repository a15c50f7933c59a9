/*
 * Feeds a page that shows one exam attempt and turns its button presses into route pushes. After
 * completion, subscribe() listens to the attempt's provider, and values reach m_attempt through
 * takeAttempt(); the getters compute from that member on each read instead of keeping their own
 * copies. Countdowns combine the attempt's deadlines with a cached server clock, and a timer
 * signal prompts their re-reading. A press runs through openBlock(), for an unstarted block also
 * through a signal and confirmStart(), and ends in pushBlock(), whose return callback invalidates
 * the provider.
 */
#include "features/exam_day/presentation/controllers/exam_day_attempt_page_controller.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/utils/exam_day_labels.h"

#include <QPointer>

namespace vesk {

namespace {

// None leaves the switch and yields an empty string, which QML reads as "no button". With no
// default case, a compiler can warn when a new action is not handled.
QString blockActionName(ExamBlockCard::Action action)
{
    switch (action) {
    case ExamBlockCard::Action::Start:
        return QStringLiteral("start");
    case ExamBlockCard::Action::Continue:
        return QStringLiteral("continue");
    case ExamBlockCard::Action::None:
        break;
    }
    return {};
}

} // namespace

// The time left depends on the block's own state, not on isNext, while the action needs both. A
// next block in state NotStarted gets Start with confirmFirst, a next block in state Running gets
// Continue without it, and a submitted one keeps None.
ExamBlockCard ExamBlockCard::of(
    const ExamBlockView &block, bool isNext, const ExamServerClock &clock, const QDateTime &deviceNow)
{
    ExamBlockCard card;
    card.submitted = block.state == ExamBlockState::Submitted;
    if (block.state == ExamBlockState::Running && block.deadlineAt)
        card.timeLeft = exam_day_labels::countdown(clock.remaining(*block.deadlineAt, deviceNow));
    if (isNext && !card.submitted) {
        card.action = block.state == ExamBlockState::Running ? Action::Continue : Action::Start;
        card.confirmFirst = block.state == ExamBlockState::NotStarted;
    }
    return card;
}

ExamDayAttemptPageController::ExamDayAttemptPageController(QObject *parent)
    : QObject(parent)
{
}

ExamDayAttemptPageController::~ExamDayAttemptPageController() = default;

// Can be null when neither a container was set nor an app-wide one exists, so callers check before
// use.
ProviderContainer *ExamDayAttemptPageController::container() const
{
    return m_container ? m_container : appContainer();
}

// Before completion the id is only stored, and componentComplete() makes the first subscription. A
// later change subscribes again at once.
void ExamDayAttemptPageController::setAttemptId(const QString &attemptId)
{
    if (m_attemptId == attemptId)
        return;
    m_attemptId = attemptId;
    Q_EMIT attemptIdChanged();
    if (m_completed)
        subscribe();
}

void ExamDayAttemptPageController::componentComplete()
{
    m_completed = true;
    subscribe();
    // The tick leaves attemptChanged alone, so the blocks list is not announced as changed every
    // second; only bindings that read the tick are evaluated again.
    m_tick = timers().periodic(std::chrono::seconds(1), [this] {
        ++m_tickCount;
        Q_EMIT ticked();
    });
}

void ExamDayAttemptPageController::subscribe()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    const auto provider = examAttemptProvider(m_attemptId);
    // The listener for the new id is registered first, then emplace destroys the subscription held
    // before.
    m_subscription.emplace(
        owner->listen(provider, [this](const auto &, const AsyncValue<ExamAttempt> &next) { takeAttempt(next); }));
    // The listener serves later changes; the provider's present value is taken here directly.
    takeAttempt(owner->read(provider));
}

void ExamDayAttemptPageController::takeAttempt(const AsyncValue<ExamAttempt> &value)
{
    m_attempt = value;
    Q_EMIT attemptChanged();
}

QVariant ExamDayAttemptPageController::errorKeyValue() const
{
    return m_attempt.hasError() ? QVariant::fromValue(exam_day_labels::error(m_attempt.error())) : QVariant();
}

// The offset must not be measured again for the same attempt, because its serverNow is fixed. If
// it says 10:00:00 and were paired with the device time anew 60 seconds later, the clock would
// again read 10:00:00 and the countdown would stand still.
ExamServerClock ExamDayAttemptPageController::clockFor(const ExamAttempt &attempt)
{
    if (!m_clockAttempt || !(*m_clockAttempt == attempt)) {
        m_clockAttempt = attempt;
        // Drops the offset of the attempt before, which would otherwise stay in use when the new
        // one carries no server time.
        m_serverClock.reset();
        if (attempt.serverNow)
            m_serverClock = ExamServerClock::fromServerNow(*attempt.serverNow, clock().nowUtc());
    }
    // Without the server's time the device's own clock counts.
    return m_serverClock.value_or(ExamServerClock());
}

// Gives an empty list while loading and also on an error, even if a value is held beside it. One
// reading of the time serves all cards, so their countdowns agree.
QVariantList ExamDayAttemptPageController::blocks()
{
    QVariantList list;
    if (!m_attempt.hasValue() || m_attempt.hasError())
        return list;
    const ExamAttempt &attempt = *m_attempt.value();
    const ExamServerClock serverClock = clockFor(attempt);
    const auto next = attempt.nextBlock();
    const QDateTime now = clock().nowUtc();
    for (const ExamBlockView &block : attempt.blocks) {
        const auto card = ExamBlockCard::of(block, next && next->block == block.block, serverClock, now);
        list.append(QVariantMap{{QStringLiteral("wireId"), examBlockWireId(block.block)},
            {QStringLiteral("name"), QVariant::fromValue(exam_day_labels::blockName(block.block))},
            {QStringLiteral("position"), block.position}, {QStringLiteral("minutes"), block.minutes},
            {QStringLiteral("state"), QVariant::fromValue(exam_day_labels::blockState(block.state))},
            {QStringLiteral("submitted"), card.submitted}, {QStringLiteral("timeLeft"), card.timeLeft},
            {QStringLiteral("action"), blockActionName(card.action)}});
    }
    return list;
}

// Builds the cards anew on each call, which is what makes the time current. An index outside the
// list, such as 3 with three blocks, gives an empty string.
QString ExamDayAttemptPageController::timeLeftAt(int index)
{
    const QVariantList shown = blocks();
    return index >= 0 && index < shown.size() ? shown.at(index).toMap().value(QStringLiteral("timeLeft")).toString()
                                              : QString();
}

bool ExamDayAttemptPageController::aiGraded() const
{
    return m_attempt.hasValue() && !m_attempt.hasError() && m_attempt.value()->gradingTier == ExamGradingTier::Ai;
}

// False while loading or on an error, so a missing attempt doesn't pass for a finished one.
bool ExamDayAttemptPageController::allSubmitted() const
{
    return m_attempt.hasValue() && !m_attempt.hasError() && !m_attempt.value()->nextBlock();
}

void ExamDayAttemptPageController::openBlock(const QString &wireId)
{
    if (!m_attempt.hasValue() || m_attempt.hasError())
        return;
    const auto block = tryParseExamBlockId(wireId);
    const auto next = m_attempt.value()->nextBlock();
    // Only the next block opens; later ones wait for the blocks before them.
    if (!block || !next || next->block != *block)
        return;
    if (next->state == ExamBlockState::NotStarted) {
        // Nothing is pushed yet: the page has to answer through confirmStart() with the same id.
        Q_EMIT confirmStartRequested(wireId, next->minutes);
        return;
    }
    pushBlock(wireId);
}

void ExamDayAttemptPageController::confirmStart(const QString &wireId, bool confirmed)
{
    if (confirmed)
        pushBlock(wireId);
}

void ExamDayAttemptPageController::pushBlock(const QString &wireId)
{
    Router *router = rootNavigator().router();
    if (!router)
        return;
    // The callback runs when the route returns a result, by which time this object may be gone;
    // the QPointer is then null and the callback does nothing.
    const QPointer<ExamDayAttemptPageController> page(this);
    router->pushNamed(QStringLiteral("examDayBlock"),
        {{QStringLiteral("attemptId"), m_attemptId}, {QStringLiteral("block"), wireId}}, {}, {},
        [page](const QVariant &) {
            // The block's state changed on the server: read the attempt again.
            if (page && page->container())
                page->container()->invalidate(examAttemptProvider(page->m_attemptId));
        });
}

// Unlike pushBlock(), this passes no return callback, so coming back doesn't invalidate the
// attempt.
void ExamDayAttemptPageController::openSpeaking()
{
    if (Router *router = rootNavigator().router())
        router->pushNamed(QStringLiteral("examDaySpeaking"), {{QStringLiteral("attemptId"), m_attemptId}});
}

void ExamDayAttemptPageController::openResult()
{
    if (Router *router = rootNavigator().router())
        router->pushNamed(QStringLiteral("examDayResult"), {{QStringLiteral("attemptId"), m_attemptId}});
}

void ExamDayAttemptPageController::retry()
{
    if (ProviderContainer *owner = container())
        owner->invalidate(examAttemptProvider(m_attemptId));
}

void ExamDayAttemptPageController::leave()
{
    if (Router *router = rootNavigator().router())
        router->pop();
}

} // namespace vesk
