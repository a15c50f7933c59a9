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

const char *const requiredDe = "Dieses Feld ist erforderlich";
const char *const emailDe = "Bitte geben Sie eine gültige E-Mail ein";
const char *const phoneDe = "Ungültige Telefonnummer.";
const char *const passwordRequiredDe = "Passwort ist erforderlich.";
const char *const tooShortDe = "Passwort muss mindestens 8 Zeichen haben";
const char *const tooLongDe = "Das Passwort ist zu lang (höchstens 72 Byte).";
const char *const uppercaseDe = "Das Passwort muss mindestens einen Großbuchstaben enthalten.";
const char *const digitDe = "Das Passwort muss mindestens eine Ziffer enthalten.";
const char *const specialDe = "Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).";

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

        QTest::newRow("required: absent") << "required" << MaybeText() << text(requiredDe);
        QTest::newRow("required: empty") << "required" << text("") << text(requiredDe);
        QTest::newRow("required: one blank passes") << "required" << text(" ") << MaybeText();
        QTest::newRow("required: text") << "required" << text("Anna") << MaybeText();

        QTest::newRow("email: absent") << "email" << MaybeText() << text(requiredDe);
        QTest::newRow("email: one blank") << "email" << text(" ") << text(requiredDe);
        QTest::newRow("email: plain") << "email" << text("anna@example.de") << MaybeText();
        QTest::newRow("email: blanks around") << "email" << text("  anna@example.de ") << MaybeText();
        QTest::newRow("email: subdomains") << "email" << text("a.b-c_d@mail.uni-koeln.de") << MaybeText();
        // Mended: sub-addressing and long top-level domains are valid addresses.
        QTest::newRow("email: plus in local part") << "email" << text("anna+vesk@example.de") << MaybeText();
        QTest::newRow("email: five-letter TLD") << "email" << text("anna@example.store") << MaybeText();
        QTest::newRow("email: long TLD") << "email" << text("anna@kurs.education") << MaybeText();
        QTest::newRow("email: no @") << "email" << text("anna.example.de") << text(emailDe);
        QTest::newRow("email: no dot in domain") << "email" << text("anna@localhost") << text(emailDe);
        QTest::newRow("email: blank inside") << "email" << text("an na@example.de") << text(emailDe);
        QTest::newRow("email: blank in domain") << "email" << text("anna@exa mple.de") << text(emailDe);
        QTest::newRow("email: two @") << "email" << text("anna@b@example.de") << text(emailDe);
        QTest::newRow("email: one-letter TLD") << "email" << text("anna@example.d") << text(emailDe);
        QTest::newRow("email: empty local part") << "email" << text("@example.de") << text(emailDe);
        QTest::newRow("email: umlaut") << "email" << text("jörg@example.de") << text(emailDe);

        QTest::newRow("phone: absent") << "phone" << MaybeText() << text(requiredDe);
        QTest::newRow("phone: blanks") << "phone" << text("   ") << text(requiredDe);
        QTest::newRow("phone: international") << "phone" << text("+49 (30) 1234-567") << MaybeText();
        QTest::newRow("phone: five digits") << "phone" << text("12345") << MaybeText();
        QTest::newRow("phone: four digits") << "phone" << text("1234") << text(phoneDe);
        QTest::newRow("phone: letters") << "phone" << text("+49 30 ABC") << text(phoneDe);
        QTest::newRow("phone: plus inside") << "phone" << text("49+301234") << text(phoneDe);

        QTest::newRow("strong: absent") << "strong" << MaybeText() << text(passwordRequiredDe);
        QTest::newRow("strong: empty") << "strong" << text("") << text(passwordRequiredDe);
        QTest::newRow("strong: valid 8") << "strong" << text("Abcdef1!") << MaybeText();
        // Length fails before any other rule.
        QTest::newRow("strong: 7 characters") << "strong" << text("abcdefg") << text(tooShortDe);
        QTest::newRow("strong: 37 umlauts are 74 bytes")
            << "strong" << MaybeText(QString(37, QChar(0x00E4))) << text(tooLongDe);
        QTest::newRow("strong: 72 bytes pass")
            << "strong" << MaybeText(QString(69, u'a') + QStringLiteral("A1!")) << MaybeText();
        QTest::newRow("strong: 73 bytes")
            << "strong" << MaybeText(QString(70, u'a') + QStringLiteral("A1!")) << text(tooLongDe);
        QTest::newRow("strong: no capital") << "strong" << text("abcdef1!") << text(uppercaseDe);
        QTest::newRow("strong: umlaut capital is not one") << "strong" << text("Äbcdef1!x") << text(uppercaseDe);
        QTest::newRow("strong: no digit") << "strong" << text("Abcdefg!") << text(digitDe);
        QTest::newRow("strong: no special") << "strong" << text("Abcdefg1") << text(specialDe);
        QTest::newRow("strong: blank is not special") << "strong" << text("Abc defg1") << text(specialDe);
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
        QCOMPARE(confirm(std::nullopt), text(passwordRequiredDe));
        QCOMPARE(confirm(QString()), text(passwordRequiredDe));
        QCOMPARE(confirm(QStringLiteral("Start123!")), MaybeText());
        first = QStringLiteral("Changed99?");
        QCOMPARE(confirm(QStringLiteral("Start123!")), text("Passwörter stimmen nicht überein."));
        QCOMPARE(confirm(QStringLiteral("Changed99?")), MaybeText());
        // Compared exactly as typed.
        QCOMPARE(confirm(QStringLiteral("Changed99? ")), text("Passwörter stimmen nicht überein."));
    }

    // A validator keeps the language it was made in.
    void languageIsFixedWhenMade()
    {
        m_translators.apply(QStringLiteral("fr"));
        const FieldValidator french = FormValidators::strongPassword();
        const FieldValidator frenchEmail = FormValidators::email();
        m_translators.apply(QStringLiteral("en"));
        const FieldValidator english = FormValidators::strongPassword();
        QCOMPARE(french(QStringLiteral("abc")), text("Le mot de passe doit contenir au moins 8 caractères"));
        QCOMPARE(frenchEmail(QStringLiteral("x")), text("Veuillez entrer un email valide"));
        QCOMPARE(english(QStringLiteral("abcdefgh")), text("The password must contain at least one uppercase letter."));
        QCOMPARE(FormValidators::phone()(QStringLiteral("x")), text("Invalid phone number."));
        QCOMPARE(VkFormValidators::required(QString()), QStringLiteral("This field is required"));
        QCOMPARE(VkFormValidators::confirmPassword(QStringLiteral("a"), QStringLiteral("b")),
            QStringLiteral("Passwords do not match."));
        QCOMPARE(VkFormValidators::email(QStringLiteral("anna@example.de")), QString());
        m_translators.apply(QStringLiteral("es"));
        QCOMPARE(FormValidators::required()(QString()), text(requiredDe));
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
