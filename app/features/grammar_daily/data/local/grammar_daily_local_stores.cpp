#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"

#include "core/storage/json_spans.h"
#include "core/storage/ordered_json_object.h"
#include "core/storage/record_layouts.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>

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

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Whether reading ahead can hand its result back: only on the event loop's thread.
bool onEventLoopThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Runs `work()` on a thread of the pool and hands its result to `take` on the event loop's thread.
// Neither may hold anything that may be gone by then (a store, a preferences store): the stores
// pass a copy of the text and use their preferences store only as a key.
template <typename Result>
void readOnWorker(std::function<Result()> work, std::function<void(const std::shared_ptr<Result> &)> take)
{
    QThreadPool::globalInstance()->start([work = std::move(work), take = std::move(take)] {
        const auto result = std::make_shared<Result>(work());
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application, [take, result] { take(result); }, Qt::QueuedConnection);
    });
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

namespace qcm_history {

namespace {

using json_spans::Span;

// What one session's stored value reads as: skipped (no object), its attempt, or the error an
// entry without its attempt (or with one its reader refuses) throws.
struct Read {
    bool done = false;
    std::optional<ExerciseAttempt> attempt;
    std::optional<QString> error;
};

// Where each session stands in one stored text, and what was read of it.
struct Known {
    QString text;
    bool present = false; // absent reads as an empty history
    bool walked = false;
    bool damaged = false; // present, and no JSON object
    std::optional<Span> object;
    QList<json_spans::Member> members;
    QHash<QString, qsizetype> last; // each key's last member
    QList<Read> reads; // by member
    std::optional<QList<ExerciseAttempt>> attempts; // every session's, once read
};

Known walk(const std::optional<QString> &text)
{
    Known known;
    known.walked = true;
    known.present = text.has_value();
    known.text = text.value_or(QString());
    if (!known.present)
        return known;
    const auto whole = json_spans::value(known.text);
    auto members = whole ? json_spans::members(known.text, *whole) : std::nullopt;
    if (!members) {
        known.damaged = true;
        return known;
    }
    known.object = whole;
    known.members = std::move(*members);
    for (qsizetype i = 0; i < known.members.size(); ++i)
        known.last.insert(known.members.at(i).key, i);
    known.reads.resize(known.members.size());
    return known;
}

bool isOf(const Known &known, const std::optional<QString> &text)
{
    return known.walked && known.present == text.has_value() && sameText(known.text, text.value_or(QString()));
}

QHash<const void *, Known> &knownEntries()
{
    static thread_local QHash<const void *, Known> entries;
    return entries;
}

// What a worker walked and read for a text of the entry in a preferences store (see readAhead),
// not yet taken, and the text a worker is at.
QHash<const void *, std::shared_ptr<Known>> &aheadEntries()
{
    static thread_local QHash<const void *, std::shared_ptr<Known>> entries;
    return entries;
}

QHash<const void *, QString> &textsUnderWay()
{
    static thread_local QHash<const void *, QString> texts;
    return texts;
}

Known &knownFor(const platform::PreferencesPlugin &preferences)
{
    const auto text = preferences.getString(GrammarQcmHistoryLocalStorage::storageKey);
    Known &known = knownEntries()[&preferences];
    if (!isOf(known, text)) {
        // What was read ahead counts where it was read from this very text.
        const std::shared_ptr<Known> ahead = aheadEntries().take(&preferences);
        if (ahead && isOf(*ahead, text))
            known = std::move(*ahead);
        else
            known = walk(text);
    }
    return known;
}

void throwIfDamaged(const Known &known)
{
    if (known.damaged)
        throw json::JsonError(QStringLiteral("GrammarQcmHistoryLocalStorage: stored history is not an object"));
}

std::optional<QJsonObject> objectAt(const Known &known, qsizetype member)
{
    const Span span = known.members.at(member).value;
    const auto value = ordered_json::parseValue(QStringView(known.text).sliced(span.start, span.size()).toUtf8());
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

QJsonObject entryMember(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    if (!value.isObject())
        throw json::JsonError(QStringLiteral("GrammarQcmHistoryLocalStorage: entry without %1").arg(key));
    return value.toObject();
}

const Read &readAt(Known &known, qsizetype member)
{
    Read &read = known.reads[member];
    if (read.done)
        return read;
    read.done = true;
    if (const auto entry = objectAt(known, member)) {
        try {
            read.attempt = ExerciseAttempt::fromJson(entryMember(*entry, QStringLiteral("attempt")));
        } catch (const json::JsonError &error) {
            read.error = QString::fromUtf8(error.what());
        }
    }
    return read;
}

// Lists every session's attempt in stored order, once per text: a key that stands twice is
// listed once, in its first place, with its last value. The error of the first session that
// cannot be read, where one cannot.
std::optional<QString> listAttempts(Known &known)
{
    if (known.attempts)
        return std::nullopt;
    QList<ExerciseAttempt> attempts;
    attempts.reserve(known.members.size());
    QSet<QString> listed;
    for (qsizetype i = 0; i < known.members.size(); ++i) {
        const QString &key = known.members.at(i).key;
        if (listed.contains(key))
            continue;
        listed.insert(key);
        const Read &read = readAt(known, known.last.value(key));
        if (read.error)
            return read.error;
        if (read.attempt)
            attempts.append(*read.attempt);
    }
    known.attempts = std::move(attempts);
    return std::nullopt;
}

// Every position from `from` on moves by `delta`.
void shift(Known &known, qsizetype from, qsizetype delta)
{
    const auto move = [&](qsizetype &position) {
        if (position >= from)
            position += delta;
    };
    if (known.object)
        move(known.object->end);
    for (json_spans::Member &member : known.members) {
        move(member.keyStart);
        move(member.value.start);
        move(member.value.end);
    }
}

} // namespace

} // namespace qcm_history

GrammarQcmHistoryLocalStorage::GrammarQcmHistoryLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

void GrammarQcmHistoryLocalStorage::save(const ExerciseAttempt &attempt, const GrammarDailyResultArgs &result)
{
    using namespace qcm_history;
    auto &preferences = m_preferences.get();
    Known &known = knownFor(preferences);
    const QJsonObject entry{
        {QStringLiteral("attempt"), attempt.toJson()},
        {QStringLiteral("result"), result.toJson()},
    };
    const QString value = QString::fromUtf8(ordered_json::valueText(entry, historyEntryLayout()));
    const QString key = json_spans::keyText(attempt.id);
    Read saved{true, attempt, std::nullopt};
    // Readers report a damaged history, but a save must not fail on it: that would lose every
    // later session. What cannot be read is set aside, then replaced.
    if (!known.object) {
        if (known.damaged)
            store_json::setAside(preferences, storageKey, known.text);
        const QString next = QLatin1Char('{') + key + QLatin1Char(':') + value + QLatin1Char('}');
        preferences.setString(storageKey, next);
        known = walk(next);
        known.reads[0] = saved;
        known.attempts = QList<ExerciseAttempt>{attempt};
        return;
    }
    // The session goes into its place (the one its id had, else the end); the rest stays as it
    // stands.
    QString stored = known.text;
    const auto found = known.last.constFind(attempt.id);
    qsizetype at = 0;
    qsizetype removed = 0;
    QString inserted;
    if (found != known.last.cend()) {
        at = known.members.at(*found).value.start;
        removed = known.members.at(*found).value.size();
        inserted = value;
    } else {
        at = known.object->end - 1;
        inserted = (known.members.isEmpty() ? QString() : QStringLiteral(",")) + key + QLatin1Char(':') + value;
    }
    const QString next = json_spans::spliced(stored, at, removed, inserted);
    preferences.setStringWithSameEnds(
        storageKey, next, platform::PreferencesPlugin::SameEnds{stored, at, stored.size() - at - removed});

    shift(known, removed > 0 ? at + removed : at + 1, inserted.size() - removed);
    if (found != known.last.cend()) {
        const qsizetype member = *found;
        known.reads[member] = saved;
        if (known.attempts && known.last.size() != known.members.size()) {
            known.attempts.reset(); // a key stands twice: listed afresh
        } else if (known.attempts) {
            // The list holds the sessions read as attempts, in stored order.
            qsizetype place = 0;
            for (qsizetype i = 0; i < member; ++i)
                place += known.reads.at(i).attempt ? 1 : 0;
            if (place < known.attempts->size())
                (*known.attempts)[place] = attempt;
            else
                known.attempts.reset();
        }
    } else {
        const qsizetype keyStart = at + (inserted.startsWith(QLatin1Char(',')) ? 1 : 0);
        const qsizetype valueStart = keyStart + key.size() + 1;
        known.members.append(json_spans::Member{attempt.id, keyStart, Span{valueStart, valueStart + value.size()}});
        known.last.insert(attempt.id, known.members.size() - 1);
        known.reads.append(saved);
        if (known.attempts)
            known.attempts->append(attempt);
    }
    known.text = next;
    json_spans::keepSpare(std::move(stored));
}

QList<ExerciseAttempt> GrammarQcmHistoryLocalStorage::attempts() const
{
    using namespace qcm_history;
    Known &known = knownFor(m_preferences.get());
    throwIfDamaged(known);
    if (const auto error = listAttempts(known))
        throw json::JsonError(*error);
    return *known.attempts;
}

void GrammarQcmHistoryLocalStorage::readAhead() const
{
    using namespace qcm_history;
    const auto &preferences = m_preferences.get();
    const auto text = preferences.getString(storageKey);
    if (!text || text->isEmpty() || !onEventLoopThread())
        return;
    if (const Known &known = knownEntries()[&preferences]; isOf(known, text) && (known.attempts || known.damaged))
        return;
    const void *store = &preferences;
    if (const auto ahead = aheadEntries().constFind(store); ahead != aheadEntries().cend() && isOf(**ahead, text))
        return;
    if (const auto underWay = textsUnderWay().constFind(store);
        underWay != textsUnderWay().cend() && sameText(*underWay, *text))
        return;
    textsUnderWay().insert(store, *text);
    readOnWorker<Known>(
        [text] {
            Known known = walk(text);
            (void)listAttempts(known); // an error is the reader's to report, as it would be
            return known;
        },
        [store](const std::shared_ptr<Known> &read) {
            // The store is only a key here: nothing of it is touched.
            const auto underWay = textsUnderWay().constFind(store);
            if (underWay != textsUnderWay().cend() && sameText(*underWay, read->text))
                textsUnderWay().erase(underWay);
            Known &now = knownEntries()[store];
            if (isOf(now, read->text)) {
                // The same text known here: what was read ahead counts where nothing was listed.
                if (!now.attempts && !now.damaged)
                    now = std::move(*read);
                return;
            }
            aheadEntries().insert(store, read);
        });
}

bool GrammarQcmHistoryLocalStorage::knowsStoredText() const
{
    using namespace qcm_history;
    const auto &preferences = m_preferences.get();
    const auto text = preferences.getString(storageKey);
    if (!text || text->isEmpty())
        return true;
    if (const Known &known = knownEntries()[&preferences]; isOf(known, text))
        return known.attempts || known.damaged;
    const auto ahead = aheadEntries().constFind(&preferences);
    return ahead != aheadEntries().cend() && isOf(**ahead, text);
}

std::optional<GrammarDailyResultArgs> GrammarQcmHistoryLocalStorage::result(const QString &attemptId) const
{
    using namespace qcm_history;
    Known &known = knownFor(m_preferences.get());
    throwIfDamaged(known);
    const auto found = known.last.constFind(attemptId);
    if (found == known.last.cend())
        return std::nullopt;
    const auto entry = objectAt(known, *found);
    if (!entry)
        return std::nullopt;
    return GrammarDailyResultArgs::fromJson(entryMember(*entry, QStringLiteral("result")));
}

void GrammarQcmHistoryLocalStorage::clear()
{
    store_json::removeWithAside(m_preferences.get(), storageKey);
}

// ---- daily attempts

namespace daily_attempts {

namespace {

// What is known of a stored text: where it is the form a write gives, with every element an
// attempt its reader takes, its attempts; an append then puts the new one in front of the text
// as it stands.
struct Known {
    bool read = false;
    std::optional<QString> text;
    std::optional<QList<ExerciseAttempt>> whole;
    bool examined = false; // whether `whole` tells whether the text is in that form
};

bool isOf(const Known &known, const std::optional<QString> &text)
{
    return known.read && known.text.has_value() == text.has_value() && (!text || sameText(*known.text, *text));
}

QHash<const void *, Known> &knownEntries()
{
    static thread_local QHash<const void *, Known> entries;
    return entries;
}

// What a worker read ahead for a text of the entry in a preferences store (see readAhead), not
// yet taken, and the text a worker is at.
QHash<const void *, std::shared_ptr<Known>> &aheadEntries()
{
    static thread_local QHash<const void *, std::shared_ptr<Known>> entries;
    return entries;
}

QHash<const void *, QString> &textsUnderWay()
{
    static thread_local QHash<const void *, QString> texts;
    return texts;
}

Known &knownFor(const platform::PreferencesPlugin &preferences, const std::optional<QString> &text)
{
    Known &known = knownEntries()[&preferences];
    if (!isOf(known, text)) {
        // What was read ahead counts where it was read from this very text.
        const std::shared_ptr<Known> ahead = aheadEntries().take(&preferences);
        if (ahead && isOf(*ahead, text))
            known = std::move(*ahead);
        else
            known = Known{true, text, std::nullopt};
    }
    return known;
}

QString textOf(const QList<ExerciseAttempt> &attempts)
{
    return QString::fromUtf8(ordered_json::valueText(json::arrayOf(attempts), record_layouts::exerciseAttempt()));
}

// The attempts of a text in the form a write gives, with every element an attempt its reader
// takes; nothing for any other text. A pure function of the text: it may run on any thread.
std::optional<QList<ExerciseAttempt>> writtenAttempts(const QString &text)
{
    const auto value = store_json::parse(text);
    if (!value || !value->isArray())
        return std::nullopt;
    QList<ExerciseAttempt> attempts;
    const QJsonArray array = value->toArray();
    attempts.reserve(array.size());
    for (const auto &element : array) {
        if (!element.isObject())
            return std::nullopt;
        try {
            attempts.append(ExerciseAttempt::fromJson(element.toObject()));
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    if (textOf(attempts) != text)
        return std::nullopt;
    return attempts;
}

} // namespace

} // namespace daily_attempts

GrammarDailyAttemptsLocalStorage::GrammarDailyAttemptsLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

QList<ExerciseAttempt> GrammarDailyAttemptsLocalStorage::load() const
{
    using namespace daily_attempts;
    const auto text = m_preferences.get().getString(storageKey);
    if (!text || text->isEmpty())
        return {};
    Known &known = knownFor(m_preferences.get(), text);
    if (known.whole)
        return *known.whole;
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
    // A text in the form a write gives holds nothing but these: kept for the next read and append.
    if (textOf(attempts) == *text)
        known.whole = attempts;
    known.examined = true;
    return attempts;
}

void GrammarDailyAttemptsLocalStorage::readAhead() const
{
    using namespace daily_attempts;
    const auto &preferences = m_preferences.get();
    const auto text = preferences.getString(storageKey);
    if (!text || text->isEmpty() || !onEventLoopThread())
        return;
    if (const Known &known = knownEntries()[&preferences]; isOf(known, text) && (known.whole || known.examined))
        return;
    const void *store = &preferences;
    if (const auto ahead = aheadEntries().constFind(store); ahead != aheadEntries().cend() && isOf(**ahead, text))
        return;
    if (const auto underWay = textsUnderWay().constFind(store);
        underWay != textsUnderWay().cend() && sameText(*underWay, *text))
        return;
    textsUnderWay().insert(store, *text);
    readOnWorker<Known>(
        [text] {
            return Known{true, text, writtenAttempts(*text), true};
        },
        [store](const std::shared_ptr<Known> &read) {
            // The store is only a key here: nothing of it is touched.
            const auto underWay = textsUnderWay().constFind(store);
            if (underWay != textsUnderWay().cend() && sameText(*underWay, *read->text))
                textsUnderWay().erase(underWay);
            Known &now = knownEntries()[store];
            if (isOf(now, read->text)) {
                if (!now.whole && !now.examined)
                    now = std::move(*read);
                return;
            }
            aheadEntries().insert(store, read);
        });
}

bool GrammarDailyAttemptsLocalStorage::knowsStoredText() const
{
    using namespace daily_attempts;
    const auto &preferences = m_preferences.get();
    const auto text = preferences.getString(storageKey);
    if (!text || text->isEmpty())
        return true;
    if (const Known &known = knownEntries()[&preferences]; isOf(known, text))
        return known.whole || known.examined;
    const auto ahead = aheadEntries().constFind(&preferences);
    return ahead != aheadEntries().cend() && isOf(**ahead, text);
}

ExerciseAttempt GrammarDailyAttemptsLocalStorage::append(const ExerciseAttempt &attempt)
{
    using namespace daily_attempts;
    auto &preferences = m_preferences.get();
    auto text = preferences.getString(storageKey);
    Known &known = knownFor(preferences, text);
    if (known.whole && text && text->startsWith(QLatin1Char('['))) {
        // The new attempt in front, the rest of the text as it stands.
        QString stored = std::move(*text);
        QString element = textOf({attempt});
        element.chop(1); // its closing bracket
        if (!known.whole->isEmpty())
            element.append(QLatin1Char(','));
        const QString next = json_spans::spliced(stored, 0, 1, element);
        preferences.setStringWithSameEnds(
            storageKey, next, platform::PreferencesPlugin::SameEnds{stored, 1, stored.size() - 1});
        Q_ASSERT(next == textOf(QList<ExerciseAttempt>{attempt} + *known.whole));
        known.whole->prepend(attempt);
        known.text = next;
        json_spans::keepSpare(std::move(stored));
        return attempt;
    }
    // As for the QCM history: what cannot be read is reported by load() but set aside here,
    // never a reason to drop a new attempt. A readable list with a refused attempt still fails.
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
    using namespace daily_attempts;
    const QString text = textOf(attempts);
    m_preferences.get().setString(storageKey, text);
    Known &known = knownFor(m_preferences.get(), text);
    known.whole = attempts;
    known.examined = true;
}

void GrammarDailyAttemptsLocalStorage::clear()
{
    store_json::removeWithAside(m_preferences.get(), storageKey);
}

} // namespace vesk
