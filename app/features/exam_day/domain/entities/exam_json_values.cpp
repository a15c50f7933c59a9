#include "features/exam_day/domain/entities/exam_json_values.h"

#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_values.h"

namespace vesk::exam_json {

QString text(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    return json::textOf(value);
}

int integer(const QJsonValue &value, int fallback)
{
    return json::looseInt(value).value_or(fallback);
}

std::optional<QDateTime> date(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return parseIsoDateTime(value.toString());
}

QJsonObject object(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

std::optional<double> number(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

bool flag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

QString dateText(const QDateTime &dateTime)
{
    return toUtcIsoString(dateTime);
}

} // namespace vesk::exam_json
