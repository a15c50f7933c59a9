#include "features/exam_day/presentation/controllers/exam_day_page_controller.h"

#include "core/localization/locale_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/router/router_page.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/utils/exam_day_labels.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QPointer>

namespace vesk {

namespace {

QString actionName(ExamSessionCard::Action action)
{
    switch (action) {
    case ExamSessionCard::Action::Start:
        return QStringLiteral("start");
    case ExamSessionCard::Action::Continue:
        return QStringLiteral("continue");
    case ExamSessionCard::Action::Result:
        return QStringLiteral("result");
    case ExamSessionCard::Action::None:
        break;
    }
    return {};
}

Router *examDayRouter()
{
    return rootNavigator().router();
}

} // namespace

ExamSessionCard ExamSessionCard::of(const ExamSessionSummary &session, const QLocale &locale)
{
    ExamSessionCard card;
    const bool open = session.status == ExamSessionStatus::Open;
    const bool submitted = session.submittedAt.has_value();
    card.highlighted = open && !submitted;
    card.statusLabel
        = submitted ? TextKey(QT_TRID_NOOP("examDaySubmittedPill")) : exam_day_labels::sessionStatus(session.status);
    const bool notYetOpen
        = session.status == ExamSessionStatus::Draft || session.status == ExamSessionStatus::Scheduled;
    if (notYetOpen && session.opensAt)
        card.dateLine = TextKey(QT_TRID_NOOP("examDayOpensOn"), {exam_day_labels::dateTime(locale, *session.opensAt)});
    else if (open && session.closesAt)
        card.dateLine
            = TextKey(QT_TRID_NOOP("examDayOpenUntil"), {exam_day_labels::dateTime(locale, *session.closesAt)});
    card.hasActionArea = session.hasAttempt() || open;
    if (session.hasAttempt() && submitted)
        card.action = Action::Result;
    else if (open && !submitted)
        card.action = session.hasAttempt() ? Action::Continue : Action::Start;
    return card;
}

QVariantMap ExamSessionCard::toVariant(const ExamSessionSummary &session) const
{
    return {{QStringLiteral("sessionId"), session.sessionId}, {QStringLiteral("name"), session.name},
        {QStringLiteral("level"), session.level}, {QStringLiteral("statusLabel"), QVariant::fromValue(statusLabel)},
        {QStringLiteral("highlighted"), highlighted}, {QStringLiteral("dateLine"), QVariant::fromValue(dateLine)},
        {QStringLiteral("action"), actionName(action)}, {QStringLiteral("hasActionArea"), hasActionArea},
        {QStringLiteral("attemptId"), session.attemptId.value_or(QString())}};
}

ExamDayPageController::ExamDayPageController(QObject *parent)
    : QObject(parent)
{
}

ExamDayPageController::~ExamDayPageController()
{
    *m_alive = false;
}

ProviderContainer *ExamDayPageController::container() const
{
    return m_container ? m_container : appContainer();
}

void ExamDayPageController::componentComplete()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    // The list and the bell are read again each time the hub is entered, once each: what an
    // earlier visit left is dropped first (it shows while the new answer comes), so that
    // following and reading them builds them once.
    owner->invalidate(examSessionsProvider);
    owner->invalidate(examNotificationsProvider);
    m_sessionsSubscription.emplace(owner->listen(examSessionsProvider,
        [this](const AsyncValue<QList<ExamSessionSummary>> &, const AsyncValue<QList<ExamSessionSummary>> &next) {
            takeSessions(next);
        }));
    m_notificationsSubscription.emplace(owner->listen(examNotificationsProvider,
        [this](const AsyncValue<ExamNotifications> &previous, const AsyncValue<ExamNotifications> &next) {
            m_notifications = next;
            if (previous.isLoading() && !next.isLoading())
                m_bellPulled = true;
            Q_EMIT unreadCountChanged();
            finishRefresh();
        }));
    m_localeSubscription.emplace(
        owner->listen(localeProvider, [this](const auto &, const auto &) { Q_EMIT sessionsChanged(); }));
    m_notifications = owner->read(examNotificationsProvider);
    // What the device holds shows at once, the server's list as soon as it differs.
    takeSessions(owner->read(examSessionsProvider));
    // The hub stays alive in its branch while the learner is elsewhere: coming back to it is an
    // entry too.
    if (Router *router = examDayRouter()) {
        m_branchShown = true;
        m_location = router->addLocationListener([this](const RouterState &) { followLocation(); });
    }
}

void ExamDayPageController::followLocation()
{
    Router *router = examDayRouter();
    RouterPage *page = Router::pageOf(this);
    const RouterPage *top = router && !router->pages().isEmpty() ? router->pages().constLast() : nullptr;
    const RouterBranch *branch = top && top->shell() ? top->shell()->currentBranch() : nullptr;
    const bool branchShown = page && branch && branch->pages().contains(page);
    // Back in the hub's branch with the hub on top; a page of the branch above it reloads the
    // hub when it is popped.
    if (branchShown && !m_branchShown && branch->pages().constLast() == page)
        enterAgain();
    m_branchShown = branchShown;
}

void ExamDayPageController::enterAgain()
{
    ProviderContainer *owner = container();
    if (!owner || m_refreshing)
        return;
    owner->invalidate(examSessionsProvider);
    owner->invalidate(examNotificationsProvider);
}

void ExamDayPageController::takeSessions(const AsyncValue<QList<ExamSessionSummary>> &value)
{
    m_sessions = value;
    Q_EMIT sessionsChanged();
}

void ExamDayPageController::finishRefresh()
{
    // Both the server's list and the bell's count are in.
    if (!m_refreshing || !m_sessionsPulled || !m_bellPulled)
        return;
    m_refreshing = false;
    Q_EMIT refreshingChanged();
}

TextKey ExamDayPageController::errorKey() const
{
    return m_sessions.hasError() ? exam_day_labels::error(m_sessions.error()) : TextKey();
}

QVariantList ExamDayPageController::cards() const
{
    QVariantList list;
    if (!m_sessions.hasValue())
        return list;
    ProviderContainer *owner = container();
    const QLocale locale(owner ? owner->notifier(localeProvider).state() : QStringLiteral("de"));
    for (const ExamSessionSummary &session : *m_sessions.value())
        list.append(ExamSessionCard::of(session, locale).toVariant(session));
    return list;
}

int ExamDayPageController::unreadCount() const
{
    // Loading or failed: no badge.
    return m_notifications.hasValue() && !m_notifications.hasError() ? m_notifications.value()->unread : 0;
}

int ExamDayPageController::columnsFor(double windowWidth)
{
    if (windowWidth < 600)
        return 1;
    return windowWidth < 1024 ? 2 : 3;
}

void ExamDayPageController::open(const QString &sessionId)
{
    if (!m_openingSessionId.isEmpty())
        return;
    m_openingSessionId = sessionId;
    Q_EMIT openingChanged();
    runDetached(runOpen(sessionId), QStringLiteral("exam-day session opening"));
}

QCoro::Task<void> ExamDayPageController::runOpen(QString sessionId)
{
    const QPointer<ExamDayPageController> page(this);
    ProviderContainer *owner = container();
    try {
        if (!owner)
            throw std::runtime_error("no provider container");
        const auto repository = owner->read(examDayRepositoryProvider);
        const ExamAttempt attempt = co_await repository->startSession(sessionId);
        if (!page)
            co_return;
        owner->invalidate(examSessionsProvider);
        Router *router = examDayRouter();
        if (!router) {
            finishOpening();
            co_return;
        }
        // The button stays busy until the learner comes back from the attempt.
        router->pushNamed(QStringLiteral("examDayAttempt"), {{QStringLiteral("attemptId"), attempt.attemptId}}, {}, {},
            [page, owner](const QVariant &) {
                if (!page)
                    return;
                owner->invalidate(examSessionsProvider);
                owner->invalidate(examNotificationsProvider);
                page->finishOpening();
            });
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!page)
            co_return;
        VkSnackBar::showError(exam_day_labels::error(failure));
        finishOpening();
    }
}

void ExamDayPageController::finishOpening()
{
    if (m_openingSessionId.isEmpty())
        return;
    m_openingSessionId.clear();
    Q_EMIT openingChanged();
}

void ExamDayPageController::openResult(const QString &attemptId)
{
    Router *router = examDayRouter();
    if (!router)
        return;
    // The result may have been released meanwhile, which the server tells as a notification:
    // the bell counts again when the learner comes back.
    const QPointer<ExamDayPageController> page(this);
    router->pushNamed(
        QStringLiteral("examDayResult"), {{QStringLiteral("attemptId"), attemptId}}, {}, {}, [page](const QVariant &) {
            if (page && page->container())
                page->container()->invalidate(examNotificationsProvider);
        });
}

void ExamDayPageController::openNotifications()
{
    Router *router = examDayRouter();
    if (!router)
        return;
    const QPointer<ExamDayPageController> page(this);
    router->pushNamed(QStringLiteral("examDayNotifications"), {}, {}, {}, [page](const QVariant &) {
        if (page && page->container())
            page->container()->invalidate(examNotificationsProvider);
    });
}

void ExamDayPageController::retry()
{
    if (ProviderContainer *owner = container())
        owner->invalidate(examSessionsProvider);
}

void ExamDayPageController::refresh()
{
    ProviderContainer *owner = container();
    if (!owner || m_refreshing)
        return;
    m_refreshing = true;
    m_sessionsPulled = false;
    m_bellPulled = false;
    Q_EMIT refreshingChanged();
    // The bell's count too: a release reaches the learner as a notification.
    owner->invalidate(examNotificationsProvider);
    runDetached(runRefresh(), pullTask);
}

QCoro::Task<void> ExamDayPageController::runRefresh()
{
    const QPointer<ExamDayPageController> page(this);
    try {
        // The server's list, not the stored one the list answers first: it reaches the list (and
        // so this page) as it is stored.
        (void)co_await container()->read(examDayRepositoryProvider)->fetchAndStoreSessions();
    } catch (...) {
        // Not to be had now: the list stays as it is.
    }
    if (!page)
        co_return;
    page->m_sessionsPulled = true;
    page->finishRefresh();
}

} // namespace vesk
