#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"

#include "core/storage/ordered_json_object.h"
#include "core/storage/record_layouts.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vesk {

namespace {

// The member order of the stored grammar records.
const ordered_json::Layout &exerciseLayout()
{
    static const ordered_json::Layout layout{
        {QStringLiteral("id"), QStringLiteral("prompt"), QStringLiteral("promptDe"), QStringLiteral("options"),
            QStringLiteral("answer"), QStringLiteral("explanationFr"), QStringLiteral("status"), QStringLiteral("kind"),
            QStringLiteral("difficulty"), QStringLiteral("index")}};
    return layout;
}

const ordered_json::Layout &topicCacheLayout()
{
    static const ordered_json::Layout example{{QStringLiteral("de"), QStringLiteral("fr")}};
    static const ordered_json::Layout topic{
        {QStringLiteral("id"), QStringLiteral("day"), QStringLiteral("title"), QStringLiteral("ruleFr"),
            QStringLiteral("ruleDe"), QStringLiteral("notes"), QStringLiteral("examples"),
            QStringLiteral("lessonCompleted"), QStringLiteral("nextExerciseIndex")},
        {{QStringLiteral("examples"), &example}}};
    static const ordered_json::Layout layout{
        {QStringLiteral("calendarDate"), QStringLiteral("lang"), QStringLiteral("topicId"), QStringLiteral("day"),
            QStringLiteral("topic"), QStringLiteral("exercises"), QStringLiteral("exercisesLoaded")},
        {{QStringLiteral("topic"), &topic}, {QStringLiteral("exercises"), &exerciseLayout()}}};
    return layout;
}

const ordered_json::Layout &practiceLayout()
{
    static const ordered_json::Layout entry{{QStringLiteral("calendarDate"), QStringLiteral("lang"),
                                                QStringLiteral("difficulty"), QStringLiteral("exercises")},
        {{QStringLiteral("exercises"), &exerciseLayout()}}};
    static const auto byDifficulty = ordered_json::Layout::mapOf(entry);
    return byDifficulty;
}

const ordered_json::Layout &historyEntryLayout()
{
    static const ordered_json::Layout correction{{QStringLiteral("prompt"), QStringLiteral("selected"),
        QStringLiteral("correctAnswer"), QStringLiteral("isCorrect")}};
    static const ordered_json::Layout result{
        {QStringLiteral("scorePercent"), QStringLiteral("correctCount"), QStringLiteral("totalQuestions"),
            QStringLiteral("durationSeconds"), QStringLiteral("remark"), QStringLiteral("track"),
            QStringLiteral("qcmLevelId"), QStringLiteral("corrections")},
        {{QStringLiteral("corrections"), &correction}}};
    static const ordered_json::Layout entry{{QStringLiteral("attempt"), QStringLiteral("result")},
        {{QStringLiteral("attempt"), &record_layouts::exerciseAttempt()}, {QStringLiteral("result"), &result}}};
    return entry;
}

} // namespace

// ---- topic of the day

GrammarDailyOfTheDayLocalStorage::GrammarDailyOfTheDayLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

QString GrammarDailyOfTheDayLocalStorage::scopeText(const QString &topicId, int day, const QString &lang)
{
    return topicId + QLatin1Char('|') + QString::number(day) + QLatin1Char('|') + lang;
}

std::optional<GrammarDailyOfTheDayCache> GrammarDailyOfTheDayLocalStorage::read() const
{
    const auto value = store_json::decode(m_preferences.get().getString(cacheKey));
    if (!value || !value->isObject())
        return std::nullopt;
    try {
        return GrammarDailyOfTheDayCache::fromJson(value->toObject());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void GrammarDailyOfTheDayLocalStorage::save(const QString &calendarDate, const QString &lang,
    const GrammarDailyTopic &topic, const QList<GrammarDailyExercise> &exercises)
{
    write(GrammarDailyOfTheDayCache{
        .calendarDate = calendarDate,
        .topicId = topic.id,
        .day = topic.indexInEpoch,
        .lang = lang,
        .topic = topic,
        .exercises = exercises,
        .exercisesLoaded = true,
    });
}

void GrammarDailyOfTheDayLocalStorage::saveTopic(
    const QString &calendarDate, const QString &lang, const GrammarDailyTopic &topic)
{
    GrammarDailyOfTheDayCache cache{
        .calendarDate = calendarDate,
        .topicId = topic.id,
        .day = topic.indexInEpoch,
        .lang = lang,
        .topic = topic,
        .exercises = {},
        .exercisesLoaded = false,
    };
    // The stored date plays no part: the same topic fetched again on another day keeps its
    // exercises.
    if (const auto stored = read();
        stored && stored->topicId == topic.id && stored->day == topic.indexInEpoch && stored->lang == lang) {
        cache.exercises = stored->exercises;
        cache.exercisesLoaded = stored->exercisesLoaded;
    }
    write(cache);
}

void GrammarDailyOfTheDayLocalStorage::ensureScope(const QString &topicId, int day, const QString &lang)
{
    auto &preferences = m_preferences.get();
    const QString scope = scopeText(topicId, day, lang);
    const auto stored = preferences.getString(scopeKey);
    if (stored == scope)
        return;
    // A first scope leaves an existing cache in place.
    if (stored)
        preferences.remove(cacheKey);
    preferences.setString(scopeKey, scope);
}

void GrammarDailyOfTheDayLocalStorage::clearAll()
{
    m_preferences.get().remove(cacheKey);
    m_preferences.get().remove(scopeKey);
}

void GrammarDailyOfTheDayLocalStorage::write(const GrammarDailyOfTheDayCache &cache)
{
    m_preferences.get().setString(
        cacheKey, QString::fromUtf8(ordered_json::valueText(cache.toJson(), topicCacheLayout())));
}

// ---- practice

GrammarDailyPracticeLocalStorage::GrammarDailyPracticeLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<GrammarDailyPracticeCache> GrammarDailyPracticeLocalStorage::read(const QString &difficulty) const
{
    const auto value = store_json::decode(m_preferences.get().getString(storageKey));
    if (!value || !value->isObject())
        return std::nullopt;
    const QJsonValue entry = value->toObject().value(difficulty);
    if (!entry.isObject())
        return std::nullopt;
    try {
        return GrammarDailyPracticeCache::fromJson(entry.toObject());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void GrammarDailyPracticeLocalStorage::save(const QString &calendarDate, const QString &difficulty,
    const QList<GrammarDailyExercise> &exercises, const QString &lang)
{
    const auto value = store_json::decode(m_preferences.get().getString(storageKey));
    QJsonObject entries = value && value->isObject() ? value->toObject() : QJsonObject();
    const GrammarDailyPracticeCache cache{
        .calendarDate = calendarDate,
        .lang = lang,
        .difficulty = difficulty,
        .exercises = exercises,
    };
    entries.insert(difficulty, cache.toJson());
    m_preferences.get().setString(storageKey, QString::fromUtf8(ordered_json::valueText(entries, practiceLayout())));
}

void GrammarDailyPracticeLocalStorage::clearAll()
{
    m_preferences.get().remove(storageKey);
}

// ---- QCM progress

GrammarQcmProgressLocalStorage::GrammarQcmProgressLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

QMap<QString, int> GrammarQcmProgressLocalStorage::readIndexes() const
{
    QMap<QString, int> indexes;
    const auto value = store_json::decode(m_preferences.get().getString(indexKey));
    if (!value || !value->isObject())
        return indexes;
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        indexes.insert(it.key(), json::looseInt(it.value()).value_or(0));
    return indexes;
}

int GrammarQcmProgressLocalStorage::nextIndex(const QString &levelId) const
{
    return readIndexes().value(levelId, 0);
}

void GrammarQcmProgressLocalStorage::setNextIndex(const QString &levelId, int index)
{
    auto indexes = readIndexes();
    indexes.insert(levelId, index);
    QJsonObject object;
    for (auto it = indexes.begin(); it != indexes.end(); ++it)
        object.insert(it.key(), it.value());
    m_preferences.get().setString(indexKey, store_json::encode(object));
}

int GrammarQcmProgressLocalStorage::progressPercent(const QString &levelId, int total) const
{
    if (total < 1)
        return 0;
    const int index = nextIndex(levelId);
    if (index >= total)
        return 100;
    // std::lround rounds halves away from zero.
    const long percent = std::lround(static_cast<double>(index) / total * 100.0);
    return static_cast<int>(std::clamp(percent, 0L, 100L));
}

QStringList GrammarQcmProgressLocalStorage::completedLevelIds() const
{
    QStringList levels;
    for (const auto &level : m_preferences.get().getStringList(completedLevelsKey).value_or(QStringList())) {
        if (!levels.contains(level))
            levels.append(level);
    }
    return levels;
}

void GrammarQcmProgressLocalStorage::markLevelCompleted(const QString &levelId)
{
    QStringList levels = completedLevelIds();
    if (!levels.contains(levelId))
        levels.append(levelId);
    m_preferences.get().setStringList(completedLevelsKey, levels);
}

void GrammarQcmProgressLocalStorage::clearAll()
{
    m_preferences.get().remove(indexKey);
    m_preferences.get().remove(completedLevelsKey);
}

// ---- QCM history

namespace {

ordered_json::Members readHistory(const platform::PreferencesPlugin &preferences)
{
    const auto text = preferences.getString(GrammarQcmHistoryLocalStorage::storageKey);
    if (!text)
        return {};
    auto members = ordered_json::parseObject(text->toUtf8());
    if (!members)
        throw json::JsonError(QStringLiteral("GrammarQcmHistoryLocalStorage: stored history is not an object"));
    return *members;
}

QJsonObject entryMember(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    if (!value.isObject())
        throw json::JsonError(QStringLiteral("GrammarQcmHistoryLocalStorage: entry without %1").arg(key));
    return value.toObject();
}

} // namespace

GrammarQcmHistoryLocalStorage::GrammarQcmHistoryLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

void GrammarQcmHistoryLocalStorage::save(const ExerciseAttempt &attempt, const GrammarDailyResultArgs &result)
{
    // Readers report a damaged history, but a save must not fail on it: that would lose every
    // later session. What cannot be read is set aside, then replaced.
    auto &preferences = m_preferences.get();
    decltype(readHistory(preferences)) members;
    try {
        members = readHistory(preferences);
    } catch (const std::exception &) {
        store_json::setAside(preferences, storageKey, preferences.getString(storageKey));
    }
    const QJsonObject entry{
        {QStringLiteral("attempt"), attempt.toJson()},
        {QStringLiteral("result"), result.toJson()},
    };
    ordered_json::put(members, attempt.id, ordered_json::valueText(entry, historyEntryLayout()));
    preferences.setString(storageKey, QString::fromUtf8(ordered_json::objectText(members)));
}

QList<ExerciseAttempt> GrammarQcmHistoryLocalStorage::attempts() const
{
    QList<ExerciseAttempt> attempts;
    for (const auto &member : readHistory(m_preferences.get())) {
        const auto value = ordered_json::parseValue(member.json);
        if (!value || !value->isObject())
            continue;
        attempts.append(ExerciseAttempt::fromJson(entryMember(value->toObject(), QStringLiteral("attempt"))));
    }
    return attempts;
}

std::optional<GrammarDailyResultArgs> GrammarQcmHistoryLocalStorage::result(const QString &attemptId) const
{
    const auto members = readHistory(m_preferences.get());
    const auto *member = ordered_json::find(members, attemptId);
    if (!member)
        return std::nullopt;
    const auto value = ordered_json::parseValue(member->json);
    if (!value || !value->isObject())
        return std::nullopt;
    return GrammarDailyResultArgs::fromJson(entryMember(value->toObject(), QStringLiteral("result")));
}

void GrammarQcmHistoryLocalStorage::clear()
{
    store_json::removeWithAside(m_preferences.get(), storageKey);
}

// ---- daily attempts

GrammarDailyAttemptsLocalStorage::GrammarDailyAttemptsLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

QList<ExerciseAttempt> GrammarDailyAttemptsLocalStorage::load() const
{
    const auto text = m_preferences.get().getString(storageKey);
    if (!text || text->isEmpty())
        return {};
    const auto value = store_json::decode(text);
    if (!value)
        throw json::JsonError(QStringLiteral("GrammarDailyAttemptsLocalStorage: stored attempts do not decode"));
    if (!value->isArray())
        return {};
    QList<ExerciseAttempt> attempts;
    const QJsonArray array = value->toArray();
    for (const auto &element : array) {
        if (element.isObject())
            attempts.append(ExerciseAttempt::fromJson(element.toObject()));
    }
    return attempts;
}

ExerciseAttempt GrammarDailyAttemptsLocalStorage::append(const ExerciseAttempt &attempt)
{
    // As for the QCM history: what cannot be read is reported by load() but set aside here,
    // never a reason to drop a new attempt. A readable list with a refused attempt still fails.
    auto &preferences = m_preferences.get();
    const auto text = preferences.getString(storageKey);
    QList<ExerciseAttempt> attempts;
    std::optional<QString> damaged;
    if (text && !text->isEmpty()) {
        const auto elements = ordered_json::parseArray(text->toUtf8());
        if (!elements) {
            damaged = *text; // no JSON, or no array
        } else {
            QList<QByteArray> unreadable;
            for (const auto &element : *elements) {
                const auto value = ordered_json::parseValue(element);
                if (value && value->isObject())
                    attempts.append(ExerciseAttempt::fromJson(value->toObject()));
                else
                    unreadable.append(element);
            }
            if (!unreadable.isEmpty())
                damaged = QString::fromUtf8("[" + unreadable.join(',') + "]");
        }
    }
    store_json::setAside(preferences, storageKey, damaged);
    attempts.prepend(attempt);
    save(attempts);
    return attempt;
}

void GrammarDailyAttemptsLocalStorage::save(const QList<ExerciseAttempt> &attempts)
{
    m_preferences.get().setString(storageKey,
        QString::fromUtf8(ordered_json::valueText(json::arrayOf(attempts), record_layouts::exerciseAttempt())));
}

void GrammarDailyAttemptsLocalStorage::clear()
{
    store_json::removeWithAside(m_preferences.get(), storageKey);
}

} // namespace vesk
