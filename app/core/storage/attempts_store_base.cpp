#include "core/storage/attempts_store_base.h"

#include "core/storage/local_store_support.h"
#include "core/storage/record_layouts.h"
#include "core/sync/session_attempt_mapper.h"
#include "core/utils/event_loop_turn.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QJsonArray>
#include <QPromise>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>
#include <utility>

namespace vesk {

namespace {

// One attempt as the stored text holds it: its value and where its text stands in the entry's
// text (or its own text, when it was read from a text parsed as bytes).
struct KnownElement {
    QJsonObject object;
    bool isObject = true;
    qsizetype offset = 0;
    qsizetype length = 0;
    QString own;
    QString id; // the attempt's id (AttemptsStoreBase::idOf), worked out once
};

// A Teil's attempts as the stored text holds them. Their offsets are `shift` units off: a write
// that moves a Teil's text as it stands keeps its list and changes the shift alone.
struct KnownTeil {
    QList<KnownElement> elements;
    qsizetype shift = 0;
};

// What a store knows of its entry's stored text (see the class comment). Reads need only what
// the text decodes to, writes each attempt's text: each is worked out at its first use.
struct KnownEntry {
    QString text;
    bool laidOut = false; // whether `teils` and `clean` were worked out from `text`
    QMap<QString, KnownTeil> teils;
    // Whether a write that keeps any object [0], or only attempts [1], has nothing to set aside.
    std::array<bool, 2> clean{false, false};
    // Whether `text` holds attempts as a write of attempt records gives them (stored by one, or
    // every attempt object the one its record writes), so that its attempts may stand as they are.
    bool typedForm = false;
    bool decoded = false; // whether `value` was worked out from `text`
    std::optional<QJsonValue> value; // what `text` decodes to; nullopt for no JSON
    // The lay-out and the decoding of `text` under way on a worker, if any (pointers: the entry
    // is incomplete here).
    std::shared_ptr<QFuture<KnownEntry>> layingOut;
    std::shared_ptr<QFuture<std::optional<QJsonValue>>> decoding;
    // Each Teil's attempts as a read gives them, newest first (by how the read treats what is no
    // attempt), worked out from `value` at their first read and dropped with it.
    QHash<std::pair<QString, int>, QList<ExerciseAttempt>> newestFirst;
    // Each Teil's attempt objects as readRaw gives them (by how it treats what is no object),
    // kept the same way. A write handed back one of these very lists (the same data: a list
    // changed since would have been copied) holds that Teil's attempts as they are stored.
    QHash<std::pair<QString, int>, QList<QJsonObject>> objectLists;
};

// Whether `objects` is the list readRaw gave for `teil`, unchanged, and stands for the stored
// attempts one by one (every stored element is an object, so no read left one out).
bool isStoredList(const KnownEntry &known, const QString &teil, const QList<QJsonObject> &objects)
{
    if (!known.laidOut || !known.clean[0] || objects.isEmpty())
        return false;
    const auto stored = known.teils.constFind(teil);
    if (stored == known.teils.cend() || stored->elements.size() != objects.size())
        return false;
    for (const int nonObjects : {0, 1}) {
        const auto read = known.objectLists.constFind({teil, nonObjects});
        if (read != known.objectLists.cend() && read->constData() == objects.constData()
            && read->size() == objects.size())
            return true;
    }
    return false;
}

// Lets go of `value` on a thread of the pool: freeing the last reference to a decoded history of
// megabytes costs the thread that does it milliseconds. Only for what a worker made: the C
// library's allocator frees a block under the lock of the thread that allocated it, so freeing
// the GUI thread's blocks elsewhere makes its own allocations wait. Implicitly shared data may
// be released on any thread.
template <typename T> void releaseOnWorker(T value)
{
    auto held = std::make_shared<std::optional<T>>(std::move(value));
    // Reset there, whichever thread drops the last reference to `held`.
    QThreadPool::globalInstance()->start([held] { held->reset(); });
}

// What is known of `text`, from one parse of it (and one of each of its lists). Where the text is
// a JSON object, what it decodes to comes from the same parse, and each attempt object of `teils`
// is the very object of that value: a write's comparison of an attempt it did not change is then
// one of identity. A pure function of `text`: it may run on any thread.
KnownEntry knownFrom(const QString &text)
{
    KnownEntry known;
    known.text = text;
    known.laidOut = true;
    if (text.isEmpty())
        return known;
    const QByteArray utf8 = text.toUtf8();
    const auto members = ordered_json::parseObjectMembers(utf8);
    if (!members)
        return known;
    // Where each attempt stands in `text`, found from where its bytes stand in `utf8`, so that a
    // write copies the stored text as it stands (as after a write of this process) rather than
    // each attempt's text of its own. `byte` and `unit` are one place in both; places only move on.
    qsizetype byte = 0;
    qsizetype unit = 0;
    const auto unitOf = [&](qsizetype to) {
        for (; byte < to; ++byte) {
            const auto c = uchar(utf8.at(byte));
            if ((c & 0xC0) != 0x80)
                unit += c >= 0xF0 ? 2 : 1; // a character beyond the first plane takes two units
        }
        return unit;
    };
    qsizetype memberFrom = 0;
    // Whether the text holds only lists of objects [0], of attempts [1]: a write then has
    // nothing to set aside, and the text need not be parsed once more to find out.
    std::array<bool, 2> clean{true, true};
    // Whether every attempt is an object as its record writes it (the text then counts as one a
    // write of attempt records stored: see KnownEntry::typedForm).
    bool typed = true;
    QJsonObject whole;
    for (const auto &member : *members) {
        whole.insert(member.key, member.value);
        const auto elements = member.value.isArray() ? ordered_json::parseArrayElements(member.json) : std::nullopt;
        if (!elements) {
            clean = {false, false};
            continue;
        }
        const QJsonArray values = member.value.toArray();
        const qsizetype memberAt = utf8.indexOf(member.json, memberFrom);
        if (memberAt >= 0)
            memberFrom = memberAt + member.json.size();
        qsizetype elementFrom = 0;
        QList<KnownElement> list;
        list.reserve(elements->size());
        // The Teil's objects as a read gives them, where every element is one: the first write
        // then reads them from here, not converting each again (see readRaw).
        QList<QJsonObject> objects;
        objects.reserve(elements->size());
        for (qsizetype i = 0; i < elements->size(); ++i) {
            const auto &element = elements->at(i);
            const QJsonValue value = i < values.size() ? values.at(i) : element.value;
            const bool isObject = value.isObject();
            clean[0] = clean[0] && isObject;
            if (clean[1] && isObject) {
                try {
                    typed = typed && ExerciseAttempt::fromJson(value.toObject()).toJson() == value.toObject();
                } catch (const json::JsonError &) {
                    clean[1] = false;
                }
            }
            clean[1] = clean[1] && isObject;
            const QJsonObject object = value.toObject();
            KnownElement placed{
                object, isObject, 0, 0, QString::fromUtf8(element.json), AttemptsStoreBase::idOf(object)};
            // Between two elements stand only blanks and a comma, none of which begins one: the
            // first match from the end of the one before is the element. Where it cannot be
            // placed (a key that stands twice), it keeps its own text.
            const qsizetype inMember = memberAt >= 0 ? member.json.indexOf(element.json, elementFrom) : -1;
            if (inMember >= 0 && memberAt + inMember >= byte) {
                elementFrom = inMember + element.json.size();
                const qsizetype offset = unitOf(memberAt + inMember);
                const qsizetype length = unitOf(memberAt + elementFrom) - offset;
                if (QStringView(text).sliced(offset, length) == placed.own) {
                    placed.offset = offset;
                    placed.length = length;
                    placed.own = QString();
                }
            }
            list.append(std::move(placed));
            if (isObject)
                objects.append(object);
        }
        if (objects.size() == elements->size()) {
            for (const int nonObjects : {0, 1})
                known.objectLists.insert({member.key, nonObjects}, objects);
        }
        known.teils.insert(member.key, KnownTeil{std::move(list), 0});
    }
    known.clean = clean;
    known.typedForm = clean[1] && typed;
    known.decoded = true;
    known.value = QJsonValue(whole);
    return known;
}

// Takes what was laid out of the known text, and what it decodes to unless the lay-out could not
// tell (no JSON object).
void takeLayOut(KnownEntry &known, KnownEntry laidOut)
{
    if (!laidOut.decoded) {
        laidOut.decoded = known.decoded;
        laidOut.value = std::move(known.value);
    }
    // The same text: what its reads gave stays true, and the lay-out's lists fill the others.
    laidOut.newestFirst = std::move(known.newestFirst);
    for (auto it = laidOut.objectLists.cbegin(); it != laidOut.objectLists.cend(); ++it) {
        if (!known.objectLists.contains(it.key()))
            known.objectLists.insert(it.key(), it.value());
    }
    laidOut.objectLists = std::move(known.objectLists);
    known = std::move(laidOut);
}

// Follows a text laid out piece by piece beside the stored text it replaces: how many units at
// its start are known to be the stored text's first ones, and how many at its end its last ones.
// A piece copied from the stored text counts as compared; any other piece is compared where it
// could still extend what is known (the few characters between attempts, an attempt's text).
class SameEnds {
public:
    explicit SameEnds(QStringView stored)
        : m_stored(stored)
    {
    }

    // `piece` was appended at `at`; `storedAt` is where it was copied from in the stored text,
    // -1 where it was not.
    void appended(qsizetype at, QStringView piece, qsizetype storedAt = -1)
    {
        if (m_headOpen) {
            if (storedAt == at || storedHas(at, piece))
                m_head = at + piece.size();
            else
                m_headOpen = false;
        }
        if (m_tailOpen && (storedAt >= 0 ? at - storedAt == m_shift : storedHas(at - m_shift, piece)))
            return;
        // A copied piece begins a stretch that may run to the end; anything else ends one.
        m_tailOpen = storedAt >= 0;
        m_tailStart = at;
        m_shift = at - storedAt;
    }

    [[nodiscard]] qsizetype head() const { return m_head; }
    // For the whole text of `size` units: the stretch counts where it ends with the stored text.
    [[nodiscard]] qsizetype tail(qsizetype size) const
    {
        return m_tailOpen && size - m_shift == m_stored.size() ? size - m_tailStart : 0;
    }

private:
    [[nodiscard]] bool storedHas(qsizetype at, QStringView piece) const
    {
        return at >= 0 && at + piece.size() <= m_stored.size() && m_stored.sliced(at, piece.size()) == piece;
    }

    QStringView m_stored;
    qsizetype m_head = 0;
    bool m_headOpen = true;
    qsizetype m_tailStart = 0;
    qsizetype m_shift = 0;
    bool m_tailOpen = false;
};

// Where a Teil's attempts stand in the stored text, from the first one's start to the last one's
// end, where each stands there (none with a text of its own) right after the one before and a
// comma; nullopt otherwise.
std::optional<std::pair<qsizetype, qsizetype>> storedSpan(const KnownTeil &teil, QStringView stored)
{
    if (teil.elements.isEmpty())
        return std::nullopt;
    qsizetype end = -1;
    for (const KnownElement &element : teil.elements) {
        const qsizetype offset = element.offset + teil.shift;
        if (!element.own.isNull() || (end >= 0 && (offset != end + 1 || stored.at(end) != QLatin1Char(','))))
            return std::nullopt;
        end = offset + element.length;
    }
    const qsizetype start = teil.elements.constFirst().offset + teil.shift;
    if (start < 0 || end > stored.size())
        return std::nullopt;
    return std::make_pair(start, end);
}

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// One buffer of a text no longer held anywhere, kept for the next write's text (see writeRaw).
QString &spareText()
{
    static thread_local QString spare;
    return spare;
}

// An empty text with room for `size` units, in the spare buffer where it is large enough. A new
// buffer has room to spare, so that it still serves after the history has grown a little. A
// spare of more than twice the size is left for a longer history's write: taken by a short one,
// it would come back as the short one's buffer, too small for the next long write.
bool spareServes(qsizetype size)
{
    const QString &spare = spareText();
    return spare.isDetached() && spare.capacity() >= size && spare.capacity() / 2 <= size;
}

// `ahead` is a buffer made for this write beforehand, taken where the spare does not serve.
QString spareTextBuffer(qsizetype size, QString ahead = {})
{
    QString text;
    if (spareServes(size))
        text = std::exchange(spareText(), QString());
    else if (ahead.isDetached() && ahead.capacity() >= size)
        text = std::move(ahead);
    else
        text.reserve(size + size / 16);
    text.resize(0); // keeps the buffer
    return text;
}

// Texts shorter than this are laid out in fresh memory at little cost.
constexpr qsizetype bufferAheadFrom = 256 * 1024;

// What layOutNewAttempts' worker gives back: the new attempts' texts by Teil, and a buffer for
// the write's text where one was asked for.
struct LaidOutAhead {
    QHash<QString, QList<QString>> texts;
    QString buffer;
};

// Keeps `text`'s buffer as the spare when no one else holds it and it is larger than the one kept.
void keepSpareTextBuffer(QString text)
{
    QString &spare = spareText();
    if (text.isDetached() && text.capacity() > spare.capacity())
        spare = std::move(text);
}

// The known entries of every store, by preferences store and key, each checked against the
// text stored now (by identity, then by content): what was worked out from another text is
// dropped. One per entry: what a store keeps of a history is what its stored text is now.
KnownEntry &knownText(platform::PreferencesPlugin &preferences, const QString &key)
{
    static thread_local QHash<std::pair<const void *, QString>, KnownEntry> entries;
    const QString stored = preferences.getString(key).value_or(QString());
    KnownEntry &known = entries[{&preferences, key}];
    if (!sameText(known.text, stored)) {
        known = KnownEntry();
        known.text = stored;
    }
    return known;
}

// What a write needs of the entry: each attempt's text.
KnownEntry &knownEntry(platform::PreferencesPlugin &preferences, const QString &key)
{
    KnownEntry &known = knownText(preferences, key);
    if (!known.laidOut)
        takeLayOut(known, knownFrom(known.text));
    return known;
}

const std::optional<QJsonValue> &knownValue(KnownEntry &known)
{
    if (!known.decoded) {
        known.value = store_json::decode(known.text);
        known.decoded = true;
    }
    return known.value;
}

} // namespace

AttemptsStoreBase::AttemptsStoreBase(QString baseKey, PracticeStorageBucket bucket,
    platform::PreferencesPlugin *preferences, const QStringList &detailKeys,
    QList<std::pair<QString, const ordered_json::Layout *>> detailRecords)
    : m_baseKey(std::move(baseKey))
    , m_bucket(bucket)
    , m_preferences(preferences)
    , m_attemptLayout{record_layouts::exerciseAttemptKeys() + detailKeys, std::move(detailRecords)}
{
}

platform::PreferencesPlugin &AttemptsStoreBase::preferences() const
{
    return m_preferences.get();
}

namespace {

// Runs `work` on a thread of the global pool; the future gives its result.
template <typename Work> QFuture<std::invoke_result_t<Work>> startOnWorker(Work work)
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

// Works out `work(text)` on a worker for the entry's stored text, unless `done` says there is
// nothing to work out, and hands the result to `take` where the stored text is still that one
// when it is done (another writer, a wipe or a write of this process may have replaced it
// meanwhile: then it is dropped). The worker touches nothing but its own copy of the text; those
// asking while the same work is under way wait for it. On the event loop's thread it ends in a
// turn of the event loop of its own, so that what the caller reads next runs alone in it.
template <typename Result>
QCoro::Task<void> workAhead(platform::PreferencesPlugin *store, QString key,
    std::shared_ptr<QFuture<Result>> KnownEntry::*underWay, bool (*done)(const KnownEntry &),
    Result (*work)(const QString &), void (*take)(KnownEntry &, Result))
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        co_return; // no event loop to come back to: the store works it out where it needs it
    KnownEntry &before = knownText(*store, key);
    if (done(before)) {
        // Nothing to work out, yet the caller's reads still wait for a turn of their own: callers
        // resumed together (by one answer, or by workers that finish together) would otherwise
        // read megabytes of histories in one turn of the event loop.
        co_await nextEventLoopTurn();
        co_return;
    }
    const QString text = before.text; // shares the text's buffer: nothing is copied
    if (!(before.*underWay))
        before.*underWay = std::make_shared<QFuture<Result>>(startOnWorker([text, work] { return work(text); }));
    QFuture<Result> future = *(before.*underWay);
    if (!future.isFinished()) {
        // A watcher of this frame's own: should the caller be dropped while it waits, nothing is
        // left that would resume it.
        QFutureWatcher<Result> watcher;
        watcher.setFuture(future);
        co_await qCoro(&watcher, &QFutureWatcherBase::finished);
    }
    // Workers finish together: what each caller reads next takes a turn of its own.
    co_await nextEventLoopTurn();
    Result result = future.result();
    KnownEntry &known = knownText(*store, key);
    if (!done(known) && sameText(known.text, text))
        take(known, std::move(result));
    // What was not taken (the text changed meanwhile), and the worker's own copy of it, are let
    // go of there.
    releaseOnWorker(std::make_pair(std::exchange(future, QFuture<Result>()), std::move(result)));
}

} // namespace

bool AttemptsStoreBase::laidOutForWrite() const
{
    const KnownEntry &known = knownText(preferences(), entryKey());
    return known.laidOut || known.text.isEmpty();
}

QCoro::Task<void> AttemptsStoreBase::layOutForWrite() const
{
    // What this store stands for (its preferences store and entry), not this object, which
    // need not outlive the wait.
    return workAhead<KnownEntry>(
        &preferences(), entryKey(), &KnownEntry::layingOut,
        [](const KnownEntry &known) { return known.laidOut || known.text.isEmpty(); }, &knownFrom, &takeLayOut);
}

QCoro::Task<void> AttemptsStoreBase::decodeAhead() const
{
    return workAhead<std::optional<QJsonValue>>(
        &preferences(), entryKey(), &KnownEntry::decoding,
        [](const KnownEntry &known) { return known.decoded || known.text.isEmpty(); }, &store_json::parse,
        [](KnownEntry &known, std::optional<QJsonValue> value) {
            known.value = std::move(value);
            known.decoded = true;
        });
}

namespace {

// A Teil's attempt objects; an element that is no object is an empty object or left out.
QList<QJsonObject> attemptObjects(const QJsonArray &array, bool nonObjectsAsEmpty)
{
    QList<QJsonObject> objects;
    objects.reserve(array.size());
    for (const auto &element : array) {
        if (element.isObject())
            objects.append(element.toObject());
        else if (nonObjectsAsEmpty)
            objects.append(QJsonObject());
    }
    return objects;
}

// A Teil's attempt objects from the decoded member `list` (an array), kept with the entry.
QList<QJsonObject> keptObjects(KnownEntry &known, const QString &teil, const QJsonValue &list, int nonObjects)
{
    const std::pair<QString, int> read{teil, nonObjects};
    if (const auto kept = known.objectLists.constFind(read); kept != known.objectLists.cend())
        return *kept;
    const QList<QJsonObject> objects = attemptObjects(list.toArray(), nonObjects == 0);
    known.objectLists.insert(read, objects);
    return objects;
}

} // namespace

AttemptsStoreBase::RawEntry AttemptsStoreBase::readRaw(NonObjects nonObjects) const
{
    RawEntry entry;
    // The decoded history kept beside its text: the stores read the same entries again and again.
    KnownEntry &known = knownText(preferences(), entryKey());
    const std::optional<QJsonValue> value = knownValue(known);
    if (!value || !value->isObject())
        return entry;
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isArray())
            entry.insert(it.key(), keptObjects(known, it.key(), it.value(), int(nonObjects)));
    }
    return entry;
}

QList<QJsonObject> AttemptsStoreBase::readRaw(const QString &teilId, NonObjects nonObjects) const
{
    KnownEntry &known = knownText(preferences(), entryKey());
    const std::optional<QJsonValue> value = knownValue(known);
    if (!value || !value->isObject())
        return {};
    const QJsonValue teil = value->toObject().value(teilId);
    return teil.isArray() ? keptObjects(known, teilId, teil, int(nonObjects)) : QList<QJsonObject>();
}

// A write joined into the text it stores, and what the known entry becomes with it.
struct AttemptsStoreBase::JoinedWrite {
    QString key;
    QString from; // the stored text it was joined from
    Keeps keeps = Keeps::objects;
    bool setsAside = false; // the stored text holds what the write leaves out
    bool stores = false; // false: the same attempts or the same text, nothing to store
    QString text;
    QMap<QString, KnownTeil> written;
    QJsonObject whole;
    QSet<QString> keptLists; // the Teile whose lists stay the very ones the known text decodes to
    // How many units at the start and at the end of `text` are known to be those of `from`.
    qsizetype sameHead = 0;
    qsizetype sameTail = 0;
};

void AttemptsStoreBase::writeRaw(const RawEntry &entry, Keeps keeps, const QHash<QString, QList<QString>> *laidOut)
{
    (void)storeText(join(entry, keeps, laidOut));
}

AttemptsStoreBase::JoinedWrite AttemptsStoreBase::join(
    const RawEntry &entry, Keeps keeps, const QHash<QString, QList<QString>> *laidOut, QString buffer) const
{
    platform::PreferencesPlugin &store = preferences();
    const QString key = entryKey();
    KnownEntry &known = knownEntry(store, key);
    JoinedWrite joined;
    joined.key = key;
    joined.from = known.text;
    joined.keeps = keeps;
    // What cannot be read goes aside first: the write replaces the whole entry.
    const auto kind = keeps == Keeps::attempts ? 1 : 0;
    joined.setsAside = !known.clean[kind];

    // The entry's frame in Qt's key order (as the whole entry was always laid out), each
    // attempt's text taken from what is known where the attempt is unchanged (in its place, or
    // found by its id), the others laid out.
    QJsonObject order;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        order.insert(it.key(), QJsonValue());
    const QStringList teils = order.keys();
    bool unchanged = known.clean[kind] && teils == known.teils.keys();
    static const KnownTeil noTeil;
    const auto knownTeil = [&known](const QString &teil) -> const KnownTeil & {
        const auto stored = known.teils.constFind(teil);
        return stored == known.teils.cend() ? noTeil : *stored;
    };
    QList<QList<const KnownElement *>> reused;
    reused.reserve(teils.size());
    QList<bool> teilInPlace; // every attempt of the Teil stands where it stood
    QList<bool> storedLists; // the list a read gave, unchanged (`reused` and `ids` left empty)
    QList<QList<QString>> ids; // of each Teil's attempts
    ids.reserve(teils.size());
    teilInPlace.reserve(teils.size());
    storedLists.reserve(teils.size());
    for (const QString &teil : teils) {
        const QList<QJsonObject> &objects = entry.value(teil);
        const QList<KnownElement> &before = knownTeil(teil).elements;
        QList<const KnownElement *> found;
        QHash<QString, qsizetype> byId; // filled at the first attempt not found in its place
        QList<QString> teilIds;
        const bool storedList = isStoredList(known, teil, objects);
        storedLists.append(storedList);
        if (storedList) {
            // Every attempt stands where it is stored.
            teilInPlace.append(true);
            reused.append(QList<const KnownElement *>());
            ids.append(QList<QString>());
            continue;
        }
        found.reserve(objects.size());
        teilIds.reserve(objects.size());
        bool inPlace = true;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const QJsonObject &object = objects.at(i);
            const KnownElement *same = nullptr;
            const QString id = idOf(object);
            teilIds.append(id);
            // The ids first: where an attempt came in or went, every later one stands one place
            // off, and comparing two different attempts member by member costs as much as two
            // equal ones.
            if (i < before.size() && before.at(i).isObject && before.at(i).id == id && before.at(i).object == object) {
                same = &before.at(i);
            } else if (!before.isEmpty()) {
                if (byId.isEmpty()) {
                    byId.reserve(before.size());
                    for (qsizetype b = before.size() - 1; b >= 0; --b)
                        byId.insert(before.at(b).id, b);
                }
                const auto at = byId.constFind(id);
                if (at != byId.cend() && before.at(*at).isObject && before.at(*at).object == object)
                    same = &before.at(*at);
            }
            inPlace = inPlace && i < before.size() && same == &before.at(i);
            found.append(same);
        }
        inPlace = inPlace && objects.size() == before.size();
        unchanged = unchanged && inPlace;
        teilInPlace.append(inPlace);
        reused.append(std::move(found));
        ids.append(std::move(teilIds));
    }
    if (unchanged)
        return joined; // the same attempts in the same places: nothing to store

    QMap<QString, KnownTeil> &written = joined.written;
    QJsonObject &whole = joined.whole;
    QSet<QString> &keptLists = joined.keptLists;
    // What the known text decodes to (the decoder recognises it): its lists of Teile that stay
    // as they are go into what the new text decodes to as they stand.
    const auto decodedBefore = known.clean[kind] ? knownValue(known) : std::nullopt;
    const QJsonObject knownWhole
        = decodedBefore && decodedBefore->isObject() ? decodedBefore->toObject() : QJsonObject();
    // The new text is laid out in the buffer of a text written before where no one holds that
    // any more: a history of megabytes then costs a copy into memory already in use, not the
    // C library's fresh pages (mapped and cleared one by one) for every save.
    QString text = spareTextBuffer(known.text.size() + 4096, std::move(buffer));
    const QStringView knownText(known.text);
    SameEnds sameEnds(knownText);
    // Every piece goes through here, so that what is known to be the stored text's stays known.
    const auto put = [&](QStringView piece, qsizetype storedAt = -1) {
        sameEnds.appended(text.size(), piece, storedAt);
        text += piece;
    };
    put(u"{");
    // Attempts that follow each other in the known text, with the commas between them, are
    // copied from it in one piece.
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    const auto endRun = [&] {
        put(knownText.sliced(runStart, runEnd - runStart), runStart);
        runStart = runEnd = 0;
    };
    for (qsizetype t = 0; t < teils.size(); ++t) {
        const QString &teil = teils.at(t);
        const QList<QJsonObject> &objects = entry.value(teil);
        static const QList<QString> noTexts;
        const QList<QString> &aheadTexts = laidOut ? laidOut->value(teil, noTexts) : noTexts;
        const KnownTeil &before = knownTeil(teil);
        const QJsonValue knownList = teilInPlace.at(t) ? knownWhole.value(teil) : QJsonValue();
        const bool keepList = knownList.isArray();
        if (t > 0)
            put(u",");
        put(QString::fromUtf8(ordered_json::valueText(QJsonValue(teil))));
        put(u":[");
        if (storedLists.at(t)) {
            // A Teil left as it was whose attempts stand one after the other in the stored text
            // moves as one piece, its list kept as it is.
            if (const auto span = storedSpan(before, knownText); span && keepList) {
                const qsizetype delta = text.size() - span->first;
                put(knownText.sliced(span->first, span->second - span->first), span->first);
                put(u"]");
                whole.insert(teil, knownList);
                keptLists.insert(teil);
                written.insert(teil, KnownTeil{before.elements, before.shift + delta});
                continue;
            }
            for (const KnownElement &element : before.elements) {
                reused[t].append(&element);
                ids[t].append(element.id);
            }
        }
        QList<KnownElement> elements;
        elements.reserve(objects.size());
        QJsonArray array;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const QJsonObject &object = objects.at(i);
            const KnownElement *same = reused.at(t).at(i);
            const bool inKnownText = same && same->own.isNull();
            // Where the attempt's text stands in the known text.
            const qsizetype sameOffset = same ? same->offset + before.shift : 0;
            if (inKnownText && runEnd > runStart && i > 0 && sameOffset == runEnd + 1
                && knownText.at(runEnd) == QLatin1Char(',')) {
                elements.append(
                    KnownElement{object, true, text.size() + sameOffset - runStart, same->length, {}, ids.at(t).at(i)});
                runEnd = sameOffset + same->length;
                if (!keepList)
                    array.append(object);
                continue;
            }
            if (runEnd > runStart)
                endRun();
            if (i > 0)
                put(u",");
            const qsizetype offset = text.size();
            if (inKnownText) {
                runStart = sameOffset;
                runEnd = sameOffset + same->length;
                elements.append(KnownElement{object, true, offset, same->length, QString(), ids.at(t).at(i)});
                if (!keepList)
                    array.append(object);
                continue;
            }
            if (same)
                put(same->own);
            else if (i < aheadTexts.size() && !aheadTexts.at(i).isNull())
                put(aheadTexts.at(i));
            else
                put(QString::fromUtf8(ordered_json::valueText(object, m_attemptLayout)));
            elements.append(KnownElement{object, true, offset, text.size() - offset, QString(), ids.at(t).at(i)});
            if (!keepList)
                array.append(object);
        }
        if (runEnd > runStart)
            endRun();
        put(u"]");
        whole.insert(teil, keepList ? knownList : QJsonValue(array));
        if (keepList)
            keptLists.insert(teil);
        written.insert(teil, KnownTeil{std::move(elements), 0});
    }
    put(u"}");

    if (text.size() == known.text.size() && (sameEnds.head() == text.size() || text == known.text)) {
        keepSpareTextBuffer(std::move(text));
        written.clear();
        return joined; // the same text: nothing to store
    }
    joined.stores = true;
    joined.sameHead = sameEnds.head();
    joined.sameTail = sameEnds.tail(text.size());
    // What the store takes as compared must hold.
    Q_ASSERT(QStringView(text).first(joined.sameHead) == knownText.first(joined.sameHead));
    Q_ASSERT(QStringView(text).last(joined.sameTail) == knownText.last(joined.sameTail));
    joined.text = std::move(text);
    return joined;
}

bool AttemptsStoreBase::storeText(JoinedWrite joined)
{
    platform::PreferencesPlugin &store = preferences();
    KnownEntry &known = knownText(store, joined.key);
    if (joined.key != entryKey() || !sameText(known.text, joined.from)) {
        keepSpareTextBuffer(std::move(joined.text));
        return false;
    }
    joined.from = QString(); // held no longer: its buffer may serve the next write
    if (joined.setsAside)
        store_json::setAside(store, joined.key, damagedParts(joined.keeps));
    if (!joined.stores)
        return true;
    // The store need not compare again what the text was laid out from.
    store.setStringWithSameEnds(joined.key, joined.text, {known.text, joined.sameHead, joined.sameTail});
    store_json::remember(joined.text, joined.whole);
    // The text replaced is read no more: its buffer serves the next write unless someone holds it.
    QString replaced = std::exchange(known.text, std::move(joined.text));
    store_json::forget(replaced);
    keepSpareTextBuffer(std::move(replaced));
    known.teils = std::move(joined.written);
    // Everything written reads as this write keeps it; attempts are objects as well.
    known.clean = {true, joined.keeps == Keeps::attempts};
    known.typedForm = joined.keeps == Keeps::attempts;
    known.decoded = true;
    known.value = QJsonValue(joined.whole);
    // What reads gave stays true for the lists kept as they were.
    known.newestFirst.removeIf([&joined](const auto &read) { return !joined.keptLists.contains(read.key().first); });
    known.objectLists.removeIf([&joined](const auto &read) { return !joined.keptLists.contains(read.key().first); });
    return true;
}

bool AttemptsStoreBase::recoverSetAside()
{
    platform::PreferencesPlugin &store = preferences();
    const QString aside = store_json::asideKey(entryKey());
    const QStringList texts = store.getStringList(aside).value_or(QStringList());
    const QString toldKey = store_json::toldKey(entryKey());
    if (texts.isEmpty()) {
        if (store.contains(toldKey))
            store.remove(toldKey);
        return false;
    }

    RawEntry entry = readRaw(NonObjects::drop);
    QSet<QString> ids;
    for (const auto &objects : std::as_const(entry)) {
        for (const auto &object : objects)
            ids.insert(idOf(object));
    }
    const auto readsAsAttempt = [](const QJsonValue &value) {
        if (!value.isObject())
            return false;
        try {
            (void)ExerciseAttempt::fromJson(value.toObject());
        } catch (const json::JsonError &) {
            return false;
        }
        return true;
    };

    // Each set-aside text that gave something back, with what remains of it ("" for nothing).
    QMap<QString, QString> remainders;
    for (const QString &text : texts) {
        const auto value = store_json::decode(text);
        if (!value || !value->isObject())
            continue;
        const QJsonObject object = value->toObject();
        QJsonObject rest;
        bool gaveBack = false;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isArray()) {
                rest.insert(it.key(), it.value());
                continue;
            }
            QJsonArray left;
            for (const auto &element : it.value().toArray()) {
                if (!readsAsAttempt(element)) {
                    left.append(element);
                    continue;
                }
                const QJsonObject attempt = element.toObject();
                gaveBack = true;
                if (!ids.contains(idOf(attempt))) {
                    ids.insert(idOf(attempt));
                    entry[it.key()].append(attempt);
                }
            }
            if (!left.isEmpty())
                rest.insert(it.key(), left);
        }
        if (gaveBack)
            remainders.insert(text, rest.isEmpty() ? QString() : store_json::encode(rest));
    }

    if (!remainders.isEmpty()) {
        // The attempts are in the entry before their texts leave the aside list: a failed write
        // loses nothing. The write may set aside more of the entry, so the list is read again.
        writeRaw(entry, Keeps::objects);
        QStringList kept;
        for (const QString &text : store.getStringList(aside).value_or(QStringList())) {
            const QString now = remainders.value(text, text);
            if (!now.isEmpty() && !kept.contains(now))
                kept.append(now);
        }
        if (kept.isEmpty()) {
            store.remove(aside);
            if (store.contains(toldKey))
                store.remove(toldKey);
            return false;
        }
        store.setStringList(aside, kept);
    }

    const qint64 unrecovered = store.getStringList(aside).value_or(QStringList()).size();
    if (unrecovered <= store.getInt(toldKey).value_or(0))
        return false;
    store.setInt(toldKey, unrecovered);
    return true;
}

std::optional<QString> AttemptsStoreBase::damagedParts(Keeps keeps) const
{
    const auto text = preferences().getString(entryKey());
    if (!text)
        return store_json::foreignText(preferences(), entryKey()); // all of another kind
    if (text->isEmpty())
        return std::nullopt;
    // One parse for the entry; a list is taken apart into its written elements only when it
    // holds one that cannot be read, so that those are set aside as they were written.
    const auto members = ordered_json::parseObjectMembers(text->toUtf8());
    if (!members)
        return *text;
    const auto readable = [keeps](const QJsonValue &value) {
        if (!value.isObject())
            return false;
        if (keeps == Keeps::attempts) {
            try {
                (void)ExerciseAttempt::fromJson(value.toObject());
            } catch (const json::JsonError &) {
                return false;
            }
        }
        return true;
    };
    ordered_json::Members damaged;
    for (const auto &member : *members) {
        if (!member.value.isArray()) {
            damaged.append(ordered_json::Member{member.key, member.json});
            continue;
        }
        const QJsonArray values = member.value.toArray();
        if (std::all_of(values.begin(), values.end(), readable))
            continue;
        const auto elements = ordered_json::parseArrayElements(member.json);
        if (!elements) {
            damaged.append(ordered_json::Member{member.key, member.json});
            continue;
        }
        QList<QByteArray> unreadable;
        for (const auto &element : *elements) {
            if (!readable(element.value))
                unreadable.append(element.json);
        }
        if (!unreadable.isEmpty())
            damaged.append(ordered_json::Member{member.key, "[" + unreadable.join(',') + "]"});
    }
    if (damaged.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(ordered_json::objectText(damaged));
}

QList<ExerciseAttempt> AttemptsStoreBase::attemptsNewestFirst(
    const QString &teilId, NonObjects nonObjects, Refused refused) const
{
    const std::pair<QString, int> read{teilId, int(nonObjects) * 2 + int(refused)};
    {
        const KnownEntry &known = knownText(preferences(), entryKey());
        const auto kept = known.newestFirst.constFind(read);
        if (kept != known.newestFirst.cend())
            return *kept;
    }
    QList<ExerciseAttempt> attempts;
    const QList<QJsonObject> objects = readRaw(teilId, nonObjects);
    attempts.reserve(objects.size());
    for (const auto &object : objects) {
        if (refused == Refused::fails) {
            attempts.append(ExerciseAttempt::fromJson(object));
            continue;
        }
        try {
            attempts.append(ExerciseAttempt::fromJson(object));
        } catch (const json::JsonError &) {
            // set aside by the next write
        }
    }
    attempts = sortAttemptsNewestFirst(std::move(attempts));
    knownText(preferences(), entryKey()).newestFirst.insert(read, attempts);
    return attempts;
}

QMap<QString, QList<ExerciseAttempt>> AttemptsStoreBase::readTyped() const
{
    QMap<QString, QList<ExerciseAttempt>> entry;
    const RawEntry raw = readRaw(NonObjects::drop);
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        QList<ExerciseAttempt> attempts;
        for (const auto &object : it.value()) {
            try {
                attempts.append(ExerciseAttempt::fromJson(object));
            } catch (const json::JsonError &) {
                // set aside by the next write
            }
        }
        entry.insert(it.key(), attempts);
    }
    return entry;
}

QList<ExerciseAttempt> AttemptsStoreBase::readTyped(const QString &teilId) const
{
    QList<ExerciseAttempt> attempts;
    for (const auto &object : readRaw(teilId, NonObjects::drop)) {
        try {
            attempts.append(ExerciseAttempt::fromJson(object));
        } catch (const json::JsonError &) {
            // set aside by the next write
        }
    }
    return attempts;
}

AttemptsStoreBase::RawEntry AttemptsStoreBase::rawOf(const QMap<QString, QList<ExerciseAttempt>> &entry)
{
    RawEntry raw;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        QList<QJsonObject> objects;
        for (const auto &attempt : it.value())
            objects.append(attempt.toJson());
        raw.insert(it.key(), objects);
    }
    return raw;
}

void AttemptsStoreBase::writeTyped(const QMap<QString, QList<ExerciseAttempt>> &entry)
{
    writeRaw(rawOf(entry), Keeps::attempts);
}

void AttemptsStoreBase::appendTyped(const QString &teilId, const ExerciseAttempt &attempt)
{
    const KnownEntry &known = knownEntry(preferences(), entryKey());
    if (!known.typedForm || !known.clean[1]) {
        // Text of another writer: its attempts are laid out anew, and what their reader refuses is
        // set aside.
        auto entry = readTyped();
        entry[teilId].append(attempt);
        writeTyped(entry);
        return;
    }
    auto entry = readRaw(NonObjects::drop);
    entry[teilId].append(attempt.toJson());
    writeRaw(entry, Keeps::attempts);
}

AttemptsStoreBase::PreparedWrite AttemptsStoreBase::prepareWrite(RawEntry entry, Keeps keeps) const
{
    const QString key = entryKey();
    const KnownEntry &known = knownText(preferences(), key);
    PreparedWrite prepared{key, known.text, std::move(entry), keeps, {}, {}, {}};
    // Which attempts the stored text does not hold yet, by their ids: where its attempts' texts
    // are not known, none (the write lays out what it needs, as before).
    if (!known.laidOut && !known.text.isEmpty())
        return prepared;
    for (auto it = prepared.entry.cbegin(); it != prepared.entry.cend(); ++it) {
        if (isStoredList(known, it.key(), *it))
            continue; // stored as it is
        QSet<QString> storedIds;
        for (const KnownElement &element : known.teils.value(it.key()).elements)
            storedIds.insert(element.id);
        QList<qsizetype> fresh;
        for (qsizetype i = 0; i < it->size(); ++i) {
            if (!storedIds.contains(idOf(it->at(i))))
                fresh.append(i);
        }
        if (!fresh.isEmpty())
            prepared.fresh.insert(it.key(), std::move(fresh));
    }
    return prepared;
}

QCoro::Task<AttemptsStoreBase::PreparedWrite> AttemptsStoreBase::layOutNewAttempts(PreparedWrite prepared) const
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (prepared.fresh.isEmpty() || !application || QThread::currentThread() != application->thread())
        co_return prepared; // nothing to lay out, or no event loop to come back to: the write does it
    // The write lays its text out in the spare buffer where that serves (as join asks for it);
    // where it does not, the worker makes the buffer, so that the system maps and clears its
    // pages there and not on the GUI thread.
    const qsizetype size = prepared.text.size() + 4096;
    const qsizetype bufferSize = size >= bufferAheadFrom && !spareServes(size) ? size + size / 16 : 0;
    // The worker has its own copies (sharing their data, read only) and the layout; nothing of
    // this store, which need not outlive the wait.
    const auto work = [layout = m_attemptLayout, entry = prepared.entry, fresh = prepared.fresh, bufferSize] {
        LaidOutAhead ahead;
        for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
            const QList<QJsonObject> objects = entry.value(it.key());
            QList<QString> teilTexts(objects.size());
            for (const qsizetype i : *it)
                teilTexts[i] = QString::fromUtf8(ordered_json::valueText(objects.at(i), layout));
            ahead.texts.insert(it.key(), std::move(teilTexts));
        }
        if (bufferSize > 0) {
            ahead.buffer.fill(QChar(), bufferSize); // touches every page
            ahead.buffer.resize(0); // keeps the buffer
        }
        return ahead;
    };
    QFuture<LaidOutAhead> future = startOnWorker(work);
    // A watcher of this frame's own: should the caller be dropped while it waits, nothing is
    // left that would resume it.
    QFutureWatcher<LaidOutAhead> watcher;
    watcher.setFuture(future);
    co_await qCoro(&watcher, &QFutureWatcherBase::finished);
    // Taken, not copied: a copy would share the buffer, which the write takes only unshared.
    LaidOutAhead ahead = future.takeResult();
    prepared.freshTexts = std::move(ahead.texts);
    prepared.buffer = std::move(ahead.buffer);
    co_return prepared;
}

QString AttemptsStoreBase::storedTextNow() const
{
    return knownText(preferences(), entryKey()).text;
}

bool AttemptsStoreBase::preparedFrom(const PreparedWrite &prepared, const QString &text)
{
    return sameText(prepared.text, text);
}

bool AttemptsStoreBase::writePrepared(PreparedWrite prepared)
{
    return storeJoined(joinPrepared(std::move(prepared)));
}

std::shared_ptr<AttemptsStoreBase::JoinedWrite> AttemptsStoreBase::joinPrepared(PreparedWrite prepared) const
{
    const QString key = entryKey();
    if (prepared.key != key || !sameText(knownText(preferences(), key).text, prepared.text))
        return nullptr;
    // Held no longer: the text's buffer may serve the write's new text.
    prepared.text = QString();
    return std::make_shared<JoinedWrite>(
        join(prepared.entry, prepared.keeps, &prepared.freshTexts, std::move(prepared.buffer)));
}

bool AttemptsStoreBase::storeJoined(std::shared_ptr<JoinedWrite> joined)
{
    return joined && storeText(std::move(*joined));
}

QList<ExerciseAttempt> AttemptsStoreBase::attemptsOf(const QList<QJsonObject> &objects)
{
    QList<ExerciseAttempt> attempts;
    attempts.reserve(objects.size());
    for (const auto &object : objects)
        attempts.append(ExerciseAttempt::fromJson(object));
    return sortAttemptsNewestFirst(std::move(attempts));
}

QList<ExerciseAttempt> AttemptsStoreBase::sortAttempts(QList<ExerciseAttempt> attempts)
{
    return sortAttemptsNewestFirst(std::move(attempts));
}

int AttemptsStoreBase::latestPercent(const QList<ExerciseAttempt> &newestFirst)
{
    return newestFirst.isEmpty() ? 0 : std::clamp(newestFirst.constFirst().score, 0, 100);
}

QString AttemptsStoreBase::idOf(const QJsonObject &object)
{
    const auto id = object.value(QStringLiteral("id"));
    return id.isUndefined() || id.isNull() ? QString() : json::textOf(id);
}

QMap<QString, QString> AttemptsStoreBase::textMap(const QJsonValue &value)
{
    QMap<QString, QString> map;
    if (!value.isObject())
        return map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), json::textOf(it.value()));
    return map;
}

QJsonObject AttemptsStoreBase::objectOfTexts(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QJsonObject AttemptsStoreBase::withStoredDetails(
    const ExerciseAttempt &attempt, const QJsonObject &stored, const QStringList &keys)
{
    QJsonObject object = attempt.toJson();
    // `stored` is the answer where each of its members is one of `keys` or the attempt's own
    // member, equal, and it holds every member of the attempt's.
    qsizetype own = 0;
    bool same = true;
    for (auto it = stored.begin(); same && it != stored.end(); ++it) {
        const QString key = it.key();
        const QJsonValue mine = object.value(key);
        if (mine.isUndefined()) {
            same = keys.contains(key);
        } else {
            same = !keys.contains(key) && mine == it.value();
            ++own;
        }
    }
    if (same && own == object.size())
        return stored;
    fillMissing(object, stored, keys);
    return object;
}

void AttemptsStoreBase::fillMissing(QJsonObject &into, const QJsonObject &from, const QStringList &keys)
{
    for (const auto &key : keys) {
        const auto current = into.value(key);
        if (!current.isUndefined() && !current.isNull())
            continue;
        const auto stored = from.value(key);
        if (!stored.isUndefined())
            into.insert(key, stored);
    }
}

} // namespace vesk
