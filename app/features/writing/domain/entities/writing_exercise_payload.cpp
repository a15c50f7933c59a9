#include "features/writing/domain/entities/writing_exercise_payload.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHashFunctions>

namespace vesk {

QJsonObject WritingStimulusContact::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("lines"), json::stringArray(lines)}};
}

QJsonObject WritingStimulus::toJson() const
{
    return QJsonObject{
        {QStringLiteral("heading"), heading},
        {QStringLiteral("body"), body},
        {QStringLiteral("features"), json::stringArray(features)},
        {QStringLiteral("callToAction"), callToAction},
        {QStringLiteral("contact"), contact ? QJsonValue(contact->toJson()) : QJsonValue(QJsonValue::Null)},
    };
}

QVariant WritingStimulus::qmlContact() const
{
    return model_text::variant(contact);
}

QStringList WritingExercisePayload::defaultRegisterChecklist()
{
    return {
        QStringLiteral("Betreff"), QStringLiteral("Anrede"), QStringLiteral("Einleitung"), QStringLiteral("Schluss")};
}

QJsonObject WritingExercisePayload::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("part"), part},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("taskType"), taskType},
        {QStringLiteral("intro"), intro},
        {QStringLiteral("stimulus"), stimulus ? QJsonValue(stimulus->toJson()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("taskInstructions"), taskInstructions},
        {QStringLiteral("bulletPoints"), json::stringArray(bulletPoints)},
        {QStringLiteral("closingReminder"), closingReminder},
        {QStringLiteral("prepDurationSeconds"), prepDurationSeconds},
        {QStringLiteral("writingDurationMinutes"), writingDurationMinutes},
        {QStringLiteral("registerChecklist"), json::stringArray(registerChecklist)},
    };
}

QVariant WritingExercisePayload::qmlStimulus() const
{
    return model_text::variant(stimulus);
}

namespace {

// "[a, b]": a list's text form, each element by `text`.
template <typename T, typename F> QString listText(const QList<T> &items, F text)
{
    QStringList parts;
    for (const T &item : items) {
        parts.append(text(item));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString textOf(const QString &text)
{
    return text;
}

} // namespace

QString WritingStimulusContact::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("WritingStimulusContact"),
        {field("name", name), QStringLiteral("lines: ") + listText(lines, textOf)});
}

QString WritingStimulus::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("WritingStimulus"),
        {field("heading", heading), field("body", body), QStringLiteral("features: ") + listText(features, textOf),
            field("callToAction", callToAction),
            QStringLiteral("contact: ") + (contact ? contact->toString() : QStringLiteral("null"))});
}

QString WritingExercisePayload::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("WritingExercisePayload"),
        {field("id", id), field("part", part), field("title", title), field("subtitle", subtitle),
            field("taskType", taskType), field("intro", intro),
            QStringLiteral("stimulus: ") + (stimulus ? stimulus->toString() : QStringLiteral("null")),
            field("taskInstructions", taskInstructions),
            QStringLiteral("bulletPoints: ") + listText(bulletPoints, textOf),
            field("closingReminder", closingReminder), field("prepDurationSeconds", prepDurationSeconds),
            field("writingDurationMinutes", writingDurationMinutes),
            QStringLiteral("registerChecklist: ") + listText(registerChecklist, textOf)});
}

size_t qHash(const WritingStimulusContact &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.name, value.lines);
}

size_t qHash(const WritingStimulus &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.heading, value.body, value.features, value.callToAction,
        value.contact ? qHash(*value.contact) : size_t(0));
}

size_t qHash(const WritingExercisePayload &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.id, value.part, value.title, value.subtitle, value.taskType, value.intro,
        value.stimulus ? qHash(*value.stimulus) : size_t(0), value.taskInstructions, value.bulletPoints,
        value.closingReminder, value.prepDurationSeconds, value.writingDurationMinutes, value.registerChecklist);
}

} // namespace vesk
