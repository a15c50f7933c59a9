#include "shared/models/correction_row.h"

#include "shared/utils/json_values.h"

namespace vesk {

CorrectionRow CorrectionRow::fromJson(const QJsonObject &json)
{
    return CorrectionRow{
        .prompt = json::looseText(json.value(QStringLiteral("prompt"))),
        .userAnswerLabel = json::looseText(json.value(QStringLiteral("userAnswerLabel"))),
        .expectedAnswerLabel = json::looseText(json.value(QStringLiteral("expectedAnswerLabel"))),
        .isCorrect = json::isTrue(json.value(QStringLiteral("isCorrect"))),
    };
}

QJsonObject CorrectionRow::toJson() const
{
    return QJsonObject{
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("userAnswerLabel"), userAnswerLabel},
        {QStringLiteral("expectedAnswerLabel"), expectedAnswerLabel},
        {QStringLiteral("isCorrect"), isCorrect},
    };
}

} // namespace vesk
