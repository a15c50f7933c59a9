#include "features/vocab/domain/entities/vocab_week_cache.h"

#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_values.h"

namespace vesk {

std::optional<VocabWeekCache> VocabWeekCache::fromJson(const QJsonObject &json)
{
    const auto fetchedAtValue = json::present(json, QStringLiteral("fetchedAt"));
    if (!fetchedAtValue)
        return std::nullopt;
    const auto fetchedAt = parseIsoDateTime(json::textOf(*fetchedAtValue));
    const QJsonValue payload = json.value(QStringLiteral("payload"));
    if (!fetchedAt || !payload.isObject())
        return std::nullopt;
    const auto lang = json::present(json, QStringLiteral("lang"));
    return VocabWeekCache{
        .fetchedAt = *fetchedAt,
        .lang = lang ? json::textOf(*lang) : QStringLiteral("fr"),
        .payload = payload.toObject(),
    };
}

QJsonObject VocabWeekCache::toJson() const
{
    return QJsonObject{
        {QStringLiteral("fetchedAt"), fetchedAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("lang"), lang},
        {QStringLiteral("payload"), payload},
    };
}

} // namespace vesk
