/*
 * Answers each read of the day's topic, the day's exercises and the practice sets from a stored
 * copy that is fresh for the current date and language, and asks the API otherwise. These fetches
 * go through one SharedTask for each kind of data, and their results are stored on the way out; a
 * failed store is logged and does not take the answer away. An older copy stands in only when the
 * request got no answer. A lesson completion that cannot be delivered goes to the submit queue,
 * and the cached lesson is updated to match. Practice sessions are read from the API each time,
 * while daily attempts live in their own store.
 */
#include "features/grammar_daily/data/repositories/grammar_daily_repository_impl.h"

#include "core/network/transport/http_client.h"
#include "core/session/session_bond.h"
#include "core/sync/attempt_id.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "features/grammar_daily/data/repositories/grammar_daily_wire.h"
#include "shared/utils/json_values.h"
#include "shared/utils/state_error.h"

#include <QDate>
#include <QDebug>
#include <QJsonObject>
#include <QUrlQuery>

#include <chrono>
#include <exception>

namespace vesk {

namespace {

const QString ofTheDayPath = QStringLiteral("/api/grammar/of-the-day");
const QString exercisesOfTheDayPath = QStringLiteral("/api/grammar/exercises/of-the-day");
const QString practicePath = QStringLiteral("/api/grammar/exercises/practice");
const QString levelsPath = QStringLiteral("/api/grammar/levels");
// This path and practiceSubmitPath are used twice, for the direct request and as the endpoint of a
// queued item, so both routes reach the same address.
const QString lessonCompletePath = QStringLiteral("/api/grammar/of-the-day/lesson/complete");
const QString practiceSubmitPath = QStringLiteral("/api/grammar/practice/submit");
const QString practiceSessionsPath = QStringLiteral("/api/grammar/practice/sessions");
const QString grammarModule = QStringLiteral("grammar");

// The levels and the practice sessions are requested without this query; the practice exercises
// add their difficulty to it.
QUrlQuery langQuery(const QString &lang)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), lang);
    return query;
}

// The body of a read that needs one: null (no body) fails with `what`; anything but an object
// reads as an empty object.
QJsonObject requireBody(const HttpResponse &response, const char *what)
{
    const QJsonValue &data = response.data;
    // An empty string counts as no body, like null. An array passes this check and becomes an
    // empty object below, so the reader then meets missing fields instead of this error.
    if (data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty()))
        throw StateError(QString::fromLatin1(what));
    return data.toObject();
}

// Whether `failure` is an error of the HTTP client that `test` accepts.
bool isClientFailureOf(const std::exception_ptr &failure, bool (*test)(const HttpClientError &))
{
    // An exception_ptr shows its type only when rethrown. It must not be null here, since
    // rethrowing a null pointer is undefined; callers pass it only after a catch has filled it.
    // Other exception types count as not accepted.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &error) {
        return test(error);
    } catch (...) {
        return false;
    }
}

// Decides whether the three cached reads may fall back to an old copy.
bool isNetworkFailureOf(const std::exception_ptr &failure)
{
    return isClientFailureOf(failure, isNetworkFailure);
}

// The shared rule of the submit queue: the lesson completion waits there like any submission.
bool waitsInQueueOf(const std::exception_ptr &failure)
{
    return isClientFailureOf(failure, waitsInQueue);
}

// The 401 with which the API ended the session.
bool endedSessionOf(const std::exception_ptr &failure)
{
    // The lambda must stay without captures, because only then does it convert to the plain
    // function pointer that the helper takes.
    return isClientFailureOf(failure, [](const HttpClientError &error) { return error.endedSession(); });
}

// Call it only from inside a catch block: the bare throw below rethrows the exception being
// handled, and with none in flight it would end the program.
void ignoreStoreFailure(const char *what)
{
    try {
        throw;
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar:" << what << "could not be stored:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Grammar:" << what << "could not be stored";
    }
}

} // namespace

QString GrammarDailyRepositoryImpl::defaultCalendarDate()
{
    // The device's local date, so the cached day turns at local midnight, whereas queue and
    // attempt times are converted to UTC.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// A null queue is replaced by one of the repository's own, so later code can use m_queue without a
// check. The fetch lambdas call keepAlive() when they run, not here: during construction no
// shared_ptr owns the object yet and the result would be null.
GrammarDailyRepositoryImpl::GrammarDailyRepositoryImpl(HttpClient &client, ContentLanguage language,
    std::shared_ptr<OfflineSubmitQueue> queue, CalendarDate calendarDate, Now nowUtc)
    : m_client(client)
    , m_language(std::move(language))
    , m_queue(queue ? std::move(queue) : std::make_shared<OfflineSubmitQueue>())
    , m_calendarDate(std::move(calendarDate))
    , m_now(std::move(nowUtc))
    , m_topicFetch([this] { return doFetchAndCacheTopic(keepAlive()); })
    , m_exercisesFetch([this] { return doFetchAndCacheExercises(keepAlive()); })
{
}

std::shared_ptr<GrammarDailyRepositoryImpl> GrammarDailyRepositoryImpl::keepAlive()
{
    // Null when no shared_ptr owns the repository. Passed by value into a fetch, the pointer lives
    // in the coroutine frame until that fetch ends, even if the last outside owner lets go.
    return weak_from_this().lock();
}

// ---- topic of the day

QCoro::Task<GrammarDailyTopic> GrammarDailyRepositoryImpl::getOfTheDay()
{
    const QString date = m_calendarDate();
    const QString lang = m_language();
    const auto cache = m_ofTheDay.read();
    if (cache && cache->isFreshFor(date, lang))
        co_return cache->topic;
    std::exception_ptr failure;
    try {
        co_return co_await fetchAndCacheTopic();
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a failure that got no answer falls back, to a copy of any day or language.
    if (isNetworkFailureOf(failure)) {
        // Read again instead of reusing the copy from above, since another call may have stored
        // something while the request ran.
        if (const auto stored = m_ofTheDay.read())
            co_return stored->topic;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<GrammarDailyTopic> GrammarDailyRepositoryImpl::fetchAndCacheTopic()
{
    co_return co_await m_topicFetch.run();
}

QCoro::Task<GrammarDailyTopic> GrammarDailyRepositoryImpl::doFetchAndCacheTopic(
    std::shared_ptr<GrammarDailyRepositoryImpl> self)
{
    Q_UNUSED(self) // keeps the repository alive while the fetch runs
    const QString date = m_calendarDate();
    // Taken before the request, like the date, so the topic is filed under the day and language it
    // was asked for even if either changes while waiting.
    const QString lang = m_language();
    const HttpResponse response = co_await m_client.get(ofTheDayPath, langQuery(lang));
    const GrammarDailyTopic topic
        = grammar_wire::topicFromOfTheDayJson(requireBody(response, "grammar of-the-day: empty body"));
    persistTopicBestEffort(topic, date, lang);
    co_return topic;
}

void GrammarDailyRepositoryImpl::persistTopicBestEffort(
    const GrammarDailyTopic &topic, const QString &date, const QString &lang)
{
    try {
        // The scope comes first. A changed scope empties the cache, so calling this after
        // saveTopic would delete the topic just written.
        m_ofTheDay.ensureScope(topic.id, topic.indexInEpoch, lang);
        m_ofTheDay.saveTopic(date, lang, topic);
    } catch (...) {
        ignoreStoreFailure("the topic of the day");
    }
}

// ---- exercises of the day

QCoro::Task<QList<GrammarDailyExercise>> GrammarDailyRepositoryImpl::getExercisesOfTheDay()
{
    const QString date = m_calendarDate();
    const QString lang = m_language();
    const auto cache = m_ofTheDay.read();
    // The cache can hold a topic alone. exercisesLoaded tells that case from a loaded list that
    // happens to be empty.
    if (cache && cache->isFreshFor(date, lang) && cache->exercisesLoaded)
        co_return cache->exercises;
    std::exception_ptr failure;
    try {
        co_return co_await m_exercisesFetch.run();
    } catch (...) {
        failure = std::current_exception();
    }
    if (isNetworkFailureOf(failure)) {
        // A copy of another day or language will do here too, but not one that holds only the
        // topic.
        if (const auto stored = m_ofTheDay.read(); stored && stored->exercisesLoaded)
            co_return stored->exercises;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<QList<GrammarDailyExercise>> GrammarDailyRepositoryImpl::doFetchAndCacheExercises(
    std::shared_ptr<GrammarDailyRepositoryImpl> self)
{
    Q_UNUSED(self)
    const QString date = m_calendarDate();
    const QString lang = m_language();
    const HttpResponse response = co_await m_client.get(exercisesOfTheDayPath, langQuery(lang));
    const QJsonObject body = requireBody(response, "grammar exercises of-the-day: empty body");
    const Exercises exercises = grammar_wire::exercisesOfTheDay(body);
    const auto topicId = json::looseOptionalText(body.value(QStringLiteral("topicId")));

    // Stored best effort: the exercises are returned whatever happens here.
    std::optional<GrammarDailyTopic> topic;
    const auto cache = m_ofTheDay.read();
    // The stored topic is reused only if it also matches the topic id sent with the exercises.
    // Otherwise the topic is fetched as well, because the cache keeps exercises together with
    // their topic.
    if (cache && cache->isFreshFor(date, lang, topicId)) {
        topic = cache->topic;
    } else {
        try {
            // This waits on the topic's own task, not on the exercises task that is running now,
            // so it cannot wait for itself. If it fails, the topic stays empty and the exercises
            // are returned without being stored.
            topic = co_await fetchAndCacheTopic();
        } catch (const std::exception &error) {
            qWarning().noquote() << "Grammar: no topic to store the exercises of the day with:" << error.what();
        }
    }
    if (topic) {
        try {
            // As with the topic alone, the scope must be set before the save, or a change of scope
            // would empty what was saved.
            m_ofTheDay.ensureScope(topic->id, topic->indexInEpoch, lang);
            m_ofTheDay.save(date, lang, *topic, exercises);
        } catch (...) {
            ignoreStoreFailure("the exercises of the day");
        }
    }
    co_return exercises;
}

// ---- practice exercises

QCoro::Task<QList<GrammarDailyExercise>> GrammarDailyRepositoryImpl::getPracticeExercises(QString difficulty)
{
    // Settled before the first use, so an empty difficulty and "easy" share one cache entry, one
    // task and one query value.
    if (difficulty.isEmpty())
        difficulty = QStringLiteral("easy");
    const QString date = m_calendarDate();
    const QString lang = m_language();
    if (const auto cache = m_practice.read(difficulty); cache && cache->isFreshFor(date, difficulty, lang))
        co_return cache->exercises;

    // One task for each difficulty, created at first need and kept in the map for later calls.
    auto &fetch = m_practiceFetches[difficulty];
    if (!fetch) {
        fetch = std::make_shared<SharedTask<Exercises>>(
            [this, difficulty] { return doFetchAndCachePractice(difficulty, keepAlive()); });
    }
    // A copy of the pointer, because the reference into the map should not be relied on across the
    // wait: other calls may add difficulties meanwhile. The copy also keeps the task alive until
    // this call is done.
    const auto shared = fetch;
    std::exception_ptr failure;
    try {
        co_return co_await shared->run();
    } catch (...) {
        failure = std::current_exception();
    }
    if (isNetworkFailureOf(failure)) {
        // The fallback accepts any day or language but stays within the requested difficulty.
        if (const auto stored = m_practice.read(difficulty))
            co_return stored->exercises;
    }
    std::rethrow_exception(failure);
}

// The difficulty is taken by value so that it lives in the coroutine frame; a reference could
// dangle once the fetch is suspended.
QCoro::Task<QList<GrammarDailyExercise>> GrammarDailyRepositoryImpl::doFetchAndCachePractice(
    QString difficulty, std::shared_ptr<GrammarDailyRepositoryImpl> self)
{
    Q_UNUSED(self)
    const QString date = m_calendarDate();
    const QString lang = m_language();
    QUrlQuery query = langQuery(lang);
    query.addQueryItem(QStringLiteral("difficulty"), difficulty);
    const HttpResponse response = co_await m_client.get(practicePath, query);
    const Exercises exercises
        = grammar_wire::practiceExercises(requireBody(response, "grammar practice exercises: empty body"));
    try {
        m_practice.save(date, difficulty, exercises, lang);
    } catch (...) {
        ignoreStoreFailure("the practice exercises");
    }
    co_return exercises;
}

// ---- levels

QCoro::Task<QList<GrammarPracticeLevel>> GrammarDailyRepositoryImpl::getPracticeLevels()
{
    // The levels are not cached. A refusal by the server or an unreadable answer ends in the
    // default levels just as a lost connection does, so the caller gets no error for them.
    try {
        const HttpResponse response = co_await m_client.get(levelsPath);
        co_return grammar_wire::practiceLevelsFromJson(response.data);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: the levels could not be read, the default levels stand:" << error.what();
    }
    co_return grammar_wire::defaultPracticeLevels();
}

// ---- lesson completion

QCoro::Task<GrammarDailyTopic> GrammarDailyRepositoryImpl::completeLesson()
{
    const auto self = keepAlive();
    // Taken before the request, so it stands for the session that completed the lesson. Taken
    // after the wait, it could already be the next learner's.
    const SessionBond bond = SessionBond::current();
    // The failure is carried out of the handler because C++ forbids co_await inside a catch block
    // and the checks below should follow the whole request.
    std::exception_ptr failure;
    try {
        (void)co_await m_client.post(lessonCompletePath);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A refusal by the server reaches the caller and changes nothing; so does any failure once
        // another learner has signed in meanwhile: the completion is not queued for that one's
        // flush, and that one's cached lesson is not touched.
        if (!waitsInQueueOf(failure) || bond.anotherSessionSince())
            std::rethrow_exception(failure);
        // Refused by the 401 that ended the session: its wipe has taken the cached lesson with the
        // account's other data, and none of it may come back for whoever signs in next. The
        // completion waits with the learner's kept answers; the caller learns that the session ended.
        if (endedSessionOf(failure)) {
            queueLessonCompletion();
            std::rethrow_exception(failure);
        }
        const auto cache = m_ofTheDay.read();
        // Without a cached lesson there is no topic to return, so the failure goes to the caller
        // and nothing is queued.
        if (!cache)
            std::rethrow_exception(failure);
        co_return completeLessonOffline(*cache);
    }

    // The server has accepted the completion, so the topic is fetched again to pick up its new
    // state.
    try {
        co_return co_await fetchAndCacheTopic();
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever made this fetch fail, the completion itself stands, so the cached topic is marked
    // completed. With nothing cached, the caller gets the fetch's failure.
    const auto cache = m_ofTheDay.read();
    if (!cache)
        std::rethrow_exception(failure);
    const GrammarDailyTopic topic = cache->topic.withLessonCompleted(true);
    try {
        m_ofTheDay.saveTopic(m_calendarDate(), m_language(), topic);
    } catch (...) {
        ignoreStoreFailure("the completed lesson");
    }
    co_return topic;
}

void GrammarDailyRepositoryImpl::queueLessonCompletion()
{
    // The cast fixes the unit, since the clock's own tick differs between platforms. Two seconds
    // after the epoch gives the id "grammar:lesson:2000000".
    const auto micros
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    const QString attemptId = QStringLiteral("grammar:lesson:") + QString::number(micros.count());
    enqueue(attemptId, lessonCompletePath, QJsonObject());
}

GrammarDailyTopic GrammarDailyRepositoryImpl::completeLessonOffline(const GrammarDailyOfTheDayCache &cache)
{
    // Queued before the cache changes: if queueing throws, the stored lesson is not shown as
    // completed without a submission behind it.
    queueLessonCompletion();

    const GrammarDailyTopic topic = cache.topic.withLessonCompleted(true);
    try {
        if (cache.exercisesLoaded) {
            // A copy to edit; the cache passed in stays as it was. Statuses Unlocked, Locked,
            // Locked become Unlocked, Unlocked, Locked.
            Exercises exercises = cache.exercises;
            for (auto &exercise : exercises) {
                if (exercise.status == GrammarExerciseStatus::Locked) {
                    exercise = exercise.withStatus(GrammarExerciseStatus::Unlocked);
                    break; // only the first one opens
                }
            }
            // Saved under the cache's own date and language, so a copy from an earlier day does
            // not pass as fresh today.
            m_ofTheDay.save(cache.calendarDate, cache.lang, topic, exercises);
        } else {
            // Calling save here would count an empty exercise list as loaded, and later reads
            // would return it instead of fetching.
            m_ofTheDay.saveTopic(cache.calendarDate, cache.lang, topic);
        }
    } catch (...) {
        ignoreStoreFailure("the lesson completed offline");
    }
    return topic;
}

void GrammarDailyRepositoryImpl::enqueue(const QString &attemptId, const QString &endpoint, const QJsonObject &body)
{
    // Shared by lesson completions and practice sessions; the queue time is written in UTC with
    // milliseconds.
    OfflineSubmitQueueItem item;
    item.attemptId = attemptId;
    item.module = grammarModule;
    item.endpoint = endpoint;
    item.body = body;
    item.queuedAtIso = m_now().toUTC().toString(Qt::ISODateWithMs);
    m_queue->enqueue(item);
}

// ---- practice sessions

QCoro::Task<GrammarPracticeSubmitResult> GrammarDailyRepositoryImpl::submitPracticeSession(
    QMap<QString, QString> answers, QString attemptId, QString difficulty, int durationSeconds)
{
    // Nothing is caught or queued here: a failure reaches the caller, and queuePracticeSession
    // builds the same body for the queue from the same arguments.
    RequestOptions request;
    request.method = "POST";
    request.path = practiceSubmitPath;
    request.body = grammar_wire::practiceSubmitBodyText(
        grammar_wire::practiceSubmitBody(answers, attemptId, difficulty, durationSeconds));
    const HttpResponse response = co_await m_client.fetch(std::move(request));
    co_return grammar_wire::practiceSubmitResultFromJson(requireBody(response, "grammar practice submit: empty body"));
}

void GrammarDailyRepositoryImpl::queuePracticeSession(
    const QMap<QString, QString> &answers, const QString &attemptId, const QString &difficulty, int durationSeconds)
{
    // The id is settled once and used both for the queue item and inside the body, so the two
    // agree even when the caller gave none.
    const QString id = attemptId.isEmpty() ? newAttemptId() : attemptId;
    enqueue(id, practiceSubmitPath, grammar_wire::practiceSubmitBody(answers, id, difficulty, durationSeconds));
}

QCoro::Task<QList<ExerciseAttempt>> GrammarDailyRepositoryImpl::getPracticeSessions()
{
    const HttpResponse response = co_await m_client.get(practiceSessionsPath);
    QList<ExerciseAttempt> attempts;
    // One reading of the clock serves the whole list, so the sessions are all converted against
    // the same time.
    const QDateTime now = m_now();
    for (const auto &session : json::looseObjects(response.data))
        attempts.append(grammar_wire::attemptFromPracticeSession(session, now));
    co_return attempts;
}

QCoro::Task<std::optional<GrammarDailyResultArgs>> GrammarDailyRepositoryImpl::getPracticeSessionResult(
    QString attemptId)
{
    // The whole session list is requested and the one attempt is picked out of it on the device.
    const HttpResponse response = co_await m_client.get(practiceSessionsPath);
    co_return grammar_wire::resultFromPracticeSessions(response.data, attemptId);
}

QCoro::Task<QList<GrammarPracticeSessionTotal>> GrammarDailyRepositoryImpl::getPracticeSessionTotals()
{
    const HttpResponse response = co_await m_client.get(practiceSessionsPath);
    co_return grammar_wire::totalsFromPracticeSessions(response.data);
}

// ---- daily attempts and tracks

ExerciseAttempt GrammarDailyRepositoryImpl::saveSessionAttempt(int durationSeconds, const QString &feedback, int score)
{
    // Id and date come from this one reading and name the same instant: 1500 ms after the epoch
    // gives "grammar_daily_1500".
    const QDateTime now = m_now().toUTC();
    ExerciseAttempt attempt;
    attempt.id = QStringLiteral("grammar_daily_") + QString::number(now.toMSecsSinceEpoch());
    attempt.date = now.toString(Qt::ISODateWithMs);
    attempt.score = score;
    attempt.feedback = feedback;
    attempt.durationSeconds = durationSeconds;
    // Not best effort like the caches: an error while storing the attempt reaches the caller.
    return m_attempts.append(attempt);
}

QList<ExerciseAttempt> GrammarDailyRepositoryImpl::getAttempts()
{
    return m_attempts.load();
}

void GrammarDailyRepositoryImpl::readAttemptsAhead()
{
    m_attempts.readAhead();
}

QList<ExerciseType> GrammarDailyRepositoryImpl::getChoiceTypes()
{
    // The texts are decoded as UTF-8 because of the umlaut in "Übungen", which a Latin-1 reading
    // would turn into two wrong characters. Progress and playsAllowed start at 0 for both types.
    const auto type = [](const char *id, const char *title, const char *subtitle, const char *prompt, const char *image,
                          int part, int minutes) {
        ExerciseType t;
        t.id = QString::fromUtf8(id);
        t.title = QString::fromUtf8(title);
        t.subtitle = QString::fromUtf8(subtitle);
        t.prompt = QString::fromUtf8(prompt);
        t.imagePath = QString::fromUtf8(image);
        t.progress = 0;
        t.part = part;
        t.durationMinutes = minutes;
        t.playsAllowed = 0;
        return t;
    };
    return {type("heute", "Grammatik heute", "Lektion + Übungen", "Thema des Tages",
                "assets/images/enrich/grammar_daily_heute.jpg", 1, 12),
        type(
            "qcm", "Grammatik QCM", "3 Niveaus", "Free practice", "assets/images/enrich/grammar_daily_qcm.jpg", 2, 15)};
}

} // namespace vesk
