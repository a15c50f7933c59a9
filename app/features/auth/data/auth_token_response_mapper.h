#pragma once

#include "shared/models/user/user_model.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace vesk {

// Reads the backend's auth payload (sign-in, e-mail verification, password reset, password change
// and profile update all answer with one) into the stored user record. The user object is
// "student" when present, else "user", else empty; either one present but not an object, or an
// id, e-mail, role, course or level that is not text, makes the payload unreadable
// (json::JsonError).
class AuthTokenResponseMapper {
public:
    // The record's keys, in the order they are stored.
    static const QStringList userRecordKeys;

    // The stored user record ("id", "email", "firstName", "lastName", "role", "course", "level",
    // "emailVerified"): role "student" when absent, course and level standing in for each other.
    [[nodiscard]] static QJsonObject userJsonFromAuthPayload(const QJsonObject &payload);
    // The same record as compact JSON text with its members in the stored order.
    [[nodiscard]] static QString userDataJsonFromAuthPayload(const QJsonObject &payload);
    // The same record read as the learner.
    [[nodiscard]] static UserModel userFromAuthPayload(const QJsonObject &payload);

    // "accessToken" and "refreshToken": absent (or null) gives nothing; a value that is not text
    // makes the payload unreadable.
    [[nodiscard]] static std::optional<QString> accessToken(const QJsonObject &payload);
    [[nodiscard]] static std::optional<QString> refreshToken(const QJsonObject &payload);
};

} // namespace vesk
