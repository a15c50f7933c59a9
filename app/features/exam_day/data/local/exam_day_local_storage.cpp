#include "features/exam_day/data/local/exam_day_local_storage.h"

#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

namespace vesk {

namespace {

// The member order of the stored exam-day records.
const ordered_json::Layout &sessionLayout()
{
    static const ordered_json::Layout layout{{QStringLiteral("sessionId"), QStringLiteral("name"),
        QStringLiteral("level"), QStringLiteral("status"), QStringLiteral("opensAt"), QStringLiteral("closesAt"),
        QStringLiteral("attemptId"), QStringLiteral("submittedAt"), QStringLiteral("gradingTier")}};
    return layout;
}

const ordered_json::Layout &resultQueriesLayout()
{
    static const ordered_json::Layout section{{QStringLiteral("skill"), QStringLiteral("teil"),
        QStringLiteral("points"), QStringLiteral("maxPoints"), QStringLiteral("percent")}};
    static const ordered_json::Layout half{
        {QStringLiteral("points"), QStringLiteral("maxPoints"), QStringLiteral("percent"), QStringLiteral("passed")}};
    static const ordered_json::Layout result{
        {QStringLiteral("attemptId"), QStringLiteral("releasedAt"), QStringLiteral("sections"),
            QStringLiteral("written"), QStringLiteral("oral"), QStringLiteral("outcome"), QStringLiteral("awaiting")},
        {{QStringLiteral("sections"), &section}, {QStringLiteral("written"), &half}, {QStringLiteral("oral"), &half}}};
    static const ordered_json::Layout query{
        {QStringLiteral("status"), QStringLiteral("result")}, {{QStringLiteral("result"), &result}}};
    static const auto byAttempt = ordered_json::Layout::mapOf(query);
    return byAttempt;
}

} // namespace

ExamDayLocalStorage::ExamDayLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

QList<ExamSessionSummary> ExamDayLocalStorage::getSessions() const
{
    const auto value = store_json::decode(m_preferences.get().getString(sessionsKey));
    if (!value || !value->isArray())
        return {};
    QList<ExamSessionSummary> sessions;
    const QJsonArray array = value->toArray();
    for (const auto &element : array) {
        // The reader is total: it never refuses an object.
        if (element.isObject())
            sessions.append(ExamSessionSummary::fromJson(element.toObject()));
    }
    return sessions;
}

void ExamDayLocalStorage::replaceSessions(const QList<ExamSessionSummary> &sessions)
{
    QJsonArray array;
    for (const auto &session : sessions)
        array.append(session.toJson());
    m_preferences.get().setString(sessionsKey, QString::fromUtf8(ordered_json::valueText(array, sessionLayout())));
}

std::optional<ExamResultQuery> ExamDayLocalStorage::getResultQuery(const QString &attemptId) const
{
    return ExamResultQuery::fromJson(readResultQueriesRaw().value(attemptId));
}

void ExamDayLocalStorage::saveResultAwaiting(const QString &attemptId)
{
    saveResultQuery(attemptId, ExamResultQuery::awaitingRelease());
}

void ExamDayLocalStorage::saveResultReleased(const QString &attemptId, const ExamResult &result)
{
    saveResultQuery(attemptId, ExamResultQuery::released(result));
}

void ExamDayLocalStorage::clearAll()
{
    m_preferences.get().remove(sessionsKey);
    m_preferences.get().remove(resultQueriesKey);
}

QJsonObject ExamDayLocalStorage::readResultQueriesRaw() const
{
    const auto value = store_json::decode(m_preferences.get().getString(resultQueriesKey));
    return value && value->isObject() ? value->toObject() : QJsonObject();
}

void ExamDayLocalStorage::saveResultQuery(const QString &attemptId, const ExamResultQuery &query)
{
    QJsonObject queries = readResultQueriesRaw();
    queries.insert(attemptId, query.toJson());
    m_preferences.get().setString(
        resultQueriesKey, QString::fromUtf8(ordered_json::valueText(queries, resultQueriesLayout())));
}

} // namespace vesk
