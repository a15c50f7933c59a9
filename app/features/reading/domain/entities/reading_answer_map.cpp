#include "features/reading/domain/entities/reading_answer_map.h"

namespace vesk {

ReadingAnswerMap::ReadingAnswerMap(std::initializer_list<Entry> entries)
{
    for (const auto &[itemId, chosenId] : entries)
        insert(itemId, chosenId);
}

std::optional<QString> ReadingAnswerMap::find(const QString &itemId) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == itemId)
            return entry.second;
    }
    return std::nullopt;
}

void ReadingAnswerMap::insert(const QString &itemId, const QString &chosenId)
{
    for (auto &entry : m_entries) {
        if (entry.first == itemId) {
            entry.second = chosenId;
            return;
        }
    }
    m_entries.append({itemId, chosenId});
}

void ReadingAnswerMap::remove(const QString &itemId)
{
    m_entries.removeIf([&itemId](const Entry &entry) { return entry.first == itemId; });
}

QStringList ReadingAnswerMap::itemIds() const
{
    QStringList ids;
    for (const auto &entry : m_entries)
        ids.append(entry.first);
    return ids;
}

QMap<QString, QString> ReadingAnswerMap::toMap() const
{
    QMap<QString, QString> map;
    for (const auto &[itemId, chosenId] : m_entries)
        map.insert(itemId, chosenId);
    return map;
}

ReadingAnswerMap ReadingAnswerMap::fromMap(const QMap<QString, QString> &map)
{
    ReadingAnswerMap answers;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        answers.m_entries.append({it.key(), it.value()});
    return answers;
}

QJsonObject ReadingAnswerMap::toJson() const
{
    QJsonObject object;
    for (const auto &[itemId, chosenId] : m_entries)
        object.insert(itemId, chosenId);
    return object;
}

} // namespace vesk
