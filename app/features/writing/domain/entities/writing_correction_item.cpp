#include "features/writing/domain/entities/writing_correction_item.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHashFunctions>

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

QString WritingCorrectionItem::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("WritingCorrectionItem"),
        {field("original", original), field("corrected", corrected), field("explanation", explanation),
            field("errorType", errorType)});
}

size_t qHash(const WritingCorrectionItem &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.original, value.corrected, value.explanation.value_or(QString()),
        value.explanation.has_value(), value.errorType.value_or(QString()), value.errorType.has_value());
}

} // namespace vesk
