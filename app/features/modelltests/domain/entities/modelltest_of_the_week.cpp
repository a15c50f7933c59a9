#include "features/modelltests/domain/entities/modelltest_of_the_week.h"

#include "shared/utils/json_values.h"

namespace vesk {

namespace {

void requirePeriodDate(const QJsonObject &json, const QString &key)
{
    if (!json::looseDate(json.value(key)))
        throw json::JsonError(QStringLiteral("ModelltestOfTheWeek: invalid ") + key);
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
        throw json::JsonError(QStringLiteral("ModelltestOfTheWeek: invalid number"));

    (void)json::readOptionalString(json, QStringLiteral("id"));
    (void)json::readOptionalString(json, QStringLiteral("title"));

    requirePeriodDate(json, QStringLiteral("periodStart"));
    requirePeriodDate(json, QStringLiteral("periodEnd"));
    return ModelltestOfTheWeek{number};
}

} // namespace vesk
