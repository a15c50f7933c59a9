/*
 * Converts one speaking Teil between JSON, its C++ value, a diagnostic text, a hash and the
 * QVariants that QML reads. fromJson settles the fallbacks once, and toJson writes under the same
 * keys, so a written object can be read back. Changes are made on copies, which leaves the source
 * value alone. An absent optional member stays distinct from an empty one in hashing and in the
 * text form, but an empty list of points becomes absent on reading.
 */
#include "features/speaking/domain/entities/speaking_exercise_type.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHash>
#include <QJsonArray>

namespace vesk {

namespace {

// A number, or a whole number written as text; nothing when it does not read as one.
std::optional<int> partOf(const QJsonValue &value, const QString &key)
{
    // The kind is checked before the value: a list, an object or a boolean throws, while a text
    // that is no number gives nothing and lets the caller try its next source.
    if (!value.isDouble() && !value.isString())
        json::throwType(key, "a number or a text");
    return json::looseInt(value);
}

} // namespace

SpeakingExerciseType SpeakingExerciseType::fromJson(const QJsonObject &json)
{
    SpeakingExerciseType type;
    const auto idValue = json::present(json, QStringLiteral("id"));
    // A missing id leaves the field empty instead of throwing. The raw value is kept because the
    // part may be derived from it below.
    if (idValue) {
        if (!idValue->isString() && !idValue->isDouble())
            json::throwType(QStringLiteral("id"), "a text or a number");
        type.id = json::textOf(*idValue);
    }
    type.title = json::readString(json, QStringLiteral("title"));
    type.subtitle = json::readString(json, QStringLiteral("subtitle"));
    type.imagePath = json::readString(json, QStringLiteral("imagePath"));
    type.progress = json::readInt(json, QStringLiteral("progress"));

    // The sources are tried in order. A part "2" gives 2; no part with id "3" gives 3; no part
    // with id "abc" gives 1. A part of a wrong kind throws and does not fall back. The id has
    // already passed its kind check, so here it can only give a number or nothing.
    std::optional<int> part;
    if (const auto partValue = json::present(json, QStringLiteral("part")))
        part = partOf(*partValue, QStringLiteral("part"));
    if (!part && idValue)
        part = partOf(*idValue, QStringLiteral("id"));
    type.part = part.value_or(1);

    type.durationMinutes = json::readInt(json, QStringLiteral("durationMinutes"));
    type.topicTitle = json::readOptionalString(json, QStringLiteral("topicTitle"));
    type.topicDescription = json::readOptionalString(json, QStringLiteral("topicDescription"));
    // The points are read leniently: a value that is no list is ignored, and elements without text
    // are dropped. ["a", ""] gives ["a"], while [""] leaves the member absent, which keeps the
    // rule that a list read here is never empty.
    if (const QJsonValue points = json.value(QStringLiteral("topicPoints")); points.isArray()) {
        QStringList list;
        for (const auto &element : points.toArray()) {
            const QString text = json::looseText(element);
            if (!text.isEmpty())
                list.append(text);
        }
        if (!list.isEmpty())
            type.topicPoints = list;
    }
    type.examImagePath = json::readOptionalString(json, QStringLiteral("examImagePath"));
    // An absent duration gives 300 seconds, not 0 as for the other numbers.
    type.prepDurationSeconds = json::readInt(json, QStringLiteral("prepDurationSeconds"), kDefaultPrepDurationSeconds);
    return type;
}

QJsonObject SpeakingExerciseType::toJson() const
{
    // These members are written even when empty or 0. The id goes out as text although it may have
    // come as a number, and the part goes out as settled, so reading it back needs no fallback.
    QJsonObject json{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("imagePath"), imagePath},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("part"), part},
        {QStringLiteral("durationMinutes"), durationMinutes},
        {QStringLiteral("prepDurationSeconds"), prepDurationSeconds},
    };
    if (topicTitle)
        json.insert(QStringLiteral("topicTitle"), *topicTitle);
    if (topicDescription)
        json.insert(QStringLiteral("topicDescription"), *topicDescription);
    // The field is public and could be set to an empty list, so that case is tested too. It is
    // written like an absent one, just as fromJson would read it.
    if (topicPoints && !topicPoints->isEmpty())
        json.insert(QStringLiteral("topicPoints"), json::stringArray(*topicPoints));
    if (examImagePath)
        json.insert(QStringLiteral("examImagePath"), *examImagePath);
    return json;
}

SpeakingExerciseType SpeakingExerciseType::withImagePath(QString path) const
{
    SpeakingExerciseType copy = *this;
    copy.imagePath = std::move(path);
    return copy;
}

SpeakingExerciseType SpeakingExerciseType::withProgress(int percent) const
{
    // The percent is stored as passed, so a caller that needs a certain range has to apply it
    // first.
    SpeakingExerciseType copy = *this;
    copy.progress = percent;
    return copy;
}

QString SpeakingExerciseType::toString() const
{
    using model_text::field;
    // The list is put together by hand: the points a and b give "[a, b]", an empty list gives
    // "[]", and an absent one gives "null".
    const QString points = topicPoints ? QLatin1Char('[') + topicPoints->join(QStringLiteral(", ")) + QLatin1Char(']')
                                       : QStringLiteral("null");
    return model_text::record(QStringLiteral("SpeakingExerciseType"),
        {field("id", id), field("title", title), field("subtitle", subtitle), field("imagePath", imagePath),
            field("progress", progress), field("part", part), field("durationMinutes", durationMinutes),
            field("topicTitle", topicTitle), field("topicDescription", topicDescription),
            QStringLiteral("topicPoints: ") + points, field("examImagePath", examImagePath),
            field("prepDurationSeconds", prepDurationSeconds)});
}

// Equal values must give equal hashes, so this uses the same fields that the defaulted operator==
// compares. A new field left out here would stay correct, but values differing only in it would
// collide.
size_t qHash(const SpeakingExerciseType &type, size_t seed) noexcept
{
    // Absent and empty differ: the flags take part.
    return qHashMulti(seed, type.id, type.title, type.subtitle, type.imagePath, type.progress, type.part,
        type.durationMinutes, type.topicTitle.value_or(QString()), type.topicTitle.has_value(),
        type.topicDescription.value_or(QString()), type.topicDescription.has_value(),
        type.topicPoints.value_or(QStringList()), type.topicPoints.has_value(), type.examImagePath.value_or(QString()),
        type.examImagePath.has_value(), type.prepDurationSeconds);
}

// QML cannot read a std::optional, so the four optional members are exposed through getters like
// this one, not as MEMBER properties.
QVariant SpeakingExerciseType::qmlTopicTitle() const
{
    return model_text::variant(topicTitle);
}
QVariant SpeakingExerciseType::qmlTopicDescription() const
{
    return model_text::variant(topicDescription);
}
QVariant SpeakingExerciseType::qmlTopicPoints() const
{
    return model_text::variant(topicPoints);
}
QVariant SpeakingExerciseType::qmlExamImagePath() const
{
    return model_text::variant(examImagePath);
}

} // namespace vesk
