#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

namespace {

// Cache texts are read "as text": any present value's text form; missing or null is absent.
std::optional<QString> asText(const QJsonObject &json, const QString &key)
{
    return json::looseOptionalText(json.value(key));
}

QString textOrEmpty(const QJsonObject &json, const QString &key)
{
    return json::looseText(json.value(key));
}

QJsonArray exercisesToJson(const QList<GrammarDailyExercise> &exercises)
{
    QJsonArray array;
    for (const auto &exercise : exercises)
        array.append(exercise.toCacheJson());
    return array;
}

QList<GrammarDailyExercise> exercisesFromJson(const QJsonObject &json, GrammarExerciseStatus missingStatus)
{
    QList<GrammarDailyExercise> exercises;
    for (const auto &exercise : json::looseObjects(json.value(QStringLiteral("exercises"))))
        exercises.append(GrammarDailyExercise::fromCacheJson(exercise, missingStatus));
    return exercises;
}

} // namespace

QString grammarExerciseStatusName(GrammarExerciseStatus status)
{
    switch (status) {
    case GrammarExerciseStatus::Unlocked:
        return QStringLiteral("unlocked");
    case GrammarExerciseStatus::Completed:
        return QStringLiteral("completed");
    case GrammarExerciseStatus::Locked:
        break;
    }
    return QStringLiteral("locked");
}

QString grammarExerciseKindName(GrammarExerciseKind kind)
{
    return kind == GrammarExerciseKind::Mcq ? QStringLiteral("mcq") : QStringLiteral("cloze");
}

QString grammarDailyResultTrackName(GrammarDailyResultTrack track)
{
    return track == GrammarDailyResultTrack::Qcm ? QStringLiteral("qcm") : QStringLiteral("heute");
}

GrammarExerciseStatus grammarExerciseStatusFromName(const QString &name)
{
    if (name == QLatin1String("unlocked"))
        return GrammarExerciseStatus::Unlocked;
    if (name == QLatin1String("completed"))
        return GrammarExerciseStatus::Completed;
    return GrammarExerciseStatus::Locked;
}

GrammarExample GrammarExample::fromCacheJson(const QJsonObject &json)
{
    return GrammarExample{
        .de = textOrEmpty(json, QStringLiteral("de")), .gloss = textOrEmpty(json, QStringLiteral("fr"))};
}

QJsonObject GrammarExample::toCacheJson() const
{
    return QJsonObject{{QStringLiteral("de"), de}, {QStringLiteral("fr"), gloss}};
}

GrammarDailyTopic GrammarDailyTopic::withLessonCompleted(bool completed) const
{
    GrammarDailyTopic copy = *this;
    copy.lessonCompleted = completed;
    return copy;
}

GrammarDailyTopic GrammarDailyTopic::fromCacheJson(const QJsonObject &json)
{
    GrammarDailyTopic topic;
    topic.id = textOrEmpty(json, QStringLiteral("id"));
    topic.indexInEpoch = json::readInt(json, QStringLiteral("day"));
    topic.title = textOrEmpty(json, QStringLiteral("title"));
    topic.ruleFr = textOrEmpty(json, QStringLiteral("ruleFr"));
    topic.ruleDe = textOrEmpty(json, QStringLiteral("ruleDe"));
    if (auto notes = asText(json, QStringLiteral("notes")); notes && !notes->isEmpty())
        topic.notes = std::move(notes);
    for (const auto &example : json::looseObjects(json.value(QStringLiteral("examples"))))
        topic.examples.append(GrammarExample::fromCacheJson(example));
    topic.lessonCompleted = json::isTrue(json.value(QStringLiteral("lessonCompleted")));
    topic.nextExerciseIndex = json::readInt(json, QStringLiteral("nextExerciseIndex"));
    return topic;
}

QJsonObject GrammarDailyTopic::toCacheJson() const
{
    QJsonArray exampleArray;
    for (const auto &example : examples)
        exampleArray.append(example.toCacheJson());
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("day"), indexInEpoch},
        {QStringLiteral("title"), title},
        {QStringLiteral("ruleFr"), ruleFr},
        {QStringLiteral("ruleDe"), ruleDe},
        {QStringLiteral("notes"), model_text::json(notes)},
        {QStringLiteral("examples"), exampleArray},
        {QStringLiteral("lessonCompleted"), lessonCompleted},
        {QStringLiteral("nextExerciseIndex"), nextExerciseIndex},
    };
}

QVariant GrammarDailyTopic::qmlNotes() const
{
    return model_text::variant(notes);
}
QVariantList GrammarDailyTopic::qmlExamples() const
{
    return json::variantList(examples);
}

GrammarDailyExercise GrammarDailyExercise::withExplanationFr(QString explanation) const
{
    GrammarDailyExercise copy = *this;
    copy.explanationFr = std::move(explanation);
    return copy;
}

GrammarDailyExercise GrammarDailyExercise::withStatus(GrammarExerciseStatus newStatus) const
{
    GrammarDailyExercise copy = *this;
    copy.status = newStatus;
    return copy;
}

GrammarDailyExercise GrammarDailyExercise::fromCacheJson(const QJsonObject &json, GrammarExerciseStatus missingStatus)
{
    GrammarDailyExercise exercise;
    exercise.id = textOrEmpty(json, QStringLiteral("id"));
    exercise.prompt = textOrEmpty(json, QStringLiteral("prompt"));
    exercise.promptDe = asText(json, QStringLiteral("promptDe"));
    if (const QJsonValue options = json.value(QStringLiteral("options")); options.isArray()) {
        QStringList list;
        for (const auto &option : options.toArray())
            list.append(json::looseText(option));
        exercise.options = list;
    }
    exercise.answer = textOrEmpty(json, QStringLiteral("answer"));
    exercise.explanationFr
        = asText(json, QStringLiteral("explanation")).value_or(textOrEmpty(json, QStringLiteral("explanationFr")));
    const auto status = asText(json, QStringLiteral("status"));
    exercise.status = status ? grammarExerciseStatusFromName(*status) : missingStatus;
    const QString kind = textOrEmpty(json, QStringLiteral("kind")).toLower();
    if (kind == QLatin1String("cloze"))
        exercise.kind = GrammarExerciseKind::Cloze;
    else if (kind == QLatin1String("mcq") || exercise.options)
        exercise.kind = GrammarExerciseKind::Mcq;
    else
        exercise.kind = GrammarExerciseKind::Cloze;
    exercise.difficulty = asText(json, QStringLiteral("difficulty"));
    exercise.index = json::readOptionalInt(json, QStringLiteral("index"));
    return exercise;
}

QJsonObject GrammarDailyExercise::toCacheJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("promptDe"), model_text::json(promptDe)},
        {QStringLiteral("options"), options ? QJsonValue(json::stringArray(*options)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("answer"), answer},
        {QStringLiteral("explanationFr"), explanationFr},
        {QStringLiteral("status"), grammarExerciseStatusName(status)},
        {QStringLiteral("kind"), grammarExerciseKindName(kind)},
        {QStringLiteral("difficulty"), model_text::json(difficulty)},
        {QStringLiteral("index"), model_text::json(index)},
    };
}

QVariant GrammarDailyExercise::qmlPromptDe() const
{
    return model_text::variant(promptDe);
}
QVariant GrammarDailyExercise::qmlOptions() const
{
    return model_text::variant(options);
}
QVariant GrammarDailyExercise::qmlDifficulty() const
{
    return model_text::variant(difficulty);
}
QVariant GrammarDailyExercise::qmlIndex() const
{
    return model_text::variant(index);
}

GrammarCorrectionItem GrammarCorrectionItem::fromJson(const QJsonObject &json)
{
    GrammarCorrectionItem item;
    item.prompt = json::requireString(json, QStringLiteral("prompt"));
    item.selected = json::requireString(json, QStringLiteral("selected"));
    item.correctAnswer = json::requireString(json, QStringLiteral("correctAnswer"));
    item.isCorrect = json::requireBool(json, QStringLiteral("isCorrect"));
    return item;
}

QJsonObject GrammarCorrectionItem::toJson() const
{
    return QJsonObject{
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("selected"), selected},
        {QStringLiteral("correctAnswer"), correctAnswer},
        {QStringLiteral("isCorrect"), isCorrect},
    };
}

GrammarDailyResultArgs GrammarDailyResultArgs::fromJson(const QJsonObject &json)
{
    GrammarDailyResultArgs args;
    args.scorePercent = json::requireInt(json, QStringLiteral("scorePercent"));
    args.correctCount = json::requireInt(json, QStringLiteral("correctCount"));
    args.totalQuestions = json::requireInt(json, QStringLiteral("totalQuestions"));
    args.durationSeconds = json::readInt(json, QStringLiteral("durationSeconds"));
    args.remark = json::readString(json, QStringLiteral("remark"));
    if (const auto corrections = json::present(json, QStringLiteral("corrections"))) {
        if (!corrections->isArray())
            json::throwType(QStringLiteral("corrections"), "a list");
        for (const auto &element : corrections->toArray()) {
            if (element.isObject())
                args.corrections.append(GrammarCorrectionItem::fromJson(element.toObject()));
        }
    }
    args.track = json.value(QStringLiteral("track")) == QJsonValue(QStringLiteral("qcm"))
        ? GrammarDailyResultTrack::Qcm
        : GrammarDailyResultTrack::Heute;
    args.qcmLevelId = json::readOptionalString(json, QStringLiteral("qcmLevelId"));
    return args;
}

QJsonObject GrammarDailyResultArgs::toJson() const
{
    return QJsonObject{
        {QStringLiteral("scorePercent"), scorePercent},
        {QStringLiteral("correctCount"), correctCount},
        {QStringLiteral("totalQuestions"), totalQuestions},
        {QStringLiteral("durationSeconds"), durationSeconds},
        {QStringLiteral("remark"), remark},
        {QStringLiteral("track"), grammarDailyResultTrackName(track)},
        {QStringLiteral("qcmLevelId"), model_text::json(qcmLevelId)},
        {QStringLiteral("corrections"), json::arrayOf(corrections)},
    };
}

QVariantList GrammarDailyResultArgs::qmlCorrections() const
{
    return json::variantList(corrections);
}
QVariant GrammarDailyResultArgs::qmlQcmLevelId() const
{
    return model_text::variant(qcmLevelId);
}

bool GrammarDailyOfTheDayCache::isFreshFor(
    const QString &date, const QString &language, const std::optional<QString> &expectedTopicId) const
{
    if (calendarDate != date || lang != language || topicId.isEmpty())
        return false;
    return !expectedTopicId || topicId == *expectedTopicId;
}

GrammarDailyOfTheDayCache GrammarDailyOfTheDayCache::fromJson(const QJsonObject &json)
{
    const QJsonValue topicValue = json.value(QStringLiteral("topic"));
    if (!topicValue.isObject())
        throw json::JsonError(QStringLiteral("GrammarDailyOfTheDayCache: topic is not an object"));
    GrammarDailyOfTheDayCache cache;
    cache.topic = GrammarDailyTopic::fromCacheJson(topicValue.toObject());
    cache.calendarDate = textOrEmpty(json, QStringLiteral("calendarDate"));
    cache.topicId = asText(json, QStringLiteral("topicId")).value_or(cache.topic.id);
    cache.day = json::readOptionalInt(json, QStringLiteral("day")).value_or(cache.topic.indexInEpoch);
    cache.lang = asText(json, QStringLiteral("lang")).value_or(QStringLiteral("fr"));
    cache.exercises = exercisesFromJson(json, GrammarExerciseStatus::Locked);
    cache.exercisesLoaded = json::isTrue(json.value(QStringLiteral("exercisesLoaded")));
    return cache;
}

QJsonObject GrammarDailyOfTheDayCache::toJson() const
{
    return QJsonObject{
        {QStringLiteral("calendarDate"), calendarDate},
        {QStringLiteral("lang"), lang},
        {QStringLiteral("topicId"), topicId},
        {QStringLiteral("day"), day},
        {QStringLiteral("topic"), topic.toCacheJson()},
        {QStringLiteral("exercises"), exercisesToJson(exercises)},
        {QStringLiteral("exercisesLoaded"), exercisesLoaded},
    };
}

bool GrammarDailyPracticeCache::isFreshFor(
    const QString &date, const QString &wantedDifficulty, const QString &language) const
{
    return calendarDate == date && difficulty == wantedDifficulty && lang == language;
}

GrammarDailyPracticeCache GrammarDailyPracticeCache::fromJson(const QJsonObject &json)
{
    const QString difficulty = textOrEmpty(json, QStringLiteral("difficulty"));
    if (difficulty.isEmpty())
        throw json::JsonError(QStringLiteral("GrammarDailyPracticeCache: missing difficulty"));
    return GrammarDailyPracticeCache{
        .calendarDate = textOrEmpty(json, QStringLiteral("calendarDate")),
        .lang = asText(json, QStringLiteral("lang")).value_or(QStringLiteral("fr")),
        .difficulty = difficulty,
        .exercises = exercisesFromJson(json, GrammarExerciseStatus::Unlocked),
    };
}

QJsonObject GrammarDailyPracticeCache::toJson() const
{
    return QJsonObject{
        {QStringLiteral("calendarDate"), calendarDate},
        {QStringLiteral("lang"), lang},
        {QStringLiteral("difficulty"), difficulty},
        {QStringLiteral("exercises"), exercisesToJson(exercises)},
    };
}

} // namespace vesk
