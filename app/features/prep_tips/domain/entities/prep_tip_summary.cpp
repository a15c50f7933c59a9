#include "features/prep_tips/domain/entities/prep_tip_summary.h"

#include "shared/utils/json_values.h"

namespace vesk {

PrepTipSummary PrepTipSummary::fromJson(const QJsonObject &json)
{
    return PrepTipSummary{
        .skill = json::readString(json, QStringLiteral("skill")),
        .teil = json::readInt(json, QStringLiteral("teil")),
        .title = json::readString(json, QStringLiteral("title")),
    };
}

QJsonObject PrepTipSummary::toJson() const
{
    return QJsonObject{
        {QStringLiteral("skill"), skill}, {QStringLiteral("teil"), teil}, {QStringLiteral("title"), title}};
}

} // namespace vesk
