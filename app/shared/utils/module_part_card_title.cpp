#include "shared/utils/module_part_card_title.h"

#include <QRegularExpression>

#include <array>

namespace vesk {

QString modulePartCardTitle(const QString &label, const QString &title, const QString &separator)
{
    const QString trimmedLabel = label.trimmed();
    const QString trimmedTitle = title.trimmed();
    if (trimmedLabel.isEmpty())
        return trimmedTitle;
    if (trimmedTitle.isEmpty())
        return trimmedLabel;

    const QString lowerLabel = trimmedLabel.toLower();
    const QString lowerTitle = trimmedTitle.toLower();
    if (lowerLabel == lowerTitle)
        return trimmedTitle;
    static const std::array<QString, 6> joiners{QStringLiteral(":"), QStringLiteral(" :"), QStringLiteral("\u2013"),
        QStringLiteral(" \u2013"), QStringLiteral("-"), QStringLiteral(" -")};
    for (const QString &joiner : joiners) {
        if (lowerTitle.startsWith(lowerLabel + joiner))
            return trimmedTitle;
    }

    static const QRegularExpression partNumber(
        QStringLiteral("^(?:teil|partie|part)\\s*(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto labelMatch = partNumber.match(trimmedLabel);
    const auto titleMatch = partNumber.match(trimmedTitle);
    if (labelMatch.hasMatch() && titleMatch.hasMatch() && labelMatch.captured(1) == titleMatch.captured(1))
        return trimmedLabel;

    return trimmedLabel + separator + trimmedTitle;
}

} // namespace vesk
