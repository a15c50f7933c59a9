#pragma once

#include "shared/utils/json_errors.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <utility>

// Fixtures for the record tests. JSON is written with single quotes so that test sources need
// neither escapes nor raw strings (moc skips files whose raw strings hold quotes).
namespace vesk::test {

inline QJsonValue jsonValue(const char *singleQuoted)
{
    QByteArray text = QByteArray("[") + singleQuoted + "]";
    text.replace('\'', '"');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON %s: %s", singleQuoted, qPrintable(error.errorString()));
    return document.array().at(0);
}

inline QJsonObject jsonObject(const char *singleQuoted)
{
    return jsonValue(singleQuoted).toObject();
}

// What a stored copy goes through: encoded as text and decoded again.
inline QJsonObject throughText(const QJsonObject &object)
{
    return QJsonDocument::fromJson(QJsonDocument(object).toJson(QJsonDocument::Compact)).object();
}

// Json: the readers refused the value (json::JsonError); Other: any other exception.
enum class Failure { None, Json, Other };

struct Outcome {
    Failure failure = Failure::None;
    QString message;
};

template <typename F> Outcome outcomeOf(F &&read)
{
    try {
        (void)std::forward<F>(read)();
        return {};
    } catch (const json::JsonError &error) {
        return {Failure::Json, error.detail()};
    } catch (const std::exception &error) {
        return {Failure::Other, QString::fromUtf8(error.what())};
    }
}

} // namespace vesk::test

Q_DECLARE_METATYPE(vesk::test::Failure)
