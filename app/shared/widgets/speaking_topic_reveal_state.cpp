#include "shared/widgets/speaking_topic_reveal_state.h"

#include "core/constants/app_assets.h"

namespace vesk {

quint32 stableTextHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return hash;
}

int topicStarsFor(const QString &text)
{
    return 1 + static_cast<int>(stableTextHash(text) % 5u);
}

QStringList topicRevealSpinImages()
{
    const QStringList &topics = AppAssets::sprechenSivraTopicImages();
    if (topics.isEmpty())
        return {QStringLiteral("assets/images/modules/sprechen_hub_sivra.jpg")};
    return topics;
}

QString topicRevealFinalImage(const QString &topicId, const QString &title)
{
    const QString id = topicId.trimmed();
    if (!id.isEmpty()) {
        const QString own = AppAssets::sprechenSivraTopicImage(id);
        if (AppAssets::bundledModuleImages().contains(own))
            return own;
    }
    const QStringList spin = topicRevealSpinImages();
    return spin.at(static_cast<qsizetype>(stableTextHash(title) % static_cast<quint32>(spin.size())));
}

SpeakingTopicRevealState::SpeakingTopicRevealState(QObject *parent)
    : QObject(parent)
{
}

void SpeakingTopicRevealState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT topicChanged();
    if (m_started)
        start();
}

void SpeakingTopicRevealState::setTopicId(const QString &topicId)
{
    if (topicId == m_topicId)
        return;
    m_topicId = topicId;
    Q_EMIT topicChanged();
    if (m_started)
        start();
}

QString SpeakingTopicRevealState::spinImage() const
{
    const QStringList spin = topicRevealSpinImages();
    return spin.at(m_index % spin.size());
}

QString SpeakingTopicRevealState::finalImage() const
{
    return topicRevealFinalImage(m_topicId, m_title);
}

int SpeakingTopicRevealState::stars() const
{
    return topicStarsFor(m_done ? m_title : QStringLiteral("spin-%1").arg(m_index));
}

void SpeakingTopicRevealState::componentComplete()
{
    m_started = true;
    start();
}

void SpeakingTopicRevealState::start()
{
    cancelTimers();
    m_done = false;
    m_index = 0;
    Q_EMIT stateChanged();
    const auto count = topicRevealSpinImages().size();
    if (count > 1) {
        m_spinTimer = timers().periodic(spinInterval, [this, count] {
            if (m_done)
                return;
            m_index = static_cast<int>((m_index + 1) % count);
            Q_EMIT stateChanged();
        });
    }
    // Both end the draw; whichever comes first wins, the other finds it done.
    m_revealTimer = timers().singleShot(revealDuration, [this] { complete(); });
    m_fallbackTimer = timers().singleShot(fallbackDuration, [this] { complete(); });
}

void SpeakingTopicRevealState::complete()
{
    if (m_done || !m_started)
        return;
    cancelTimers();
    m_done = true;
    Q_EMIT stateChanged();
    Q_EMIT completed();
}

void SpeakingTopicRevealState::cancelTimers()
{
    m_spinTimer.cancel();
    m_revealTimer.cancel();
    m_fallbackTimer.cancel();
}

} // namespace vesk
