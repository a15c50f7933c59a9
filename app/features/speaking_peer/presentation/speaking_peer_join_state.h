#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The join page's room and request: the id typed or given, a join on its way, the one-shot
// intent to open the call as guest (with the session the join or the resume gave) and the last
// failure's message key.
struct SpeakingPeerJoinState {
    Q_GADGET
    QML_VALUE_TYPE(speakingPeerJoinState)
    Q_PROPERTY(QString roomId MEMBER roomId)
    Q_PROPERTY(bool isJoining MEMBER isJoining)
    Q_PROPERTY(QString errorMessageKeyText READ errorMessageKeyText)

public:
    QString roomId;
    bool isJoining = false;
    bool shouldNavigateToCall = false;
    std::optional<QString> sessionId;
    std::optional<QString> errorMessageKey;

    bool operator==(const SpeakingPeerJoinState &) const = default;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] QString errorMessageKeyText() const { return errorMessageKey.value_or(QString()); }
};

} // namespace vesk
