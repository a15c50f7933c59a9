#include "core/validation/form_validators.h"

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
    return [](const std::optional<QString> &value) -> std::optional<QString> {
        if (isEmpty(value))
            return QStringLiteral(QT_TRID_NOOP("validationRequired"));
        return std::nullopt;
    };
}

FieldValidator FormValidators::email()
{
    return [](const std::optional<QString> &value) -> std::optional<QString> {
        if (isBlank(value))
            return QStringLiteral(QT_TRID_NOOP("validationRequired"));
        if (!matches(emailPattern(), value->trimmed()))
            return QStringLiteral(QT_TRID_NOOP("validationEmailInvalid"));
        return std::nullopt;
    };
}

FieldValidator FormValidators::confirmPassword(std::function<QString()> firstPassword)
{
    return [firstPassword = std::move(firstPassword)](const std::optional<QString> &value) -> std::optional<QString> {
        if (isEmpty(value))
            return QStringLiteral(QT_TRID_NOOP("validationPasswordRequired"));
        if (*value != (firstPassword ? firstPassword() : QString()))
            return QStringLiteral(QT_TRID_NOOP("validationPasswordsDoNotMatch"));
        return std::nullopt;
    };
}

FieldValidator FormValidators::strongPassword()
{
    return [](const std::optional<QString> &value) -> std::optional<QString> {
        static const QRegularExpression uppercase(QStringLiteral("[A-Z]"));
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        static const QRegularExpression special(QStringLiteral("[^A-Za-z0-9\\s]"));
        // Exactly as typed: passwords are never trimmed.
        if (isEmpty(value))
            return QStringLiteral(QT_TRID_NOOP("validationPasswordRequired"));
        if (value->size() < 8)
            return QStringLiteral(QT_TRID_NOOP("validationPasswordTooShort"));
        if (value->toUtf8().size() > 72)
            return QStringLiteral(QT_TRID_NOOP("validationPasswordTooLong"));
        if (!matches(uppercase, *value))
            return QStringLiteral(QT_TRID_NOOP("validationPasswordUppercase"));
        if (!matches(digit, *value))
            return QStringLiteral(QT_TRID_NOOP("validationPasswordDigit"));
        if (!matches(special, *value))
            return QStringLiteral(QT_TRID_NOOP("validationPasswordSpecial"));
        return std::nullopt;
    };
}

FieldValidator FormValidators::phone()
{
    return [](const std::optional<QString> &value) -> std::optional<QString> {
        if (isBlank(value))
            return QStringLiteral(QT_TRID_NOOP("validationRequired"));
        if (!matches(phonePattern(), value->trimmed()))
            return QStringLiteral(QT_TRID_NOOP("validationPhoneInvalid"));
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
