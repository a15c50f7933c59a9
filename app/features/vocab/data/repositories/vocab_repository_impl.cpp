#include "features/vocab/data/repositories/vocab_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/api_interceptor.h"
#include "core/network/transport/http_client.h"
#include "core/session/session_bond.h"
#include "core/sync/remote_submit.h"
#include "core/utils/run_detached.h"
#include "features/vocab/data/mappers/vocab_json_mapper.h"
#include "shared/utils/state_error.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <exception>

namespace vesk {

namespace {

const QString flushTaskName = QStringLiteral("vocabulary progress flush");

QUrlQuery langQuery(const QString &lang)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), lang);
    return query;
}

bool isEmptyBody(const QJsonValue &data)
{
    return data.isNull() || data.isUndefined();
}

// A status the server refused for good: every 4xx but a time-out and too many requests.
bool isFinalRefusal(const HttpClientError &error)
{
    if (!error.response())
        return false;
    const int status = error.response()->statusCode;
    return status >= 400 && status <= 499 && status != 408 && status != 429;
}

} // namespace

VocabRepositoryImpl::VocabRepositoryImpl(
    HttpClient &client, VocabLocalStorage storage, const Clock &clock, LanguageGetter lang)
    : m_client(client)
    , m_storage(std::move(storage))
    , m_clock(clock)
    , m_lang(std::move(lang))
    , m_weekFetch([this] { return doFetchWeek(); })
    , m_flush([this] { return doFlushPending(); })
{
}

QCoro::Task<VocabOfTheWeek> VocabRepositoryImpl::getOfTheWeek()
{
    const auto self = shared_from_this();
    runDetached(flushPending(), flushTaskName, self);

    // A stored payload that no longer reads counts as none. A pack of thousands of entries is
    // read on a worker, not on the GUI thread.
    co_await m_storage.decodeWeekAhead();
    std::shared_ptr<const VocabOfTheWeek> cached;
    std::optional<VocabWeekCache> cache;
    if (auto stored = m_storage.readDecodedWeek(); stored && stored->week) {
        cached = stored->week;
        cache = stored->cache;
    }
    if (cached && cache->lang == m_lang() && isFresh(*cached, *cache))
        co_return overlayStored(cached);

    std::exception_ptr failure;
    try {
        co_return co_await m_weekFetch.run();
    } catch (...) {
        failure = std::current_exception();
    }
    if (cached)
        co_return overlayStored(cached);
    std::rethrow_exception(failure);
}

QCoro::Task<VocabOfTheWeek> VocabRepositoryImpl::doFetchWeek()
{
    const QString lang = m_lang();
    const HttpResponse response = co_await m_client.get(ApiEndpoints::vocabOfTheWeek, langQuery(lang));
    if (isEmptyBody(response.data))
        throw StateError(QStringLiteral("vocab of-the-week: empty body"));
    if (!response.data.isObject())
        throw StateError(QStringLiteral("vocab of-the-week: not an object"));
    const QJsonObject body = response.data.toObject();
    const VocabOfTheWeek week = VocabJsonMapper::weekFromJson(body);
    const QList<VocabEntry> entries = week.all();
    if (!entries.isEmpty()) {
        // Keeping the copy is a convenience: the fetched pack is shown even when it fails.
        try {
            QMap<QString, QString> remote;
            for (const VocabEntry &entry : entries) {
                if (entry.progressStatus)
                    remote.insert(entry.id, vocabStatusId(*entry.progressStatus));
            }
            m_storage.mergeRemoteProgress(remote);
            m_storage.saveWeek(body, m_clock.nowUtc().toLocalTime(), lang);
        } catch (...) {
        }
    }
    co_return overlay(week);
}

bool VocabRepositoryImpl::isFresh(const VocabOfTheWeek &week, const VocabWeekCache &cache) const
{
    if (week.nouns.isEmpty() && week.verbs.isEmpty() && week.adjectives.isEmpty() && week.adverbs.isEmpty()
        && week.prepositions.isEmpty())
        return false;
    const QDateTime now = m_clock.nowUtc();
    if (week.periodEnd)
        return now < *week.periodEnd;
    return cache.fetchedAt.secsTo(now) < freshWithoutPeriodSeconds;
}

VocabOfTheWeek VocabRepositoryImpl::overlay(const VocabOfTheWeek &week) const
{
    QHash<QString, VocabStatus> statuses;
    const auto progress = m_storage.readProgress();
    for (auto it = progress.begin(); it != progress.end(); ++it) {
        if (const auto status = vocabStatusFromId(it.value()))
            statuses.insert(it.key(), *status);
    }
    return week.withProgress(statuses);
}

VocabOfTheWeek VocabRepositoryImpl::overlayStored(const std::shared_ptr<const VocabOfTheWeek> &week) const
{
    // Page loads read the same pack with the same progress again and again.
    const auto progress = m_storage.readProgress();
    if (m_overlaid.from != week || !m_overlaid.progress.isSharedWith(progress)) {
        m_overlaid.from = week;
        m_overlaid.progress = progress;
        m_overlaid.result = overlay(*week);
    }
    return m_overlaid.result;
}

std::optional<VocabStatus> VocabRepositoryImpl::localStatus(const QString &entryId) const
{
    const auto progress = m_storage.readProgress();
    const auto it = progress.constFind(entryId);
    return it == progress.constEnd() ? std::nullopt : vocabStatusFromId(it.value());
}

QCoro::Task<VocabEntry> VocabRepositoryImpl::getEntry(QString entryId)
{
    const auto self = shared_from_this();
    const VocabOfTheWeek week = co_await getOfTheWeek();
    for (const VocabEntry &entry : week.all()) {
        if (entry.id == entryId && !entry.senses.isEmpty())
            co_return entry;
    }
    const HttpResponse response = co_await m_client.get(ApiEndpoints::vocabEntry(entryId), langQuery(m_lang()));
    if (isEmptyBody(response.data))
        throw StateError(QStringLiteral("vocab entry: empty body"));
    if (!response.data.isObject())
        throw StateError(QStringLiteral("vocab entry: not an object"));
    VocabEntry entry = VocabJsonMapper::entryFromJson(response.data.toObject());
    if (const auto status = localStatus(entryId))
        entry.progressStatus = status;
    co_return entry;
}

QCoro::Task<QList<VocabEntry>> VocabRepositoryImpl::search(QString query)
{
    const auto self = shared_from_this();
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("q"), query.trimmed());
    parameters.addQueryItem(QStringLiteral("limit"), QString::number(searchLimit));
    parameters.addQueryItem(QStringLiteral("lang"), m_lang());
    std::exception_ptr failure;
    try {
        const HttpResponse response = co_await m_client.get(ApiEndpoints::vocabSearch, parameters);
        QList<VocabEntry> found;
        const QJsonArray items = response.data.toArray();
        const auto progress = m_storage.readProgress();
        for (const auto &item : items) {
            if (!item.isObject())
                continue;
            VocabEntry entry = VocabJsonMapper::entryFromJson(item.toObject());
            if (const auto status = vocabStatusFromId(progress.value(entry.id)))
                entry.progressStatus = status;
            found.append(entry);
        }
        co_return found;
    } catch (const HttpClientError &error) {
        if (!isNetworkFailure(error))
            throw;
        failure = std::current_exception();
    }
    if (auto cached = searchCachedPack(query))
        co_return *cached;
    std::rethrow_exception(failure);
}

std::optional<QList<VocabEntry>> VocabRepositoryImpl::searchCachedPack(const QString &query) const
{
    const auto stored = m_storage.readDecodedWeek();
    if (!stored)
        return std::nullopt;
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return QList<VocabEntry>();
    if (!stored->week)
        return std::nullopt;
    const VocabOfTheWeek week = overlayStored(stored->week);
    QList<VocabEntry> found;
    for (const VocabEntry &entry : week.all()) {
        bool matches = entry.lemma.toLower().contains(needle);
        for (const VocabSense &sense : entry.senses) {
            if (matches)
                break;
            const QString meaning = sense.meaning.value_or(sense.meaningFr);
            matches
                = meaning.toLower().contains(needle) || sense.meaningEn.value_or(QString()).toLower().contains(needle);
        }
        if (matches)
            found.append(entry);
        if (found.size() == searchLimit)
            break;
    }
    return found;
}

QCoro::Task<void> VocabRepositoryImpl::updateProgress(QString entryId, VocabStatus status)
{
    const auto self = shared_from_this();
    const QString statusId = vocabStatusId(status);
    m_storage.setProgress(entryId, statusId);
    m_storage.setPending(entryId, statusId);
    co_await flushPending();
}

QCoro::Task<void> VocabRepositoryImpl::flushPending()
{
    const auto self = shared_from_this();
    co_await m_flush.run();
}

QCoro::Task<void> VocabRepositoryImpl::doFlushPending()
{
    const auto self = shared_from_this();
    try {
        // The changes are the learner's of the session the flush started in: from the start of
        // its end nothing more is sent, and nothing ever with another account's bearer or none.
        const SessionBond bond = SessionBond::current();
        const auto pending = m_storage.readPending();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (!bond.holds())
                co_return;
            const QString entryId = it.key();
            const QString statusId = it.value();
            bool stop = false;
            try {
                const QJsonObject body{{QStringLiteral("status"), statusId}};
                RequestOptions options;
                ApiInterceptor::bindToSession(options, bond, QString());
                (void)co_await m_client.put(ApiEndpoints::vocabEntryProgress(entryId), body, std::move(options));
            } catch (const HttpClientError &error) {
                stop = !isFinalRefusal(error);
            } catch (const InvalidPathSegment &) {
                // An id that can be no path ("", "..") could never be sent: it would hold up
                // every change after it.
            }
            if (stop)
                co_return;
            // Accepted or refused for good: it leaves the queue, unless it was changed meanwhile.
            m_storage.removePending(entryId, statusId);
        }
    } catch (...) {
        // Any other failure stops the flush too; what is left stays pending.
    }
}

QCoro::Task<ExerciseAttempt> VocabRepositoryImpl::saveQuizAttempt(int durationSeconds, QString remark, int scorePercent)
{
    const QDateTime now = m_clock.nowUtc().toUTC();
    ExerciseAttempt attempt;
    attempt.id = QStringLiteral("vocab_quiz_") + QString::number(now.toMSecsSinceEpoch());
    attempt.date = now.toString(Qt::ISODateWithMs);
    attempt.score = scorePercent;
    attempt.feedback = remark;
    attempt.durationSeconds = durationSeconds;
    co_return m_storage.appendQuizAttempt(attempt);
}

QCoro::Task<QList<ExerciseAttempt>> VocabRepositoryImpl::getQuizAttempts()
{
    co_return m_storage.readQuizAttempts();
}

} // namespace vesk
