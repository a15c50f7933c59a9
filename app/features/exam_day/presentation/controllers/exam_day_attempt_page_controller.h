#pragma once

#include "core/localization/text_key.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/utils/clock.h"
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/utils/exam_server_clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// What one block card of the attempt page shows and offers.
struct ExamBlockCard {
    enum class Action { None, Start, Continue };

    bool submitted = false;
    // "Verbleibende Zeit …" of a running block with a deadline; empty otherwise.
    QString timeLeft;
    Action action = Action::None;
    bool confirmFirst = false; // a block not started asks before its clock starts

    // `isNext`: the attempt's next block (the first not submitted).
    [[nodiscard]] static ExamBlockCard of(
        const ExamBlockView &block, bool isNext, const ExamServerClock &clock, const QDateTime &deviceNow);
};

// The overview of one attempt: its blocks in order with their states and, for a running block,
// the time left on the server's clock (moved every second); only the next block not submitted
// opens, a block not started after a confirmation. Coming back from a block reads the attempt
// again.
class ExamDayAttemptPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString attemptId READ attemptId WRITE setAttemptId NOTIFY attemptIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY attemptChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY attemptChanged)
    Q_PROPERTY(QVariant errorKey READ errorKeyValue NOTIFY attemptChanged)
    // Per block: {wireId, name (text key), position, minutes, state (text key), submitted,
    // timeLeft, action ("start", "continue" or "")}.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY attemptChanged)
    // Counts the seconds: bindings that read it follow the clock (timeLeftAt).
    Q_PROPERTY(int tick READ tick NOTIFY ticked)
    Q_PROPERTY(bool aiGraded READ aiGraded NOTIFY attemptChanged)
    Q_PROPERTY(bool allSubmitted READ allSubmitted NOTIFY attemptChanged)

public:
    explicit ExamDayAttemptPageController(QObject *parent = nullptr);
    ~ExamDayAttemptPageController() override;

    [[nodiscard]] const QString &attemptId() const { return m_attemptId; }
    void setAttemptId(const QString &attemptId);
    [[nodiscard]] bool loading() const { return !m_attempt.hasValue() && !m_attempt.hasError(); }
    [[nodiscard]] bool hasError() const { return m_attempt.hasError(); }
    [[nodiscard]] QVariant errorKeyValue() const;
    [[nodiscard]] QVariantList blocks();
    [[nodiscard]] bool aiGraded() const;
    [[nodiscard]] bool allSubmitted() const;
    [[nodiscard]] int tick() const { return m_tickCount; }

    // The time left of the block at that index, as now; "" when none is shown.
    Q_INVOKABLE QString timeLeftAt(int index);

    // The block card's button: a block not started asks first (confirmStartRequested), any other
    // opens at once.
    Q_INVOKABLE void openBlock(const QString &wireId);
    // The start confirmation's answer.
    Q_INVOKABLE void confirmStart(const QString &wireId, bool confirmed);
    Q_INVOKABLE void openSpeaking();
    Q_INVOKABLE void openResult();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void leave();

    // Tests: another container, clock or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void attemptIdChanged();
    void attemptChanged();
    void ticked();
    void confirmStartRequested(const QString &wireId, int minutes);

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    void subscribe();
    void takeAttempt(const AsyncValue<ExamAttempt> &value);
    [[nodiscard]] ExamServerClock clockFor(const ExamAttempt &attempt);
    void pushBlock(const QString &wireId);

    QString m_attemptId;
    bool m_completed = false;
    ProviderContainer *m_container = nullptr;
    Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    AsyncValue<ExamAttempt> m_attempt;
    std::optional<ProviderSubscription> m_subscription;
    // The attempt the clock was made from: its offset is measured once per fetched attempt.
    std::optional<ExamAttempt> m_clockAttempt;
    std::optional<ExamServerClock> m_serverClock;
    TimerHandle m_tick;
    int m_tickCount = 0;
};

} // namespace vesk
