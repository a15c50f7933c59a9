#include "features/writing/utils/writing_prep_session.h"

namespace vesk {

WritingPrepSession WritingPrepSession::start(
    const QStringList &bulletPoints, int preparationSeconds, const QStringList &checklist, const QString &teilId)
{
    WritingPrepSession session;
    session.teilId = teilId;
    session.bulletOrder = bulletPoints;
    session.checklist = checklist;
    session.preparationSeconds = preparationSeconds;
    return session;
}

void WritingPrepSession::reorder(int oldIndex, int newIndex)
{
    const int length = static_cast<int>(bulletOrder.size());
    if (oldIndex < 0 || oldIndex >= length)
        return;
    if (oldIndex < newIndex)
        --newIndex;
    if (newIndex < 0 || newIndex > length - 1)
        return;
    bulletOrder.move(oldIndex, newIndex);
}

void WritingPrepSession::toggleChecklist(const QString &item)
{
    if (!checkedItems.remove(item))
        checkedItems.insert(item);
}

} // namespace vesk
