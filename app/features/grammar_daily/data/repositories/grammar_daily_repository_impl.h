#pragma once

#include "core/utils/shared_task.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/grammar_daily/domain/repositories/grammar_daily_repository.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace vesk {

class HttpClient;
class HttpClientError;
class OfflineSubmitQueue;

// The grammar repository over the HTTP client and the grammar stores. The topic, the exercises
// of the day and each difficulty's practice exercises are fetched at most once per local date
// and content language; callers that ask while a fetch runs share it; a failure that got no
// answer (time-out, lost or refused connection) falls back to the stored copy of any day, while
// a refusal by the server reaches the caller. Owned by a shared_ptr: a fetch in flight keeps
// the repository alive until it ends.
class GrammarDailyRepositoryImpl final : public GrammarDailyRepository,
                                         public std::enable_shared_from_this<GrammarDailyRepositoryImpl> {
public:
    using CalendarDate = std::function<QString()>;
    using ContentLanguage = std::function<QString()>;
    using Now = std::function<QDateTime()>;

    // The local date as "yyyy-MM-dd".
    [[nodiscard]] static QString defaultCalendarDate();

    // `client` must outlive the repository. Without a queue the repository makes its own over
    // the shared preferences.
    GrammarDailyRepositoryImpl(
        HttpClient &client, ContentLanguage language, std::shared_ptr<OfflineSubmitQueue> queue = nullptr,
        CalendarDate calendarDate = defaultCalendarDate, Now nowUtc = [] { return QDateTime::currentDateTimeUtc(); });

    QCoro::Task<GrammarDailyTopic> getOfTheDay() override;
    QCoro::Task<QList<GrammarDailyExercise>> getExercisesOfTheDay() override;
    QCoro::Task<QList<GrammarDailyExercise>> getPracticeExercises(QString difficulty) override;
    QCoro::Task<QList<GrammarPracticeLevel>> getPracticeLevels() override;
    QCoro::Task<GrammarDailyTopic> completeLesson() override;
    QCoro::Task<GrammarPracticeSubmitResult> submitPracticeSession(
        QMap<QString, QString> answers, QString attemptId, QString difficulty, int durationSeconds) override;
    void queuePracticeSession(const QMap<QString, QString> &answers, const QString &attemptId,
        const QString &difficulty, int durationSeconds) override;
    QCoro::Task<QList<ExerciseAttempt>> getPracticeSessions() override;
    QCoro::Task<std::optional<GrammarDailyResultArgs>> getPracticeSessionResult(QString attemptId) override;
    QCoro::Task<QList<GrammarPracticeSessionTotal>> getPracticeSessionTotals() override;
    ExerciseAttempt saveSessionAttempt(int durationSeconds, const QString &feedback, int score) override;
    QList<ExerciseAttempt> getAttempts() override;
    void readAttemptsAhead() override;
    QList<ExerciseType> getChoiceTypes() override;

private:
    using Exercises = QList<GrammarDailyExercise>;

    [[nodiscard]] std::shared_ptr<GrammarDailyRepositoryImpl> keepAlive();
    [[nodiscard]] QCoro::Task<GrammarDailyTopic> fetchAndCacheTopic();
    [[nodiscard]] QCoro::Task<GrammarDailyTopic> doFetchAndCacheTopic(std::shared_ptr<GrammarDailyRepositoryImpl> self);
    [[nodiscard]] QCoro::Task<Exercises> doFetchAndCacheExercises(std::shared_ptr<GrammarDailyRepositoryImpl> self);
    [[nodiscard]] QCoro::Task<Exercises> doFetchAndCachePractice(
        QString difficulty, std::shared_ptr<GrammarDailyRepositoryImpl> self);
    void persistTopicBestEffort(const GrammarDailyTopic &topic, const QString &date, const QString &lang);
    [[nodiscard]] GrammarDailyTopic completeLessonOffline(const GrammarDailyOfTheDayCache &cache);
    // The lesson completion into the shared submit queue, under an id of its own.
    void queueLessonCompletion();
    void enqueue(const QString &attemptId, const QString &endpoint, const QJsonObject &body);

    HttpClient &m_client;
    ContentLanguage m_language;
    std::shared_ptr<OfflineSubmitQueue> m_queue;
    CalendarDate m_calendarDate;
    Now m_now;
    GrammarDailyAttemptsLocalStorage m_attempts;
    GrammarDailyOfTheDayLocalStorage m_ofTheDay;
    GrammarDailyPracticeLocalStorage m_practice;
    SharedTask<GrammarDailyTopic> m_topicFetch;
    SharedTask<Exercises> m_exercisesFetch;
    QMap<QString, std::shared_ptr<SharedTask<Exercises>>> m_practiceFetches;
};

} // namespace vesk
