#include "core/validation/form_validators.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QRegularExpression>

namespace vesk {

namespace {

// The local part takes letters, digits, "_", ".", "-" and "+" (sub-addressing); the domain
// needs at least one dot, and its last label two letters or more: current top-level domains
// run far past four letters (".online", ".museum").
const QRegularExpression &emailPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[\\w.+\\-]+@([\\w-]+\\.)+[\\w-]{2,}$"));
    return pattern;
}

const QRegularExpression &phonePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9 ()-]{5,30}$"));
    return pattern;
}

bool matches(const QRegularExpression &pattern, const QString &value)
{
    return pattern.match(value).hasMatch();
}

bool isBlank(const std::optional<QString> &value)
{
    return !value || value->trimmed().isEmpty();
}

bool isEmpty(const std::optional<QString> &value)
{
    return !value || value->isEmpty();
}

QString qmlResult(const std::optional<QString> &error)
{
    return error.value_or(QString());
}

} // namespace

FieldValidator FormValidators::required()
{
    const QString requiredText = qtTrId("validationRequired");
    return [requiredText](const std::optional<QString> &value) -> std::optional<QString> {
        if (isEmpty(value))
            return requiredText;
        return std::nullopt;
    };
}

FieldValidator FormValidators::email()
{
    const QString requiredText = qtTrId("validationRequired");
    const QString invalidText = qtTrId("validationEmailInvalid");
    return [requiredText, invalidText](const std::optional<QString> &value) -> std::optional<QString> {
        if (isBlank(value))
            return requiredText;
        if (!matches(emailPattern(), value->trimmed()))
            return invalidText;
        return std::nullopt;
    };
}

FieldValidator FormValidators::confirmPassword(std::function<QString()> firstPassword)
{
    const QString requiredText = qtTrId("validationPasswordRequired");
    const QString mismatchText = qtTrId("validationPasswordsDoNotMatch");
    return [requiredText, mismatchText, firstPassword = std::move(firstPassword)](
               const std::optional<QString> &value) -> std::optional<QString> {
        if (isEmpty(value))
            return requiredText;
        if (*value != (firstPassword ? firstPassword() : QString()))
            return mismatchText;
        return std::nullopt;
    };
}

FieldValidator FormValidators::strongPassword()
{
    struct Texts {
        QString required = qtTrId("validationPasswordRequired");
        QString tooShort = qtTrId("validationPasswordTooShort");
        QString tooLong = qtTrId("validationPasswordTooLong");
        QString uppercase = qtTrId("validationPasswordUppercase");
        QString digit = qtTrId("validationPasswordDigit");
        QString special = qtTrId("validationPasswordSpecial");
    };
    return [texts = Texts()](const std::optional<QString> &value) -> std::optional<QString> {
        static const QRegularExpression uppercase(QStringLiteral("[A-Z]"));
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        static const QRegularExpression special(QStringLiteral("[^A-Za-z0-9\\s]"));
        // Exactly as typed: passwords are never trimmed.
        if (isEmpty(value))
            return texts.required;
        if (value->size() < 8)
            return texts.tooShort;
        if (value->toUtf8().size() > 72)
            return texts.tooLong;
        if (!matches(uppercase, *value))
            return texts.uppercase;
        if (!matches(digit, *value))
            return texts.digit;
        if (!matches(special, *value))
            return texts.special;
        return std::nullopt;
    };
}

FieldValidator FormValidators::phone()
{
    const QString requiredText = qtTrId("validationRequired");
    const QString invalidText = qtTrId("validationPhoneInvalid");
    return [requiredText, invalidText](const std::optional<QString> &value) -> std::optional<QString> {
        if (isBlank(value))
            return requiredText;
        if (!matches(phonePattern(), value->trimmed()))
            return invalidText;
        return std::nullopt;
    };
}

VkFormValidators *VkFormValidators::create(QQmlEngine *, QJSEngine *engine)
{
    auto *validators = new VkFormValidators(engine);
    QJSEngine::setObjectOwnership(validators, QJSEngine::JavaScriptOwnership);
    return validators;
}

QString VkFormValidators::required(const QString &value)
{
    return qmlResult(FormValidators::required()(value));
}

QString VkFormValidators::email(const QString &value)
{
    return qmlResult(FormValidators::email()(value));
}

QString VkFormValidators::confirmPassword(const QString &value, const QString &firstPassword)
{
    return qmlResult(FormValidators::confirmPassword([firstPassword] { return firstPassword; })(value));
}

QString VkFormValidators::strongPassword(const QString &value)
{
    return qmlResult(FormValidators::strongPassword()(value));
}

QString VkFormValidators::phone(const QString &value)
{
    return qmlResult(FormValidators::phone()(value));
}

} // namespace vesk
