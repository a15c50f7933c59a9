#include "core/sync/offline_submit_queue.h"

#include "core/storage/local_store_support.h"
#include "core/storage/ordered_json_object.h"

#include "core/plugins/plugin_access.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

#include <algorithm>

namespace vesk {

namespace {

const ordered_json::Layout &itemLayout()
{
    static const ordered_json::Layout layout{
        {QStringLiteral("attemptId"), QStringLiteral("module"), QStringLiteral("endpoint"), QStringLiteral("body"),
            QStringLiteral("queuedAtIso"), QStringLiteral("teilId"), QStringLiteral("localScore")}};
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
    item.body = body.isObject() ? body.toObject() : QJsonObject();
    item.teilId = json::readOptionalString(json, QStringLiteral("teilId"));
    item.localScore = json::readOptionalInt(json, QStringLiteral("localScore"));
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
    if (localScore)
        json.insert(QStringLiteral("localScore"), *localScore);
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

const QList<QByteArray> &OfflineSubmitQueue::Stored::texts()
{
    for (qsizetype i = 0; i < itemTexts.size(); ++i) {
        if (itemTexts.at(i).isEmpty())
            itemTexts[i] = items.at(i).toJsonText();
    }
    return itemTexts;
}

const OfflineSubmitQueue::Stored &OfflineSubmitQueue::load() const
{
    const QString text = preferences().getString(storageKey).value_or(QString());
    // The preferences hand out the text they hold: the one kept is usually that very text, and
    // comparing stops at the first difference otherwise.
    if (!m_stored || !(m_stored->text.isSharedWith(text) || m_stored->text == text))
        m_stored = decode(text);
    return *m_stored;
}

QList<OfflineSubmitQueueItem> OfflineSubmitQueue::loadAll() const
{
    return load().items;
}

void OfflineSubmitQueue::enqueue(const OfflineSubmitQueueItem &item)
{
    (void)load();
    Stored &stored = *m_stored;
    if (stored.attemptIds.contains(item.attemptId))
        return;
    const QByteArray itemText = item.toJsonText();
    QByteArray text = stored.texts().join(',');
    if (!text.isEmpty())
        text += ',';
    save(stored, '[' + text + itemText + ']');
    // Kept only once written: a failed write leaves the queue as it was.
    stored.items.append(item);
    stored.itemTexts.append(itemText);
    stored.attemptIds.insert(item.attemptId);
}

void OfflineSubmitQueue::removeByAttemptId(const QString &attemptId)
{
    (void)load();
    Stored &stored = *m_stored;
    QList<qsizetype> removed;
    QList<QByteArray> kept;
    const auto &texts = stored.texts();
    for (qsizetype i = 0; i < stored.items.size(); ++i) {
        if (stored.items.at(i).attemptId == attemptId)
            removed.append(i);
        else
            kept.append(texts.at(i));
    }
    save(stored, '[' + kept.join(',') + ']');
    for (auto i = removed.size() - 1; i >= 0; --i) {
        stored.items.removeAt(removed.at(i));
        stored.itemTexts.removeAt(removed.at(i));
    }
    stored.attemptIds.remove(attemptId);
}

void OfflineSubmitQueue::clear()
{
    store_json::removeWithAside(preferences(), storageKey);
    m_stored.reset();
}

void OfflineSubmitQueue::save(Stored &stored, const QByteArray &json)
{
    // What cannot be read goes aside first: the write below replaces the whole entry.
    store_json::setAside(preferences(), storageKey, stored.damaged);
    const QString text = QString::fromUtf8(json);
    // One write of the whole text: the entry is never left half-written.
    preferences().setString(storageKey, text);
    stored.text = text;
    stored.damaged.reset();
}

QList<ExerciseAttempt> pendingAttemptsFromQueue(
    const QString &module, const QList<OfflineSubmitQueueItem> &items, const QString &teilId)
{
    QList<ExerciseAttempt> attempts;
    for (const auto &item : items) {
        if (item.module != module || (item.teilId && *item.teilId != teilId))
            continue;
        ExerciseAttempt attempt;
        attempt.id = item.attemptId;
        attempt.date = item.queuedAtIso;
        attempt.score = item.localScore ? std::clamp(*item.localScore, 0, 100) : 0;
        attempt.feedback = QStringLiteral("pending");
        attempts.append(attempt);
    }
    return attempts;
}

} // namespace vesk
