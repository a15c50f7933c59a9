#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vesk {

// The learner's answers of one Teil: item id -> chosen id, in the order the learner gave them.
// The panes list the items linked to a title or announcement in this order, so it is never
// sorted: a changed answer keeps its place, a new one comes last. Equality compares the order
// too.
class ReadingAnswerMap {
public:
    using Entry = std::pair<QString, QString>;

    ReadingAnswerMap() = default;
    ReadingAnswerMap(std::initializer_list<Entry> entries);

    [[nodiscard]] std::optional<QString> find(const QString &itemId) const;
    [[nodiscard]] bool contains(const QString &itemId) const { return find(itemId).has_value(); }
    // Replaces the item's answer in its place, or appends it.
    void insert(const QString &itemId, const QString &chosenId);
    void remove(const QString &itemId);

    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    [[nodiscard]] QStringList itemIds() const;
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }

    // The same answers in Qt's sorted map (the stores' form).
    [[nodiscard]] QMap<QString, QString> toMap() const;
    [[nodiscard]] static ReadingAnswerMap fromMap(const QMap<QString, QString> &map);
    // An object of texts; JSON objects in Qt keep no member order, so it goes out sorted.
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ReadingAnswerMap &) const = default;

private:
    QList<Entry> m_entries;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ReadingAnswerMap)
