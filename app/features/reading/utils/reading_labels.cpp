/*
 * Turns an item's position in its payload list into the label shown for it. The title and
 * announcement functions share one linear search by id, so a heading and its correction row get
 * the same letter as long as they pass the same list.
 */
#include "features/reading/utils/reading_labels.h"

namespace vesk {

namespace {

template <typename Item> QString letterOf(const QList<Item> &items, const QString &id)
{
    // The first match wins on duplicate ids. With ids "x7", "b2", "k9", looking up "k9" stops at i
    // = 2 and gives "C".
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).id == id)
            return readingLesenLetterLabel(i);
    }
    return id;
}

} // namespace

QString readingLesenLetterLabel(qsizetype index)
{
    // Index 25 gives "Z", 26 falls through and gives "27".
    if (index >= 0 && index < 26)
        return QString(QChar(u'A' + static_cast<char16_t>(index)));
    return QString::number(index + 1);
}

QString readingLesenTeil1TitleIdToLetter(const QList<ReadingTitleItem> &titles, const QString &titleId)
{
    return letterOf(titles, titleId);
}

QString readingLesenTeil1TitleRowLabel(const QList<ReadingTitleItem> &titles, const ReadingTitleItem &title)
{
    return letterOf(titles, title.id);
}

QString readingLesenTeil3AnnouncementIdToLetter(
    const QList<ReadingAnnouncementItem> &announcements, const QString &announcementId)
{
    return letterOf(announcements, announcementId);
}

QString readingLesenTeil3AnnouncementRowLabel(
    const QList<ReadingAnnouncementItem> &announcements, const ReadingAnnouncementItem &announcement)
{
    return letterOf(announcements, announcement.id);
}

QString readingLesenDisplayInstruction(const QString &instruction, const QString &fallback)
{
    const QString trimmed = instruction.trimmed();
    return trimmed.isEmpty() ? fallback.trimmed() : trimmed;
}

} // namespace vesk
