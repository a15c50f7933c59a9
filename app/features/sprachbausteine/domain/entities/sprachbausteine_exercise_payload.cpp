#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"

#include "shared/utils/json_values.h"

namespace vesk {

namespace {

LuckentextTeil requireTeil(const QJsonObject &json, const QString &key)
{
    const auto value = json::present(json, key);
    if (!value)
        throw json::JsonError(QStringLiteral("SprachbausteineExercisePayload: missing %1").arg(key));
    if (!value->isObject())
        json::throwType(key, "an object");
    return LuckentextTeil::fromJson(value->toObject());
}

} // namespace

SprachbausteineExercisePayload SprachbausteineExercisePayload::fromJson(const QJsonObject &json)
{
    return SprachbausteineExercisePayload{
        .contentRevision = json::readString(json, QStringLiteral("contentRevision")),
        .issuedAt = json::readString(json, QStringLiteral("issuedAt")),
        .teil1 = requireTeil(json, QStringLiteral("teil1")),
        .teil2 = requireTeil(json, QStringLiteral("teil2")),
    };
}

QJsonObject SprachbausteineExercisePayload::toJson() const
{
    return QJsonObject{
        {QStringLiteral("contentRevision"), contentRevision},
        {QStringLiteral("issuedAt"), issuedAt},
        {QStringLiteral("teil1"), teil1.toJson()},
        {QStringLiteral("teil2"), teil2.toJson()},
    };
}

} // namespace vesk
