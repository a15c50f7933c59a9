#include "features/modelltests/domain/entities/modelltest_of_the_week.h"

#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"

namespace vesk {

namespace {

void requirePeriodDate(const QJsonObject &json, const QString &key)
{
    const auto value = json::present(json, key);
    if (!value || !value->isString() || value->toString().isEmpty() || !parseIsoDateTime(value->toString()))
        throw json::JsonFormatError(QStringLiteral("ModelltestOfTheWeek: invalid ") + key);
}

} // namespace

ModelltestOfTheWeek ModelltestOfTheWeek::fromJson(const QJsonObject &json)
{
    // The checks run in this order; the first failure decides the error.
    int number = 0;
    if (const auto value = json::present(json, QStringLiteral("number"))) {
        if (!value->isDouble())
            json::throwType(QStringLiteral("number"), "a number");
        number = json::truncatedInt(*value).value_or(0); // beyond int counts as invalid
    }
    if (number < 1)
        throw json::JsonFormatError(QStringLiteral("ModelltestOfTheWeek: invalid number"));

    (void)json::readOptionalString(json, QStringLiteral("id"));
    (void)json::readOptionalString(json, QStringLiteral("title"));

    requirePeriodDate(json, QStringLiteral("periodStart"));
    requirePeriodDate(json, QStringLiteral("periodEnd"));
    return ModelltestOfTheWeek{number};
}

} // namespace vesk
