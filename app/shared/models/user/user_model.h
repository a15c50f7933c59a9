#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace vesk {

// The signed-in learner, read from the stored user record or the sign-in answer.
struct UserModel {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QString firstName MEMBER firstName CONSTANT)
    Q_PROPERTY(QString lastName MEMBER lastName CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QVariant course READ qmlCourse CONSTANT)
    Q_PROPERTY(QVariant level READ qmlLevel CONSTANT)
    Q_PROPERTY(bool emailVerified MEMBER emailVerified CONSTANT)

public:
    QString id;
    QString email;
    QString firstName;
    QString lastName;
    QString role;
    std::optional<QString> course;
    std::optional<QString> level;
    bool emailVerified = false;

    // Throws json::JsonError for a present value of the wrong kind.
    [[nodiscard]] static UserModel fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;

    bool operator==(const UserModel &) const = default;

private:
    [[nodiscard]] QVariant qmlCourse() const;
    [[nodiscard]] QVariant qmlLevel() const;
};

[[nodiscard]] size_t qHash(const UserModel &user, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::UserModel)
