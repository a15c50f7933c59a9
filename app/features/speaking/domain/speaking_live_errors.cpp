/*
 * Turns a message key into a translatable text only if it is one of a fixed list, and gives
 * nothing for other keys.
 */
#include "features/speaking/domain/speaking_live_errors.h"

namespace vesk {

// The marking macro needs literals, so the keys are repeated here. A key added to
// speakingSivraErrorKeys must be added to this list too, or its lookup gives nothing.
std::optional<TextKey> speakingSivraErrorText(const QString &messageKey)
{
    // Marked here so that the texts' ids are known to the translation check.
    static const QStringList known{QString::fromLatin1(QT_TRID_NOOP("sivraDailyLimit")),
        QString::fromLatin1(QT_TRID_NOOP("sivraBusyToday")), QString::fromLatin1(QT_TRID_NOOP("sivraBusyNow")),
        QString::fromLatin1(QT_TRID_NOOP("sivraRequiresAccount")),
        QString::fromLatin1(QT_TRID_NOOP("speakingSivraLiveWebOnly")),
        QString::fromLatin1(QT_TRID_NOOP("speakingSivraLiveBridgeMissing")),
        QString::fromLatin1(QT_TRID_NOOP("speakingSivraNoConnection")),
        QString::fromLatin1(QT_TRID_NOOP("speakingLiveRequestFailed")),
        QString::fromLatin1(QT_TRID_NOOP("speakingLiveTokenInvalidResponse"))};
    if (!known.contains(messageKey))
        return std::nullopt;
    return TextKey(messageKey);
}

} // namespace vesk
