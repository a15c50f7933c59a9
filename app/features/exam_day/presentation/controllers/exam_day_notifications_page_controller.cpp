/*
 * Shows the learner's exam notifications and leads from one of them to its result or to the
 * exam-day hub. The provider's list is the single source: completing the page drops the cached
 * list and follows the new one, and the getters build their rows from the last value received.
 * Marking as read never edits the list here; it calls the repository and then invalidates the
 * provider, so the new state comes back through the same listener. Opening runs as a coroutine
 * that checks that the page still exists before it navigates.
 */
#include "features/exam_day/presentation/controllers/exam_day_notifications_page_controller.h"

#include "core/localization/locale_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/utils/exam_day_labels.h"
#include "shared/utils/json_values.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QPointer>

namespace vesk {

namespace {

// Also decides the wording only, while the kind below additionally decides in runOpen whether a
// result page can be opened.
const QString examPublishedKind = QStringLiteral("EXAM_PUBLISHED");
const QString resultReleasedKind = QStringLiteral("EXAM_RESULT_RELEASED");

} // namespace

ExamNotificationWording ExamNotificationWording::of(const ExamNotification &notification, const QLocale &locale)
{
    if (notification.kind == examPublishedKind) {
        ExamNotificationWording wording{TextKey(QT_TRID_NOOP("examDayNotificationPublished"),
                                            {json::looseText(notification.payload.value(QStringLiteral("name")))}),
            {}};
        // Any value whose text reads as a date (a number or other text: no subtitle).
        const QJsonValue opensAt = notification.payload.value(QStringLiteral("opensAt"));
        if (const auto date = json::looseDate(QJsonValue(json::looseText(opensAt))))
            wording.subtitle = TextKey(QT_TRID_NOOP("examDayOpensOn"), {exam_day_labels::dateTime(locale, *date)});
        return wording;
    }
    if (notification.kind == resultReleasedKind)
        return {
            TextKey(QT_TRID_NOOP("examDayNotificationResult")), TextKey(QT_TRID_NOOP("examDayNotificationResultHint"))};
    // A kind not known here still gets a title, so a new kind from the server shows as a general
    // entry.
    return {TextKey(QT_TRID_NOOP("examDayNotificationOther")), {}};
}

ExamDayNotificationsPageController::ExamDayNotificationsPageController(QObject *parent)
    : QObject(parent)
{
}

ExamDayNotificationsPageController::~ExamDayNotificationsPageController() = default;

void ExamDayNotificationsPageController::componentComplete()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    // What the server holds now, not the list the hub read earlier (a result may have been
    // released since).
    m_awaitingOwnRead = true;
    // Dropped before it is followed and read below, so that both meet the new read and not the old
    // list.
    owner->invalidate(examNotificationsProvider);
    m_notificationsSubscription.emplace(
        owner->listen(examNotificationsProvider, [this](const auto &, const AsyncValue<ExamNotifications> &next) {
            m_notifications = next;
            // Lowered at the first finished read, failed or not, and not raised again by a reload.
            // A later reload, such as after marking as read, can therefore keep the current list
            // on screen.
            if (!next.isLoading())
                m_awaitingOwnRead = false;
            Q_EMIT notificationsChanged();
        }));
    // Titles and dates depend on the language, so a change of locale has to make QML fetch the
    // items again.
    m_localeSubscription.emplace(
        owner->listen(localeProvider, [this](const auto &, const auto &) { Q_EMIT notificationsChanged(); }));
    m_notifications = owner->read(examNotificationsProvider);
    // The value may already be finished when it is read here, without the listener having been
    // called.
    if (!m_notifications.isLoading())
        m_awaitingOwnRead = false;
    Q_EMIT notificationsChanged();
}

TextKey ExamDayNotificationsPageController::errorKey() const
{
    // hasError is false while an older list is held, so a failed reload keeps the list and gives
    // an empty key.
    return hasError() ? exam_day_labels::error(m_notifications.error()) : TextKey();
}

QVariantList ExamDayNotificationsPageController::items() const
{
    QVariantList list;
    if (!m_notifications.hasValue() || awaitingOwnRead())
        return list;
    ProviderContainer *owner = container();
    const QLocale locale(owner ? owner->notifier(localeProvider).state() : QStringLiteral("de"));
    for (const ExamNotification &notification : m_notifications.value()->items) {
        const auto wording = ExamNotificationWording::of(notification, locale);
        list.append(QVariantMap{{QStringLiteral("id"), notification.id},
            {QStringLiteral("title"), QVariant::fromValue(wording.title)},
            {QStringLiteral("subtitle"), QVariant::fromValue(wording.subtitle)},
            {QStringLiteral("unread"), !notification.readAt.has_value()}});
    }
    return list;
}

int ExamDayNotificationsPageController::unreadCount() const
{
    // The server's own count, not a count of the rows. It is stricter than items: after a failed
    // reload the old rows may remain while this gives 0.
    return m_notifications.hasValue() && !m_notifications.hasError() && !awaitingOwnRead()
        ? m_notifications.value()->unread
        : 0;
}

void ExamDayNotificationsPageController::retry()
{
    if (ProviderContainer *owner = container())
        owner->invalidate(examNotificationsProvider);
}

void ExamDayNotificationsPageController::markAllRead()
{
    runDetached(runMarkAllRead(), QStringLiteral("exam-day notifications read"));
}

QCoro::Task<void> ExamDayNotificationsPageController::runMarkAllRead()
{
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    try {
        co_await owner->read(examDayRepositoryProvider)->markAllNotificationsRead();
    } catch (...) {
        // The reload shows the items as still unread.
    }
    // Runs after success and failure alike. Only the container is used after the await, never the
    // page, so no check for a closed page is needed.
    owner->invalidate(examNotificationsProvider);
}

void ExamDayNotificationsPageController::open(int index)
{
    // The index comes from QML and may belong to an older, longer list: with 3 items only 0 to 2
    // pass.
    if (!m_notifications.hasValue() || index < 0 || index >= m_notifications.value()->items.size())
        return;
    // The coroutine takes the notification by value, because the reload it triggers replaces
    // m_notifications while it is still running.
    runDetached(runOpen(m_notifications.value()->items.at(index)), QStringLiteral("exam-day notification opening"));
}

QCoro::Task<void> ExamDayNotificationsPageController::runOpen(ExamNotification notification)
{
    const QPointer<ExamDayNotificationsPageController> page(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    // An item that is already read needs neither the request nor the reload.
    if (!notification.readAt) {
        try {
            co_await owner->read(examDayRepositoryProvider)->markNotificationRead(notification.id);
        } catch (...) {
            // Opening goes on; the reload shows the item as still unread.
        }
        // Placed before the page check, so the list is refreshed even when the learner has left
        // meanwhile.
        owner->invalidate(examNotificationsProvider);
    }
    if (!page)
        co_return;
    const QJsonValue sessionId = notification.payload.value(QStringLiteral("sessionId"));
    // Only a released result with a session id in text form can be looked up; everything else goes
    // to the hub.
    if (notification.kind != resultReleasedKind || !sessionId.isString()) {
        if (Router *router = rootNavigator().router())
            router->goNamed(QStringLiteral("examDay"));
        co_return;
    }
    QList<ExamSessionSummary> sessions;
    try {
        sessions = co_await owner->latest(examSessionsProvider);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The read mark has gone out; the learner stays here and can try again.
        if (page)
            VkSnackBar::showError(exam_day_labels::error(failure));
        co_return;
    }
    if (!page)
        co_return;
    std::optional<QString> attemptId;
    for (const ExamSessionSummary &session : sessions) {
        // A matching session without an attempt is passed over, since the result page needs the
        // attempt id. If none fits, attemptId stays empty and the hub is shown below.
        if (session.sessionId == sessionId.toString() && session.attemptId) {
            attemptId = session.attemptId;
            break;
        }
    }
    Router *router = rootNavigator().router();
    if (!router)
        co_return;
    if (attemptId)
        router->pushNamed(QStringLiteral("examDayResult"), {{QStringLiteral("attemptId"), *attemptId}});
    else
        router->goNamed(QStringLiteral("examDay"));
}

void ExamDayNotificationsPageController::leave()
{
    if (Router *router = rootNavigator().router())
        router->pop();
}

} // namespace vesk
