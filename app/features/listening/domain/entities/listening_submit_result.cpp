#include "features/listening/domain/entities/listening_submit_result.h"

#include "features/listening/utils/listening_answers.h"
#include "shared/utils/json_values.h"

#include <cmath>
#include <limits>

namespace vesk {

namespace {

std::optional<int> scoreOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        const double rounded = std::round(number); // halves away from zero
        if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(rounded);
    }
    return json::parseIntText(json::textOf(value));
}

} // namespace

ListeningSubmitResult ListeningSubmitResult::fromJson(const QJsonObject &json)
{
    ListeningSubmitResult result;
    if (const auto key = json::firstPresent(json, {QStringLiteral("answerKey"), QStringLiteral("answer_key")});
        key && key->isObject()) {
        const QJsonObject object = key->toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isNull() || it.value().isUndefined())
                continue;
            result.answerKey.insert(it.key(), normalizeListeningAnswer(json::textOf(it.value())));
        }
    }
    if (const auto score = json::firstPresent(json, {QStringLiteral("score"), QStringLiteral("note")}))
        result.score = scoreOf(*score);
    if (const auto id = json::firstPresent(json, {QStringLiteral("attemptId"), QStringLiteral("attempt_id")})) {
        const QString trimmed = json::stringValue(*id, QStringLiteral("attemptId")).trimmed();
        if (!trimmed.isEmpty())
            result.attemptId = trimmed;
    }
    return result;
}

} // namespace vesk
