#include "features/reading/domain/entities/reading_teil.h"

#include "features/reading/domain/entities/reading_json.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

using reading_json::text;

ReadingTextItem ReadingTextItem::fromJson(const QJsonObject &json)
{
    return ReadingTextItem{
        .id = text(json, QStringLiteral("id")),
        .von = text(json, QStringLiteral("von")),
        .an = text(json, QStringLiteral("an")),
        .body = text(json, QStringLiteral("body")),
        .content = text(json, QStringLiteral("content")),
    };
}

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

ReadingTitleItem ReadingTitleItem::fromJson(const QJsonObject &json)
{
    return ReadingTitleItem{.id = text(json, QStringLiteral("id")), .content = text(json, QStringLiteral("content"))};
}

QJsonObject ReadingTitleItem::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("content"), content}};
}

ReadingTeil1 ReadingTeil1::fromJson(const QJsonObject &json)
{
    return ReadingTeil1{
        .label = text(json, QStringLiteral("label")),
        .instruction = text(json, QStringLiteral("instruction")),
        .texts = reading_json::list<ReadingTextItem>(json, QStringLiteral("texts")),
        .titles = reading_json::list<ReadingTitleItem>(json, QStringLiteral("titles")),
        .correctMatches = reading_json::matches(json, QStringLiteral("correctMatches")),
    };
}

QJsonObject ReadingTeil1::toJson() const
{
    return QJsonObject{
        {QStringLiteral("label"), label},
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("texts"), json::arrayOf(texts)},
        {QStringLiteral("titles"), json::arrayOf(titles)},
        {QStringLiteral("correctMatches"), reading_json::matchesToJson(correctMatches)},
    };
}

QVariantList ReadingTeil1::qmlTexts() const
{
    return json::variantList(texts);
}
QVariantList ReadingTeil1::qmlTitles() const
{
    return json::variantList(titles);
}

ReadingMcqOption ReadingMcqOption::fromJson(const QJsonObject &json)
{
    return ReadingMcqOption{.id = text(json, QStringLiteral("id")), .content = text(json, QStringLiteral("content"))};
}

QJsonObject ReadingMcqOption::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("content"), content}};
}

ReadingMcqQuestion ReadingMcqQuestion::fromJson(const QJsonObject &json)
{
    return ReadingMcqQuestion{
        .id = text(json, QStringLiteral("id")),
        .content = text(json, QStringLiteral("content")),
        .options = reading_json::list<ReadingMcqOption>(json, QStringLiteral("options")),
        .correctOptionId = text(json, QStringLiteral("correctOptionId")),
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

ReadingTeil2 ReadingTeil2::fromJson(const QJsonObject &json)
{
    return ReadingTeil2{
        .label = text(json, QStringLiteral("label")),
        .instruction = text(json, QStringLiteral("instruction")),
        .cautionNote = text(json, QStringLiteral("cautionNote")),
        .sender = text(json, QStringLiteral("sender")),
        .receiver = text(json, QStringLiteral("receiver")),
        .date = text(json, QStringLiteral("date")),
        .subject = text(json, QStringLiteral("subject")),
        .content = text(json, QStringLiteral("content")),
        .quotedThread = text(json, QStringLiteral("quotedThread")),
        .questions = reading_json::list<ReadingMcqQuestion>(json, QStringLiteral("questions")),
    };
}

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

ReadingSituationItem ReadingSituationItem::fromJson(const QJsonObject &json)
{
    return ReadingSituationItem{
        .id = text(json, QStringLiteral("id")), .content = text(json, QStringLiteral("content"))};
}

QJsonObject ReadingSituationItem::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("content"), content}};
}

ReadingAnnouncementItem ReadingAnnouncementItem::fromJson(const QJsonObject &json)
{
    return ReadingAnnouncementItem{
        .id = text(json, QStringLiteral("id")),
        .title = text(json, QStringLiteral("title")),
        .content = text(json, QStringLiteral("content")),
    };
}

QJsonObject ReadingAnnouncementItem::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("content"), content}};
}

ReadingTeil3 ReadingTeil3::fromJson(const QJsonObject &json)
{
    return ReadingTeil3{
        .label = text(json, QStringLiteral("label")),
        .instruction = text(json, QStringLiteral("instruction")),
        .situations = reading_json::list<ReadingSituationItem>(json, QStringLiteral("situations")),
        .announcements = reading_json::list<ReadingAnnouncementItem>(json, QStringLiteral("announcements")),
        .correctMatches = reading_json::matches(json, QStringLiteral("correctMatches")),
    };
}

QJsonObject ReadingTeil3::toJson() const
{
    return QJsonObject{
        {QStringLiteral("label"), label},
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("situations"), json::arrayOf(situations)},
        {QStringLiteral("announcements"), json::arrayOf(announcements)},
        {QStringLiteral("correctMatches"), reading_json::matchesToJson(correctMatches)},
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
