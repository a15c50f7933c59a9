// The password forms' controller without a backend: the failure tables, the checks made before
// anything is sent, and the operations that belong to another form.

#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "core/plugins/plugin_access.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/presentation/controllers/auth_notifier.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"

#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// Checks how the auth forms turn failures into texts and which submits they refuse on their own. A
// table row names a failure by a plain string, this function builds the exception for it, and one
// of three failure-text functions returns a shown and a kept text, which keyText flattens for
// comparison. The remaining tests drive AuthNotifier with a null first argument, so a submit has
// to come back false before that pointer is needed. A kind without a branch here, such as "other",
// ends as the runtime_error at the bottom, so a new kind needs its branch before a row uses it.
std::exception_ptr failureOf(const QString &kind)
{
    if (kind == QLatin1String("rate limit"))
        return std::make_exception_ptr(RateLimitException());
    if (kind == QLatin1String("server unavailable"))
        return std::make_exception_ptr(ServerUnavailableException());
    if (kind == QLatin1String("server"))
        return std::make_exception_ptr(ServerException(QStringLiteral("Internal Server Error")));
    if (kind == QLatin1String("no internet"))
        return std::make_exception_ptr(NoInternetException());
    if (kind == QLatin1String("timeout"))
        return std::make_exception_ptr(TimeoutException());
    if (kind == QLatin1String("not found"))
        return std::make_exception_ptr(NotFoundException());
    if (kind == QLatin1String("validation"))
        return std::make_exception_ptr(ValidationException(QStringLiteral("E-Mail ungültig")));
    // The code is itself a text id, so the rows expect "authResetTokenExpired" back unchanged. The
    // next kind carries a code without a text, and its rows expect the general "authLoginFailed".
    if (kind == QLatin1String("auth known"))
        return std::make_exception_ptr(AuthException(QStringLiteral("authResetTokenExpired"), QString()));
    if (kind == QLatin1String("auth unknown"))
        return std::make_exception_ptr(AuthException(QStringLiteral("SOMETHING_NEW"), QString()));
    if (kind == QLatin1String("network with words"))
        return std::make_exception_ptr(NetworkException(QStringLiteral("Zertifikat abgelehnt")));
    if (kind == QLatin1String("network silent"))
        return std::make_exception_ptr(NetworkException());
    // The rate limit sits inside a client error here. The login and forgot rows expect the same
    // texts as for the bare RateLimitException, which proves that the inner failure is looked at
    // and not the wrapper.
    if (kind == QLatin1String("client carrying rate limit"))
        return std::make_exception_ptr(
            HttpClientError(HttpErrorKind::badResponse, RequestOptions{}, QStringLiteral("429"))
                .withInner(RateLimitException()));
    if (kind == QLatin1String("credential store"))
        return std::make_exception_ptr(CredentialStoreTimeoutError(QStringLiteral("write"), std::chrono::seconds(10)));
    // The same kind of client error with nothing inside, so there is no inner failure to choose a
    // text by and the rows expect each form's general message.
    if (kind == QLatin1String("client carrying nothing"))
        return std::make_exception_ptr(
            HttpClientError(HttpErrorKind::badResponse, RequestOptions{}, QStringLiteral("HTML")));
    // The "Exception: " prefix matters: the row "login: other" expects "plain:disk full", so the
    // prefix has to be gone from the kept text.
    return std::make_exception_ptr(std::runtime_error("Exception: disk full"));
}

// Flattens an optional text to one string, so that a table cell can state a missing text, a
// translated one or literal words.
QString keyText(const std::optional<TextKey> &key)
{
    // "-" stands for no text at all, which is what the kept column holds when the failure sets no
    // errorMessage.
    if (!key)
        return QStringLiteral("-");
    // An empty id marks literal words carried as the first argument: "disk full" becomes
    // "plain:disk full". The prefix keeps such words apart from a text id with the same spelling.
    return key->id.isEmpty() ? QStringLiteral("plain:") + key->arguments.value(0) : key->id;
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data" and runs it once per row. The
// slot without such a partner runs once.
class TestAuthForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same failure appears under several forms because the three functions differ in both
    // columns: a rate limit at login is shown as "authLoginRateLimited" and kept, while the forgot
    // form shows "networkErrorRateLimit" and keeps nothing.
    void failureTexts_data()
    {
        // QFETCH finds columns by name and type, and a row's values are matched by position, so
        // the names, their order and the rows below have to change together.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept"); // the errorMessage afterwards; "-": the one before

        QTest::newRow("login: credential store") << "login"
                                                 << "credential store"
                                                 << "credentialStoreTimeout"
                                                 << "credentialStoreTimeout";
        QTest::newRow("login: rate limit") << "login"
                                           << "rate limit"
                                           << "authLoginRateLimited"
                                           << "authLoginRateLimited";
        // A text is shown but none is kept. In the login rows this holds for server, connection,
        // timeout and not-found failures, while rate limits, validation, auth and general network
        // failures are kept as well.
        QTest::newRow("login: server unavailable") << "login"
                                                   << "server unavailable"
                                                   << "authServerConnectionError"
                                                   << "-";
        QTest::newRow("login: server") << "login"
                                       << "server"
                                       << "authServerConnectionError"
                                       << "-";
        QTest::newRow("login: no internet") << "login"
                                            << "no internet"
                                            << "authNetworkError"
                                            << "-";
        QTest::newRow("login: timeout") << "login"
                                        << "timeout"
                                        << "authNetworkError"
                                        << "-";
        QTest::newRow("login: not found") << "login"
                                          << "not found"
                                          << "authLoginFailed"
                                          << "-";
        // The exception's own message is passed through as literal words, hence the "plain:"
        // prefix.
        QTest::newRow("login: validation") << "login"
                                           << "validation"
                                           << "plain:E-Mail ungültig"
                                           << "plain:E-Mail ungültig";
        QTest::newRow("login: auth") << "login"
                                     << "auth known"
                                     << "authResetTokenExpired"
                                     << "authResetTokenExpired";
        QTest::newRow("login: auth without text") << "login"
                                                  << "auth unknown"
                                                  << "authLoginFailed"
                                                  << "authLoginFailed";
        QTest::newRow("login: network with words") << "login"
                                                   << "network with words"
                                                   << "plain:Zertifikat abgelehnt"
                                                   << "plain:Zertifikat abgelehnt";
        QTest::newRow("login: network silent") << "login"
                                               << "network silent"
                                               << "authNetworkError"
                                               << "authNetworkError";
        QTest::newRow("login: client carrying") << "login"
                                                << "client carrying rate limit"
                                                << "authLoginRateLimited"
                                                << "authLoginRateLimited";
        // The two texts part here: the user sees the general message, while the kept text starts
        // with the client error's own description. The star makes the check a prefix match.
        QTest::newRow("login: HTML guard") << "login"
                                           << "client carrying nothing"
                                           << "authLoginFailed"
                                           << "plain:HttpClientError*";
        QTest::newRow("login: other") << "login"
                                      << "other"
                                      << "authLoginFailed"
                                      << "plain:disk full";

        QTest::newRow("forgot: rate limit") << "forgot"
                                            << "rate limit"
                                            << "networkErrorRateLimit"
                                            << "-";
        QTest::newRow("forgot: client carrying") << "forgot"
                                                 << "client carrying rate limit"
                                                 << "networkErrorRateLimit"
                                                 << "-";
        // Among the forgot rows this is the one whose text is also kept. The same auth failure is
        // kept by the other two forms too.
        QTest::newRow("forgot: auth") << "forgot"
                                      << "auth known"
                                      << "authResetTokenExpired"
                                      << "authResetTokenExpired";
        QTest::newRow("forgot: no internet") << "forgot"
                                             << "no internet"
                                             << "authNetworkError"
                                             << "-";
        // The words are shown as at login, but the login row keeps them and this one does not.
        QTest::newRow("forgot: network with words") << "forgot"
                                                    << "network with words"
                                                    << "plain:Zertifikat abgelehnt"
                                                    << "-";
        QTest::newRow("forgot: HTML guard") << "forgot"
                                            << "client carrying nothing"
                                            << "authLoginFailed"
                                            << "-";
        QTest::newRow("forgot: other") << "forgot"
                                       << "other"
                                       << "authLoginFailed"
                                       << "-";

        QTest::newRow("reset: auth") << "reset"
                                     << "auth known"
                                     << "authResetTokenExpired"
                                     << "authResetTokenExpired";
        // An unknown auth code falls back to the login form's general text even here, whereas the
        // failures of the last two reset rows end in "authPasswordResetFailed".
        QTest::newRow("reset: auth without text") << "reset"
                                                  << "auth unknown"
                                                  << "authLoginFailed"
                                                  << "authLoginFailed";
        QTest::newRow("reset: timeout") << "reset"
                                        << "timeout"
                                        << "authNetworkError"
                                        << "-";
        QTest::newRow("reset: HTML guard") << "reset"
                                           << "client carrying nothing"
                                           << "authPasswordResetFailed"
                                           << "-";
        QTest::newRow("reset: other") << "reset"
                                      << "other"
                                      << "authPasswordResetFailed"
                                      << "-";
    }
    void failureTexts()
    {
        QFETCH(QString, form);
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        const auto error = failureOf(failure);
        // Any form name other than "login" and "forgot" ends in the reset function, so a new form
        // needs its own case here.
        const AuthFailureText text = form == QLatin1String("login") ? loginFailureText(error)
            : form == QLatin1String("forgot")                       ? forgotPasswordFailureText(error)
                                                                    : resetPasswordFailureText(error);
        QCOMPARE(keyText(text.shown), shown);
        // "*" ends a prefix: the failure's own words around it are the client's.
        if (kept.endsWith(QLatin1Char('*')))
            QVERIFY2(keyText(text.errorMessage).startsWith(kept.chopped(1)), qPrintable(keyText(text.errorMessage)));
        else
            QCOMPARE(keyText(text.errorMessage), kept);
    }

    // Checked before anything is sent (no service exists here: a request would crash), in order.
    void resetChecksComeFirst_data()
    {
        // In the first two rows several fields are wrong at once, and the expected text tells
        // which check runs first.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("shown");
        // Code and password are both empty and the confirmation differs, yet the code is the one
        // reported, so its check comes before the other two.
        QTest::newRow("no code") << ""
                                 << ""
                                 << "x"
                                 << "authResetCodeRequired";
        // Two blanks pass as a code, so the code is not trimmed before its check. The empty
        // password is then reported ahead of its mismatch with "x".
        QTest::newRow("no password") << "  "
                                     << ""
                                     << "x"
                                     << "validationPasswordRequired";
        QTest::newRow("mismatch") << "123456"
                                  << "Neu-Passwort-1!"
                                  << "Neu-Passwort-2!"
                                  << "validationPasswordsDoNotMatch";
        // The passwords differ by one trailing blank and still count as different: neither side is
        // trimmed before the comparison.
        QTest::newRow("mismatch by a blank") << "123456"
                                             << "Neu-Passwort-1!"
                                             << "Neu-Passwort-1! "
                                             << "validationPasswordsDoNotMatch";
    }
    // Fills a reset form, submits it and expects a refusal that leaves the form's state alone and
    // speaks through the snack bar instead.
    void resetChecksComeFirst()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, shown);
        // Declared ahead of the container, so it is destroyed after it.
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        auto container = createAppContainer();
        // The refusal is read back from this container's snack bar provider below, so the form has
        // to find this one as the app's container.
        setAppContainer(container.get());

        AuthNotifier form(nullptr, ResetPasswordState{});
        form.updateResetCode(code);
        form.updateNewPassword(password);
        form.updateConfirmPassword(confirmation);
        // Taken after the fields are filled, so the comparison after the submit would reveal a
        // changed field as well as a loading flag or error text left behind.
        const AuthFormState before = form.state();
        QObject page;
        QVERIFY(!awaitTask(form.submitResetPassword(&page)));
        QCOMPARE(form.state(), before);
        QCOMPARE(container->read(snackBarProvider).message.id, shown);
        // Both globals point at locals of this test. They are cleared while the objects still
        // exist, so that the next row does not start with dangling pointers.
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    // Empty fields never reach the service; the form keeps them and names the missing field.
    void emptyFieldsAreRefusedQuietly_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        // Three blanks count as an empty identifier. The other field is filled in both rows, so
        // each refusal has a single cause.
        QTest::newRow("blank identifier") << "   "
                                          << "Lernen-B1-2024";
        QTest::newRow("no password") << "mira@example.com"
                                     << "";
    }
    // Unlike the reset checks, the refusal is expected in the form's own errorMessage, so no app
    // container is set up here.
    void emptyFieldsAreRefusedQuietly()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        AuthNotifier form(nullptr, LoginState{});
        form.updateIdentifier(identifier);
        form.updatePasswordField(password);
        QObject page;
        QVERIFY(!awaitTask(form.submitLogin(&page)));
        // std::get throws if the state holds another form's kind, so this line also checks that
        // the submit left a login state.
        const auto &state = std::get<LoginState>(form.state());
        QVERIFY(!state.isLoading);
        // The identifier stays as typed: the three blanks are still there, even though the check
        // treated them as empty.
        QCOMPARE(state.identifier, identifier);
        QCOMPARE(state.password, password);
        // Both rows expect the same text id, whichever field is empty.
        QCOMPARE(keyText(state.errorMessage), QStringLiteral("validationRequired"));
    }

    // A form's controller ignores the other forms' operations, and reset empties its own kind.
    void operationsOfAnotherFormAreInert()
    {
        AuthNotifier forgot(nullptr, ForgotPasswordState{});
        forgot.updateForgotPasswordIdentifier(QStringLiteral("mira@example.com"));
        // Holds the address set through the form's own operation, so the later comparison also
        // shows that none of the "x" values replaced it.
        const AuthFormState before = forgot.state();
        forgot.updateIdentifier(QStringLiteral("x"));
        forgot.updatePasswordField(QStringLiteral("x"));
        forgot.updateResetCode(QStringLiteral("x"));
        QObject page;
        // With no service behind the form, these submits must be turned away by the kind of state
        // alone.
        QVERIFY(!awaitTask(forgot.submitLogin(&page)));
        QVERIFY(!awaitTask(forgot.submitResetPassword(&page)));
        QCOMPARE(forgot.state(), before);

        forgot.reset();
        // Equality with a fresh ForgotPasswordState proves two things: the address is gone, and
        // the state did not switch to another form's kind.
        QCOMPARE(forgot.state(), AuthFormState(ForgotPasswordState{}));
        // Repeated with a login form, so a reset that always produced one fixed kind would fail in
        // one of the two halves.
        AuthNotifier login(nullptr, LoginState{});
        login.updateIdentifier(QStringLiteral("mira@example.com"));
        login.reset();
        QCOMPARE(login.state(), AuthFormState(LoginState{}));
    }
};

// The class with Q_OBJECT lives in this .cpp, so the generated moc file has to be included after
// it, or the meta-object code would be missing at link time.
QTEST_MAIN(TestAuthForms)
#include "tst_auth_forms.moc"
