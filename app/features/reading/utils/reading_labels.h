#pragma once

#include "features/reading/domain/entities/reading_teil.h"

#include <QList>
#include <QString>

// The labels the panes, headers and correction rows share. Letters follow the order of the
// titles and announcements in the payload, not their ids: the third title is "C" whatever its id.
namespace vesk {

// "A".."Z" for 0..25; any other index (a negative one too) gives the decimal of index + 1.
[[nodiscard]] QString readingLesenLetterLabel(qsizetype index);

// The letter of the first title with that id; the id itself when no title has it.
[[nodiscard]] QString readingLesenTeil1TitleIdToLetter(const QList<ReadingTitleItem> &titles, const QString &titleId);
[[nodiscard]] QString readingLesenTeil1TitleRowLabel(
    const QList<ReadingTitleItem> &titles, const ReadingTitleItem &title);
// The same over the announcements of a Teil 3.
[[nodiscard]] QString readingLesenTeil3AnnouncementIdToLetter(
    const QList<ReadingAnnouncementItem> &announcements, const QString &announcementId);
[[nodiscard]] QString readingLesenTeil3AnnouncementRowLabel(
    const QList<ReadingAnnouncementItem> &announcements, const ReadingAnnouncementItem &announcement);

// The trimmed instruction, else the trimmed fallback.
[[nodiscard]] QString readingLesenDisplayInstruction(const QString &instruction, const QString &fallback);

} // namespace vesk
