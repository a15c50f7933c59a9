/*
 * Builds the cards of examiner topics from the topic data and the bundled pictures, keeping no
 * state. The list function calls the single-card function, which gathers description, picture and
 * rating. Editing a topic's positions or questions can change its stars, while its picture depends
 * on the id alone.
 */
#include "features/speaking/utils/speaking_sivra_topics.h"

#include "core/constants/app_assets.h"

namespace vesk {

QString SpeakingSivraTopicImage::forTopicId(const QString &topicId)
{
    const QString path = AppAssets::sprechenSivraTopicImage(topicId);
    // The bundle list is consulted before the path is used, so a topic without its own picture
    // never yields a path to a missing file.
    return AppAssets::bundledModuleImages().contains(path) ? path : AppAssets::sprechenHubSivra;
}

quint32 SpeakingSivraTopicDifficulty::stableHash(const QString &text)
{
    quint32 hash = 0; // unsigned arithmetic wraps modulo 2^32, as the rating needs
    for (const QChar unit : text) {
        hash += unit.unicode();
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    hash &= 0x3fffffffu;
    return hash == 0 ? 1 : hash;
}

int SpeakingSivraTopicDifficulty::starsFor(const SivraTopic &topic)
{
    const auto length = topic.positionA.trimmed().size() + topic.positionB.trimmed().size();
    // Integer division counts full steps of 50 characters: 130 characters give 2, and with 4
    // questions and a hash remainder of 1 the sum 7 leaves 2 modulo 5, hence 3 stars.
    const auto a = static_cast<quint32>(length / 50);
    const auto b = static_cast<quint32>(topic.followUpQuestions.size());
    const quint32 c = stableHash(topic.id) % 3u;
    return static_cast<int>((a + b + c) % 5u) + 1;
}

QString speakingSivraTopicDescription(const SivraTopic &topic)
{
    const QString first = topic.positionA.trimmed();
    return first.isEmpty() ? topic.positionB.trimmed() : first;
}

QVariantMap speakingSivraTopicCard(const SivraTopic &topic)
{
    return {{QStringLiteral("id"), topic.id}, {QStringLiteral("title"), topic.title},
        {QStringLiteral("description"), speakingSivraTopicDescription(topic)},
        {QStringLiteral("imagePath"), SpeakingSivraTopicImage::forTopicId(topic.id)},
        {QStringLiteral("stars"), SpeakingSivraTopicDifficulty::starsFor(topic)}};
}

QVariantList speakingSivraTopicCards(const QList<SivraTopic> &topics)
{
    QVariantList cards;
    cards.reserve(topics.size());
    for (const SivraTopic &topic : topics)
        cards.append(speakingSivraTopicCard(topic));
    return cards;
}

} // namespace vesk
