#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// A field validator: the field's value (absent for a field without one) to an error text, or
// nothing when the value is valid.
using FieldValidator = std::function<std::optional<QString>(const std::optional<QString> &value)>;

// The validators of the sign-in, registration, password and profile forms. Each factory takes
// its texts from the language active when it is called; the validator keeps that language.
struct FormValidators {
    [[nodiscard]] static FieldValidator required();
    [[nodiscard]] static FieldValidator email();
    // `firstPassword` is read at each validation, not when the validator is made.
    [[nodiscard]] static FieldValidator confirmPassword(std::function<QString()> firstPassword);
    [[nodiscard]] static FieldValidator strongPassword();
    [[nodiscard]] static FieldValidator phone();
};

// The validators for QML, in the active language: an error text, or "" when the value is valid.
class VkFormValidators : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static VkFormValidators *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static QString required(const QString &value);
    Q_INVOKABLE static QString email(const QString &value);
    Q_INVOKABLE static QString confirmPassword(const QString &value, const QString &firstPassword);
    Q_INVOKABLE static QString strongPassword(const QString &value);
    Q_INVOKABLE static QString phone(const QString &value);

private:
    using QObject::QObject;
};

} // namespace vesk
