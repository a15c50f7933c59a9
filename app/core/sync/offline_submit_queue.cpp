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

OfflineSubmitQueue::Stored OfflineSubmitQueue::load() const
{
    Stored stored;
    const auto text = preferences().getString(storageKey);
    if (!text || text->isEmpty())
        return stored;
    const auto elements = ordered_json::parseArray(text->toUtf8());
    if (!elements) {
        stored.damaged = *text;
        return stored;
    }
    QList<QByteArray> damaged;
    for (const auto &element : *elements) {
        const auto value = ordered_json::parseValue(element);
        if (!value || !value->isObject()) {
            damaged.append(element);
            continue;
        }
        try {
            auto item = OfflineSubmitQueueItem::fromJson(value->toObject());
            // Neither posted nor matched without these.
            if (item.attemptId.isEmpty() || item.endpoint.isEmpty())
                damaged.append(element);
            else
                stored.items.append(std::move(item));
        } catch (const json::JsonError &) {
            damaged.append(element);
        }
    }
    if (!damaged.isEmpty())
        stored.damaged = QString::fromUtf8("[" + damaged.join(',') + "]");
    return stored;
}

QList<OfflineSubmitQueueItem> OfflineSubmitQueue::loadAll() const
{
    return load().items;
}

void OfflineSubmitQueue::enqueue(const OfflineSubmitQueueItem &item)
{
    auto stored = load();
    const bool queued = std::any_of(stored.items.cbegin(), stored.items.cend(),
        [&](const auto &existing) { return existing.attemptId == item.attemptId; });
    if (queued)
        return;
    stored.items.append(item);
    save(stored);
}

void OfflineSubmitQueue::removeByAttemptId(const QString &attemptId)
{
    auto stored = load();
    stored.items.removeIf([&](const auto &item) { return item.attemptId == attemptId; });
    save(stored);
}

void OfflineSubmitQueue::clear()
{
    store_json::removeWithAside(preferences(), storageKey);
}

void OfflineSubmitQueue::save(const Stored &stored)
{
    // What cannot be read goes aside first: the write below replaces the whole entry.
    store_json::setAside(preferences(), storageKey, stored.damaged);
    QByteArray text = "[";
    for (const auto &item : stored.items) {
        if (text.size() > 1)
            text += ',';
        text += item.toJsonText();
    }
    text += ']';
    // One write of the whole text: the entry is never left half-written.
    preferences().setString(storageKey, QString::fromUtf8(text));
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
