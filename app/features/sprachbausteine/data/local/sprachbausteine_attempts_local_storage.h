#pragma once

#include "core/storage/corrected_attempts_store_base.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_attempt_detail.h"

#include <QStringList>

#include <optional>

namespace vesk {

// The gap-text attempt history of one practice bucket, with each attempt's answers and
// correction rows. Preference errors on write reach the caller.
class SprachbausteineAttemptsLocalStorage : public CorrectedAttemptsStoreBase {
public:
    static inline const QString baseKey = QStringLiteral("vesk_sprachbausteine_attempts_v1");

    explicit SprachbausteineAttemptsLocalStorage(
        PracticeStorageBucket bucket = {}, platform::PreferencesPlugin *preferences = nullptr);

    // Newest first. Throws json::JsonError for a stored field of the wrong kind.
    [[nodiscard]] QList<ExerciseAttempt> getAttempts(const QString &teilId) const;
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId) const;
    // Over the module's two Teile, "1" and "2".
    [[nodiscard]] int getModuleProgressPercent() const;

    // Appends the attempt with its details (no check for an id already stored).
    void appendAttempt(const QString &teilId, const ExerciseAttempt &attempt, const QMap<QString, QString> &answers,
        const QList<SprachbausteineCorrectionItem> &corrections, int correctCount, int totalGaps, bool timed,
        std::optional<int> modelltestNumber = std::nullopt);
    // The object appendAttempt would store: what a submission kept for later carries, to be
    // stored once it is delivered (keepDelivered).
    [[nodiscard]] QJsonObject storedForm(const ExerciseAttempt &attempt, const QMap<QString, QString> &answers,
        const QList<SprachbausteineCorrectionItem> &corrections, int correctCount, int totalGaps, bool timed,
        std::optional<int> modelltestNumber = std::nullopt) const;
    // The Teil's history becomes the given attempts, in their order. An attempt already stored
    // under its id keeps its answers, corrections, counts and timed flag: a refresh from the
    // server must not lose what only the device knows.
    void replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts);

    // The first stored attempt with that id, with its details; nullopt when there is none.
    [[nodiscard]] std::optional<SprachbausteineAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId) const;
    // An attempt object as this store keeps it (as appendAttempt stores it), read as a detail.
    [[nodiscard]] SprachbausteineAttemptDetail detailOf(const QJsonObject &stored) const;

    void clearAll();
    static void clearAllBuckets(platform::PreferencesPlugin *preferences);
};

} // namespace vesk
