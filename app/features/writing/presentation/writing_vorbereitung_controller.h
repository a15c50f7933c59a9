#pragma once

#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/utils/clock.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "features/writing/utils/writing_prep_session.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The preparation page of a writing Teil: once its task has loaded it starts a session (the
// content points and the checklist of the task) and counts its seconds down; at the end, or at
// "Weiter", the session is marked complete and the writing page replaces this one. Leaving drops
// the page's own session.
class WritingVorbereitungController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString teilId READ teilId WRITE setTeilId NOTIFY teilIdChanged)
    Q_PROPERTY(bool timed READ timed WRITE setTimed NOTIFY timedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool started READ started NOTIFY stateChanged)
    Q_PROPERTY(QString closingReminder READ closingReminder NOTIFY stateChanged)
    Q_PROPERTY(QStringList bulletOrder READ bulletOrder NOTIFY sessionChanged)
    Q_PROPERTY(QStringList checklist READ checklist NOTIFY sessionChanged)
    Q_PROPERTY(QStringList checkedItems READ checkedItems NOTIFY sessionChanged)
    // -1 until the session exists.
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY countdownChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY countdownChanged)

public:
    explicit WritingVorbereitungController(QObject *parent = nullptr);
    ~WritingVorbereitungController() override;

    [[nodiscard]] const QString &teilId() const { return m_teilId; }
    void setTeilId(const QString &teilId);
    [[nodiscard]] bool timed() const { return m_timed; }
    void setTimed(bool timed);
    [[nodiscard]] bool loading() const { return !m_payload && !m_failed; }
    [[nodiscard]] bool failed() const { return m_failed && !m_payload; }
    [[nodiscard]] bool started() const { return m_session.has_value(); }
    [[nodiscard]] QString closingReminder() const;
    [[nodiscard]] QStringList bulletOrder() const { return m_session ? m_session->bulletOrder : QStringList(); }
    [[nodiscard]] QStringList checklist() const { return m_session ? m_session->checklist : QStringList(); }
    [[nodiscard]] QStringList checkedItems() const;
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] QString timeText() const;

    // Tests: another container or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    Q_INVOKABLE void reorder(int oldIndex, int newIndex);
    Q_INVOKABLE void toggle(const QString &item);
    // "Weiter", and the countdown's end: once only.
    Q_INVOKABLE void finish();
    // The leave button.
    Q_INVOKABLE void quit();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void teilIdChanged();
    void timedChanged();
    void stateChanged();
    void sessionChanged();
    void countdownChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] TimerSource &timers() const;
    void payloadArrived(const AsyncValue<WritingExercisePayload> &value);
    void ensureSession();
    void tick();
    void publish();

    QString m_teilId;
    bool m_timed = false;
    std::optional<WritingExercisePayload> m_payload;
    bool m_failed = false;
    std::optional<WritingPrepSession> m_session;
    int m_remainingSeconds = -1;
    bool m_finishing = false;
    bool m_startScheduled = false;
    TimerHandle m_start;
    TimerHandle m_countdown;
    ProviderContainer *m_container = nullptr;
    TimerSource *m_timers = nullptr;
    std::optional<ProviderSubscription> m_payloadSubscription;
};

} // namespace vesk
