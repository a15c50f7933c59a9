#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// One random-partner search as its pages show it, replaced whole on every change.
// `shouldNavigateToCall` is a one-shot intent that the page clears once it has acted.
struct SpeakingPeerLobbyState {
    Q_GADGET
    QML_VALUE_TYPE(speakingPeerLobbyState)
    Q_PROPERTY(bool isSearching MEMBER isSearching)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(QString errorMessageKeyText READ errorMessageKeyText)
    Q_PROPERTY(bool shouldNavigateToCall MEMBER shouldNavigateToCall)
    Q_PROPERTY(QString matchedRoomIdText READ matchedRoomIdText)
    Q_PROPERTY(bool matchedIsHost MEMBER matchedIsHost)

public:
    bool isSearching = true;
    std::optional<QString> errorMessageKey;
    bool shouldNavigateToCall = false;
    std::optional<QString> matchedRoomId;
    std::optional<QString> partnerDisplayName;
    bool matchedIsHost = false;

    bool operator==(const SpeakingPeerLobbyState &) const = default;
    [[nodiscard]] QString toString() const;

    // Forgets the matched room, the partner's name and the host role.
    void clearMatch()
    {
        matchedRoomId.reset();
        partnerDisplayName.reset();
        matchedIsHost = false;
    }

    [[nodiscard]] bool hasError() const { return errorMessageKey.has_value(); }
    [[nodiscard]] QString errorMessageKeyText() const { return errorMessageKey.value_or(QString()); }
    [[nodiscard]] QString matchedRoomIdText() const { return matchedRoomId.value_or(QString()); }
};

// The call a lobby state asks for after one change: the query of "speakingPeerCall" (with
// "fromLobby"), or nothing. The lobby page and the join page act on it the same way.
[[nodiscard]] std::optional<QVariantMap> speakingPeerLobbyCallQuery(
    const std::optional<SpeakingPeerLobbyState> &previous, const SpeakingPeerLobbyState &next);

} // namespace vesk
