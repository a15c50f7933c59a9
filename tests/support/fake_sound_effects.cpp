#include "support/fake_sound_effects.h"

#include "vesk/platform/channels.h"

namespace vesk::test {

namespace {

class FakeSoundEffect final : public platform::SoundEffect {
public:
    FakeSoundEffect(std::shared_ptr<FakeSoundEffects::State> state, int id)
        : m_state(std::move(state))
        , m_id(id)
    {
    }

    QCoro::Task<void> play(QUrl source, double volume) override
    {
        m_state->log << QStringLiteral("play %1 %2 %3").arg(m_id).arg(source.toString()).arg(volume);
        if (m_state->failPlays)
            throw platform::AudioPlaybackError("scripted playback failure");
        co_return;
    }
    void stop() override { m_state->log << QStringLiteral("stop %1").arg(m_id); }
    QCoro::Task<void> release() override
    {
        m_state->log << QStringLiteral("release %1").arg(m_id);
        co_return;
    }

private:
    std::shared_ptr<FakeSoundEffects::State> m_state;
    int m_id;
};

[[noreturn]] void unavailable()
{
    throw platform::PluginUnavailableError(platform::channels::audioPlayback, QStringLiteral("sound effects only"));
}

} // namespace

QCoro::Task<void> FakeSoundEffects::play(QUrl)
{
    unavailable();
    co_return;
}

QCoro::Task<void> FakeSoundEffects::playBytes(QByteArray, QString)
{
    unavailable();
    co_return;
}

quint64 FakeSoundEffects::currentSource() const
{
    unavailable();
}

void FakeSoundEffects::pause()
{
    unavailable();
}

void FakeSoundEffects::stop()
{
    unavailable();
}

int FakeSoundEffects::subscribe(std::function<void(const platform::AudioPlaybackStatus &)>)
{
    unavailable();
}

void FakeSoundEffects::unsubscribe(int)
{
    unavailable();
}

std::unique_ptr<platform::SoundEffect> FakeSoundEffects::createSoundEffect()
{
    const int id = ++m_state->created;
    m_state->log << QStringLiteral("create %1").arg(id);
    return std::make_unique<FakeSoundEffect>(m_state, id);
}

QStringList FakeSoundEffects::entries(const QString &prefix) const
{
    QStringList found;
    for (const QString &line : m_state->log) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

} // namespace vesk::test
