#include "features/prep_tips/domain/entities/prep_tip.h"

#include "shared/utils/json_values.h"

namespace vesk {

PrepTip PrepTip::fromJson(const QJsonObject &json)
{
    return PrepTip{
        .skill = json::readString(json, QStringLiteral("skill")),
        .teil = json::readInt(json, QStringLiteral("teil")),
        .title = json::readString(json, QStringLiteral("title")),
        .objective = json::readString(json, QStringLiteral("objective")),
        .strategy = json::readStringList(json, QStringLiteral("strategy")),
        .traps = json::readStringList(json, QStringLiteral("traps")),
        .practiceHint = json::readString(json, QStringLiteral("practiceHint")),
    };
}

QJsonObject PrepTip::toJson() const
{
    return QJsonObject{
        {QStringLiteral("skill"), skill},
        {QStringLiteral("teil"), teil},
        {QStringLiteral("title"), title},
        {QStringLiteral("objective"), objective},
        {QStringLiteral("strategy"), json::stringArray(strategy)},
        {QStringLiteral("traps"), json::stringArray(traps)},
        {QStringLiteral("practiceHint"), practiceHint},
    };
}

} // namespace vesk
