#pragma once

#include "core/storage/local_store_support.h"
#include "core/storage/practice_storage_bucket.h"
#include "shared/models/exercise_attempt.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace vesk {

namespace platform {
class PreferencesPlugin;
}

// What the five module attempt stores share: one bucket-scoped preference entry holding a
// JSON object from Teil id to the array of that Teil's attempt objects (oldest write first).
// Every operation reads the whole entry and every write replaces it whole, with no pause in
// between, so overlapping callers on the event loop never lose each other's update.
class AttemptsStoreBase {
public:
    [[nodiscard]] const PracticeStorageBucket &bucket() const { return m_bucket; }
    // The preference entry of this store's bucket.
    [[nodiscard]] QString entryKey() const { return m_bucket.prefsKey(m_baseKey); }

protected:
    using RawEntry = QMap<QString, QList<QJsonObject>>;
    enum class NonObjects { asEmptyObject, drop };

    // Without a preferences store, the shared one is taken at the first call.
    AttemptsStoreBase(QString baseKey, PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences);

    [[nodiscard]] platform::PreferencesPlugin &preferences() const;

    // The raw attempt objects of every Teil. An absent, empty or damaged entry reads as empty;
    // members that are not arrays are skipped.
    [[nodiscard]] RawEntry readRaw(NonObjects nonObjects) const { return readRaw(entryKey(), nonObjects); }
    [[nodiscard]] RawEntry readRaw(const QString &key, NonObjects nonObjects) const;
    void writeRaw(const RawEntry &entry) { writeRaw(entryKey(), entry); }
    void writeRaw(const QString &key, const RawEntry &entry);

    // Every Teil's attempts read at once; any damage (an element that is not an object, a
    // field of the wrong kind) makes the whole entry read as empty.
    [[nodiscard]] QMap<QString, QList<ExerciseAttempt>> readTyped() const;
    void writeTyped(const QMap<QString, QList<ExerciseAttempt>> &entry);

    // The objects read as attempts, newest first. Throws json::JsonError for a field of
    // the wrong kind.
    [[nodiscard]] static QList<ExerciseAttempt> attemptsOf(const QList<QJsonObject> &objects);
    // A copy newest first, by date text.
    [[nodiscard]] static QList<ExerciseAttempt> sortAttempts(QList<ExerciseAttempt> attempts);
    // The newest attempt's score clamped to 0..100, 0 without attempts.
    [[nodiscard]] static int latestPercent(const QList<ExerciseAttempt> &newestFirst);
    // An object's "id" as text.
    [[nodiscard]] static QString idOf(const QJsonObject &object);
    // Each member of an object as text; anything but an object gives an empty map.
    [[nodiscard]] static QMap<QString, QString> textMap(const QJsonValue &value);
    [[nodiscard]] static QJsonObject objectOfTexts(const QMap<QString, QString> &map);
    // Copies each of `keys` from `from` where `into` lacks it or holds null.
    static void fillMissing(QJsonObject &into, const QJsonObject &from, const QStringList &keys);

private:
    QString m_baseKey;
    PracticeStorageBucket m_bucket;
    StorePreferences m_preferences;
};

} // namespace vesk
