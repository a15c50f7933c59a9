#include "features/writing/domain/entities/writing_correction_item.h"

#include "shared/models/model_text.h"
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
        {QStringLiteral("explanation"), model_text::json(explanation)},
        {QStringLiteral("errorType"), model_text::json(errorType)},
    };
}

QVariant WritingCorrectionItem::qmlExplanation() const
{
    return model_text::variant(explanation);
}
QVariant WritingCorrectionItem::qmlErrorType() const
{
    return model_text::variant(errorType);
}

} // namespace vesk
