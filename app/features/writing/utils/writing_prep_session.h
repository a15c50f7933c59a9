#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace vesk {

// The learner's preparation of one writing Teil: the content points in the planned order and the
// ticked items of the register checklist. The writing page of the same Teil shows both once the
// preparation is complete.
struct WritingPrepSession {
    QString teilId;
    QStringList bulletOrder;
    QStringList checklist;
    QSet<QString> checkedItems;
    int preparationSeconds = 0;
    bool completed = false;

    [[nodiscard]] static WritingPrepSession start(
        const QStringList &bulletPoints, int preparationSeconds, const QStringList &checklist, const QString &teilId);

    // Moves one point. The new index counts positions before the removal (a drop list's
    // convention): an index past the moved point is lowered by one; out of range moves nothing.
    void reorder(int oldIndex, int newIndex);
    void toggleChecklist(const QString &item);
    [[nodiscard]] bool isChecked(const QString &item) const { return checkedItems.contains(item); }
    void complete() { completed = true; }
    // Whether the preparation is in force for the writing page of `id`.
    [[nodiscard]] bool appliesTo(const QString &id) const { return completed && teilId == id; }

    bool operator==(const WritingPrepSession &) const = default;
};

} // namespace vesk
