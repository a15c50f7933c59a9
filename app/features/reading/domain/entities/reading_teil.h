#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantList>

// The three kinds of reading Teil and their items. Readers take texts only as text (a missing
// key or null gives ""), lists only as lists of objects and match maps only as objects of texts;
// anything else throws json::JsonError and no partial record results.
namespace vesk {

struct ReadingTextItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString von MEMBER von CONSTANT)
    Q_PROPERTY(QString an MEMBER an CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString displayBody READ displayBody CONSTANT)

public:
    QString id;
    QString von; // sender line
    QString an; // recipient line
    QString body;
    QString content;

    // The body when it holds more than blanks, else the content.
    [[nodiscard]] QString displayBody() const;

    [[nodiscard]] static ReadingTextItem fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ReadingTextItem &) const = default;
};

// An id with its text: a title to match (Teil 1), an option of a question (Teil 2), a
// situation (Teil 3).
struct ReadingItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)

public:
    QString id;
    QString content;

    [[nodiscard]] static ReadingItem fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ReadingItem &) const = default;
};

using ReadingTitleItem = ReadingItem;
using ReadingMcqOption = ReadingItem;
using ReadingSituationItem = ReadingItem;

// Teil 1: match each text to its title.
struct ReadingTeil1 {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString instruction MEMBER instruction CONSTANT)
    Q_PROPERTY(QVariantList texts READ qmlTexts CONSTANT)
    Q_PROPERTY(QVariantList titles READ qmlTitles CONSTANT)

public:
    QString label;
    QString instruction;
    QList<ReadingTextItem> texts;
    QList<ReadingTitleItem> titles;
    QMap<QString, QString> correctMatches; // text id -> title id

    [[nodiscard]] static ReadingTeil1 fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ReadingTeil1 &) const = default;

private:
    [[nodiscard]] QVariantList qmlTexts() const;
    [[nodiscard]] QVariantList qmlTitles() const;
};

struct ReadingMcqQuestion {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QVariantList options READ qmlOptions CONSTANT)

public:
    QString id;
    QString content;
    QList<ReadingMcqOption> options;
    QString correctOptionId;

    [[nodiscard]] static ReadingMcqQuestion fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ReadingMcqQuestion &) const = default;

private:
    [[nodiscard]] QVariantList qmlOptions() const;
};

// Teil 2: one e-mail with multiple-choice questions.
struct ReadingTeil2 {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString instruction MEMBER instruction CONSTANT)
    Q_PROPERTY(QString cautionNote MEMBER cautionNote CONSTANT)
    Q_PROPERTY(QString sender MEMBER sender CONSTANT)
    Q_PROPERTY(QString receiver MEMBER receiver CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString subject MEMBER subject CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString quotedThread MEMBER quotedThread CONSTANT)
    Q_PROPERTY(QVariantList questions READ qmlQuestions CONSTANT)
    Q_PROPERTY(QString displayEmailBody READ displayEmailBody CONSTANT)

public:
    QString label;
    QString instruction;
    QString cautionNote;
    QString sender;
    QString receiver;
    QString date; // as text
    QString subject;
    QString content;
    QString quotedThread;
    QList<ReadingMcqQuestion> questions;

    // The trimmed content and the trimmed quoted thread, joined by a blank line when both have
    // text; either alone when the other is empty.
    [[nodiscard]] QString displayEmailBody() const;

    [[nodiscard]] static ReadingTeil2 fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ReadingTeil2 &) const = default;

private:
    [[nodiscard]] QVariantList qmlQuestions() const;
};

struct ReadingAnnouncementItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)

public:
    QString id;
    QString title;
    QString content;

    [[nodiscard]] static ReadingAnnouncementItem fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ReadingAnnouncementItem &) const = default;
};

// Teil 3: match each situation to its announcement.
struct ReadingTeil3 {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString instruction MEMBER instruction CONSTANT)
    Q_PROPERTY(QVariantList situations READ qmlSituations CONSTANT)
    Q_PROPERTY(QVariantList announcements READ qmlAnnouncements CONSTANT)

public:
    QString label;
    QString instruction;
    QList<ReadingSituationItem> situations;
    QList<ReadingAnnouncementItem> announcements;
    QMap<QString, QString> correctMatches; // situation id -> announcement id

    [[nodiscard]] static ReadingTeil3 fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ReadingTeil3 &) const = default;

private:
    [[nodiscard]] QVariantList qmlSituations() const;
    [[nodiscard]] QVariantList qmlAnnouncements() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ReadingTextItem)
Q_DECLARE_METATYPE(vesk::ReadingItem)
Q_DECLARE_METATYPE(vesk::ReadingTeil1)
Q_DECLARE_METATYPE(vesk::ReadingMcqQuestion)
Q_DECLARE_METATYPE(vesk::ReadingTeil2)
Q_DECLARE_METATYPE(vesk::ReadingAnnouncementItem)
Q_DECLARE_METATYPE(vesk::ReadingTeil3)
