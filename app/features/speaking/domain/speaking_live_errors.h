#pragma once

#include "core/localization/text_key.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// The message keys of the examiner's live services.
namespace speakingSivraErrorKeys {
inline const QString dailyLimit = QStringLiteral("sivraDailyLimit");
inline const QString busyToday = QStringLiteral("sivraBusyToday");
inline const QString busyNow = QStringLiteral("sivraBusyNow");
inline const QString requiresAccount = QStringLiteral("sivraRequiresAccount");
inline const QString liveWebOnly = QStringLiteral("speakingSivraLiveWebOnly");
inline const QString bridgeMissing = QStringLiteral("speakingSivraLiveBridgeMissing");
inline const QString noConnection = QStringLiteral("speakingSivraNoConnection");
inline const QString requestFailed = QStringLiteral("speakingLiveRequestFailed");
inline const QString tokenInvalidResponse = QStringLiteral("speakingLiveTokenInvalidResponse");
} // namespace speakingSivraErrorKeys

// The keys a 429 may name.
[[nodiscard]] inline const QStringList &speakingSivraRefusalKeys()
{
    static const QStringList keys{speakingSivraErrorKeys::dailyLimit, speakingSivraErrorKeys::busyToday,
        speakingSivraErrorKeys::busyNow, speakingSivraErrorKeys::requiresAccount};
    return keys;
}

// The text of one of the keys above (pages translate it); nothing for any other key.
[[nodiscard]] std::optional<TextKey> speakingSivraErrorText(const QString &messageKey);

} // namespace vesk
