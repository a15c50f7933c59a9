#include "core/storage/speaking_attempts_local_storage.h"

#include "vesk/platform/preferences.h"

namespace vesk {

SpeakingAttemptsLocalStorage::SpeakingAttemptsLocalStorage(
    PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : AttemptsStoreBase(baseKey, bucket, preferences)
{
}

QList<ExerciseAttempt> SpeakingAttemptsLocalStorage::getAttempts(const QString &teilId) const
{
    return attemptsNewestFirst(teilId, NonObjects::drop, Refused::leftOut);
}

int SpeakingAttemptsLocalStorage::getLatestProgressPercent(const QString &teilId) const
{
    return latestPercent(getAttempts(teilId));
}

void SpeakingAttemptsLocalStorage::appendAttempt(const QString &teilId, const ExerciseAttempt &attempt)
{
    appendTyped(teilId, attempt);
}

void SpeakingAttemptsLocalStorage::replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    auto entry = readTyped();
    entry.insert(teilId, attempts);
    writeTyped(entry);
}

AttemptsStoreBase::PreparedWrite SpeakingAttemptsLocalStorage::prepareReplace(
    const QString &teilId, const QList<ExerciseAttempt> &attempts) const
{
    auto entry = readTyped();
    entry.insert(teilId, attempts);
    return prepareWrite(rawOf(entry), Keeps::attempts);
}

void SpeakingAttemptsLocalStorage::clearAll()
{
    removeEntry(entryKey());
}

void SpeakingAttemptsLocalStorage::clearAllBuckets(platform::PreferencesPlugin *preferences)
{
    for (const auto &bucket : PracticeStorageBucket::all())
        SpeakingAttemptsLocalStorage(bucket, preferences).clearAll();
}

} // namespace vesk
