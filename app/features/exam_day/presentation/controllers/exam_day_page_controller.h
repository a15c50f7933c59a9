#pragma once

#include "core/localization/text_key.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/exam_day/domain/entities/exam_notification.h"
#include "features/exam_day/domain/entities/exam_session_summary.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// What one session card of the exam-day hub shows and offers.
struct ExamSessionCard {
    enum class Action { None, Start, Continue, Result };

    TextKey statusLabel; // "Abgegeben" once submitted, else the status's label
    bool highlighted = false; // open and not submitted
    TextKey dateLine; // empty when none applies
    Action action = Action::None;
    // Room for an action (an attempt or an open session), even when no button stands in it.
    bool hasActionArea = false;

    [[nodiscard]] static ExamSessionCard of(const ExamSessionSummary &session, const QLocale &locale);
    [[nodiscard]] QVariantMap toVariant(const ExamSessionSummary &session) const;
};

// The exam-day hub: the learner's sessions and the unread count of the notifications button (both
// read again, once each, each time the hub is entered: at its first showing and whenever the
// learner comes back to its branch), and the one session that is being opened. Opening posts
// the session's start, then shows its attempt and reloads the list when the learner comes back;
// only one opening runs at a time.
class ExamDayPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Nothing loaded yet (no list, no error).
    Q_PROPERTY(bool loading READ loading NOTIFY sessionsChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY sessionsChanged)
    Q_PROPERTY(QVariant errorKey READ errorKeyValue NOTIFY sessionsChanged)
    // Per session: {sessionId, name, level, statusLabel, highlighted, dateLine, action ("start",
    // "continue", "result" or ""), hasActionArea, attemptId}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY sessionsChanged)
    Q_PROPERTY(QString openingSessionId READ openingSessionId NOTIFY openingChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)

public:
    explicit ExamDayPageController(QObject *parent = nullptr);
    ~ExamDayPageController() override;

    [[nodiscard]] bool loading() const { return !m_sessions.hasValue() && !m_sessions.hasError(); }
    [[nodiscard]] bool hasError() const { return !m_sessions.hasValue() && m_sessions.hasError(); }
    [[nodiscard]] TextKey errorKey() const;
    [[nodiscard]] QVariant errorKeyValue() const { return QVariant::fromValue(errorKey()); }
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] const QString &openingSessionId() const { return m_openingSessionId; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] int unreadCount() const;

    // Columns of the session grid for a window width: 1 below 600, 2 below 1024, else 3.
    Q_INVOKABLE static int columnsFor(double windowWidth);

    // Start or continue: nothing while another session is being opened.
    Q_INVOKABLE void open(const QString &sessionId);
    Q_INVOKABLE void openResult(const QString &attemptId);
    Q_INVOKABLE void openNotifications();
    // The error view's retry.
    Q_INVOKABLE void retry();
    // Pull to refresh: the server's list (not the stored one) and the bell's count; `refreshing`
    // until both arrived (or failed). Nothing while a pull runs.
    Q_INVOKABLE void refresh();

    // The name of a pull's work (runDetached), for tests that wait for it.
    static inline const QString pullTask = QStringLiteral("exam-day sessions pull");

    // Tests: another container (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void sessionsChanged();
    void openingChanged();
    void refreshingChanged();
    void unreadCountChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] QCoro::Task<void> runOpen(QString sessionId);
    [[nodiscard]] QCoro::Task<void> runRefresh();
    void takeSessions(const AsyncValue<QList<ExamSessionSummary>> &value);
    // The router's location changed: a return to the hub's branch is an entry.
    void followLocation();
    void enterAgain();
    void finishRefresh();
    void finishOpening();

    ProviderContainer *m_container = nullptr;
    AsyncValue<QList<ExamSessionSummary>> m_sessions;
    AsyncValue<ExamNotifications> m_notifications;
    QString m_openingSessionId;
    bool m_refreshing = false;
    // What a pull waits for: its request for the list, the bell's new count.
    bool m_sessionsPulled = false;
    bool m_bellPulled = false;
    std::optional<ProviderSubscription> m_sessionsSubscription;
    std::optional<ProviderSubscription> m_notificationsSubscription;
    std::optional<ProviderSubscription> m_localeSubscription;
    LocationSubscription m_location;
    bool m_branchShown = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vesk
