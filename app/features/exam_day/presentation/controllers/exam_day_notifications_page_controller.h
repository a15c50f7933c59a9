#pragma once

#include "core/localization/text_key.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "features/exam_day/domain/entities/exam_notification.h"

#include <QLocale>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

// The two lines of one notification, by its kind (compared exactly): a published exam with its
// name and opening date, a released result, or a general exam update. An empty subtitle is not
// shown.
struct ExamNotificationWording {
    TextKey title;
    TextKey subtitle;

    [[nodiscard]] static ExamNotificationWording of(const ExamNotification &notification, const QLocale &locale);
};

// The learner's exam notifications as the server sends them (loaded afresh on each visit):
// marking one or all read reloads the list. Opening a notification marks it read when it is
// unread, then shows the result it speaks of (found through the session list) or the exam-day
// hub; when the session list cannot be read, the page stays and shows why.
class ExamDayNotificationsPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY notificationsChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY notificationsChanged)
    Q_PROPERTY(QVariant errorKey READ errorKeyValue NOTIFY notificationsChanged)
    // Per notification: {id, title, subtitle (text keys), unread}.
    Q_PROPERTY(QVariantList items READ items NOTIFY notificationsChanged)
    // The server's unread count; 0 while loading or after a failure.
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY notificationsChanged)

public:
    explicit ExamDayNotificationsPageController(QObject *parent = nullptr);
    ~ExamDayNotificationsPageController() override;

    // Until the page's own first read ends, a list read before (by the hub) is not shown.
    [[nodiscard]] bool loading() const
    {
        return (!m_notifications.hasValue() && !m_notifications.hasError()) || awaitingOwnRead();
    }
    [[nodiscard]] bool hasError() const
    {
        return !m_notifications.hasValue() && m_notifications.hasError() && !awaitingOwnRead();
    }
    [[nodiscard]] TextKey errorKey() const;
    [[nodiscard]] QVariant errorKeyValue() const { return QVariant::fromValue(errorKey()); }
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] int unreadCount() const;

    Q_INVOKABLE void retry();
    // Failures are ignored: the reload shows what the server holds.
    Q_INVOKABLE void markAllRead();
    Q_INVOKABLE void open(int index);
    Q_INVOKABLE void leave();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void notificationsChanged();

private:
    [[nodiscard]] ProviderContainer *container() const { return appContainer(); }
    [[nodiscard]] QCoro::Task<void> runMarkAllRead();
    [[nodiscard]] QCoro::Task<void> runOpen(ExamNotification notification);

    [[nodiscard]] bool awaitingOwnRead() const { return m_awaitingOwnRead && m_notifications.isLoading(); }

    AsyncValue<ExamNotifications> m_notifications;
    bool m_awaitingOwnRead = false;
    std::optional<ProviderSubscription> m_notificationsSubscription;
    std::optional<ProviderSubscription> m_localeSubscription;
};

} // namespace vesk
