#pragma once

#include "core/providers/provider_container.h"
#include "core/utils/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace vesk {

class ExamSpeakingSentMarks;
class SpeakingSttService;

// The spoken part of an exam attempt: for each of the three Teile the learner speaks (or, without
// speech recognition, types) what they said to the examiner, confirms it and sends it once. The
// page has a German speech-to-text session of its own; it waits at most kSpeechStartLimit for it
// and otherwise offers the typed panel for the whole visit. Sent Teile are remembered on the
// device, so that none is offered again.
class ExamDaySpeakingPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString attemptId READ attemptId WRITE setAttemptId NOTIFY attemptIdChanged)
    // The sent marks are read and the speech service has answered (or not within the limit).
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(bool speechAvailable READ speechAvailable NOTIFY stateChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY stateChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
    // 1 to 3: the Teil a recording or a typed text is sent for.
    Q_PROPERTY(int currentTeil READ currentTeil NOTIFY stateChanged)
    // The Teil numbers sent, in the order they were sent.
    Q_PROPERTY(QVariantList sentTeile READ sentTeile NOTIFY stateChanged)
    // The three Teil cards: {number, sent, current}.
    Q_PROPERTY(QVariantList teile READ teile NOTIFY stateChanged)
    Q_PROPERTY(bool allSent READ allSent NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds kSpeechStartLimit{5000};

    explicit ExamDaySpeakingPageController(QObject *parent = nullptr);
    ~ExamDaySpeakingPageController() override;

    [[nodiscard]] const QString &attemptId() const { return m_attemptId; }
    void setAttemptId(const QString &attemptId);
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool speechAvailable() const { return m_speechAvailable; }
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] int currentTeil() const { return m_currentTeil; }
    [[nodiscard]] QVariantList sentTeile() const;
    [[nodiscard]] QVariantList teile() const;
    [[nodiscard]] bool allSent() const;
    Q_INVOKABLE bool isSent(int teil) const;

    // A tap on a Teil's card: it becomes current unless it was sent or something is being
    // recorded or sent.
    Q_INVOKABLE void selectTeil(int teil);
    // The microphone button: start a recording, or end it and review what was heard.
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    // The typed panel's button, with the field's text.
    Q_INVOKABLE void sendTyped(const QString &text);
    // The answer of the confirmation that reviewRequested opened; dismissing it answers false.
    Q_INVOKABLE void confirmSend(bool confirmed);
    Q_INVOKABLE void leave();

    // Tests: another container or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void attemptIdChanged();
    void stateChanged();
    // A transcript waits for the learner's confirmation (confirmSend).
    void reviewRequested();
    // A typed text was sent: the field empties.
    void typedTextSent();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    [[nodiscard]] QCoro::Task<void> runStartUp();
    [[nodiscard]] QCoro::Task<void> runStart();
    [[nodiscard]] QCoro::Task<void> runStop();
    [[nodiscard]] QCoro::Task<void> runSend(QString transcript);
    void review(const QString &transcript);
    void advance();

    QString m_attemptId;
    ProviderContainer *m_container = nullptr;
    TimerSource *m_timers = nullptr;
    // Shared with a send still on its way when the page closes: its mark is stored all the same.
    std::shared_ptr<ExamSpeakingSentMarks> m_marks;
    // Shared with the work that outlives the page (a slow start, the microphone turned off).
    std::shared_ptr<SpeakingSttService> m_stt;
    QStringList m_segments;
    QString m_pendingTranscript;
    int m_currentTeil = 1;
    bool m_started = false;
    bool m_ready = false;
    bool m_speechAvailable = false;
    bool m_recording = false;
    bool m_stopping = false;
    bool m_sending = false;
};

} // namespace vesk
