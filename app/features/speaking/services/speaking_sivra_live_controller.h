#pragma once

#include "features/speaking/services/speaking_live_session_service.h"
#include "features/speaking/services/speaking_sivra_live_platform.h"

#include <QList>
#include <QObject>

#include <memory>

namespace vesk {

// Joins the platform's live audio to a server session and keeps the conversation thread. One
// controller serves every page; each start stops what ran before. Idle until a start completes,
// live until stop.
class SpeakingSivraLiveController : public QObject {
    Q_OBJECT
public:
    SpeakingSivraLiveController(std::shared_ptr<SpeakingSivraMicGate> micGate,
        std::shared_ptr<SpeakingSivraAudioContextGate> audioGate, std::shared_ptr<SpeakingSivraLiveConnector> connector,
        std::shared_ptr<SpeakingLiveSessionService> sessions, QObject *parent = nullptr);

    // stop, clear the thread, ask for the microphone and the audio output, get a session,
    // connect. Any failure ends the start with it, and the controller stays idle.
    [[nodiscard]] QCoro::Task<SpeakingLiveSession> start(std::optional<int> teilNumber, std::optional<QString> topicId);
    // Disconnects when live (ignoring a failure), then always ends the held server session.
    [[nodiscard]] QCoro::Task<void> stop();
    // While live: switches the microphone; a failed switch restores micEnabled and reaches the
    // caller. While idle: nothing.
    [[nodiscard]] QCoro::Task<void> setMicEnabled(bool enabled);

    [[nodiscard]] bool isLive() const { return m_isLive; }
    [[nodiscard]] bool micEnabled() const { return m_micEnabled; }
    [[nodiscard]] const QList<SpeakingSivraThreadMessage> &threadMessages() const { return m_threadMessages; }
    [[nodiscard]] QString userTranscriptForEvaluate() const { return m_thread.userTranscriptForEvaluate(); }

    // Stops publishing the thread; the provider calls it after stop.
    void dispose();

Q_SIGNALS:
    void threadMessagesChanged();
    void stateChanged();

private:
    void publish();
    void setState(bool live, bool micEnabled);

    std::shared_ptr<SpeakingSivraMicGate> m_micGate;
    std::shared_ptr<SpeakingSivraAudioContextGate> m_audioGate;
    std::shared_ptr<SpeakingSivraLiveConnector> m_connector;
    std::shared_ptr<SpeakingLiveSessionService> m_sessions;
    SpeakingSivraThreadAccumulator m_thread;
    QList<SpeakingSivraThreadMessage> m_threadMessages;
    bool m_isLive = false;
    bool m_micEnabled = true;
    bool m_disposed = false;
};

} // namespace vesk
