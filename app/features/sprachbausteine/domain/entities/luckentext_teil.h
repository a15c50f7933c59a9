#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace vesk {

// A choice: one of a gap's own options, or an entry of the word bank that a Teil shares among
// its gaps without options. Ids and texts take any value's text form; null gives "".
struct LuckentextChoice {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)

public:
    QString id;
    QString content;

    [[nodiscard]] static LuckentextChoice fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const LuckentextChoice &) const = default;
};

using LuckentextGapOption = LuckentextChoice;
using LuckentextWordBankItem = LuckentextChoice;

// One gap; its id is the number written in the body's "-n-" placeholder.
struct LuckentextGap {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QVariantList options READ qmlOptions CONSTANT)
    Q_PROPERTY(QString correctOptionId MEMBER correctOptionId CONSTANT)
    Q_PROPERTY(QString correctWordId MEMBER correctWordId CONSTANT)
    Q_PROPERTY(QString correctAnswerId READ correctAnswerId CONSTANT)

public:
    QString id;
    QList<LuckentextGapOption> options;
    QString correctOptionId;
    QString correctWordId;

    // The id that alone decides whether an answer is right: the word-bank id when set.
    [[nodiscard]] QString correctAnswerId() const { return correctWordId.isEmpty() ? correctOptionId : correctWordId; }

    [[nodiscard]] static LuckentextGap fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const LuckentextGap &) const = default;

private:
    [[nodiscard]] QVariantList qmlOptions() const;
};

// One Teil of a gap-text exercise: a letter with "-n-" placeholders, its gaps and word bank.
struct LuckentextTeil {
    Q_GADGET
    Q_PROPERTY(QString contentRevision MEMBER contentRevision CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString instruction MEMBER instruction CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QVariantList gaps READ qmlGaps CONSTANT)
    Q_PROPERTY(QVariantList wordBank READ qmlWordBank CONSTANT)

public:
    QString contentRevision; // "" means: use the payload's revision
    QString label;
    QString instruction;
    QString imageUrl;
    int durationMinutes = 0;
    QString body;
    QList<LuckentextGap> gaps;
    QList<LuckentextWordBankItem> wordBank;

    // Throws json::JsonError for a member of the wrong kind.
    [[nodiscard]] static LuckentextTeil fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    [[nodiscard]] LuckentextTeil withGaps(QList<LuckentextGap> newGaps) const;
    [[nodiscard]] LuckentextTeil withBody(QString newBody) const;

    bool operator==(const LuckentextTeil &) const = default;

private:
    [[nodiscard]] QVariantList qmlGaps() const;
    [[nodiscard]] QVariantList qmlWordBank() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::LuckentextChoice)
Q_DECLARE_METATYPE(vesk::LuckentextGap)
Q_DECLARE_METATYPE(vesk::LuckentextTeil)
