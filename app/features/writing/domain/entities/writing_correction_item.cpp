#include "features/writing/domain/entities/writing_correction_item.h"

#include "shared/utils/json_values.h"

namespace vesk {

WritingCorrectionItem WritingCorrectionItem::fromJson(const QJsonObject &json)
{
    return WritingCorrectionItem{
        .original = json::readString(json, QStringLiteral("original")),
        .corrected = json::readString(json, QStringLiteral("corrected")),
        .explanation = json::readOptionalString(json, QStringLiteral("explanation")),
        .errorType = json::readOptionalString(json, QStringLiteral("errorType")),
    };
}

QJsonObject WritingCorrectionItem::toJson() const
{
    return QJsonObject{
        {QStringLiteral("original"), original},
        {QStringLiteral("corrected"), corrected},
        {QStringLiteral("explanation"), json::orNull(explanation)},
        {QStringLiteral("errorType"), json::orNull(errorType)},
    };
}

QVariant WritingCorrectionItem::qmlExplanation() const { return json::variantOf(explanation); }
QVariant WritingCorrectionItem::qmlErrorType() const { return json::variantOf(errorType); }

} // namespace vesk
