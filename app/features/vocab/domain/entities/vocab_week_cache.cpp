#include "features/vocab/domain/entities/vocab_week_cache.h"

#include "shared/utils/json_values.h"

namespace vesk {

std::optional<VocabWeekCache> VocabWeekCache::fromJson(const QJsonObject &json)
{
    const auto fetchedAt = json::looseDate(json.value(QStringLiteral("fetchedAt")));
    const QJsonValue payload = json.value(QStringLiteral("payload"));
    if (!fetchedAt || !payload.isObject())
        return std::nullopt;
    const auto lang = json::looseOptionalText(json.value(QStringLiteral("lang")));
    return VocabWeekCache{
        .fetchedAt = *fetchedAt,
        .lang = lang.value_or(QStringLiteral("fr")),
        .payload = payload.toObject(),
    };
}

QJsonObject VocabWeekCache::toJson() const
{
    // Local time has no zone designator in ISO form; a UTC or offset time would keep one.
    return QJsonObject{
        {QStringLiteral("fetchedAt"), fetchedAt.toLocalTime().toString(Qt::ISODateWithMs)},
        {QStringLiteral("lang"), lang},
        {QStringLiteral("payload"), payload},
    };
}

} // namespace vesk
