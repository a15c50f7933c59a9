/*
 * Converts the three kinds of reading Teil and their nested items between JSON and typed records,
 * and prepares them for display. Reading runs from the outside in: a Teil reads its own texts and
 * has its lists read as item records, and a question does the same for its options. Writing uses
 * the same keys, so a key changed in one direction must be changed in the other. The QML getters
 * wrap the typed lists, and the two display methods choose or join texts without changing the
 * stored fields.
 */
#include "features/reading/domain/entities/reading_teil.h"

#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

// Designated initialisers must follow the declaration order of the fields, so a field moved in the
// header has to move here as well.
ReadingTextItem ReadingTextItem::fromJson(const QJsonObject &json)
{
    return ReadingTextItem{
        .id = json::readString(json, QStringLiteral("id")),
        .von = json::readString(json, QStringLiteral("von")),
        .an = json::readString(json, QStringLiteral("an")),
        .body = json::readString(json, QStringLiteral("body")),
        .content = json::readString(json, QStringLiteral("content")),
    };
}

// Writes the raw body and content, not the displayed choice, so that both survive a round trip.
QJsonObject ReadingTextItem::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("von"), von},
        {QStringLiteral("an"), an},
        {QStringLiteral("body"), body},
        {QStringLiteral("content"), content},
    };
}

QString ReadingTextItem::displayBody() const
{
    // The trim is only a test: a body of " Hallo " is returned with its blanks, while "   " falls
    // back to the content, which may itself be empty.
    return body.trimmed().isEmpty() ? content : body;
}

// Serves titles, options and situations alike, since those names are aliases of this one type; a
// key added for one of them appears in all three.
ReadingItem ReadingItem::fromJson(const QJsonObject &json)
{
    return ReadingItem{.id = json::readString(json, QStringLiteral("id")),
        .content = json::readString(json, QStringLiteral("content"))};
}

QJsonObject ReadingItem::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("content"), content}};
}

// The ids in correctMatches are not compared with those of the texts and titles, so a match may
// name an id that no item has.
ReadingTeil1 ReadingTeil1::fromJson(const QJsonObject &json)
{
    return ReadingTeil1{
        .label = json::readString(json, QStringLiteral("label")),
        .instruction = json::readString(json, QStringLiteral("instruction")),
        .texts = json::readList<ReadingTextItem>(json, QStringLiteral("texts")),
        .titles = json::readList<ReadingTitleItem>(json, QStringLiteral("titles")),
        .correctMatches = json::readStringMap(json, QStringLiteral("correctMatches")),
    };
}

// In a serialized payload these keys share one object with the slot's "id" and "kind", so a Teil
// must not use those two names itself.
QJsonObject ReadingTeil1::toJson() const
{
    return QJsonObject{
        {QStringLiteral("label"), label},
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("texts"), json::arrayOf(texts)},
        {QStringLiteral("titles"), json::arrayOf(titles)},
        {QStringLiteral("correctMatches"), json::stringMap(correctMatches)},
    };
}

// Wraps the typed list because the property is a QVariantList. correctMatches has no property, so
// QML cannot read the solution from this gadget.
QVariantList ReadingTeil1::qmlTexts() const
{
    return json::variantList(texts);
}
QVariantList ReadingTeil1::qmlTitles() const
{
    return json::variantList(titles);
}

// The correct option id is not checked against the options, and a missing one is read as "".
ReadingMcqQuestion ReadingMcqQuestion::fromJson(const QJsonObject &json)
{
    return ReadingMcqQuestion{
        .id = json::readString(json, QStringLiteral("id")),
        .content = json::readString(json, QStringLiteral("content")),
        .options = json::readList<ReadingMcqOption>(json, QStringLiteral("options")),
        .correctOptionId = json::readString(json, QStringLiteral("correctOptionId")),
    };
}

QJsonObject ReadingMcqQuestion::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("content"), content},
        {QStringLiteral("options"), json::arrayOf(options)},
        {QStringLiteral("correctOptionId"), correctOptionId},
    };
}

QVariantList ReadingMcqQuestion::qmlOptions() const
{
    return json::variantList(options);
}

QString ReadingTeil2::displayEmailBody() const
{
    const QString mail = content.trimmed();
    const QString thread = quotedThread.trimmed();
    // Testing the trimmed copies makes a part of blanks alone count as empty, so no stray blank
    // line is left: content " Hallo " with thread "\n" gives "Hallo". When both are empty the
    // result is empty too.
    if (mail.isEmpty())
        return thread;
    if (thread.isEmpty())
        return mail;
    return mail + QStringLiteral("\n\n") + thread;
}

ReadingTeil2 ReadingTeil2::fromJson(const QJsonObject &json)
{
    return ReadingTeil2{
        .label = json::readString(json, QStringLiteral("label")),
        .instruction = json::readString(json, QStringLiteral("instruction")),
        .cautionNote = json::readString(json, QStringLiteral("cautionNote")),
        .sender = json::readString(json, QStringLiteral("sender")),
        .receiver = json::readString(json, QStringLiteral("receiver")),
        .date = json::readString(json, QStringLiteral("date")),
        .subject = json::readString(json, QStringLiteral("subject")),
        .content = json::readString(json, QStringLiteral("content")),
        .quotedThread = json::readString(json, QStringLiteral("quotedThread")),
        .questions = json::readList<ReadingMcqQuestion>(json, QStringLiteral("questions")),
    };
}

// The joined e-mail text is derived and therefore not written; content and quotedThread stay
// separate and untrimmed.
QJsonObject ReadingTeil2::toJson() const
{
    return QJsonObject{
        {QStringLiteral("label"), label},
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("cautionNote"), cautionNote},
        {QStringLiteral("sender"), sender},
        {QStringLiteral("receiver"), receiver},
        {QStringLiteral("date"), date},
        {QStringLiteral("subject"), subject},
        {QStringLiteral("content"), content},
        {QStringLiteral("quotedThread"), quotedThread},
        {QStringLiteral("questions"), json::arrayOf(questions)},
    };
}

QVariantList ReadingTeil2::qmlQuestions() const
{
    return json::variantList(questions);
}

ReadingAnnouncementItem ReadingAnnouncementItem::fromJson(const QJsonObject &json)
{
    return ReadingAnnouncementItem{
        .id = json::readString(json, QStringLiteral("id")),
        .title = json::readString(json, QStringLiteral("title")),
        .content = json::readString(json, QStringLiteral("content")),
    };
}

QJsonObject ReadingAnnouncementItem::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("content"), content}};
}

// Situations without a match and announcements that no situation points to are accepted here.
ReadingTeil3 ReadingTeil3::fromJson(const QJsonObject &json)
{
    return ReadingTeil3{
        .label = json::readString(json, QStringLiteral("label")),
        .instruction = json::readString(json, QStringLiteral("instruction")),
        .situations = json::readList<ReadingSituationItem>(json, QStringLiteral("situations")),
        .announcements = json::readList<ReadingAnnouncementItem>(json, QStringLiteral("announcements")),
        .correctMatches = json::readStringMap(json, QStringLiteral("correctMatches")),
    };
}

QJsonObject ReadingTeil3::toJson() const
{
    return QJsonObject{
        {QStringLiteral("label"), label},
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("situations"), json::arrayOf(situations)},
        {QStringLiteral("announcements"), json::arrayOf(announcements)},
        {QStringLiteral("correctMatches"), json::stringMap(correctMatches)},
    };
}

QVariantList ReadingTeil3::qmlSituations() const
{
    return json::variantList(situations);
}
QVariantList ReadingTeil3::qmlAnnouncements() const
{
    return json::variantList(announcements);
}

} // namespace vesk
