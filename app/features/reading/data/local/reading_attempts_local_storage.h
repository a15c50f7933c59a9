#pragma once

#include "core/storage/corrected_attempts_store_base.h"
#include "features/reading/domain/entities/reading_attempt_detail.h"

#include <QStringList>

#include <optional>

namespace vesk {

// The reading attempt history of one practice bucket, with each attempt's answers and
// correction rows. Preference errors on write reach the caller.
class ReadingAttemptsLocalStorage : public CorrectedAttemptsStoreBase {
public:
    static inline const QString baseKey = QStringLiteral("vesk_reading_attempts_v1");

    explicit ReadingAttemptsLocalStorage(
        PracticeStorageBucket bucket = {}, platform::PreferencesPlugin *preferences = nullptr);

    // Newest first. Throws json::JsonError for a stored field of the wrong kind.
    [[nodiscard]] QList<ExerciseAttempt> getAttempts(const QString &teilId) const;
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId) const;
    [[nodiscard]] int getModuleProgressPercent(const QStringList &teilIds) const;

    // Appends the attempt with its details (no check for an id already stored).
    void appendAttempt(const QString &teilId, const ExerciseAttempt &attempt, const QMap<QString, QString> &answers,
        const QList<ReadingCorrectionItem> &corrections, int correctCount, int totalQuestions, bool timed,
        std::optional<int> modelltestNumber = std::nullopt);
    // The object appendAttempt would store: what a submission kept for later carries, to be
    // stored once it is delivered (keepDelivered).
    [[nodiscard]] QJsonObject storedForm(const ExerciseAttempt &attempt, const QMap<QString, QString> &answers,
        const QList<ReadingCorrectionItem> &corrections, int correctCount, int totalQuestions, bool timed,
        std::optional<int> modelltestNumber = std::nullopt) const;
    // The Teil's history becomes the given attempts, in their order. An attempt already stored
    // under its id keeps its answers, corrections, counts and timed flag: a refresh from the
    // server must not lose what only the device knows.
    void replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts);

    // The first stored attempt with that id, with its details; nullopt when there is none.
    [[nodiscard]] std::optional<ReadingAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId) const;
    // An attempt object as this store keeps it (as appendAttempt stores it), read as a detail.
    [[nodiscard]] ReadingAttemptDetail detailOf(const QJsonObject &stored) const;

    void clearAll();
    static void clearAllBuckets(platform::PreferencesPlugin *preferences);
};

} // namespace vesk
