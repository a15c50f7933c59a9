#include "features/prep_tips/data/local/prep_tips_local_storage.h"

#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

#include <exception>

namespace vesk {

PrepTipsLocalStorage::PrepTipsLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<QList<PrepTipSummary>> PrepTipsLocalStorage::readTipsList() const
{
    const auto value = store_json::decode(m_preferences.get().getString(storageKey));
    if (!value || !value->isArray())
        return std::nullopt;
    QList<PrepTipSummary> tips;
    try {
        const QJsonArray array = value->toArray();
        for (const auto &element : array) {
            if (element.isObject())
                tips.append(PrepTipSummary::fromJson(element.toObject()));
        }
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return tips;
}

void PrepTipsLocalStorage::saveTipsList(const QList<PrepTipSummary> &tips)
{
    QJsonArray array;
    for (const auto &tip : tips)
        array.append(tip.toJson());
    // Each summary with its members in their stored order.
    static const ordered_json::Layout summary{
        {QStringLiteral("skill"), QStringLiteral("teil"), QStringLiteral("title")}};
    m_preferences.get().setString(storageKey, QString::fromUtf8(ordered_json::valueText(array, summary)));
}

void PrepTipsLocalStorage::clearTipsList()
{
    m_preferences.get().remove(storageKey);
}

} // namespace vesk
