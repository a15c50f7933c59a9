#pragma once

#include "core/storage/attempts_store_base.h"

#include <QStringList>

namespace vesk {

// The writing attempt history of one practice bucket, and which Teil each attempt belongs to.
// A damaged entry reads as no attempts at all. Preference errors on write reach the caller.
class WritingAttemptsLocalStorage : public AttemptsStoreBase {
public:
    static inline const QString baseKey = QStringLiteral("vesk_writing_attempts_v1");
    static inline const QString attemptTeilBaseKey = QStringLiteral("vesk_writing_attempt_teil_v1");

    explicit WritingAttemptsLocalStorage(
        PracticeStorageBucket bucket = {}, platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] QList<ExerciseAttempt> getAttempts(const QString &teilId) const;
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId) const;
    [[nodiscard]] int getModuleProgressPercent(const QStringList &teilIds) const;

    void appendAttempt(const QString &teilId, const ExerciseAttempt &attempt);
    void replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts);
    // What replaceAttempts would store, worked out now and stored by writePrepared.
    [[nodiscard]] PreparedWrite prepareReplace(const QString &teilId, const QList<ExerciseAttempt> &attempts) const;
    // Remembers the Teil of an attempt; does nothing when either is empty.
    void registerAttemptTeil(const QString &attemptId, const QString &teilId);
    // The same for many attempts (empty ids are skipped) in one read and at most one write:
    // nothing is written when each already has that Teil.
    void registerAttemptTeile(const QStringList &attemptIds, const QString &teilId);

    // Removes the attempts entry, then the attempt-to-Teil entry.
    void clearAll();
    static void clearAllBuckets(platform::PreferencesPlugin *preferences);
};

} // namespace vesk
