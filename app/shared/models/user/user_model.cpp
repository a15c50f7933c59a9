#include "shared/models/user/user_model.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHashFunctions>

namespace vesk {

UserModel UserModel::fromJson(const QJsonObject &json)
{
    UserModel user;
    user.id = json::readString(json, QStringLiteral("id"));
    user.email = json::readString(json, QStringLiteral("email"));
    user.firstName = json::readString(json, QStringLiteral("firstName"));
    user.lastName = json::readString(json, QStringLiteral("lastName"));
    user.role = json::readString(json, QStringLiteral("role"));
    user.course = json::readOptionalString(json, QStringLiteral("course"));
    user.level = json::readOptionalString(json, QStringLiteral("level"));
    user.emailVerified = json::readBool(json, QStringLiteral("emailVerified"));
    return user;
}

QJsonObject UserModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("email"), email},
        {QStringLiteral("firstName"), firstName},
        {QStringLiteral("lastName"), lastName},
        {QStringLiteral("role"), role},
        {QStringLiteral("course"), model_text::json(course)},
        {QStringLiteral("level"), model_text::json(level)},
        {QStringLiteral("emailVerified"), emailVerified},
    };
}

QString UserModel::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("UserModel"),
        {field("id", id), field("email", email), field("firstName", firstName), field("lastName", lastName),
            field("role", role), field("course", course), field("level", level),
            field("emailVerified", emailVerified)});
}

QVariant UserModel::qmlCourse() const
{
    return model_text::variant(course);
}

QVariant UserModel::qmlLevel() const
{
    return model_text::variant(level);
}

size_t qHash(const UserModel &user, size_t seed) noexcept
{
    return qHashMulti(seed, user.id, user.email, user.firstName, user.lastName, user.role, user.course.has_value(),
        user.course.value_or(QString()), user.level.has_value(), user.level.value_or(QString()), user.emailVerified);
}

} // namespace vesk
