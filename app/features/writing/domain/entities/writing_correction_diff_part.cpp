#include "features/writing/domain/entities/writing_correction_diff_part.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHashFunctions>

namespace vesk {

WritingCorrectionDiffPart WritingCorrectionDiffPart::fromJson(const QJsonObject &json)
{
    WritingCorrectionDiffPart part;
    if (const auto name = json::readOptionalString(json, QStringLiteral("op"))) {
        const auto op = writingDiffOpFromJsonName(*name);
        if (!op)
            throw json::JsonError(QStringLiteral("WritingCorrectionDiffPart: unknown op \"%1\"").arg(*name));
        part.op = *op;
    }
    part.text = json::readString(json, QStringLiteral("text"));
    return part;
}

QJsonObject WritingCorrectionDiffPart::toJson() const
{
    return QJsonObject{{QStringLiteral("op"), writingDiffOpJsonName(op)}, {QStringLiteral("text"), text}};
}

QString WritingCorrectionDiffPart::toString() const
{
    return model_text::record(QStringLiteral("WritingCorrectionDiffPart"),
        {QStringLiteral("op: ") + writingDiffOpText(op), model_text::field("text", text)});
}

size_t qHash(const WritingCorrectionDiffPart &value, size_t seed) noexcept
{
    return qHashMulti(seed, static_cast<int>(value.op), value.text);
}

} // namespace vesk
