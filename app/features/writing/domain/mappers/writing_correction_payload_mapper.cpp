#include "features/writing/domain/mappers/writing_correction_payload_mapper.h"

#include "shared/utils/json_values.h"

namespace vesk {

namespace {

std::optional<QJsonValue> find(const QJsonObject &json, const char *camel, const char *snake = nullptr)
{
    if (snake)
        return json::firstPresent(json, {QLatin1String(camel), QLatin1String(snake)});
    return json::present(json, QLatin1String(camel));
}

QString string(const QJsonObject &json, const char *camel, const char *snake = nullptr)
{
    const auto value = find(json, camel, snake);
    return value ? json::textOf(*value) : QString();
}

std::optional<QString> nullableString(const QJsonObject &json, const char *camel, const char *snake = nullptr)
{
    const QString text = string(json, camel, snake);
    if (text.isEmpty())
        return std::nullopt; // blanks stay: only the empty text counts as none
    return text;
}

std::optional<int> integer(const QJsonObject &json, const char *camel, const char *snake = nullptr)
{
    const auto value = find(json, camel, snake);
    return value ? json::looseInt(*value) : std::nullopt;
}

QString attemptId(const QJsonObject &json)
{
    const QString id = string(json, "attemptId", "attempt_id");
    return id.isEmpty() ? string(json, "id") : id;
}

QString resolveStatus(const QJsonObject &json)
{
    const QString status = string(json, "status");
    if (!status.isEmpty())
        return status;
    return integer(json, "score") ? QStringLiteral("completed") : QString();
}

QList<WritingCorrectionDiffPart> parseDiff(const QJsonValue &value)
{
    QList<WritingCorrectionDiffPart> parts;
    for (const auto &object : json::looseObjects(value)) {
        const auto op = writingDiffOpFromJsonName(string(object, "op"));
        if (!op)
            continue;
        parts.append(WritingCorrectionDiffPart{.op = *op, .text = string(object, "text")});
    }
    return parts;
}

QList<WritingCorrectionItem> parseCorrections(const QJsonValue &value)
{
    QList<WritingCorrectionItem> items;
    for (const auto &object : json::looseObjects(value)) {
        items.append(WritingCorrectionItem{
            .original = string(object, "original"),
            .corrected = string(object, "corrected"),
            .explanation = nullableString(object, "explanation"),
            .errorType = nullableString(object, "errorType", "error_type"),
        });
    }
    return items;
}

} // namespace

WritingCorrectionResult WritingCorrectionPayloadMapper::fromPayload(const QJsonValue &payload)
{
    if (!payload.isObject())
        return {};
    const QJsonObject json = payload.toObject();
    return WritingCorrectionResult{
        .attemptId = attemptId(json),
        .exerciseId = string(json, "exerciseId", "exercise_id"),
        .status = resolveStatus(json),
        .score = integer(json, "score"),
        .feedback = nullableString(json, "feedback"),
        .originalText = nullableString(json, "originalText", "original_text"),
        .correctedText = nullableString(json, "correctedText", "corrected_text"),
        .diff = parseDiff(json.value(QStringLiteral("diff"))),
        .corrections = parseCorrections(json.value(QStringLiteral("corrections"))),
        .durationSeconds = integer(json, "durationSeconds", "duration_seconds"),
        .pointsAddressed = integer(json, "pointsAddressed", "points_addressed"),
    };
}

} // namespace vesk
