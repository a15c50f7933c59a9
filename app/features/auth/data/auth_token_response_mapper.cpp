/*
 * Flattens a backend account answer into one user record of eight fixed keys and reads the two
 * tokens beside it. userJsonFromAuthPayload does the mapping: it picks the user object, checks the
 * types of its fields and fills in defaults. The JSON text and the UserModel are both derived from
 * its result, so a rule changed there reaches both.
 */
#include "features/auth/data/auth_token_response_mapper.h"

#include "core/storage/ordered_json_object.h"
#include "shared/utils/json_values.h"

namespace vesk {

namespace {

const QString studentKey = QStringLiteral("student");
const QString userKey = QStringLiteral("user");

// With "student" set to 5 and "user" holding an object, this throws at the first key; the second
// is not tried as a fallback.
QJsonObject userObjectOf(const QJsonObject &payload)
{
    for (const QString &key : {studentKey, userKey}) {
        const auto value = json::present(payload, key);
        if (!value)
            continue;
        if (!value->isObject())
            json::throwType(key, "an object");
        return value->toObject();
    }
    return {};
}

// A name may come as a number; it is stored as its text.
QString nameText(const QJsonObject &user, const QString &key)
{
    // QJsonObject::value gives Undefined for a missing key, which counts like null and becomes an
    // empty text. A boolean, an array or an object ends in throwType.
    const QJsonValue value = user.value(key);
    if (value.isString() || value.isDouble())
        return json::looseText(value);
    if (value.isUndefined() || value.isNull())
        return {};
    json::throwType(key, "text or a number");
}

QJsonValue optionalText(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

const QStringList AuthTokenResponseMapper::userRecordKeys{QStringLiteral("id"), QStringLiteral("email"),
    QStringLiteral("firstName"), QStringLiteral("lastName"), QStringLiteral("role"), QStringLiteral("course"),
    QStringLiteral("level"), QStringLiteral("emailVerified")};

QJsonObject AuthTokenResponseMapper::userJsonFromAuthPayload(const QJsonObject &payload)
{
    const QJsonObject user = userObjectOf(payload);
    // Both are read before the record is built because each may fill the other: level "B1" without
    // a course stores "B1" under both keys, and with neither present both become JSON null.
    const auto course = json::readOptionalString(user, QStringLiteral("course"));
    const auto level = json::readOptionalString(user, QStringLiteral("level"));
    return QJsonObject{
        {QStringLiteral("id"), json::readString(user, QStringLiteral("id"))},
        {QStringLiteral("email"), json::readString(user, QStringLiteral("email"))},
        {QStringLiteral("firstName"), nameText(user, QStringLiteral("firstName"))},
        {QStringLiteral("lastName"), nameText(user, QStringLiteral("lastName"))},
        {QStringLiteral("role"), json::readString(user, QStringLiteral("role"), QStringLiteral("student"))},
        {QStringLiteral("course"), optionalText(course ? course : level)},
        {QStringLiteral("level"), optionalText(level ? level : course)},
        {QStringLiteral("emailVerified"), json::readBool(user, QStringLiteral("emailVerified"))},
    };
}

QString AuthTokenResponseMapper::userDataJsonFromAuthPayload(const QJsonObject &payload)
{
    // Built once, on the first call. QJsonObject sorts its keys, so without the layout "course"
    // would come out ahead of "id".
    static const ordered_json::Layout layout(userRecordKeys);
    return QString::fromUtf8(ordered_json::valueText(userJsonFromAuthPayload(payload), layout));
}

UserModel AuthTokenResponseMapper::userFromAuthPayload(const QJsonObject &payload)
{
    return UserModel::fromJson(userJsonFromAuthPayload(payload));
}

std::optional<QString> AuthTokenResponseMapper::accessToken(const QJsonObject &payload)
{
    return json::readOptionalString(payload, QStringLiteral("accessToken"));
}

std::optional<QString> AuthTokenResponseMapper::refreshToken(const QJsonObject &payload)
{
    return json::readOptionalString(payload, QStringLiteral("refreshToken"));
}

} // namespace vesk
