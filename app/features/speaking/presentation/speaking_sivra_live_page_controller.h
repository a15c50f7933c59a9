#pragma once

#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/utils/clock.h"
#include "features/speaking/domain/entities/speaking_live.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

class SpeakingSivraLiveController;

// The examiner page: which of its four views shows (the setup, the refusal view, the
// no-connection view, the call), the topic list, the selection, the one start at a time over the
// shared live controller, and the call's elapsed time. Leaving the page stops the controller, so
// a session it held is ended on the server.
class SpeakingSivraLivePageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int view READ view NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)
    // The text id the setup shows in its error block, "" for none.
    Q_PROPERTY(QString setupErrorText READ setupErrorText NOTIFY changed)
    // The text id of the refusal view.
    Q_PROPERTY(QString refusalText READ refusalText NOTIFY changed)
    Q_PROPERTY(bool topicsLoading READ topicsLoading NOTIFY changed)
    // The topic cards (speakingSivraTopicCards); empty while loading or after a failed load.
    Q_PROPERTY(QVariantList topics READ topics NOTIFY changed)
    Q_PROPERTY(QString selectedTopicId READ selectedTopicId NOTIFY changed)
    Q_PROPERTY(int setupPhase READ setupPhase NOTIFY changed)
    Q_PROPERTY(int topicStep READ topicStep NOTIFY changed)
    // The start button under the topic choice.
    Q_PROPERTY(bool topicStartShown READ topicStartShown NOTIFY changed)
    Q_PROPERTY(QString examinerImage READ examinerImage CONSTANT)
    // The call view.
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(QString elapsedLabel READ elapsedLabel NOTIFY elapsedChanged)
    Q_PROPERTY(QString sessionTopicTitle READ sessionTopicTitle NOTIFY changed)
    Q_PROPERTY(QString sessionTopicDescription READ sessionTopicDescription NOTIFY changed)
    Q_PROPERTY(bool cameraReady READ cameraReady NOTIFY changed)
    Q_PROPERTY(QVariantList threadMessages READ threadMessages NOTIFY threadChanged)
public:
    enum View { Setup, Refusal, NoConnection, Call };
    Q_ENUM(View)
    enum SetupPhase { Intro, TopicChoice };
    Q_ENUM(SetupPhase)

    explicit SpeakingSivraLivePageController(QObject *parent = nullptr);
    ~SpeakingSivraLivePageController() override;

    // Tests: another container, clock and timers. Set before the page completes.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(const Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    [[nodiscard]] int view() const;
    [[nodiscard]] bool starting() const { return m_starting; }
    [[nodiscard]] QString errorKey() const { return m_errorKey.value_or(QString()); }
    [[nodiscard]] QString setupErrorText() const;
    [[nodiscard]] QString refusalText() const;
    [[nodiscard]] bool topicsLoading() const { return m_topicsLoading; }
    [[nodiscard]] QVariantList topics() const { return m_topicCards; }
    [[nodiscard]] QString selectedTopicId() const { return m_selectedTopicId.value_or(QString()); }
    [[nodiscard]] int setupPhase() const { return m_setupPhase; }
    [[nodiscard]] int topicStep() const { return m_topicStep; }
    [[nodiscard]] bool topicStartShown() const;
    [[nodiscard]] QString examinerImage() const;
    [[nodiscard]] bool live() const;
    [[nodiscard]] QString elapsedLabel() const;
    [[nodiscard]] QString sessionTopicTitle() const;
    [[nodiscard]] QString sessionTopicDescription() const;
    [[nodiscard]] bool cameraReady() const { return m_cameraReady; }
    [[nodiscard]] QVariantList threadMessages() const;

    // "mm:ss" of the time since the start, minutes modulo 60; "00:00" without a start.
    [[nodiscard]] static QString elapsedLabelFor(const std::optional<QDateTime> &startedAt, const QDateTime &now);
    // 0.72 of the height available, kept between 220 and the available height.
    Q_INVOKABLE [[nodiscard]] static double examinerPictureHeight(double available);

    // "Start with Sivra" of the introduction: the topic choice when there are topics, else a start.
    Q_INVOKABLE void introStart();
    Q_INVOKABLE void backToIntro();
    Q_INVOKABLE void setTopicStep(int step);
    Q_INVOKABLE void selectTopic(const QString &topicId);
    Q_INVOKABLE void startWithTopic(const QString &topicId);
    // The selected topic when there is one, else a start for Teil 2.
    Q_INVOKABLE void startFromSetup();
    // "Retry" of the refusal view: back to the setup, nothing sent.
    Q_INVOKABLE void retryAfterRefusal();
    // The retry of the no-connection view: back to the setup with the topics loaded again.
    Q_INVOKABLE void retryAfterNoConnection();
    // "Leave" and "End session" of the call: ends the session and shows the setup again.
    Q_INVOKABLE void endSessionStayOnSivra();
    // The back arrow, "Leave" of the gates, and "Practice with a real partner": the peer hub.
    Q_INVOKABLE void leave();
    Q_INVOKABLE void goToPeerHub();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void elapsedChanged();
    void threadChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] const Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    void takeTopics(const AsyncValue<QList<SivraTopic>> &value);
    void setErrorKey(std::optional<QString> key);
    void resetSetup();
    void start(std::optional<QString> topicId);
    [[nodiscard]] QCoro::Task<> runStart(std::optional<QString> topicId);
    [[nodiscard]] QCoro::Task<> runEndStayOnSivra();
    [[nodiscard]] QCoro::Task<> end();
    void startTicker();
    void startLocalCamera();
    void goToRoute(const QString &name);

    ProviderContainer *m_container = nullptr;
    const Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    std::shared_ptr<SpeakingSivraLiveController> m_controller;
    std::optional<ProviderSubscription> m_topicsSubscription;
    QMetaObject::Connection m_threadConnection;
    QMetaObject::Connection m_stateConnection;

    bool m_starting = false;
    std::optional<SpeakingLiveSession> m_session;
    std::optional<QString> m_errorKey;
    std::optional<QString> m_selectedTopicId;
    std::optional<QDateTime> m_startedAt;
    TimerHandle m_ticker;
    bool m_cameraReady = false;

    bool m_topicsLoading = true;
    bool m_topicsFailed = false;
    QVariantList m_topicCards;
    int m_setupPhase = Intro;
    int m_topicStep = 0;
};

} // namespace vesk
