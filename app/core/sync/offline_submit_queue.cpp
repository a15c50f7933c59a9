#include "core/sync/offline_submit_queue.h"

#include "core/storage/local_store_support.h"

#include "core/plugins/plugin_access.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

#include <algorithm>

namespace vesk {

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

OfflineSubmitQueue::OfflineSubmitQueue(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

platform::PreferencesPlugin &OfflineSubmitQueue::preferences() const
{
    return m_preferences.get();
}

QList<OfflineSubmitQueueItem> OfflineSubmitQueue::loadAll() const
{
    const auto stored = store_json::decode(preferences().getString(storageKey));
    if (!stored || !stored->isArray())
        return {};
    QList<OfflineSubmitQueueItem> items;
    try {
        const QJsonArray array = stored->toArray();
        for (const auto &value : array) {
            if (!value.isObject())
                continue;
            auto item = OfflineSubmitQueueItem::fromJson(value.toObject());
            if (item.attemptId.isEmpty() || item.endpoint.isEmpty())
                continue;
            items.append(std::move(item));
        }
    } catch (const json::JsonError &) {
        return {};
    }
    return items;
}

void OfflineSubmitQueue::enqueue(const OfflineSubmitQueueItem &item)
{
    auto items = loadAll();
    const bool queued = std::any_of(
        items.cbegin(), items.cend(), [&](const auto &existing) { return existing.attemptId == item.attemptId; });
    if (queued)
        return;
    items.append(item);
    save(items);
}

void OfflineSubmitQueue::removeByAttemptId(const QString &attemptId)
{
    auto items = loadAll();
    items.removeIf([&](const auto &item) { return item.attemptId == attemptId; });
    save(items);
}

void OfflineSubmitQueue::clear()
{
    preferences().remove(storageKey);
}

void OfflineSubmitQueue::save(const QList<OfflineSubmitQueueItem> &items)
{
    QJsonArray array;
    for (const auto &item : items)
        array.append(item.toJson());
    // One write of the whole text: the entry is never left half-written.
    preferences().setString(storageKey, store_json::encode(array));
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
