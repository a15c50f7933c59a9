#pragma once

#include "core/storage/local_store_support.h"
#include "core/storage/ordered_json_object.h"
#include "core/storage/practice_storage_bucket.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace vesk {

namespace platform {
class PreferencesPlugin;
}

// What the five module attempt stores share: one bucket-scoped preference entry holding a
// JSON object from Teil id to the array of that Teil's attempt objects (oldest write first).
// Every operation reads the whole entry and every write replaces it whole, with no pause in
// between, so overlapping callers on the event loop never lose each other's update.
//
// The stores keep what they know of each entry's stored text (shared by every instance, for
// each preferences store): each attempt's text, and whether the text holds anything to set
// aside. A write lays out only the attempts that are new or changed and joins the rest as they
// stand; a write that would store the same text stores nothing. What is known is checked
// against the stored text first, so a text another writer stored is read afresh.
//
// What a store cannot read (text that is no JSON object, a Teil whose value is no array, an
// element that is no object, and for the writing and speaking stores an attempt that its reader
// refuses) is left out of its reads; the next write first sets it aside under
// store_json::asideKey(entry). One damaged attempt never costs the rest of the history.
class AttemptsStoreBase {
public:
    [[nodiscard]] const PracticeStorageBucket &bucket() const { return m_bucket; }
    // The preference entry of this store's bucket.
    [[nodiscard]] QString entryKey() const { return m_bucket.prefsKey(m_baseKey); }

    // Offers what was set aside from the entry to the history again: each set-aside attempt that
    // reads now goes back into its Teil (unless one with its id is there); what still cannot be
    // read stays aside. True when some of it cannot be recovered and the learner has not yet been
    // told of it (it then counts as told).
    [[nodiscard]] bool recoverSetAside();

    // Whether a write knows each stored attempt's text already. The first write into an entry
    // after start (or after another writer) otherwise parses the whole stored text first.
    [[nodiscard]] bool laidOutForWrite() const;
    // Works out each stored attempt's text on a worker thread, from a copy of the stored text,
    // and keeps it for the next write where the stored text is still that one (what was worked
    // out for a text replaced meanwhile is dropped). Call it before a write that must not block
    // the GUI; the write needs it not: without it, the write does the same itself.
    [[nodiscard]] QCoro::Task<void> layOutForWrite() const;
    // The same for what the stored text decodes to, which every read needs (the first read after
    // start parses the whole stored text): call it before reads that must not block the GUI. Both
    // end in a turn of the event loop of their own (also where there was nothing to work out),
    // in which the caller's reads run alone.
    [[nodiscard]] QCoro::Task<void> decodeAhead() const;

protected:
    using RawEntry = QMap<QString, QList<QJsonObject>>;
    enum class NonObjects { asEmptyObject, drop };
    // What a write keeps of the stored objects: any object, or only those that read as attempts.
    enum class Keeps { objects, attempts };

    // Without a preferences store, the shared one is taken at the first call. `detailKeys` are
    // the members the store adds to each attempt object, in their stored order; a member named
    // in `detailRecords` holds records of that layout.
    AttemptsStoreBase(QString baseKey, PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences,
        const QStringList &detailKeys = {}, QList<std::pair<QString, const ordered_json::Layout *>> detailRecords = {});

    [[nodiscard]] platform::PreferencesPlugin &preferences() const;

public:
    // An object's "id" as text.
    [[nodiscard]] static QString idOf(const QJsonObject &object);

    // A write worked out ahead of its turn (the stores' prepareReplace): the entry as it will be
    // stored, and the stored text it was worked out from.
    struct PreparedWrite {
        QString key;
        QString text;
        RawEntry entry;
        Keeps keeps = Keeps::objects;
        // The attempts of `entry` the stored text does not hold yet (by Teil, their places), and
        // their texts once laid out ahead (layOutNewAttempts; null where not).
        QHash<QString, QList<qsizetype>> fresh;
        QHash<QString, QList<QString>> freshTexts;
        // Room for the new text, its pages touched on the worker as well, where the write would
        // otherwise lay out a long history in fresh memory (null where not).
        QString buffer;
    };
    // Lays out the texts of the prepared write's new attempts on a worker (a pure function of
    // the attempt objects and the store's layout), so that its write only joins them.
    [[nodiscard]] QCoro::Task<PreparedWrite> layOutNewAttempts(PreparedWrite prepared) const;
    // The entry's stored text as it is now (sharing its buffer), to tell later whether a write was
    // worked out from it: another writer, a wipe or a write of this process may replace it.
    [[nodiscard]] QString storedTextNow() const;
    [[nodiscard]] static bool preparedFrom(const PreparedWrite &prepared, const QString &text);
    // Stores a prepared write as the write it was worked out for would have, unless the entry's
    // stored text is no longer the one it was worked out from (another writer, a wipe, another
    // bucket): then nothing is written and the answer is false.
    [[nodiscard]] bool writePrepared(PreparedWrite prepared);
    // The same in two steps, each short enough for a turn of its own: joining the text to store
    // (comparing the attempts with those stored, laying the new text out), then storing it. Null
    // where the stored text is no longer the one the write was worked out from; the store step's
    // answer is false where it is no longer the one the text was joined from.
    struct JoinedWrite;
    [[nodiscard]] std::shared_ptr<JoinedWrite> joinPrepared(PreparedWrite prepared) const;
    [[nodiscard]] bool storeJoined(std::shared_ptr<JoinedWrite> joined);

protected:
    // What writeRaw(entry, keeps) would store, to be stored later by writePrepared.
    [[nodiscard]] PreparedWrite prepareWrite(RawEntry entry, Keeps keeps) const;
    // The attempts of every Teil as a typed write stores them.
    [[nodiscard]] static RawEntry rawOf(const QMap<QString, QList<ExerciseAttempt>> &entry);

    // The raw attempt objects of every Teil. An absent, empty or damaged entry reads as empty;
    // members that are not arrays are skipped.
    [[nodiscard]] RawEntry readRaw(NonObjects nonObjects) const;
    // The same for one Teil (what a read of one Teil needs, without converting the others).
    [[nodiscard]] QList<QJsonObject> readRaw(const QString &teilId, NonObjects nonObjects) const;
    // Replaces the entry, after setting aside what the stored one holds beyond what `keeps`.
    // `laidOut`: texts of attempts laid out ahead, by Teil and place (null where not).
    void writeRaw(
        const RawEntry &entry, Keeps keeps = Keeps::objects, const QHash<QString, QList<QString>> *laidOut = nullptr);

    // Every Teil's readable attempts; an element that is not an object or that the attempt
    // reader refuses is left out.
    [[nodiscard]] QMap<QString, QList<ExerciseAttempt>> readTyped() const;
    // The same for one Teil.
    [[nodiscard]] QList<ExerciseAttempt> readTyped(const QString &teilId) const;
    // What a read does with an attempt object its reader refuses.
    enum class Refused { fails, leftOut };
    // One Teil's attempts, newest first. Kept with the decoded entry until its text changes (a
    // write keeps what it leaves as it was), so reading a Teil again costs a copy of the list.
    // With Refused::fails a refused attempt throws json::JsonError, as its reader does.
    [[nodiscard]] QList<ExerciseAttempt> attemptsNewestFirst(
        const QString &teilId, NonObjects nonObjects, Refused refused) const;
    void writeTyped(const QMap<QString, QList<ExerciseAttempt>> &entry);
    // Appends `attempt` to the Teil's attempts as a typed read and write would. Where the stored
    // text is one a typed write of this process stored, the other attempts are neither converted
    // nor laid out again: they stand as they are stored.
    void appendTyped(const QString &teilId, const ExerciseAttempt &attempt);

    // Removes the entry `key` and what was set aside from it.
    void removeEntry(const QString &key) { store_json::removeWithAside(preferences(), key); }

    // The objects read as attempts, newest first. Throws json::JsonError for a field of
    // the wrong kind.
    [[nodiscard]] static QList<ExerciseAttempt> attemptsOf(const QList<QJsonObject> &objects);
    // A copy newest first, by date text.
    [[nodiscard]] static QList<ExerciseAttempt> sortAttempts(QList<ExerciseAttempt> attempts);
    // The newest attempt's score clamped to 0..100, 0 without attempts.
    [[nodiscard]] static int latestPercent(const QList<ExerciseAttempt> &newestFirst);
    // Each member of an object as text; anything but an object gives an empty map.
    [[nodiscard]] static QMap<QString, QString> textMap(const QJsonValue &value);
    [[nodiscard]] static QJsonObject objectOfTexts(const QMap<QString, QString> &map);
    // Copies each of `keys` from `from` where `into` lacks it or holds null.
    static void fillMissing(QJsonObject &into, const QJsonObject &from, const QStringList &keys);
    // What a refresh stores for `attempt`: its own members, and `stored`'s `keys` where it lacks
    // them (fillMissing). `stored` itself where it holds just that already (an attempt the
    // server gives back as it was): the write then finds it unchanged without comparing it.
    [[nodiscard]] static QJsonObject withStoredDetails(
        const ExerciseAttempt &attempt, const QJsonObject &stored, const QStringList &keys);

private:
    [[nodiscard]] JoinedWrite join(
        const RawEntry &entry, Keeps keeps, const QHash<QString, QList<QString>> *laidOut, QString buffer = {}) const;
    [[nodiscard]] bool storeText(JoinedWrite joined);

    // The stored text's parts that a write keeping `keeps` would lose, in the entry's shape.
    [[nodiscard]] std::optional<QString> damagedParts(Keeps keeps) const;

    QString m_baseKey;
    PracticeStorageBucket m_bucket;
    StorePreferences m_preferences;
    ordered_json::Layout m_attemptLayout;
};

} // namespace vesk
