#include "features/sprachbausteine/domain/entities/sprachbausteine_correction_item.h"

#include "shared/utils/json_values.h"

namespace vesk {

namespace {
QString textOf(const QJsonObject &json, const QString &key)
{
    const auto value = json.value(key);
    return value.isUndefined() || value.isNull() ? QString() : json::textOf(value);
}
} // namespace

SprachbausteineCorrectionItem SprachbausteineCorrectionItem::fromJson(const QJsonObject &json)
{
    SprachbausteineCorrectionItem item;
    item.prompt = textOf(json, QStringLiteral("prompt"));
    item.userAnswerLabel = textOf(json, QStringLiteral("userAnswerLabel"));
    item.expectedAnswerLabel = textOf(json, QStringLiteral("expectedAnswerLabel"));
    const auto correct = json.value(QStringLiteral("isCorrect"));
    item.isCorrect = correct.isBool() && correct.toBool();
    return item;
}

QJsonObject SprachbausteineCorrectionItem::toJson() const
{
    return QJsonObject{
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("userAnswerLabel"), userAnswerLabel},
        {QStringLiteral("expectedAnswerLabel"), expectedAnswerLabel},
        {QStringLiteral("isCorrect"), isCorrect},
    };
}

} // namespace vesk
