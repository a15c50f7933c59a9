#include "features/listening/domain/entities/listening_question.h"

#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

ListeningAnswerOption ListeningAnswerOption::fromJson(const QJsonObject &json)
{
    return ListeningAnswerOption{
        .id = json::readString(json, QStringLiteral("id")),
        .label = json::readString(json, QStringLiteral("label")),
    };
}

QJsonObject ListeningAnswerOption::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}};
}

ListeningQuestion ListeningQuestion::fromJson(const QJsonObject &json)
{
    ListeningQuestion question;
    question.id = json::readString(json, QStringLiteral("id"));
    question.prompt = json::readString(json, QStringLiteral("prompt"));
    for (const auto &option : json::readObjectList(json, QStringLiteral("options")))
        question.options.append(ListeningAnswerOption::fromJson(option));
    return question;
}

QJsonObject ListeningQuestion::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("options"), json::arrayOf(options)},
    };
}

QVariantList ListeningQuestion::qmlOptions() const
{
    return json::variantList(options);
}

} // namespace vesk
