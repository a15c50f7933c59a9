#include "features/grammar_daily/data/repositories/grammar_daily_wire.h"

#include "core/storage/ordered_json_object.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk::grammar_wire {

namespace {

QString text(const QJsonObject &json, const QString &key)
{
    return json::looseText(json.value(key));
}

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    return json::looseOptionalText(json.value(key));
}

QString firstText(const QJsonObject &json, std::initializer_list<QString> keys)
{
    const auto value = json::firstPresent(json, keys);
    return value ? json::looseText(*value) : QString();
}

QJsonObject member(const QJsonObject &body, const QString &key)
{
    return json::looseObject(body.value(key));
}

GrammarExerciseKind kindFromJson(const QJsonObject &json)
{
    const QString kind = text(json, QStringLiteral("kind")).toLower();
    if (kind == QLatin1String("cloze"))
        return GrammarExerciseKind::Cloze;
    if (kind == QLatin1String("mcq") || json.value(QStringLiteral("options")).isArray())
        return GrammarExerciseKind::Mcq;
    return GrammarExerciseKind::Cloze;
}

std::optional<QStringList> parseOptions(const QJsonObject &json)
{
    const QJsonValue options = json.value(QStringLiteral("options"));
    if (!options.isArray())
        return std::nullopt;
    QStringList list;
    for (const auto &option : options.toArray())
        list.append(optionDisplayText(option));
    return list;
}

// The display text of the option object whose "id" is `optionId`; the id itself when none is.
QString optionIdToContent(const QJsonObject &json, const QString &optionId)
{
    std::optional<QString> found;
    for (const auto &option : json.value(QStringLiteral("options")).toArray()) {
        if (!option.isObject())
            continue;
        const QString id = text(option.toObject(), QStringLiteral("id"));
        if (!id.isEmpty() && id == optionId)
            found = optionDisplayText(option); // a later option of the same id wins
    }
    return found.value_or(optionId);
}

GrammarDailyExercise exerciseFromJson(const QJsonObject &json)
{
    GrammarDailyExercise exercise;
    exercise.id = text(json, QStringLiteral("id"));
    exercise.prompt
        = firstText(json, {QStringLiteral("prompt"), QStringLiteral("promptFr"), QStringLiteral("promptDe")});
    exercise.promptDe = optionalText(json, QStringLiteral("promptDe"));
    exercise.options = parseOptions(json);
    exercise.answer = text(json, QStringLiteral("answer"));
    exercise.explanationFr = firstText(json, {QStringLiteral("explanation"), QStringLiteral("explanationFr")});
    exercise.kind = kindFromJson(json);
    exercise.difficulty = optionalText(json, QStringLiteral("difficulty"));
    exercise.index = json::readOptionalInt(json, QStringLiteral("index"));
    return exercise;
}

} // namespace

GrammarDailyTopic topicFromOfTheDayJson(const QJsonObject &body)
{
    const QJsonObject topicJson = member(body, QStringLiteral("topic"));
    const QJsonObject progress = member(body, QStringLiteral("progress"));
    const QJsonObject day = member(body, QStringLiteral("day"));

    GrammarDailyTopic topic;
    topic.id = text(topicJson, QStringLiteral("id"));
    const QString ruleLang = text(topicJson, QStringLiteral("lang"));
    const auto rule = optionalText(topicJson, QStringLiteral("rule"));
    const bool ruleIsGerman = rule && ruleLang == QLatin1String("de");
    const bool ruleIsLearners = rule && !ruleIsGerman;
    topic.ruleFr = ruleIsLearners ? *rule : text(topicJson, QStringLiteral("ruleFr"));
    topic.ruleDe = ruleIsGerman ? *rule : text(topicJson, QStringLiteral("ruleDe"));
    topic.title = firstText(topicJson, {QStringLiteral("title"), QStringLiteral("titleFr"), QStringLiteral("titleDe")});
    if (auto notes = optionalText(topicJson, QStringLiteral("notes")); notes && !notes->isEmpty())
        topic.notes = std::move(notes);
    for (const auto &example : json::looseObjects(topicJson.value(QStringLiteral("examples")))) {
        topic.examples.append(GrammarExample{.de = text(example, QStringLiteral("de")),
            .gloss = optionalText(example, QStringLiteral("gloss")).value_or(text(example, QStringLiteral("fr")))});
    }
    topic.lessonCompleted = json::isTrue(progress.value(QStringLiteral("lessonCompleted")));
    topic.nextExerciseIndex = json::readInt(progress, QStringLiteral("nextExerciseIndex"));
    topic.indexInEpoch = json::readInt(day, QStringLiteral("indexInEpoch"));
    return topic;
}

GrammarDailyExercise exerciseFromOfTheDayJson(const QJsonObject &json)
{
    GrammarDailyExercise exercise = exerciseFromJson(json);
    exercise.status = grammarExerciseStatusFromName(text(json, QStringLiteral("status")));
    return exercise;
}

GrammarDailyExercise exerciseFromPracticeJson(const QJsonObject &json)
{
    GrammarDailyExercise exercise = exerciseFromJson(json);
    exercise.status = GrammarExerciseStatus::Unlocked;
    if (exercise.answer.isEmpty()) {
        const QString optionId = text(json, QStringLiteral("correctOptionId"));
        if (!optionId.isEmpty())
            exercise.answer = optionIdToContent(json, optionId);
    }
    return exercise;
}

QList<GrammarDailyExercise> exercisesOfTheDay(const QJsonObject &body)
{
    QList<GrammarDailyExercise> exercises;
    for (const auto &item : json::looseObjects(body.value(QStringLiteral("exercises"))))
        exercises.append(exerciseFromOfTheDayJson(item));
    return exercises;
}

QList<GrammarDailyExercise> practiceExercises(const QJsonObject &body)
{
    QList<GrammarDailyExercise> exercises;
    for (const auto &item : json::looseObjects(body.value(QStringLiteral("exercises"))))
        exercises.append(exerciseFromPracticeJson(item));
    return exercises;
}

QString optionDisplayText(const QJsonValue &option)
{
    if (option.isObject()) {
        const QJsonObject object = option.toObject();
        return firstText(
            object, {QStringLiteral("content"), QStringLiteral("text"), QStringLiteral("label"), QStringLiteral("id")});
    }
    return json::looseText(option);
}

QList<GrammarPracticeLevel> defaultPracticeLevels()
{
    return {{QStringLiteral("1"), QStringLiteral("easy"), 5}, {QStringLiteral("2"), QStringLiteral("medium"), 7},
        {QStringLiteral("3"), QStringLiteral("hard"), 10}};
}

QList<GrammarPracticeLevel> practiceLevelsFromJson(const QJsonValue &body)
{
    try {
        QList<GrammarPracticeLevel> levels;
        for (const auto &item : json::looseObjects(json::looseObject(body).value(QStringLiteral("levels")))) {
            levels.append(GrammarPracticeLevel{
                .id = optionalText(item, QStringLiteral("id")).value_or(QStringLiteral("1")),
                .difficulty = optionalText(item, QStringLiteral("difficulty")).value_or(QStringLiteral("easy")),
                .durationMinutes = json::readOptionalInt(item, QStringLiteral("durationMinutes")).value_or(5),
            });
        }
        if (!levels.isEmpty())
            return levels;
    } catch (const json::JsonError &) {
        // An unreadable answer counts as none.
    }
    return defaultPracticeLevels();
}

QJsonObject practiceSubmitBody(
    const QMap<QString, QString> &answers, const QString &attemptId, const QString &difficulty, int durationSeconds)
{
    QJsonObject body{
        {QStringLiteral("answers"), json::stringMap(answers)},
        {QStringLiteral("difficulty"), difficulty},
        {QStringLiteral("durationSeconds"), durationSeconds},
    };
    if (!attemptId.isEmpty())
        body.insert(QStringLiteral("attemptId"), attemptId);
    return body;
}

QByteArray practiceSubmitBodyText(const QJsonObject &body)
{
    static const ordered_json::Layout layout{{QStringLiteral("answers"), QStringLiteral("difficulty"),
        QStringLiteral("durationSeconds"), QStringLiteral("attemptId")}};
    return ordered_json::valueText(body, layout);
}

GrammarPracticeSubmitResult practiceSubmitResultFromJson(const QJsonObject &json)
{
    GrammarPracticeSubmitResult result;
    const QJsonValue answerKey = json.value(QStringLiteral("answerKey"));
    if (answerKey.isObject()) {
        const QJsonObject key = answerKey.toObject();
        for (auto it = key.begin(); it != key.end(); ++it)
            result.answerKey.insert(it.key(), json::looseText(it.value()));
    }
    result.attemptId = optionalText(json, QStringLiteral("attemptId"));
    result.score = json::readOptionalInt(json, QStringLiteral("score"));
    result.correctCount = json::readOptionalInt(json, QStringLiteral("correctCount"));
    result.total = json::readOptionalInt(json, QStringLiteral("total"));
    return result;
}

ExerciseAttempt attemptFromPracticeSession(const QJsonObject &session, const QDateTime &nowUtc)
{
    ExerciseAttempt attempt;
    attempt.id = firstText(session, {QStringLiteral("attemptId"), QStringLiteral("id")});
    const auto date = json::firstPresent(session, {QStringLiteral("date"), QStringLiteral("completedAt")});
    attempt.date = date ? json::looseText(*date) : nowUtc.toUTC().toString(Qt::ISODateWithMs);
    attempt.score = json::readOptionalInt(session, QStringLiteral("score")).value_or(0);
    attempt.durationSeconds = json::readOptionalInt(session, QStringLiteral("durationSeconds"));
    return attempt;
}

std::optional<GrammarDailyResultArgs> resultFromPracticeSessions(const QJsonValue &sessions, const QString &attemptId)
{
    for (const auto &value : sessions.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject session = value.toObject();
        const auto sessionAttemptId = optionalText(session, QStringLiteral("attemptId"));
        const bool matches
            = sessionAttemptId ? *sessionAttemptId == attemptId : text(session, QStringLiteral("id")) == attemptId;
        if (!matches)
            continue;
        GrammarDailyResultArgs result;
        result.scorePercent = json::readInt(session, QStringLiteral("score"));
        result.correctCount = json::readInt(session, QStringLiteral("correctCount"));
        result.totalQuestions = json::readInt(session, QStringLiteral("total"));
        result.durationSeconds = json::readInt(session, QStringLiteral("durationSeconds"));
        result.track = GrammarDailyResultTrack::Qcm;
        result.qcmLevelId = levelIdForDifficulty(text(session, QStringLiteral("difficulty")));
        return result;
    }
    return std::nullopt;
}

QList<GrammarPracticeSessionTotal> totalsFromPracticeSessions(const QJsonValue &sessions)
{
    QList<GrammarPracticeSessionTotal> totals;
    for (const auto &session : json::looseObjects(sessions)) {
        const QJsonValue difficulty = session.value(QStringLiteral("difficulty"));
        const auto level = levelIdForDifficulty(difficulty.isString() ? difficulty.toString() : QString());
        const auto total = json::readOptionalInt(session, QStringLiteral("total"));
        if (level && total)
            totals.append({*level, *total});
    }
    return totals;
}

std::optional<QString> levelIdForDifficulty(const QString &difficulty)
{
    if (difficulty == QLatin1String("easy"))
        return QStringLiteral("1");
    if (difficulty == QLatin1String("medium"))
        return QStringLiteral("2");
    if (difficulty == QLatin1String("hard"))
        return QStringLiteral("3");
    return std::nullopt;
}

} // namespace vesk::grammar_wire
