#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Records of grammar of the day and the JSON forms in which the grammar stores keep them.
// Cache readers take texts "as text" (any value's text form; missing or null is absent) and
// integers strictly (a present value that is no number throws json::JsonError).
namespace vesk {

enum class GrammarExerciseStatus { Locked, Unlocked, Completed };
enum class GrammarExerciseKind { Cloze, Mcq };
enum class GrammarDailyResultTrack { Heute, Qcm };

// Wire names are the values' own names: "locked", "unlocked", "completed"; "cloze", "mcq";
// "heute", "qcm".
[[nodiscard]] QString grammarExerciseStatusName(GrammarExerciseStatus status);
[[nodiscard]] QString grammarExerciseKindName(GrammarExerciseKind kind);
[[nodiscard]] QString grammarDailyResultTrackName(GrammarDailyResultTrack track);
// "unlocked" and "completed" give those values, any other text gives locked.
[[nodiscard]] GrammarExerciseStatus grammarExerciseStatusFromName(const QString &name);

struct GrammarExample {
    Q_GADGET
    Q_PROPERTY(QString de MEMBER de CONSTANT)
    Q_PROPERTY(QString gloss MEMBER gloss CONSTANT)

public:
    QString de;
    QString gloss; // in the learner's language

    // Cache form {"de", "fr"}: the gloss travels under "fr".
    [[nodiscard]] static GrammarExample fromCacheJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toCacheJson() const;

    bool operator==(const GrammarExample &) const = default;
};

struct GrammarDailyTopic {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int indexInEpoch MEMBER indexInEpoch CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString ruleFr MEMBER ruleFr CONSTANT)
    Q_PROPERTY(QString ruleDe MEMBER ruleDe CONSTANT)
    Q_PROPERTY(QVariant notes READ qmlNotes CONSTANT)
    Q_PROPERTY(QVariantList examples READ qmlExamples CONSTANT)
    Q_PROPERTY(bool lessonCompleted MEMBER lessonCompleted CONSTANT)
    Q_PROPERTY(int nextExerciseIndex MEMBER nextExerciseIndex CONSTANT)

public:
    QString id;
    int indexInEpoch = 0; // the topic's day number
    QString title;
    QString ruleFr; // Markdown
    QString ruleDe; // Markdown
    std::optional<QString> notes; // never empty when present
    QList<GrammarExample> examples;
    bool lessonCompleted = false;
    int nextExerciseIndex = 0;

    [[nodiscard]] GrammarDailyTopic withLessonCompleted(bool completed) const;

    // Cache form: "id", "day", "title", "ruleFr", "ruleDe", "notes" (null when absent),
    // "examples", "lessonCompleted", "nextExerciseIndex".
    [[nodiscard]] static GrammarDailyTopic fromCacheJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toCacheJson() const;

    bool operator==(const GrammarDailyTopic &) const = default;

private:
    [[nodiscard]] QVariant qmlNotes() const;
    [[nodiscard]] QVariantList qmlExamples() const;
};

struct GrammarDailyExercise {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString prompt MEMBER prompt CONSTANT)
    Q_PROPERTY(QVariant promptDe READ qmlPromptDe CONSTANT)
    Q_PROPERTY(QVariant options READ qmlOptions CONSTANT)
    Q_PROPERTY(QString answer MEMBER answer CONSTANT)
    Q_PROPERTY(QString explanationFr MEMBER explanationFr CONSTANT)
    Q_PROPERTY(QString status READ statusName CONSTANT)
    Q_PROPERTY(QString kind READ kindName CONSTANT)
    Q_PROPERTY(QVariant difficulty READ qmlDifficulty CONSTANT)
    Q_PROPERTY(QVariant index READ qmlIndex CONSTANT)

public:
    QString id;
    QString prompt; // a cloze marks its blank with "___"
    std::optional<QString> promptDe;
    std::optional<QStringList> options; // absent for a cloze
    QString answer;
    QString explanationFr;
    GrammarExerciseStatus status = GrammarExerciseStatus::Locked;
    GrammarExerciseKind kind = GrammarExerciseKind::Cloze;
    std::optional<QString> difficulty;
    std::optional<int> index;

    [[nodiscard]] GrammarDailyExercise withExplanationFr(QString explanation) const;
    [[nodiscard]] GrammarDailyExercise withStatus(GrammarExerciseStatus newStatus) const;

    // Cache form, shared by the topic and the practice cache. An absent "status" takes
    // `missingStatus` (locked in the topic cache, unlocked in the practice cache).
    [[nodiscard]] static GrammarDailyExercise fromCacheJson(
        const QJsonObject &json, GrammarExerciseStatus missingStatus);
    // "id", "prompt", "promptDe", "options", "answer", "explanationFr", "status", "kind",
    // "difficulty", "index"; absent values as null.
    [[nodiscard]] QJsonObject toCacheJson() const;

    bool operator==(const GrammarDailyExercise &) const = default;

private:
    [[nodiscard]] QString statusName() const { return grammarExerciseStatusName(status); }
    [[nodiscard]] QString kindName() const { return grammarExerciseKindName(kind); }
    [[nodiscard]] QVariant qmlPromptDe() const;
    [[nodiscard]] QVariant qmlOptions() const;
    [[nodiscard]] QVariant qmlDifficulty() const;
    [[nodiscard]] QVariant qmlIndex() const;
};

// One QCM level.
struct GrammarPracticeLevel {
    QString id; // "1", "2", "3"
    QString difficulty; // "easy", "medium", "hard"
    int durationMinutes = 0;

    bool operator==(const GrammarPracticeLevel &) const = default;
};

// The grading of one answer.
struct GrammarSubmitResult {
    bool isCorrect = false;
    QString explanation;

    bool operator==(const GrammarSubmitResult &) const = default;
};

// The backend's answer to a posted practice session.
struct GrammarPracticeSubmitResult {
    QMap<QString, QString> answerKey;
    std::optional<QString> attemptId;
    std::optional<int> score;
    std::optional<int> correctCount;
    std::optional<int> total;

    bool operator==(const GrammarPracticeSubmitResult &) const = default;
};

struct GrammarCorrectionItem {
    Q_GADGET
    Q_PROPERTY(QString prompt MEMBER prompt CONSTANT)
    Q_PROPERTY(QString selected MEMBER selected CONSTANT)
    Q_PROPERTY(QString correctAnswer MEMBER correctAnswer CONSTANT)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect CONSTANT)

public:
    QString prompt;
    QString selected; // the learner's answer
    QString correctAnswer;
    bool isCorrect = false;

    // All four members required: a missing one or one of another kind throws json::JsonError.
    [[nodiscard]] static GrammarCorrectionItem fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const GrammarCorrectionItem &) const = default;
};

// What the grammar result page shows; kept with each attempt in the QCM history.
struct GrammarDailyResultArgs {
    Q_GADGET
    Q_PROPERTY(int scorePercent MEMBER scorePercent CONSTANT)
    Q_PROPERTY(int correctCount MEMBER correctCount CONSTANT)
    Q_PROPERTY(int totalQuestions MEMBER totalQuestions CONSTANT)
    Q_PROPERTY(int durationSeconds MEMBER durationSeconds CONSTANT)
    Q_PROPERTY(QString remark MEMBER remark CONSTANT)
    Q_PROPERTY(QVariantList corrections READ qmlCorrections CONSTANT)
    Q_PROPERTY(QString track READ trackName CONSTANT)
    Q_PROPERTY(QVariant qcmLevelId READ qmlQcmLevelId CONSTANT)

public:
    int scorePercent = 0;
    int correctCount = 0;
    int totalQuestions = 0;
    int durationSeconds = 0;
    QString remark;
    QList<GrammarCorrectionItem> corrections;
    GrammarDailyResultTrack track = GrammarDailyResultTrack::Heute;
    std::optional<QString> qcmLevelId;

    // "scorePercent", "correctCount" and "totalQuestions" are required numbers; the rest may be
    // missing. A missing required value or a value of another kind throws json::JsonError.
    [[nodiscard]] static GrammarDailyResultArgs fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const GrammarDailyResultArgs &) const = default;

private:
    [[nodiscard]] QString trackName() const { return grammarDailyResultTrackName(track); }
    [[nodiscard]] QVariantList qmlCorrections() const;
    [[nodiscard]] QVariant qmlQcmLevelId() const;
};

// The stored copy of the topic of the day.
struct GrammarDailyOfTheDayCache {
    QString calendarDate; // local "yyyy-MM-dd" of the save
    QString topicId;
    int day = 0;
    QString lang; // "de", "en" or "fr"
    GrammarDailyTopic topic;
    QList<GrammarDailyExercise> exercises;
    bool exercisesLoaded = false;

    [[nodiscard]] bool isFreshFor(const QString &date, const QString &language,
        const std::optional<QString> &expectedTopicId = std::nullopt) const;

    // "calendarDate", "lang", "topicId", "day", "topic", "exercises", "exercisesLoaded".
    // Throws json::JsonError when "topic" is not an object or a number member holds no number.
    [[nodiscard]] static GrammarDailyOfTheDayCache fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const GrammarDailyOfTheDayCache &) const = default;
};

// The stored practice exercises of one difficulty.
struct GrammarDailyPracticeCache {
    QString calendarDate;
    QString lang;
    QString difficulty;
    QList<GrammarDailyExercise> exercises;

    [[nodiscard]] bool isFreshFor(const QString &date, const QString &wantedDifficulty, const QString &language) const;

    // "calendarDate", "lang", "difficulty", "exercises". Throws json::JsonError when "difficulty"
    // is missing or empty or a number member holds no number.
    [[nodiscard]] static GrammarDailyPracticeCache fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const GrammarDailyPracticeCache &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::GrammarExample)
Q_DECLARE_METATYPE(vesk::GrammarDailyTopic)
Q_DECLARE_METATYPE(vesk::GrammarDailyExercise)
Q_DECLARE_METATYPE(vesk::GrammarCorrectionItem)
Q_DECLARE_METATYPE(vesk::GrammarDailyResultArgs)
