#include "features/writing/domain/mappers/writing_exercise_payload_mapper.h"

#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

namespace {

std::optional<QJsonValue> findField(const QJsonObject &json, const char *camel, const char *snake)
{
    return json::firstPresent(json, {QLatin1String(camel), QLatin1String(snake)});
}

QString stringField(const QJsonObject &json, const char *camel, const char *snake)
{
    const auto value = findField(json, camel, snake);
    return value ? json::textOf(*value) : QString();
}

int integer(const QJsonObject &json, const char *camel, const char *snake, int fallback)
{
    const auto value = findField(json, camel, snake);
    return value ? json::looseInt(*value).value_or(fallback) : fallback;
}

QStringList stringList(const QJsonObject &json, const char *camel, const char *snake)
{
    const auto value = findField(json, camel, snake);
    QStringList list;
    if (value && value->isArray()) {
        for (const auto &element : value->toArray())
            list.append(json::textOf(element)); // a null element becomes "null"
    }
    return list;
}

std::optional<WritingStimulusContact> parseContact(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject json = value.toObject();
    return WritingStimulusContact{
        .name = stringField(json, "name", "name"),
        .lines = stringList(json, "lines", "lines"),
    };
}

std::optional<WritingStimulus> parseStimulus(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject json = value.toObject();
    return WritingStimulus{
        .heading = stringField(json, "heading", "heading"),
        .body = stringField(json, "body", "body"),
        .features = stringList(json, "features", "features"),
        .callToAction = stringField(json, "callToAction", "call_to_action"),
        .contact = parseContact(json.value(QStringLiteral("contact"))),
    };
}

} // namespace

WritingExercisePayload WritingExercisePayloadMapper::fromJson(const QJsonObject &json)
{
    WritingExercisePayload payload;
    payload.id = stringField(json, "id", "id");
    payload.part = integer(json, "part", "part", 0);
    payload.title = stringField(json, "title", "title");
    payload.subtitle = stringField(json, "subtitle", "subtitle");
    payload.taskType = stringField(json, "taskType", "task_type");
    payload.intro = stringField(json, "intro", "intro");
    payload.stimulus = parseStimulus(json.value(QStringLiteral("stimulus")));
    payload.taskInstructions = stringField(json, "taskInstructions", "task_instructions");
    payload.bulletPoints = stringList(json, "bulletPoints", "bullet_points");
    payload.closingReminder = stringField(json, "closingReminder", "closing_reminder");
    payload.prepDurationSeconds = integer(
        json, "prepDurationSeconds", "prep_duration_seconds", WritingExercisePayload::kDefaultPrepDurationSeconds);
    payload.writingDurationMinutes = integer(json, "writingDurationMinutes", "writing_duration_minutes",
        WritingExercisePayload::kDefaultWritingDurationMinutes);
    payload.registerChecklist = stringList(json, "registerChecklist", "register_checklist");
    if (payload.registerChecklist.isEmpty())
        payload.registerChecklist = WritingExercisePayload::defaultRegisterChecklist();
    return payload;
}

} // namespace vesk
