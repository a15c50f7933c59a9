// The account layer against the stand-in backend over loopback: what a sign-in stores and wipes,
// what each operation makes of each kind of failure, the bodies the backend receives, and the
// sign-out in its three situations.

#include "core/network/api_interceptor.h"
#include "core/network/http_client.h"
#include "core/network/network_exceptions.h"
#include "core/plugins/plugin_access.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/clock.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/services/auth_service.h"

#include "app/core/network/api_fixture.h"
#include "app/core/network/stuck_secure_store.h"
#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/refusing_port.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// The account most tests sign in with; the refusal rows vary this pair, for instance by changing
// the last digit of the password.
const QString miraEmail = QStringLiteral("mira.hoffmann@example.com");
const QString miraPassword = QStringLiteral("Lernen-B1-2024");

// One learner's device against a scope of the stand-in: the credential store and preferences
// are fakes, the wipe is one logging step, everything else is the app's own.
struct Device {
    // Declaration order matters from here to `service`: each member is built from ones above it,
    // and destruction runs backwards, so the service goes before the wipe log, the client, the
    // storage and the fakes.
    test::StandinScope standin;
    test::FakePluginRegistry plugins;
    OvSecureStorage storage{plugins.fakeSecureStore(), plugins.fakePreferences()};
    std::shared_ptr<test::RecordingSessionEnd> sessionEnd = std::make_shared<test::RecordingSessionEnd>(storage);
    std::unique_ptr<ApiHttpClient> api;
    // Gets one entry per run of the wipe step, so comparing it with a one-element list checks both
    // that the wipe ran and that it ran only once.
    QStringList wipes;
    std::unique_ptr<AuthService> service;

    // An empty `baseUrl` means the scope's own address. With another address the scope still
    // exists, so a test can ask it afterwards and find that no request reached it.
    explicit Device(const QString &scope, const QString &baseUrl = {})
        : standin(scope)
    {
        // The global registry holds a plain pointer to a member of this object, which is why the
        // destructor has to take it back.
        setPluginRegistry(&plugins);
        auto options = ApiHttpClient::defaultOptions(baseUrl.isEmpty() ? standin.baseUrl() : baseUrl);
        options.connectTimeout = std::chrono::seconds(5);
        api = std::make_unique<ApiHttpClient>(options, storage, sessionEnd);
        FeatureRegistry::WipeStep step;
        step.name = QStringLiteral("account data");
        // The step captures `this`. That holds because a Device can be neither copied nor moved,
        // and `service`, which owns the wipe, is destroyed before `wipes`.
        step.run = [this](platform::PreferencesPlugin &) { wipes << QStringLiteral("wiped"); };
        auto wipe = std::make_shared<AppSessionLocalStorage>(
            std::vector<FeatureRegistry::WipeStep>{step}, &plugins.fakePreferences());
        service = std::make_unique<AuthService>(
            std::make_shared<AuthRepositoryImpl>(api->client()), storage, std::move(wipe));
    }
    // A destructor's body runs before the members are destroyed, so the global pointer is cleared
    // while `plugins` still exists.
    ~Device() { setPluginRegistry(nullptr); }

    // Reads the fake store directly, past OvSecureStorage. An absent key comes back as no value,
    // which differs from a key holding an empty string; the sign-out test relies on that
    // difference.
    [[nodiscard]] std::optional<QString> stored(const QString &key) { return plugins.fakeSecureStore().value(key); }

    // Plants a session straight in the store, without a request or a wipe. The values are easy to
    // recognise, so a test can tell whether they were replaced or left alone, and it works offline
    // too.
    void storePreviousSession()
    {
        plugins.fakeSecureStore().setValue(QStringLiteral("auth_token"), QStringLiteral("previous-access"));
        plugins.fakeSecureStore().setValue(QStringLiteral("refresh_token"), QStringLiteral("previous-refresh"));
        plugins.fakeSecureStore().setValue(QStringLiteral("user_data"), QStringLiteral("{\"id\":\"previous\"}"));
    }

    // The e-mail is fixed and only the password varies, so a test that has changed the password
    // can sign in again with the new one. A failure leaves `awaitTask` as the operation's
    // exception.
    UserModel signIn(const QString &password = miraPassword) { return awaitTask(service->login(miraEmail, password)); }
};

// What an operation's failure came out as: the exception's type, and an AuthException's key.
QString outcomeOf(const std::function<QCoro::Task<void>()> &operation)
{
    // Handlers are tried from top to bottom and the first that fits wins, so the specific types
    // stand before the general ones. With std::exception first, every row would read "other: ...".
    try {
        awaitTask(operation());
    } catch (const AuthException &error) {
        return QStringLiteral("AuthException ") + error.messageKey();
    } catch (const HttpClientError &error) {
        // A client error need not carry a network exception; it is then written
        // "HttpClientError(-)", the outcome expected for an HTML page.
        const auto *inner = error.networkException().get();
        return QStringLiteral("HttpClientError(%1)").arg(inner ? inner->typeName() : QStringLiteral("-"));
    } catch (const NetworkException &error) {
        // A network exception thrown bare gives just its type name. That keeps
        // "RateLimitException" from login apart from "HttpClientError(RateLimitException)" from
        // register, where the client's error is passed on whole.
        return error.typeName();
    } catch (const std::exception &error) {
        return QStringLiteral("other: ") + QString::fromUtf8(error.what());
    }
    return QStringLiteral("success");
}

using Operation = std::function<QCoro::Task<void>(AuthService &)>;

// Turns a name from the failure table into a call on the service. The lambdas are coroutines and
// must stay free of captures: the returned std::function may be gone before its task is awaited,
// and a coroutine does not keep its lambda's captures alive. What they need comes in as the
// parameter, which refers to a service that outlives the task.
Operation operation(const QString &name)
{
    if (name == QLatin1String("login"))
        return [](AuthService &s) -> QCoro::Task<void> { (void)co_await s.login(miraEmail, miraPassword); };
    if (name == QLatin1String("register"))
        return [](AuthService &s) -> QCoro::Task<void> {
            co_await s.registerAccount(QStringLiteral("neu@example.com"), QStringLiteral("Ada"),
                QStringLiteral("Neumann"), QStringLiteral("Sicher-Lernen-1"), QString());
        };
    if (name == QLatin1String("verifyEmail"))
        return [](AuthService &s) -> QCoro::Task<void> {
            (void)co_await s.verifyEmailWithToken(QStringLiteral("verify-jonas-weber-sample"));
        };
    if (name == QLatin1String("requestPasswordReset"))
        return [](AuthService &s) -> QCoro::Task<void> { co_await s.requestPasswordReset(miraEmail); };
    if (name == QLatin1String("resetPassword"))
        return [](AuthService &s) -> QCoro::Task<void> {
            (void)co_await s.resetPassword(
                QStringLiteral("reset-mira-hoffmann-sample"), QStringLiteral("Neu-Lernen-2025"));
        };
    if (name == QLatin1String("changePassword"))
        return [](AuthService &s) -> QCoro::Task<void> {
            (void)co_await s.changePassword(miraPassword, QStringLiteral("Neu-Lernen-2025"));
        };
    // Reached by any name not matched above, a misspelt one included, so a new operation needs its
    // own branch before this line as well as an entry in `operationPaths`.
    return [](AuthService &s) -> QCoro::Task<void> {
        (void)co_await s.updateProfile(QStringLiteral("Mira"), QStringLiteral("Hoffmann"));
    };
}

// The route on which each operation's failure is scripted. The keys must match the names used in
// `operation()`: looking up an unknown key yields two empty strings, and the failure would then
// not be set on the route the operation calls.
const QHash<QString, std::pair<QString, QString>> operationPaths{
    {"login", {"POST", "/api/auth/login"}},
    {"register", {"POST", "/api/auth/register"}},
    {"verifyEmail", {"POST", "/api/auth/verify-email"}},
    {"requestPasswordReset", {"POST", "/api/auth/forgot-password"}},
    {"resetPassword", {"POST", "/api/auth/reset-password"}},
    {"changePassword", {"POST", "/api/auth/change-password"}},
    {"updateProfile", {"PATCH", "/api/auth/profile"}},
};

// A refusal with its business code in "message". The status here is only part of the body; the
// HTTP status is scripted separately, so each row gives the number twice.
QJsonObject codeBody(int status, const QString &code)
{
    return QJsonObject{{"statusCode", status}, {"message", code}, {"error", "Bad Request"}};
}

} // namespace

// Qt Test runs each private slot as a test, and one with a `_data` partner once per row. Every run
// builds its own fakes, storage and service, and each test function uses its own scope name, so
// stored values and logged requests of one test do not show up in another's checks.
class TestAuthService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signInStoresTheSessionAndRecordAfterTheWipe()
    {
        Device device(QStringLiteral("auth-sign-in"));
        // With old values in place, the checks below show that the sign-in replaces a session, not
        // just that it fills an empty store.
        device.storePreviousSession();

        const UserModel user = device.signIn();

        QCOMPARE(user.id, QStringLiteral("learner-mira-hoffmann"));
        QCOMPARE(user.role, QStringLiteral("student"));
        QCOMPARE(device.wipes, QStringList{"wiped"});
        // `value_or("")` makes an absent key fail the check like a wrong value, without reading an
        // empty optional.
        QVERIFY(device.stored("auth_token").value_or("").startsWith("access."));
        QVERIFY(device.stored("refresh_token").value_or("").startsWith("refresh."));
        // The access token is stored under two keys. Two absent values would compare equal too,
        // but the check on "auth_token" above has already ruled that out.
        QCOMPARE(device.stored("user_token"), device.stored("auth_token"));
        QCOMPARE(device.stored("user_id"), QStringLiteral("learner-mira-hoffmann"));
        QCOMPARE(device.stored("user_role"), QStringLiteral("student"));
        // Compared as text, so the order of the keys and the compact form are part of the
        // expectation. QJsonObject keeps its keys sorted, so writing the record through one would
        // put "course" first and fail here.
        QCOMPARE(device.stored("user_data"),
            QStringLiteral("{\"id\":\"learner-mira-hoffmann\",\"email\":\"mira.hoffmann@example.com\","
                           "\"firstName\":\"Mira\",\"lastName\":\"Hoffmann\",\"role\":\"student\","
                           "\"course\":\"B1\",\"level\":\"B1\",\"emailVerified\":true}"));
        QVERIFY(awaitTask(device.service->isLoggedIn()));

        const auto sent = device.standin.requests("POST", "/api/auth/login");
        // Has to come before `first()`, which must not be called on an empty list; a failed
        // QCOMPARE leaves the test function at once.
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().value("body").toObject();
        QCOMPARE(body.value("email").toString(), miraEmail);
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(body.value("deviceId").toString()).hasMatch());
        // "previous-access" was in the store when this request went out, so this shows that a
        // sign-in does not carry an old bearer along.
        QVERIFY(!sent.first().value("headers").toObject().contains("authorization"));
        QCOMPARE(device.standin.bodyKeyOrders("POST", "/api/auth/login"),
            (QList<QStringList>{{"email", "password", "deviceId"}}));
    }

    // A refused sign-in leaves the previous account's session and local data as they were.
    void refusedSignInKeepsSessionAndData_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("wrong password") << miraEmail << "Lernen-B1-2025"
                                        << "AuthException authInvalidCredentials";
        // The leading blank makes this a different password. If the service trimmed it, the
        // sign-in would work and the outcome would be "success".
        QTest::newRow("trimmed password is another password") << miraEmail << " Lernen-B1-2024"
                                                              << "AuthException authInvalidCredentials";
        // The same key as for a wrong password, so the answer does not tell whether the account
        // exists.
        QTest::newRow("unknown account") << "niemand@example.com" << miraPassword
                                         << "AuthException authInvalidCredentials";
        // This account gets a key of its own, since the learner has to confirm the address and not
        // retype anything. The verification test later signs in the same account.
        QTest::newRow("e-mail not verified") << "jonas.weber@example.com"
                                             << "Deutsch-B1-lernen!"
                                             << "AuthException authEmailNotVerified";
    }
    void refusedSignInKeepsSessionAndData()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, outcome);
        Device device(QStringLiteral("auth-refused"));
        device.storePreviousSession();

        // This coroutine lambda may capture by reference because `outcomeOf` awaits the task
        // before it returns, while the lambda and the fetched values are still alive.
        QCOMPARE(
            outcomeOf([&]() -> QCoro::Task<void> { (void)co_await device.service->login(email, password); }), outcome);
        // An empty log shows that the wipe does not run ahead of the backend's verdict; otherwise
        // a mistyped password would cost the previous learner the local data.
        QVERIFY(device.wipes.isEmpty());
        QCOMPARE(device.stored("auth_token"), QStringLiteral("previous-access"));
        QCOMPARE(device.stored("refresh_token"), QStringLiteral("previous-refresh"));
        QCOMPARE(device.stored("user_data"), QStringLiteral("{\"id\":\"previous\"}"));
    }

    // Each operation's answer to each kind of failure, scripted at the stand-in.
    void failuresBecomeTheOperationsKeys_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        // A QJsonValue and not an object, because one row answers with an array. The type streamed
        // into a row must match its column, hence the explicit QJsonValue around `codeBody`.
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("outcome");

        // Both bodies arrive with status 200 and cannot be used, for different reasons: here the
        // student is no object, below the student is one and only the token has the wrong type.
        const QJsonValue unreadable = QJsonObject{{"accessToken", "a"}, {"student", "not an object"}};
        const QJsonValue numericToken = QJsonObject{{"accessToken", 42}, {"student", QJsonObject{{"id", "x"}}}};
        // These two bodies carry no business code, so the outcome has to come from the HTTP
        // status. The verify row sends this one under 503 and still expects ServerException.
        const QJsonValue server = QJsonObject{{"statusCode", 500}};
        const QJsonValue limited = QJsonObject{{"statusCode", 429}};

        QTest::newRow("login: code") << "login" << 401 << QJsonValue(codeBody(401, "INVALID_CREDENTIALS"))
                                     << "AuthException authInvalidCredentials";
        QTest::newRow("login: rate limit") << "login" << 429 << limited << "RateLimitException";
        QTest::newRow("login: server") << "login" << 500 << server << "ServerException";
        // A 200 that cannot be read gets a key chosen by the operation: the same body gives
        // authInvalidToken for verifyEmail and authPasswordUpdateFailed for resetPassword.
        QTest::newRow("login: unreadable") << "login" << 200 << unreadable << "AuthException authInvalidCredentials";
        QTest::newRow("login: token not text")
            << "login" << 200 << numericToken << "AuthException authInvalidCredentials";

        QTest::newRow("register: password rule") << "register" << 400 << QJsonValue(codeBody(400, "PASSWORD_TOO_SHORT"))
                                                 << "AuthException validationPasswordMinEight";
        // A code without a key of its own falls back to the general validation key, unlike
        // PASSWORD_TOO_SHORT in the row above.
        QTest::newRow("register: other code")
            << "register" << 400 << QJsonValue(codeBody(400, "SOMETHING_ELSE")) << "AuthException authValidationError";
        QTest::newRow("register: rate limit") << "register" << 429 << limited << "HttpClientError(RateLimitException)";
        QTest::newRow("register: server") << "register" << 500 << server << "HttpClientError(ServerException)";

        QTest::newRow("verify: expired") << "verifyEmail" << 400
                                         << QJsonValue(codeBody(400, "VERIFICATION_TOKEN_EXPIRED"))
                                         << "AuthException authVerificationLinkExpired";
        QTest::newRow("verify: server") << "verifyEmail" << 503 << server << "HttpClientError(ServerException)";
        QTest::newRow("verify: unreadable") << "verifyEmail" << 200 << unreadable << "AuthException authInvalidToken";

        // Here "message" is an object that already names its key. The service adds no translation,
        // so the AuthException stays inside the client's error and does not surface by itself.
        QTest::newRow("reset request: keyed refusal passes unchanged")
            << "requestPasswordReset" << 400
            << QJsonValue(QJsonObject{{"message", QJsonObject{{"messageKey", "authResetAlreadyRequested"}}}})
            << "HttpClientError(AuthException)";
        QTest::newRow("reset request: rate limit")
            << "requestPasswordReset" << 429 << limited << "HttpClientError(RateLimitException)";

        QTest::newRow("reset: invalid token")
            << "resetPassword" << 400 << QJsonValue(codeBody(400, "RESET_TOKEN_INVALID"))
            << "AuthException authInvalidResetToken";
        QTest::newRow("reset: unreadable")
            << "resetPassword" << 200 << unreadable << "AuthException authPasswordUpdateFailed";
        QTest::newRow("reset: rate limit")
            << "resetPassword" << 429 << limited << "HttpClientError(RateLimitException)";

        // This 401 is about the password typed as the current one, not about the bearer, and has
        // to reach the learner as such.
        QTest::newRow("change: wrong current")
            << "changePassword" << 401 << QJsonValue(codeBody(401, "INVALID_CURRENT_PASSWORD"))
            << "AuthException settingsInvalidCurrentPassword";
        QTest::newRow("change: same") << "changePassword" << 400 << QJsonValue(codeBody(400, "SAME_PASSWORD"))
                                      << "AuthException authSamePassword";
        QTest::newRow("change: unreadable")
            << "changePassword" << 200 << unreadable << "AuthException settingsPasswordChangeFailed";

        QTest::newRow("profile: no fields") << "updateProfile" << 400 << QJsonValue(codeBody(400, "NO_PROFILE_FIELDS"))
                                            << "AuthException settingsProfileSaveFailed";
        QTest::newRow("profile: not an object")
            << "updateProfile" << 200 << QJsonValue(QJsonArray{1}) << "AuthException settingsProfileSaveFailed";
        QTest::newRow("profile: server") << "updateProfile" << 500 << server << "HttpClientError(ServerException)";
    }
    void failuresBecomeTheOperationsKeys()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QJsonValue, body);
        QFETCH(QString, outcome);
        Device device(QStringLiteral("auth-failures"));
        // Must come before `fail()`: in the login rows the scripted failure sits on the very route
        // this call uses, and the preparation itself would fail.
        device.signIn(); // the bearer for the operations that need one
        const auto [method, path] = operationPaths.value(operation);
        device.standin.fail(method, path, status, body);

        // The `::` is needed because the fetched string `operation` hides the function of that
        // name. This lambda is no coroutine; it only hands on the task.
        QCOMPARE(outcomeOf([&] { return ::operation(operation)(*device.service); }), outcome);
    }

    void anHtmlPageIsTheClientsError()
    {
        Device device(QStringLiteral("auth-html"));
        device.standin.serveHtml("POST", "/api/auth/login");
        QCOMPARE(outcomeOf([&] { return operation("login")(*device.service); }), QStringLiteral("HttpClientError(-)"));
        QVERIFY(device.wipes.isEmpty());
    }

    // A credential store that does not answer in time fails the sign-in with its own error: the
    // password was right, and saying otherwise sends the learner the wrong way.
    void aStuckCredentialStoreIsNotAWrongPassword()
    {
        // Built by hand because Device ties its storage to the fake store, while this test needs
        // another store and a short time limit.
        test::StandinScope standin(QStringLiteral("auth-stuck-store"));
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        test::StuckSecureStore keychain;
        // Waits 200 ms on real timers, far below the limit of 5000 given to `awaitTask`, so the
        // storage's own timeout error comes first.
        OvSecureStorage storage(keychain, plugins.fakePreferences(), std::chrono::milliseconds(200), systemTimers());
        auto sessionEnd = std::make_shared<test::RecordingSessionEnd>(storage);
        ApiHttpClient api(ApiHttpClient::defaultOptions(standin.baseUrl()), storage, sessionEnd);
        auto wipe = std::make_shared<AppSessionLocalStorage>(
            std::vector<FeatureRegistry::WipeStep>{}, &plugins.fakePreferences());
        AuthService service(std::make_shared<AuthRepositoryImpl>(api.client()), storage, std::move(wipe));
        QVERIFY_THROWS_EXCEPTION(CredentialStoreTimeoutError, awaitTask(service.login(miraEmail, miraPassword), 5000));
        // No Device destructor does it here, so the pointer is cleared before `plugins` goes out
        // of scope.
        setPluginRegistry(nullptr);
    }

    void registrationSendsTrimmedNamesTheLevelAndNoPhone()
    {
        Device device(QStringLiteral("auth-register"));
        // The names and the e-mail carry stray blanks that must be gone from the body, and a phone
        // number is passed although none may be sent.
        awaitTask(device.service->registerAccount(QStringLiteral("  ada.neumann@example.com "), QStringLiteral(" Ada "),
            QStringLiteral("Neumann  "), QStringLiteral(" Sicher-Lernen-1 "), QStringLiteral(" +49 170 1234567 ")));

        const auto sent = device.standin.requests("POST", "/api/auth/register");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().value("body").toObject();
        QCOMPARE(body.value("firstName").toString(), QStringLiteral("Ada"));
        QCOMPARE(body.value("lastName").toString(), QStringLiteral("Neumann"));
        QCOMPARE(body.value("email").toString(), QStringLiteral("ada.neumann@example.com"));
        // The level is not among the arguments; the app adds it to the request itself.
        QCOMPARE(body.value("level").toString(), QStringLiteral("B1"));
        // The complete list of keys also proves the absence of a phone entry, which the single
        // value checks above could not show.
        QCOMPARE(device.standin.bodyKeyOrders("POST", "/api/auth/register"),
            (QList<QStringList>{{"firstName", "lastName", "email", "password", "level"}}));
        // Registering does not start a session, so whatever the device holds for an earlier
        // learner has to stay.
        QVERIFY(device.wipes.isEmpty());
    }

    void verificationSignsInTheUnverifiedLearner()
    {
        Device device(QStringLiteral("auth-verify"));
        const UserModel user
            = awaitTask(device.service->verifyEmailWithToken(QStringLiteral("  verify-jonas-weber-sample ")));
        QCOMPARE(user.email, QStringLiteral("jonas.weber@example.com"));
        QVERIFY(user.emailVerified);
        QVERIFY(device.stored("auth_token").value_or("").startsWith("access."));
        QCOMPARE(device.standin.bodyKeyOrders("POST", "/api/auth/verify-email"),
            (QList<QStringList>{{"token", "deviceId"}}));
    }

    // The profile answer carries no tokens: the session goes on with the stored ones.
    void aTokenlessProfileAnswerKeepsTheTokens()
    {
        Device device(QStringLiteral("auth-profile"));
        device.signIn();
        // Remembered before the update, so that the stored tokens can be compared with the exact
        // earlier values and not just by prefix.
        const auto access = device.stored("auth_token");
        const auto refresh = device.stored("refresh_token");

        const UserModel user
            = awaitTask(device.service->updateProfile(QStringLiteral(" Mira-Sophie "), QStringLiteral("Hoffmann")));

        QCOMPARE(user.firstName, QStringLiteral("Mira-Sophie"));
        QCOMPARE(device.stored("auth_token"), access);
        QCOMPARE(device.stored("refresh_token"), refresh);
        QVERIFY(device.stored("user_data").value_or("").contains("\"firstName\":\"Mira-Sophie\""));
        QVERIFY(awaitTask(device.service->isLoggedIn()));
        // The kept bearer still works.
        (void)awaitTask(device.service->changePassword(miraPassword, QStringLiteral("Neu-Lernen-2025")));
        // A password change, unlike a profile update, brings a new access token, which replaces
        // the kept one.
        QVERIFY(device.stored("auth_token") != access);
        // No session end was reported during the whole test, so neither the answer without tokens
        // nor the later request was taken for a lost session.
        QVERIFY(device.sessionEnd->log.isEmpty());
    }

    // Passwords are sent as typed: one with blanks at either end works after it was set.
    void aPasswordWithBlanksSignsIn()
    {
        Device device(QStringLiteral("auth-blanks"));
        device.signIn();
        const QString withBlanks = QStringLiteral(" Mein Passwort 7 ");
        (void)awaitTask(device.service->changePassword(miraPassword, withBlanks));
        awaitTask(device.service->logout());

        // Together with the sign-in below this covers both directions: if the change had trimmed
        // the password, this attempt would succeed; if only the login trimmed it, the next one
        // would fail.
        QCOMPARE(outcomeOf([&]() -> QCoro::Task<void> {
            (void)co_await device.service->login(miraEmail, withBlanks.trimmed());
        }),
            QStringLiteral("AuthException authInvalidCredentials"));
        QCOMPARE(device.signIn(withBlanks).id, QStringLiteral("learner-mira-hoffmann"));
    }

    void signOut_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("logoutRequests");
        QTest::newRow("signed in") << "signed in" << 1;
        QTest::newRow("no refresh token") << "no refresh token" << 0;
        QTest::newRow("offline") << "offline" << 0;
    }
    void signOut()
    {
        QFETCH(QString, situation);
        QFETCH(int, logoutRequests);
        // Offline: a port nobody listens on.
        const QString deadUrl = test::refusingLocalBase();
        Device device(QStringLiteral("auth-sign-out"), situation == QLatin1String("offline") ? deadUrl : QString());
        // Offline there is no backend to sign in at, so the session is planted in the store.
        if (situation == QLatin1String("offline"))
            device.storePreviousSession();
        else
            device.signIn();
        // Read before the sign-out removes it; the last check needs the old value to show that the
        // backend refuses it.
        const auto refreshToken = device.stored("refresh_token");
        if (situation == QLatin1String("no refresh token"))
            device.plugins.fakeSecureStore().setValue(QStringLiteral("refresh_token"), QString());
        // The sign-in above has already logged one "wiped". Without clearing, the list would hold
        // two entries and the check for exactly one would fail.
        device.wipes.clear();

        awaitTask(device.service->logout());

        QCOMPARE(device.standin.requests("POST", "/api/auth/logout").size(), logoutRequests);
        // Each key must be absent, not merely empty, in all three situations: local sign-out does
        // not depend on reaching the backend. The key is passed as the message so that a failure
        // names it.
        for (const char *key : {"auth_token", "refresh_token", "user_token", "user_id", "user_role", "user_data"})
            QVERIFY2(!device.stored(QString::fromLatin1(key)), key);
        QCOMPARE(device.wipes, QStringList{"wiped"});
        QVERIFY(!awaitTask(device.service->isLoggedIn()));
        // Only a logout request that arrived can have ended the session at the backend, so the old
        // refresh token is tried in that case alone.
        if (logoutRequests > 0) {
            // The backend forgot the session: its refresh token no longer works.
            QCOMPARE(device.standin.statusOf(
                         "POST", "/api/auth/refresh", QJsonObject{{"refreshToken", refreshToken.value_or("")}}),
                401);
        }
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc file included below is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAuthService)
#include "tst_auth_service.moc"
