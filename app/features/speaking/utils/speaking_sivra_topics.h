#pragma once

#include "features/speaking/domain/entities/speaking_live.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace vesk {

// The picture of an examiner topic: its own bundled picture, else the examiner hub picture.
struct SpeakingSivraTopicImage {
    [[nodiscard]] static QString forTopicId(const QString &topicId);
};

// A stable 1..5 rating of a topic from its content, the same on every run and platform.
struct SpeakingSivraTopicDifficulty {
    // The 30-bit one-at-a-time hash of the text's UTF-16 code units; 0 counts as 1.
    [[nodiscard]] static quint32 stableHash(const QString &text);
    [[nodiscard]] static int starsFor(const SivraTopic &topic);
};

// The text under a topic card's title: the first position, or the second when the first is blank.
[[nodiscard]] QString speakingSivraTopicDescription(const SivraTopic &topic);

// What a topic card shows, for QML: "id", "title", "description", "imagePath" and "stars".
[[nodiscard]] QVariantMap speakingSivraTopicCard(const SivraTopic &topic);
[[nodiscard]] QVariantList speakingSivraTopicCards(const QList<SivraTopic> &topics);

} // namespace vesk
