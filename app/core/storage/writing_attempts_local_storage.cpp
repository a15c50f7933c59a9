#include "core/storage/writing_attempts_local_storage.h"

#include "core/utils/exercise_module_progress.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <algorithm>

namespace vesk {

WritingAttemptsLocalStorage::WritingAttemptsLocalStorage(
    PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : AttemptsStoreBase(baseKey, bucket, preferences)
{
}

QList<ExerciseAttempt> WritingAttemptsLocalStorage::getAttempts(const QString &teilId) const
{
    return attemptsNewestFirst(teilId, NonObjects::drop, Refused::leftOut);
}

int WritingAttemptsLocalStorage::getLatestProgressPercent(const QString &teilId) const
{
    return latestPercent(getAttempts(teilId));
}

int WritingAttemptsLocalStorage::getModuleProgressPercent(const QStringList &teilIds) const
{
    return averageLatestTeilProgress(teilIds, [this](const QString &id) { return getLatestProgressPercent(id); });
}

void WritingAttemptsLocalStorage::appendAttempt(const QString &teilId, const ExerciseAttempt &attempt)
{
    appendTyped(teilId, attempt);
}

void WritingAttemptsLocalStorage::replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    auto entry = readTyped();
    entry.insert(teilId, attempts);
    writeTyped(entry);
}

AttemptsStoreBase::PreparedWrite WritingAttemptsLocalStorage::prepareReplace(
    const QString &teilId, const QList<ExerciseAttempt> &attempts) const
{
    auto entry = readTyped();
    entry.insert(teilId, attempts);
    return prepareWrite(rawOf(entry), Keeps::attempts);
}

void WritingAttemptsLocalStorage::registerAttemptTeil(const QString &attemptId, const QString &teilId)
{
    registerAttemptTeile(QStringList{attemptId}, teilId);
}

void WritingAttemptsLocalStorage::registerAttemptTeile(const QStringList &attemptIds, const QString &teilId)
{
    if (teilId.isEmpty()
        || std::all_of(attemptIds.cbegin(), attemptIds.cend(), [](const QString &id) { return id.isEmpty(); }))
        return;
    const QString key = bucket().prefsKey(attemptTeilBaseKey);
    QJsonObject teils;
    bool changed = true; // the stored text is rewritten unless it is an object of texts already
    const auto text = preferences().getString(key);
    if (const auto stored = store_json::decode(text); stored && stored->isObject()) {
        const QJsonObject object = stored->toObject();
        changed = !std::all_of(
            object.begin(), object.end(), [](const QJsonValueConstRef &value) { return value.isString(); });
        if (!changed) {
            teils = object;
        } else {
            for (auto it = object.begin(); it != object.end(); ++it)
                teils.insert(it.key(), json::textOf(it.value()));
        }
    } else if (text && !text->isEmpty()) {
        store_json::setAside(preferences(), key, *text);
    } else if (!text) {
        store_json::setAside(preferences(), key, store_json::foreignText(preferences(), key));
    }
    for (const QString &attemptId : attemptIds) {
        if (attemptId.isEmpty() || teils.value(attemptId) == QJsonValue(teilId))
            continue;
        teils.insert(attemptId, teilId);
        changed = true;
    }
    if (changed)
        preferences().setString(key, store_json::encode(teils));
}

void WritingAttemptsLocalStorage::clearAll()
{
    removeEntry(entryKey());
    removeEntry(bucket().prefsKey(attemptTeilBaseKey));
}

void WritingAttemptsLocalStorage::clearAllBuckets(platform::PreferencesPlugin *preferences)
{
    for (const auto &bucket : PracticeStorageBucket::all())
        WritingAttemptsLocalStorage(bucket, preferences).clearAll();
}

} // namespace vesk
