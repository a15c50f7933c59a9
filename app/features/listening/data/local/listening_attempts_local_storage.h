#pragma once

#include "core/storage/attempts_store_base.h"
#include "features/listening/domain/entities/listening_attempt_detail.h"

#include <QStringList>

#include <optional>

namespace vesk {

// The listening attempt history of one practice bucket, with each attempt's answers and key.
// Preference errors on write reach the caller.
class ListeningAttemptsLocalStorage : public AttemptsStoreBase {
public:
    static inline const QString baseKey = QStringLiteral("vesk_listening_attempts_v1");

    explicit ListeningAttemptsLocalStorage(
        PracticeStorageBucket bucket = {}, platform::PreferencesPlugin *preferences = nullptr);

    // Newest first. Throws json::JsonError for a stored field of the wrong kind.
    [[nodiscard]] QList<ExerciseAttempt> getAttempts(const QString &teilId) const;
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId) const;
    [[nodiscard]] int getModuleProgressPercent(const QStringList &teilIds) const;

    // Saves an attempt; a second save of the same id keeps its place and keeps the answers,
    // key, timed flag and model test the first save had where this one gives none.
    void upsertAttempt(const QString &teilId, const ExerciseAttempt &attempt, const QMap<QString, QString> &answers,
        const QMap<QString, QString> &answerKey, int correctCount, int totalQuestions, bool timed,
        std::optional<int> modelltestNumber = std::nullopt);
    // The Teil's history becomes the server's attempts, each keeping the details stored for
    // its id; local attempts the server does not list stay (after the server's) only when they
    // still have their answers and key.
    void replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts);
    // What replaceAttempts would store, worked out now and stored by writePrepared.
    [[nodiscard]] PreparedWrite prepareReplace(const QString &teilId, const QList<ExerciseAttempt> &attempts) const;

    // The first stored attempt with that id, with its details; nullopt when there is none.
    [[nodiscard]] std::optional<ListeningAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId) const;

    void clearAll();
    static void clearAllBuckets(platform::PreferencesPlugin *preferences);

private:
    [[nodiscard]] RawEntry replacedEntry(const QString &teilId, const QList<ExerciseAttempt> &attempts) const;
};

} // namespace vesk
