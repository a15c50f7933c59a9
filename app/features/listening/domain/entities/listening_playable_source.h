#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

namespace vesk {

enum class ListeningPlayableKind { url, buffer };

// What the exercise page hands to its audio player: a remote URL, or the audio itself.
struct ListeningPlayableSource {
    ListeningPlayableKind kind = ListeningPlayableKind::url;
    QString url; // for `url`; "" for `buffer`
    std::optional<QByteArray> bytes; // for `buffer`
    QString mimeType; // a hint for the player

    [[nodiscard]] static ListeningPlayableSource fromUrl(const QString &url, const QString &mimeType)
    {
        return {ListeningPlayableKind::url, url, std::nullopt, mimeType};
    }
    [[nodiscard]] static ListeningPlayableSource fromBytes(const QByteArray &bytes, const QString &mimeType)
    {
        return {ListeningPlayableKind::buffer, QString(), bytes, mimeType};
    }

    bool operator==(const ListeningPlayableSource &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ListeningPlayableSource)
