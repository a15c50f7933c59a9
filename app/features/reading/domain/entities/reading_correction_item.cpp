#include "features/reading/domain/entities/reading_correction_item.h"

#include "shared/utils/json_values.h"

namespace vesk {

namespace {
QString textOf(const QJsonObject &json, const QString &key)
{
    const auto value = json.value(key);
    return value.isUndefined() || value.isNull() ? QString() : json::textOf(value);
}
} // namespace

ReadingCorrectionItem ReadingCorrectionItem::fromJson(const QJsonObject &json)
{
    ReadingCorrectionItem item;
    item.prompt = textOf(json, QStringLiteral("prompt"));
    item.userAnswerLabel = textOf(json, QStringLiteral("userAnswerLabel"));
    item.expectedAnswerLabel = textOf(json, QStringLiteral("expectedAnswerLabel"));
    const auto correct = json.value(QStringLiteral("isCorrect"));
    item.isCorrect = correct.isBool() && correct.toBool();
    return item;
}

QJsonObject ReadingCorrectionItem::toJson() const
{
    return QJsonObject{
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("userAnswerLabel"), userAnswerLabel},
        {QStringLiteral("expectedAnswerLabel"), expectedAnswerLabel},
        {QStringLiteral("isCorrect"), isCorrect},
    };
}

} // namespace vesk
