/*
 * Keeps submissions that could not be sent as one JSON array in a single preference entry, and
 * converts them to and from that text. Readers go through load, which decodes the entry and caches
 * the result in m_stored. Writers pass a change function to update, which sets unreadable content
 * aside, applies the change within one updateString call and replaces the cache after the write.
 * Two further entries name the account the items belong to, and adoptFor compares them with the
 * account entering a session. The free function at the end turns queued items into pending
 * attempts for display.
 */
#include "core/sync/offline_submit_queue.h"

#include "core/storage/local_store_support.h"
#include "core/storage/ordered_json_object.h"

#include "core/plugins/plugin_access.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

#include <algorithm>

namespace vesk {

namespace {

const ordered_json::Layout &itemLayout()
{
    // QJsonObject sorts its members by key, so the stored order has to be given separately.
    static const ordered_json::Layout layout{{QStringLiteral("attemptId"), QStringLiteral("module"),
        QStringLiteral("endpoint"), QStringLiteral("body"), QStringLiteral("queuedAtIso"), QStringLiteral("teilId"),
        QStringLiteral("localScore"), QStringLiteral("localRecord")}};
    return layout;
}

} // namespace

OfflineSubmitQueueItem OfflineSubmitQueueItem::fromJson(const QJsonObject &json)
{
    OfflineSubmitQueueItem item;
    item.attemptId = json::readString(json, QStringLiteral("attemptId"));
    item.module = json::readString(json, QStringLiteral("module"));
    item.endpoint = json::readString(json, QStringLiteral("endpoint"));
    item.queuedAtIso = json::readString(json, QStringLiteral("queuedAtIso"));
    const auto body = json.value(QStringLiteral("body"));
    // A missing body, or one of another kind, becomes an empty object instead of an error, so the
    // item stays readable.
    item.body = body.isObject() ? body.toObject() : QJsonObject();
    item.teilId = json::readOptionalString(json, QStringLiteral("teilId"));
    item.localScore = json::readOptionalInt(json, QStringLiteral("localScore"));
    if (const auto record = json.value(QStringLiteral("localRecord")); record.isObject())
        item.localRecord = record.toObject();
    return item;
}

QJsonObject OfflineSubmitQueueItem::toJson() const
{
    QJsonObject json{
        {QStringLiteral("attemptId"), attemptId},
        {QStringLiteral("module"), module},
        {QStringLiteral("endpoint"), endpoint},
        {QStringLiteral("body"), body},
        {QStringLiteral("queuedAtIso"), queuedAtIso},
    };
    if (teilId)
        json.insert(QStringLiteral("teilId"), *teilId);
    // Tests whether a score is present, not its value: a score of 0 is written too.
    if (localScore)
        json.insert(QStringLiteral("localScore"), *localScore);
    if (localRecord)
        json.insert(QStringLiteral("localRecord"), *localRecord);
    return json;
}

QByteArray OfflineSubmitQueueItem::toJsonText() const
{
    return ordered_json::valueText(toJson(), itemLayout());
}

OfflineSubmitQueue::OfflineSubmitQueue(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

platform::PreferencesPlugin &OfflineSubmitQueue::preferences() const
{
    return m_preferences.get();
}

// Sorts the array's elements into served items and damaged ones. From a good item, the number 5
// and an item with an empty endpoint, the first is served and the other two are joined into a new
// array in `damaged`.
OfflineSubmitQueue::Stored OfflineSubmitQueue::decode(const QString &text)
{
    Stored stored;
    stored.text = text;
    if (text.isEmpty())
        return stored;
    const auto elements = ordered_json::parseArrayElements(text.toUtf8());
    if (!elements) {
        stored.damaged = text;
        return stored;
    }
    QList<QByteArray> damaged;
    for (const auto &element : *elements) {
        if (!element.value.isObject()) {
            damaged.append(element.json);
            continue;
        }
        try {
            auto item = OfflineSubmitQueueItem::fromJson(element.value.toObject());
            // Neither posted nor matched without these.
            if (item.attemptId.isEmpty() || item.endpoint.isEmpty()) {
                damaged.append(element.json);
            } else {
                // The set holds an id once even if two stored items share it; both items stay in
                // the list, and a removal by that id drops both.
                stored.attemptIds.insert(item.attemptId);
                stored.items.append(std::move(item));
            }
        } catch (const json::JsonError &) {
            damaged.append(element.json);
        }
    }
    if (!damaged.isEmpty())
        stored.damaged = QString::fromUtf8("[" + damaged.join(',') + "]");
    // The items' texts are laid out at the first write: a reader never pays for them.
    stored.itemTexts.resize(stored.items.size());
    return stored;
}

// An empty text marks an item not yet laid out, which works because an object's text has at least
// its braces. The same index is used for items and itemTexts, so the two lists must keep equal
// length.
const QList<QByteArray> &OfflineSubmitQueue::Stored::texts()
{
    for (qsizetype i = 0; i < itemTexts.size(); ++i) {
        if (itemTexts.at(i).isEmpty())
            itemTexts[i] = items.at(i).toJsonText();
    }
    return itemTexts;
}

OfflineSubmitQueue::Stored OfflineSubmitQueue::decodeStored(const std::optional<QString> &text) const
{
    if (!text) {
        // A value of another kind: nothing to serve, and all of it goes aside before a write.
        Stored stored;
        stored.damaged = store_json::foreignText(preferences(), storageKey);
        return stored;
    }
    return decode(*text);
}

// The reference points into m_stored, so take what is needed before another load, a write or clear
// replaces it. A cache with damage is decoded again at the next call.
const OfflineSubmitQueue::Stored &OfflineSubmitQueue::load() const
{
    const std::optional<QString> text = preferences().getString(storageKey);
    // getString gives no text both for a missing entry and for one of another kind. A missing one
    // goes on as empty text, which decodes to an empty queue.
    const bool foreign = !text && preferences().contains(storageKey);
    const QString held = text.value_or(QString());
    // The preferences hand out the text they hold: the one kept is usually that very text, and
    // comparing stops at the first difference otherwise.
    if (foreign || !m_stored || m_stored->damaged || !(m_stored->text.isSharedWith(held) || m_stored->text == held))
        m_stored = foreign ? decodeStored(std::nullopt) : decode(held);
    return *m_stored;
}

QList<OfflineSubmitQueueItem> OfflineSubmitQueue::loadAll() const
{
    return load().items;
}

void OfflineSubmitQueue::update(const std::function<std::optional<QByteArray>(Stored &)> &change)
{
    platform::PreferencesPlugin &store = preferences();
    // What cannot be read goes aside first: the write replaces the whole entry. Set aside outside
    // the write, which no other write may join; should another writer damage the entry meanwhile,
    // that goes aside on the next round.
    for (int round = 0; round < 3; ++round) {
        // A copy, because the check inside the write compares against exactly what was set aside.
        const std::optional<QString> damaged = load().damaged;
        store_json::setAside(store, storageKey, damaged);
        bool damagedMeanwhile = false;
        std::optional<Stored> written;
        store.updateString(storageKey, [&](const std::optional<QString> &current) -> std::optional<QString> {
            // The change works on a copy of the cache, or on a fresh decode if another writer has
            // replaced the text since load.
            Stored stored = current && m_stored && !m_stored->damaged && m_stored->text == *current
                ? *m_stored
                : decodeStored(current);
            // Damage equal to what was set aside may be overwritten; other damage may not. If load
            // found none and another process then writes [5], nothing is written in this round,
            // and the next one sets [5] aside before it tries again.
            if (stored.damaged && stored.damaged != damaged) {
                damagedMeanwhile = true;
                return std::nullopt;
            }
            const std::optional<QByteArray> json = change(stored);
            if (!json)
                return std::nullopt;
            // One write of the whole text: the entry is never left half-written.
            stored.text = QString::fromUtf8(*json);
            // The new text holds readable items alone; with the mark left on, load would decode it
            // again at the next call.
            stored.damaged.reset();
            written = std::move(stored);
            return written->text;
        });
        if (damagedMeanwhile)
            continue;
        // Kept only once written: a failed write leaves the queue as it was.
        if (written)
            m_stored = std::move(*written);
        return;
    }
    // Reached after three rounds that each met new damage; the change has not been applied.
    throw platform::PreferencesError("the offline queue kept changing while it was written");
}

void OfflineSubmitQueue::enqueue(const OfflineSubmitQueueItem &item)
{
    const QByteArray itemText = item.toJsonText();
    bool added = false;
    update([&](Stored &stored) -> std::optional<QByteArray> {
        // Set afresh at each run, so the flag tells what the last run did.
        added = false;
        if (stored.attemptIds.contains(item.attemptId))
            return std::nullopt;
        added = true;
        // With A and B queued, this becomes "A,B," and the result is [A,B,C]; with an empty queue
        // there is no comma and the result is [C].
        QByteArray text = stored.texts().join(',');
        if (!text.isEmpty())
            text += ',';
        stored.items.append(item);
        stored.itemTexts.append(itemText);
        stored.attemptIds.insert(item.attemptId);
        return '[' + text + itemText + ']';
    });
    // Told after update has returned, so a listener already finds the item in the queue, and a
    // write that throws tells nobody.
    if (added)
        m_enqueued.notify();
}

platform::Subscription OfflineSubmitQueue::onEnqueued(std::function<void()> listener)
{
    return m_enqueued.add(std::move(listener));
}

void OfflineSubmitQueue::removeByAttemptId(const QString &attemptId)
{
    removeByAttemptIds(QSet<QString>{attemptId});
}

void OfflineSubmitQueue::removeByAttemptIds(const QSet<QString> &attemptIds)
{
    if (attemptIds.isEmpty())
        return;
    update([&](Stored &stored) -> std::optional<QByteArray> {
        QList<OfflineSubmitQueueItem> items;
        QList<QByteArray> kept;
        // A reference to stored.itemTexts, so the texts that stay are gathered in a separate list
        // and assigned after the loop.
        const auto &texts = stored.texts();
        for (qsizetype i = 0; i < stored.items.size(); ++i) {
            if (attemptIds.contains(stored.items.at(i).attemptId))
                continue;
            items.append(stored.items.at(i));
            kept.append(texts.at(i));
        }
        stored.items = std::move(items);
        stored.itemTexts = kept;
        stored.attemptIds -= attemptIds;
        // When no item is left this writes [], which decodes to an empty queue; the entry itself
        // stays.
        return '[' + kept.join(',') + ']';
    });
}

void OfflineSubmitQueue::clear()
{
    store_json::removeWithAside(preferences(), storageKey);
    preferences().remove(keptForKey);
    preferences().remove(accountKey);
    m_stored.reset();
}

void OfflineSubmitQueue::queueFor(const QString &accountId)
{
    if (accountId.isEmpty())
        preferences().remove(accountKey);
    else
        preferences().setString(accountKey, accountId);
}

// With an empty id and "u1" under accountKey, "u1" is stored. With no account there either, an
// empty string is stored, which still marks the items as held.
void OfflineSubmitQueue::keepFor(const QString &accountId)
{
    // A second end of one session finds the credentials gone: the account named first stays.
    if (accountId.isEmpty() && preferences().contains(keptForKey))
        return;
    // An account that cannot be read now was known when the items were queued.
    const QString owner = accountId.isEmpty() ? preferences().getString(accountKey).value_or(QString()) : accountId;
    preferences().setString(keptForKey, owner);
}

std::optional<QString> OfflineSubmitQueue::keptFor() const
{
    // The presence of the entry decides, not its content: an empty name means held for an unknown
    // account, while nullopt means not held.
    if (!preferences().contains(keptForKey))
        return std::nullopt;
    return preferences().getString(keptForKey).value_or(QString());
}

QString OfflineSubmitQueue::namedOwner() const
{
    const auto kept = keptFor();
    if (kept && !kept->isEmpty())
        return *kept;
    return preferences().getString(accountKey).value_or(QString());
}

// A named owner outranks the stored account: with "u2" named, "u1" is refused even if
// storedAccountId is "u1". With nobody named, that same call succeeds.
bool OfflineSubmitQueue::adoptFor(const QString &accountId, const QString &storedAccountId)
{
    const QString named = namedOwner();
    const QString owner = named.isEmpty() ? storedAccountId : named;
    // The empty id is ruled out first, as it would otherwise equal an unknown owner.
    if (accountId.isEmpty() || owner != accountId)
        return false;
    // Ends the hold: keptFor gives nullopt again, which lets QueueFlushes arm retries.
    preferences().remove(keptForKey);
    return true;
}

QList<ExerciseAttempt> pendingAttemptsFromQueue(
    const QString &module, const QList<OfflineSubmitQueueItem> &items, const QString &teilId)
{
    QList<ExerciseAttempt> attempts;
    for (const auto &item : items) {
        // An item without a teilId passes for any teilId asked for.
        if (item.module != module || (item.teilId && *item.teilId != teilId))
            continue;
        ExerciseAttempt attempt;
        attempt.id = item.attemptId;
        attempt.date = item.queuedAtIso;
        // A score of 120 becomes 100, -5 becomes 0, and a missing one shows as 0.
        attempt.score = item.localScore ? std::clamp(*item.localScore, 0, 100) : 0;
        attempt.feedback = QStringLiteral("pending");
        attempts.append(attempt);
    }
    return attempts;
}

} // namespace vesk
