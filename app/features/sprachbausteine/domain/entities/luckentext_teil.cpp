#include "features/sprachbausteine/domain/entities/luckentext_teil.h"

#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

namespace {

QString anyText(const QJsonObject &json, std::initializer_list<QString> keys)
{
    const auto value = json::firstPresent(json, keys);
    return value ? json::textOf(*value) : QString();
}

} // namespace

LuckentextChoice LuckentextChoice::fromJson(const QJsonObject &json)
{
    return LuckentextChoice{
        .id = json::looseText(json.value(QStringLiteral("id"))),
        .content = json::looseText(json.value(QStringLiteral("content"))),
    };
}

QJsonObject LuckentextChoice::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("content"), content}};
}

LuckentextGap LuckentextGap::fromJson(const QJsonObject &json)
{
    LuckentextGap gap;
    gap.id = json::looseText(json.value(QStringLiteral("id")));
    for (const auto &option : json::readObjectList(json, QStringLiteral("options")))
        gap.options.append(LuckentextGapOption::fromJson(option));
    gap.correctOptionId = anyText(json, {QStringLiteral("correctOptionId"), QStringLiteral("correct_option_id")});
    gap.correctWordId = anyText(json, {QStringLiteral("correctWordId"), QStringLiteral("correct_word_id")});
    return gap;
}

QJsonObject LuckentextGap::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("options"), json::arrayOf(options)},
        {QStringLiteral("correctOptionId"), correctOptionId},
        {QStringLiteral("correctWordId"), correctWordId},
    };
}

QVariantList LuckentextGap::qmlOptions() const
{
    return json::variantList(options);
}

LuckentextTeil LuckentextTeil::fromJson(const QJsonObject &json)
{
    LuckentextTeil teil;
    teil.contentRevision = json::readString(json, QStringLiteral("contentRevision"));
    teil.label = json::readString(json, QStringLiteral("label"));
    teil.instruction = json::readString(json, QStringLiteral("instruction"));
    teil.imageUrl = json::readString(json, QStringLiteral("imageUrl"));
    teil.durationMinutes = json::readInt(json, QStringLiteral("durationMinutes"));
    teil.body = json::readString(json, QStringLiteral("body"));
    for (const auto &gap : json::readObjectList(json, QStringLiteral("gaps")))
        teil.gaps.append(LuckentextGap::fromJson(gap));
    for (const auto &item : json::readObjectList(json, QStringLiteral("wordBank")))
        teil.wordBank.append(LuckentextWordBankItem::fromJson(item));
    return teil;
}

QJsonObject LuckentextTeil::toJson() const
{
    return QJsonObject{
        {QStringLiteral("contentRevision"), contentRevision},
        {QStringLiteral("label"), label},
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("imageUrl"), imageUrl},
        {QStringLiteral("durationMinutes"), durationMinutes},
        {QStringLiteral("body"), body},
        {QStringLiteral("gaps"), json::arrayOf(gaps)},
        {QStringLiteral("wordBank"), json::arrayOf(wordBank)},
    };
}

LuckentextTeil LuckentextTeil::withGaps(QList<LuckentextGap> newGaps) const
{
    LuckentextTeil copy = *this;
    copy.gaps = std::move(newGaps);
    return copy;
}

LuckentextTeil LuckentextTeil::withBody(QString newBody) const
{
    LuckentextTeil copy = *this;
    copy.body = std::move(newBody);
    return copy;
}

QVariantList LuckentextTeil::qmlGaps() const
{
    return json::variantList(gaps);
}

QVariantList LuckentextTeil::qmlWordBank() const
{
    return json::variantList(wordBank);
}

} // namespace vesk
