#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// A field validator: the field's value (absent for a field without one) to the text id of its
// error (a key of app/translations, translated by the page), or nothing when the value is valid.
using FieldValidator = std::function<std::optional<QString>(const std::optional<QString> &value)>;

// The validators of the sign-in, registration, password and profile forms.
struct FormValidators {
    [[nodiscard]] static FieldValidator required();
    [[nodiscard]] static FieldValidator email();
    // `firstPassword` is read at each validation, not when the validator is made.
    [[nodiscard]] static FieldValidator confirmPassword(std::function<QString()> firstPassword);
    [[nodiscard]] static FieldValidator strongPassword();
    [[nodiscard]] static FieldValidator phone();
};

// The validators for QML: the text id of the error, or "" when the value is valid. A field
// shows it with qsTrId (VkTextField does), so the error follows a language switch.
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
