#pragma once

#include "core/storage/attempts_store_base.h"

namespace vesk {

// The speaking attempt history of one practice bucket. A damaged entry reads as no attempts
// at all. Preference errors on write reach the caller.
class SpeakingAttemptsLocalStorage : public AttemptsStoreBase {
public:
    static inline const QString baseKey = QStringLiteral("vesk_speaking_attempts_v1");

    explicit SpeakingAttemptsLocalStorage(
        PracticeStorageBucket bucket = {}, platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] QList<ExerciseAttempt> getAttempts(const QString &teilId) const;
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId) const;

    void appendAttempt(const QString &teilId, const ExerciseAttempt &attempt);
    void replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts);
    // What replaceAttempts would store, worked out now and stored by writePrepared.
    [[nodiscard]] PreparedWrite prepareReplace(const QString &teilId, const QList<ExerciseAttempt> &attempts) const;

    void clearAll();
    static void clearAllBuckets(platform::PreferencesPlugin *preferences);
};

} // namespace vesk
