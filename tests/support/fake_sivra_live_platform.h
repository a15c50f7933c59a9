#pragma once

#include "features/speaking/services/speaking_sivra_live_platform.h"

#include <QStringList>

namespace vesk::test {

// A live platform that has live audio, driven by the test: it grants the microphone and the audio
// output, connects to the granted session, records every call ("ensureMic", "prepareAudioOutput",
// "connect <session id>", "disconnect", "mute", "unmute"), and publishes the turns the test says
// (say). The next call of a named operation can fail.
class FakeSivraLivePlatform final : public SpeakingSivraLivePlatform {
public:
    [[nodiscard]] QCoro::Task<void> ensureMic() override;
    [[nodiscard]] QCoro::Task<void> prepareAudioOutput() override;
    [[nodiscard]] QCoro::Task<void> connect(SpeakingLiveSession session, TurnHandler onTurn) override;
    [[nodiscard]] QCoro::Task<void> disconnect() override;
    [[nodiscard]] QCoro::Task<void> setMicMuted(bool muted) override;

    // The next call of `operation` ("ensureMic", "connect", "disconnect", "setMicMuted", ...)
    // throws std::runtime_error.
    void failNext(const QString &operation) { m_failNext = operation; }
    // A turn of the connected conversation, as the live audio would report it.
    void say(bool fromExaminer, const QString &text);

    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    [[nodiscard]] bool connected() const { return static_cast<bool>(m_onTurn); }
    // The token of the last session connected to (the platform is the one place that gets it).
    [[nodiscard]] const QString &lastToken() const { return m_lastToken; }

private:
    void record(const QString &operation, const QString &call);

    QString m_failNext;
    QStringList m_calls;
    TurnHandler m_onTurn;
    QString m_lastToken;
};

} // namespace vesk::test
