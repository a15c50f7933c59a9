#include "core/localization/l10n/app_localizations.h"
#include "core/network/http_exception_mapper.h"
#include "core/network/nest_api_error.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/network_error_l10n.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client.h"

#include "support/await_task.h"
#include "support/scripted_http_server.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::awaitTask;
using vesk::test::HttpAnswer;

namespace {

QJsonValue jsonOf(const QByteArray &text)
{
    if (text.isEmpty())
        return QJsonValue(QJsonValue::Null);
    const auto document = QJsonDocument::fromJson(text);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QString::fromUtf8(text); // not JSON: the client keeps the text
}

HttpClientError answered(int status, const QString &path, const QByteArray &body)
{
    RequestOptions request;
    request.path = path;
    HttpResponse response;
    response.statusCode = status;
    response.body = body;
    response.data = jsonOf(body);
    response.request = request;
    return HttpClientError(HttpErrorKind::badResponse, request, QString(), response);
}

HttpClientError unanswered(HttpErrorKind kind, const QString &message = {})
{
    RequestOptions request;
    request.path = QStringLiteral("/api/progress/me");
    return HttpClientError(kind, request, message);
}

QString keyOf(const NetworkException &error)
{
    if (const auto *auth = dynamic_cast<const AuthException *>(&error))
        return auth->messageKey().value_or(QStringLiteral("<none>"));
    return QStringLiteral("-");
}

HttpClientError failureOf(QCoro::Task<HttpResponse> call)
{
    try {
        (void)awaitTask(std::move(call));
    } catch (const HttpClientError &error) {
        return error;
    }
    throw std::runtime_error("the call succeeded where a failure was expected");
}

} // namespace

class TestNetworkErrors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void businessCode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code"); // "<none>" for absent
        QTest::newRow("not an object") << QByteArray("[\"SESSION_REVOKED\"]") << "<none>";
        QTest::newRow("code in message") << QByteArray("{\"message\":\"SESSION_REVOKED\",\"error\":\"Unauthorized\"}")
                                         << "SESSION_REVOKED";
        QTest::newRow("code first in list")
            << QByteArray("{\"message\":[\"PASSWORD_TOO_SHORT\",\"x\"]}") << "PASSWORD_TOO_SHORT";
        QTest::newRow("list of sentences, code in error")
            << QByteArray("{\"message\":[\"too short\"],\"error\":\"VALIDATION_ERROR\"}") << "VALIDATION_ERROR";
        QTest::newRow("object message, nothing else") << QByteArray("{\"message\":{\"messageKey\":\"k\"}}") << "<none>";
        QTest::newRow("object message, code in error")
            << QByteArray("{\"message\":{\"messageKey\":\"k\"},\"error\":\"NO_PLAYS_LEFT\"}") << "NO_PLAYS_LEFT";
        QTest::newRow("sentence and code")
            << QByteArray("{\"message\":\"Token expired.\",\"error\":\"AUDIO_TOKEN_EXPIRED\"}")
            << "AUDIO_TOKEN_EXPIRED";
        QTest::newRow("two sentences") << QByteArray("{\"message\":\"Not allowed.\",\"error\":\"Forbidden\"}")
                                       << "Not allowed.";
        QTest::newRow("empty message, sentence in error")
            << QByteArray("{\"message\":\"\",\"error\":\"Unauthorized\"}") << "Unauthorized";
        QTest::newRow("a single capital is no code") << QByteArray("{\"message\":\"A\",\"error\":\"B_C\"}") << "B_C";
        QTest::newRow("number message") << QByteArray("{\"message\":42}") << "<none>";
        QTest::newRow("empty object") << QByteArray("{}") << "<none>";
    }
    void businessCode()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QCOMPARE(NestApiError::businessCode(jsonOf(body)).value_or(QStringLiteral("<none>")), code);
    }

    void answeredFailuresMapToTypedErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key"); // "-" when not an AuthException
        QTest::addColumn<QString>("message");

        QTest::newRow("bad credentials") << 401 << "/api/auth/login"
                                         << QByteArray("{\"message\":\"INVALID_CREDENTIALS\"}") << "AuthException"
                                         << "authInvalidCredentials"
                                         << "INVALID_CREDENTIALS";
        QTest::newRow("first password code wins")
            << 400 << "/api/auth/register"
            << QByteArray(
                   "{\"message\":[\"PASSWORD_TOO_SHORT\",\"PASSWORD_NEEDS_DIGIT\"],\"error\":\"Password is weak.\"}")
            << "AuthException"
            << "validationPasswordMinEight"
            << "PASSWORD_TOO_SHORT, PASSWORD_NEEDS_DIGIT";
        QTest::newRow("sentence outside accounts")
            << 400 << "/api/listening/submit" << QByteArray("{\"message\":\"Answers are incomplete.\"}")
            << "NetworkException"
            << "-"
            << "Answers are incomplete.";
        QTest::newRow("sentence on an account path")
            << 400 << "/api/auth/register" << QByteArray("{\"message\":\"Answers are incomplete.\"}") << "AuthException"
            << "authValidationError"
            << "Answers are incomplete.";
        QTest::newRow("attempt id taken")
            << 409 << "/api/listening/submit" << QByteArray("{\"message\":\"ATTEMPT_ID_TAKEN\"}") << "NetworkException"
            << "-"
            << "";
        QTest::newRow("HTML 503") << 503 << "/api/progress/me" << QByteArray("<html><body>Bad gateway</body></html>")
                                  << "ServerException"
                                  << "-"
                                  << "";
        QTest::newRow("revoked") << 401 << "/api/progress/me" << QByteArray("{\"message\":\"SESSION_REVOKED\"}")
                                 << "AuthException"
                                 << "authSessionRevoked"
                                 << "SESSION_REVOKED";
        QTest::newRow("expired access") << 401 << "/api/progress/me"
                                        << QByteArray("{\"message\":\"INVALID_ACCESS_TOKEN\"}") << "AuthException"
                                        << "authSessionExpired"
                                        << "INVALID_ACCESS_TOKEN";
        QTest::newRow("bare 401") << 401 << "/api/progress/me" << QByteArray("{}") << "AuthException"
                                  << "authUnauthorized"
                                  << "";
        QTest::newRow("401 with structured message")
            << 401 << "/api/auth/login"
            << QByteArray("{\"message\":{\"messageKey\":\"authAccountInactive\",\"defaultMessage\":\"Inactive\"}}")
            << "AuthException"
            << "authAccountInactive"
            << "Inactive";
        QTest::newRow("email not verified")
            << 403 << "/api/auth/login" << QByteArray("{\"message\":\"EMAIL_NOT_VERIFIED\"}") << "AuthException"
            << "authEmailNotVerified"
            << "EMAIL_NOT_VERIFIED";
        QTest::newRow("other 403") << 403 << "/api/reading/submit" << QByteArray("{\"message\":\"FORBIDDEN_AREA\"}")
                                   << "AuthException"
                                   << "authUnauthorized"
                                   << "";
        QTest::newRow("404 outside accounts")
            << 404 << "/api/listening/exercise" << QByteArray("{\"message\":\"Not Found\"}") << "NotFoundException"
            << "-"
            << "";
        QTest::newRow("404 on accounts with key")
            << 404 << "/api/auth/reset-password"
            << QByteArray("{\"message\":{\"messageKey\":\"authNoResetProcess\",\"defaultMessage\":\"none\"}}")
            << "AuthException"
            << "authNoResetProcess"
            << "none";
        QTest::newRow("404 on accounts") << 404 << "/api/auth/forgot-password" << QByteArray("{}") << "AuthException"
                                         << "authUserNotFound"
                                         << "";
        QTest::newRow("422 text") << 422 << "/api/writing/submit" << QByteArray("{\"message\":\"Too short\"}")
                                  << "ValidationException"
                                  << "-"
                                  << "Too short";
        QTest::newRow("422 nothing") << 422 << "/api/x" << QByteArray("{}") << "ValidationException"
                                     << "-"
                                     << "Validation error";
        QTest::newRow("validation code without text")
            << 400 << "/api/reading/submit" << QByteArray("{\"error\":\"VALIDATION_ERROR\"}") << "ValidationException"
            << "-"
            << "Validation error";
        QTest::newRow("rate limit") << 429 << "/api/auth/login" << QByteArray("{\"message\":\"Too many requests\"}")
                                    << "RateLimitException"
                                    << "-"
                                    << "";
        QTest::newRow("no plays left") << 400 << "/api/exams/attempts/a/audio/b/play"
                                       << QByteArray("{\"message\":\"NO_PLAYS_LEFT\"}") << "AuthException"
                                       << "examDayNoPlaysLeft"
                                       << "NO_PLAYS_LEFT";
        QTest::newRow("mail delivery") << 502 << "/api/auth/register"
                                       << QByteArray("{\"message\":\"EMAIL_DELIVERY_FAILED\"}") << "ServerException"
                                       << "-"
                                       << "";
        QTest::newRow("writing daily limit")
            << 429 << "/api/writing/submit"
            << QByteArray("{\"message\":{\"messageKey\":\"writingDailyLimit\",\"defaultMessage\":\"Limit\"}}")
            << "AuthException"
            << "writingDailyLimit"
            << "Limit";
        QTest::newRow("guest writing quota")
            << 403 << "/api/writing/submit"
            << QByteArray("{\"error\":\"GUEST_WRITING_QUOTA\",\"message\":[\"Quota reached\"]}") << "AuthException"
            << "guestWritingQuotaExceeded"
            << "Quota reached";
        QTest::newRow("empty writing") << 400 << "/api/writing/submit"
                                       << QByteArray("{\"message\":[\"Content should not be empty\"]}")
                                       << "AuthException"
                                       << "writingContentRequired"
                                       << "content should not be empty";
        QTest::newRow("400 text body on accounts") << 400 << "/api/auth/login" << QByteArray("oops") << "AuthException"
                                                   << "<none>"
                                                   << "Bad request.";
        QTest::newRow("400 number message") << 400 << "/api/x" << QByteArray("{\"message\":42}") << "NetworkException"
                                            << "-"
                                            << "Bad request.";
        QTest::newRow("400 structured on accounts")
            << 400 << "/api/auth/register"
            << QByteArray("{\"message\":{\"defaultMessage\":\"Bitte prüfen\",\"messageKey\":\"k\"}}") << "AuthException"
            << "k"
            << "Bitte prüfen";
        QTest::newRow("500") << 500 << "/api/x" << QByteArray("{\"message\":\"boom\"}") << "ServerException"
                             << "-"
                             << "";
        QTest::newRow("unexpected kinds count as absent")
            << 401 << "/api/x" << QByteArray("{\"message\":[1,{}],\"defaultMessage\":7}") << "AuthException"
            << "authUnauthorized"
            << "";
    }
    void answeredFailuresMapToTypedErrors()
    {
        QFETCH(int, status);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, message);
        const auto mapped = mapHttpException(answered(status, path, body));
        QVERIFY(mapped);
        QCOMPARE(mapped->typeName(), type);
        QCOMPARE(keyOf(*mapped), key);
        QCOMPARE(mapped->message(), message);
    }

    void unansweredFailuresMapByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("type");
        QTest::newRow("connect time-out") << int(HttpErrorKind::connectionTimeout) << ""
                                          << "TimeoutException";
        QTest::newRow("send time-out") << int(HttpErrorKind::sendTimeout) << ""
                                       << "TimeoutException";
        QTest::newRow("receive time-out") << int(HttpErrorKind::receiveTimeout) << ""
                                          << "TimeoutException";
        QTest::newRow("certificate") << int(HttpErrorKind::badCertificate) << ""
                                     << "NetworkException";
        QTest::newRow("cancel") << int(HttpErrorKind::cancel) << ""
                                << "NetworkException";
        QTest::newRow("refused") << int(HttpErrorKind::connectionError) << "Connection refused"
                                 << "ServerUnavailableException";
        QTest::newRow("host lookup") << int(HttpErrorKind::connectionError) << "Failed host lookup: api.example"
                                     << "ServerUnavailableException";
        QTest::newRow("unreachable") << int(HttpErrorKind::connectionError) << "Network is unreachable"
                                     << "ServerUnavailableException";
        QTest::newRow("lost connection") << int(HttpErrorKind::connectionError) << "Remote host closed the connection"
                                         << "NoInternetException";
    }
    void unansweredFailuresMapByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, type);
        QCOMPARE(mapHttpException(unanswered(HttpErrorKind(kind), message))->typeName(), type);
    }

    void unknownFailuresLookAtTheInnerError()
    {
        auto error = unanswered(HttpErrorKind::unknown);
        QCOMPARE(mapHttpException(error)->typeName(), QStringLiteral("NetworkException"));
        error.setInnerError(std::make_exception_ptr(std::runtime_error("SocketException: OS Error")));
        QCOMPARE(mapHttpException(error)->typeName(), QStringLiteral("ServerUnavailableException"));
        error.setInnerError(std::make_exception_ptr(std::runtime_error("store unreadable")));
        QCOMPARE(mapHttpException(error)->typeName(), QStringLiteral("NetworkException"));
    }

    // Through a real client: the typed error sits inside, and the failure keeps its kind.
    void theInterceptorKeepsKindRequestAndResponse()
    {
        test::ScriptedHttpServer server;
        server.on("GET", "/api/slow", HttpAnswer::json(QJsonObject{}).after(2s));
        server.on("POST", "/api/listening/submit", HttpAnswer::json(QJsonObject{{"message", "ATTEMPT_ID_TAKEN"}}, 409));
        HttpClientOptions options;
        options.baseUrl = server.baseUrl().toString();
        options.receiveTimeout = 300ms;
        HttpClient client(options);
        client.addInterceptor(std::make_shared<NetworkErrorInterceptor>());

        const auto timedOut = failureOf(client.get(QStringLiteral("/api/slow")));
        QCOMPARE(timedOut.kind(), HttpErrorKind::receiveTimeout);
        QVERIFY(timedOut.inner<TimeoutException>());

        const auto taken = failureOf(client.post(QStringLiteral("/api/listening/submit"), QJsonObject{}));
        QCOMPARE(taken.kind(), HttpErrorKind::badResponse);
        QVERIFY(taken.inner<NetworkException>());
        QCOMPARE(taken.inner<NetworkException>()->typeName(), QStringLiteral("NetworkException"));
        QCOMPARE(NestApiError::businessCode(taken.response()->data), QStringLiteral("ATTEMPT_ID_TAKEN"));
        // The typed error can be rethrown with its own type.
        QVERIFY_THROWS_EXCEPTION(NetworkException, std::rethrow_exception(taken.innerError()));

        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
        HttpClient refusedClient(options);
        refusedClient.addInterceptor(std::make_shared<NetworkErrorInterceptor>());
        const auto refused = failureOf(refusedClient.get(QStringLiteral("/api/x")));
        QCOMPARE(refused.kind(), HttpErrorKind::connectionError);
        QVERIFY(refused.inner<ServerUnavailableException>());
        QVERIFY(!isNoInternetError(refused));
        QVERIFY(isNoInternetError(NoInternetException()));
        QVERIFY(isNoInternetError(unanswered(HttpErrorKind::connectionError).withInner(NoInternetException())));
    }

    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("timeout");
        QTest::addColumn<QString>("rateLimit");
        QTest::addColumn<QString>("generic");
        QTest::newRow("French") << "fr"
                                << "Délai dépassé. Vérifiez votre connexion."
                                << "Tu as fait trop d\u2019essais. Attends un moment, puis réessaie."
                                << "Une erreur est survenue. Réessayez.";
        QTest::newRow("English") << "en"
                                 << "Request timed out. Check your connection."
                                 << "You\u2019ve tried too many times. Wait a moment, then try again."
                                 << "Something went wrong. Please try again.";
        QTest::newRow("another language shows German")
            << "es"
            << "Zeitüberschreitung. Prüfen Sie Ihre Verbindung."
            << "Du hast es zu oft versucht. Warte kurz und versuche es erneut."
            << "Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.";
    }
    void textsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, timeout);
        QFETCH(QString, rateLimit);
        QFETCH(QString, generic);
        LanguageTranslators translators;
        translators.apply(language);
        QCOMPARE(networkErrorToL10n(unanswered(HttpErrorKind::receiveTimeout).withInner(TimeoutException())), timeout);
        QCOMPARE(networkErrorToL10n(RateLimitException()), rateLimit);
        QCOMPARE(networkErrorToL10n(std::runtime_error("parse failure")), generic);
    }

    void fallbackChain()
    {
        LanguageTranslators translators;
        translators.apply(QStringLiteral("en"));
        const QString fallback = QStringLiteral("Could not load the exercise.");
        const QString generic = QStringLiteral("Something went wrong. Please try again.");

        // A known key shows its text, never the server's code.
        const AuthException known(QStringLiteral("authInvalidCredentials"), QStringLiteral("INVALID_CREDENTIALS"));
        QCOMPARE(networkErrorToL10n(known, fallback), QStringLiteral("Invalid identifier or password."));
        // An unknown key: the server's words, then the caller's fallback, then the generic text.
        QCOMPARE(authExceptionToL10n(
                     AuthException(QStringLiteral("somethingNew"), QStringLiteral("Konto gesperrt")), fallback),
            QStringLiteral("Konto gesperrt"));
        QCOMPARE(authExceptionToL10n(AuthException(QStringLiteral("somethingNew"), QString()), fallback), fallback);
        QCOMPARE(authExceptionToL10n(AuthException(std::nullopt, QString())), generic);
        // A validation message is shown as it is; an empty one gives the generic text.
        QCOMPARE(networkErrorToL10n(ValidationException(QStringLiteral("Validation error")), fallback),
            QStringLiteral("Validation error"));
        QCOMPARE(networkErrorToL10n(ValidationException(QString()), fallback), generic);
        // A plain NetworkException's message (from a 400) is not shown.
        QCOMPARE(networkErrorToL10n(NetworkException(QStringLiteral("Answers are incomplete.")), fallback), fallback);
        QCOMPARE(networkErrorToL10n(NetworkException(QStringLiteral("Answers are incomplete."))), generic);
        // A client error without a typed inner error (the HTML guard's) shows the fallback.
        QCOMPARE(
            networkErrorToL10n(unanswered(HttpErrorKind::badResponse, QStringLiteral("HTML")), fallback), fallback);
        QCOMPARE(
            networkErrorToL10n(std::make_exception_ptr(NotFoundException())), QStringLiteral("Resource not found."));
        QCOMPARE(
            networkErrorToL10n(ServerUnavailableException()), QStringLiteral("Server unavailable. Try again later."));
        QCOMPARE(networkErrorToL10n(NoInternetException()),
            QStringLiteral("No connection. Check your network and try again."));
        QCOMPARE(networkErrorToL10n(ServerException()), QStringLiteral("Server error. Try again later."));
    }

    // Every key the mapping gives has a text of its own in each language.
    void everyMappedKeyHasATextInEveryLanguage()
    {
        const QStringList keys{"guestWritingQuotaExceeded", "writingDailyLimit", "writingContentRequired",
            "authInvalidCredentials", "authEmailNotVerified", "authSessionExpired", "authSessionRevoked",
            "authUnauthorized", "examDayNoPlaysLeft", "listeningAudioTokenExpired", "authAccountInactive",
            "authIdentifierNotFound", "authUserNotFound", "authLoginFailed", "authValidationError",
            "validationPasswordMinEight", "validationPasswordTooLong", "validationPasswordNeedsUppercase",
            "validationPasswordNeedsDigit", "validationPasswordNeedsSpecial", "authResetAlreadyRequested",
            "authPasswordUpdateFailed", "authResetTokenExpired", "authNoResetProcess", "authSamePassword",
            "authVerificationLinkExpired", "authEmailAlreadyVerified", "authInvalidResetToken", "authTokenRequired",
            "authInvalidToken", "authTimeoutError", "authServerUnavailableError", "authServerError",
            "settingsProfileSaveFailed", "settingsPasswordChangeFailed", "settingsInvalidCurrentPassword"};
        LanguageTranslators translators;
        for (const auto &language : AppLocalizations::supportedLanguages()) {
            translators.apply(language);
            QSet<QString> texts;
            for (const auto &key : keys) {
                const auto text = authMessageKeyToL10n(key);
                QVERIFY2(text && *text != key, qPrintable(language + QLatin1Char(' ') + key));
                texts.insert(*text);
            }
            QVERIFY(texts.size() >= keys.size() - 1); // two keys may share a wording, no more
        }
        translators.apply(QStringLiteral("fr"));
        QCOMPARE(*authMessageKeyToL10n(QStringLiteral("authSessionRevoked")),
            QStringLiteral("Vous vous êtes connecté sur un autre appareil. Veuillez vous reconnecter ici."));
        QVERIFY(!authMessageKeyToL10n(QStringLiteral("networkErrorTimeout"))); // not a message key
    }
};

QTEST_GUILESS_MAIN(TestNetworkErrors)
#include "tst_network_errors.moc"
