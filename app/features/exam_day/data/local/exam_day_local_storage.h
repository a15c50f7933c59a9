#pragma once

#include "core/storage/local_store_support.h"
#include "features/exam_day/domain/entities/exam_result.h"
#include "features/exam_day/domain/entities/exam_session_summary.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// The learner's exam sessions and what is known of each attempt's result. Reads never throw;
// preference errors on write reach the caller.
class ExamDayLocalStorage {
public:
    static inline const QString sessionsKey = QStringLiteral("vesk_exam_day_sessions_v1");
    static inline const QString resultQueriesKey = QStringLiteral("vesk_exam_day_result_queries_v1");

    explicit ExamDayLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    // Elements that are not objects are skipped; an unreadable list reads as empty.
    [[nodiscard]] QList<ExamSessionSummary> getSessions() const;
    void replaceSessions(const QList<ExamSessionSummary> &sessions);

    // Nothing when none is stored, or the stored query has an unknown status or is released
    // without a result.
    [[nodiscard]] std::optional<ExamResultQuery> getResultQuery(const QString &attemptId) const;
    // Each replaces whatever the attempt had before.
    void saveResultAwaiting(const QString &attemptId);
    void saveResultReleased(const QString &attemptId, const ExamResult &result);

    // Removes the sessions, then the result queries.
    void clearAll();

private:
    [[nodiscard]] QJsonObject readResultQueriesRaw() const;
    void saveResultQuery(const QString &attemptId, const ExamResultQuery &query);

    StorePreferences m_preferences;
};

} // namespace vesk
