#include "core/localization/l10n/app_localizations.h"
#include "core/utils/duration_format.h"
#include "core/validation/form_validators.h"

#include <QTest>

using namespace vesk;

using MaybeText = std::optional<QString>;
Q_DECLARE_METATYPE(MaybeText)

namespace {

MaybeText text(const char *value)
{
    return QString::fromUtf8(value);
}

// The validators give text ids; the field translates them.
const char *const required = "validationRequired";
const char *const emailInvalid = "validationEmailInvalid";
const char *const phoneInvalid = "validationPhoneInvalid";
const char *const passwordRequired = "validationPasswordRequired";
const char *const tooShort = "validationPasswordTooShort";
const char *const tooLong = "validationPasswordTooLong";
const char *const uppercase = "validationPasswordUppercase";
const char *const digit = "validationPasswordDigit";
const char *const special = "validationPasswordSpecial";
const char *const mismatch = "validationPasswordsDoNotMatch";

} // namespace

class TestFormValidators : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    void validators_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<MaybeText>("value");
        QTest::addColumn<MaybeText>("error");

        QTest::newRow("required: absent") << "required" << MaybeText() << text(required);
        QTest::newRow("required: empty") << "required" << text("") << text(required);
        QTest::newRow("required: one blank passes") << "required" << text(" ") << MaybeText();
        QTest::newRow("required: text") << "required" << text("Anna") << MaybeText();

        QTest::newRow("email: absent") << "email" << MaybeText() << text(required);
        QTest::newRow("email: one blank") << "email" << text(" ") << text(required);
        QTest::newRow("email: plain") << "email" << text("anna@example.de") << MaybeText();
        QTest::newRow("email: blanks around") << "email" << text("  anna@example.de ") << MaybeText();
        QTest::newRow("email: subdomains") << "email" << text("a.b-c_d@mail.uni-koeln.de") << MaybeText();
        // Mended: sub-addressing and long top-level domains are valid addresses.
        QTest::newRow("email: plus in local part") << "email" << text("anna+vesk@example.de") << MaybeText();
        QTest::newRow("email: five-letter TLD") << "email" << text("anna@example.store") << MaybeText();
        QTest::newRow("email: long TLD") << "email" << text("anna@kurs.education") << MaybeText();
        QTest::newRow("email: no @") << "email" << text("anna.example.de") << text(emailInvalid);
        QTest::newRow("email: no dot in domain") << "email" << text("anna@localhost") << text(emailInvalid);
        QTest::newRow("email: blank inside") << "email" << text("an na@example.de") << text(emailInvalid);
        QTest::newRow("email: blank in domain") << "email" << text("anna@exa mple.de") << text(emailInvalid);
        QTest::newRow("email: two @") << "email" << text("anna@b@example.de") << text(emailInvalid);
        QTest::newRow("email: one-letter TLD") << "email" << text("anna@example.d") << text(emailInvalid);
        QTest::newRow("email: empty local part") << "email" << text("@example.de") << text(emailInvalid);
        QTest::newRow("email: umlaut") << "email" << text("jörg@example.de") << text(emailInvalid);

        QTest::newRow("phone: absent") << "phone" << MaybeText() << text(required);
        QTest::newRow("phone: blanks") << "phone" << text("   ") << text(required);
        QTest::newRow("phone: international") << "phone" << text("+49 (30) 1234-567") << MaybeText();
        QTest::newRow("phone: five digits") << "phone" << text("12345") << MaybeText();
        QTest::newRow("phone: four digits") << "phone" << text("1234") << text(phoneInvalid);
        QTest::newRow("phone: letters") << "phone" << text("+49 30 ABC") << text(phoneInvalid);
        QTest::newRow("phone: plus inside") << "phone" << text("49+301234") << text(phoneInvalid);

        QTest::newRow("strong: absent") << "strong" << MaybeText() << text(passwordRequired);
        QTest::newRow("strong: empty") << "strong" << text("") << text(passwordRequired);
        QTest::newRow("strong: valid 8") << "strong" << text("Abcdef1!") << MaybeText();
        // Length fails before any other rule.
        QTest::newRow("strong: 7 characters") << "strong" << text("abcdefg") << text(tooShort);
        QTest::newRow("strong: 37 umlauts are 74 bytes")
            << "strong" << MaybeText(QString(37, QChar(0x00E4))) << text(tooLong);
        QTest::newRow("strong: 72 bytes pass")
            << "strong" << MaybeText(QString(69, u'a') + QStringLiteral("A1!")) << MaybeText();
        QTest::newRow("strong: 73 bytes")
            << "strong" << MaybeText(QString(70, u'a') + QStringLiteral("A1!")) << text(tooLong);
        QTest::newRow("strong: no capital") << "strong" << text("abcdef1!") << text(uppercase);
        QTest::newRow("strong: umlaut capital is not one") << "strong" << text("Äbcdef1!x") << text(uppercase);
        QTest::newRow("strong: no digit") << "strong" << text("Abcdefg!") << text(digit);
        QTest::newRow("strong: no special") << "strong" << text("Abcdefg1") << text(special);
        QTest::newRow("strong: blank is not special") << "strong" << text("Abc defg1") << text(special);
        QTest::newRow("strong: umlaut is special") << "strong" << text("Abcdefg1ü") << MaybeText();
        QTest::newRow("strong: not trimmed") << "strong" << text(" Abcdef1! ") << MaybeText();
    }
    void validators()
    {
        QFETCH(QString, validator);
        QFETCH(MaybeText, value);
        QFETCH(MaybeText, error);
        const FieldValidator validate = validator == QLatin1String("required") ? FormValidators::required()
            : validator == QLatin1String("email")                              ? FormValidators::email()
            : validator == QLatin1String("phone")                              ? FormValidators::phone()
                                                                               : FormValidators::strongPassword();
        QCOMPARE(validate(value), error);
    }

    // The first password is read when the second is validated, not when the form was built.
    void confirmPasswordReadsTheFirstFieldNow()
    {
        QString first = QStringLiteral("Start123!");
        const FieldValidator confirm = FormValidators::confirmPassword([&first] { return first; });
        QCOMPARE(confirm(std::nullopt), text(passwordRequired));
        QCOMPARE(confirm(QString()), text(passwordRequired));
        QCOMPARE(confirm(QStringLiteral("Start123!")), MaybeText());
        first = QStringLiteral("Changed99?");
        QCOMPARE(confirm(QStringLiteral("Start123!")), text(mismatch));
        QCOMPARE(confirm(QStringLiteral("Changed99?")), MaybeText());
        // Compared exactly as typed.
        QCOMPARE(confirm(QStringLiteral("Changed99? ")), text(mismatch));
    }

    // The QML validators: the same ids, "" for a valid value; never a translated text, so a
    // validator made before a language switch still fits the new language.
    void qmlValidatorsGiveIds()
    {
        m_translators.apply(QStringLiteral("fr"));
        QCOMPARE(VkFormValidators::required(QString()), QString::fromLatin1(required));
        QCOMPARE(VkFormValidators::email(QStringLiteral("x")), QString::fromLatin1(emailInvalid));
        QCOMPARE(VkFormValidators::email(QStringLiteral("anna@example.de")), QString());
        QCOMPARE(
            VkFormValidators::confirmPassword(QStringLiteral("a"), QStringLiteral("b")), QString::fromLatin1(mismatch));
        QCOMPARE(VkFormValidators::strongPassword(QStringLiteral("abcdefgh")), QString::fromLatin1(uppercase));
        QCOMPARE(VkFormValidators::phone(QStringLiteral("x")), QString::fromLatin1(phoneInvalid));
    }

    void timerDisplay_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("negative") << -3 << "00 s";
        QTest::newRow("zero") << 0 << "00 s";
        QTest::newRow("five") << 5 << "05 s";
        QTest::newRow("59") << 59 << "59 s";
        QTest::newRow("a minute") << 60 << "01:00";
        QTest::newRow("65") << 65 << "01:05";
        QTest::newRow("an hour") << 3600 << "60:00";
        QTest::newRow("largest") << 59999 << "999:59";
        QTest::newRow("clamped") << 100000 << "999:59";
    }
    void timerDisplay()
    {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QCOMPARE(formatTimerDisplay(seconds), shown);
    }

    void duration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0 << "0 s";
        QTest::newRow("42") << 42 << "42 s";
        QTest::newRow("a minute") << 60 << "1 min";
        QTest::newRow("two minutes") << 120 << "2 min";
        QTest::newRow("125") << 125 << "2 min 5 s";
        QTest::newRow("an hour and a second") << 3601 << "60 min 1 s";
    }
    void duration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QCOMPARE(formatDuration(seconds), shown);
    }
};

QTEST_GUILESS_MAIN(TestFormValidators)
#include "tst_form_validators.moc"
