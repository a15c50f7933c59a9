#include "support/fake_sivra_live_platform.h"

#include <stdexcept>

namespace vesk::test {

void FakeSivraLivePlatform::record(const QString &operation, const QString &call)
{
    m_calls << call;
    if (m_failNext == operation) {
        m_failNext.clear();
        throw std::runtime_error(("fake live platform: " + operation + " failed").toStdString());
    }
}

QCoro::Task<void> FakeSivraLivePlatform::ensureMic()
{
    record(QStringLiteral("ensureMic"), QStringLiteral("ensureMic"));
    co_return;
}

QCoro::Task<void> FakeSivraLivePlatform::prepareAudioOutput()
{
    record(QStringLiteral("prepareAudioOutput"), QStringLiteral("prepareAudioOutput"));
    co_return;
}

QCoro::Task<void> FakeSivraLivePlatform::connect(SpeakingLiveSession session, TurnHandler onTurn)
{
    record(QStringLiteral("connect"), QStringLiteral("connect ") + session.sessionId);
    m_lastToken = session.token;
    m_onTurn = std::move(onTurn);
    co_return;
}

QCoro::Task<void> FakeSivraLivePlatform::disconnect()
{
    m_onTurn = nullptr;
    record(QStringLiteral("disconnect"), QStringLiteral("disconnect"));
    co_return;
}

QCoro::Task<void> FakeSivraLivePlatform::setMicMuted(bool muted)
{
    record(QStringLiteral("setMicMuted"), muted ? QStringLiteral("mute") : QStringLiteral("unmute"));
    co_return;
}

void FakeSivraLivePlatform::say(bool fromExaminer, const QString &text)
{
    if (m_onTurn)
        m_onTurn(fromExaminer, text);
}

} // namespace vesk::test
