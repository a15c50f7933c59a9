/*
 * Checks how a failed HTTP call turns into a typed error, and how that error turns into the text
 * key a page shows. Hand-built failures go through mapHttpException and networkErrorToL10n as
 * tables of rows, while one test sends real requests to a local scripted server so that
 * NetworkErrorInterceptor does the mapping inside a client. The small helpers build failures with
 * and without an answer and reduce a mapped error to strings that a table can hold. The last test
 * ties the keys to the translations by looking each listed key up in every supported language.
 */
#include "core/localization/l10n/app_localizations.h"
#include "core/network/http_exception_mapper.h"
#include "core/network/nest_api_error.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/network_error_l10n.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client.h"
#include "core/storage/ov_secure_storage.h"

#include "support/await_task.h"
#include "support/scripted_http_server.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::awaitTask;
using vesk::test::HttpAnswer;

// Lets a table column hold the pointer: addColumn and QFETCH pass row values through Qt's
// meta-type system.
Q_DECLARE_METATYPE(std::shared_ptr<std::exception>)

namespace vesk {
// QCOMPARE finds this by argument-dependent lookup, so it stays in the namespace vesk. When a
// comparison fails it prints the id with its arguments, for example hoerenPart(2), or
// networkErrorGeneric() when there are none. QTest::toString allocates the returned text and the
// test framework releases it.
char *toString(const TextKey &key)
{
    return QTest::toString(QStringLiteral("%1(%2)").arg(key.id, key.arguments.join(QLatin1Char('|'))));
}
} // namespace vesk

namespace {

// Gives a hand-built response the same kind of data the client would decode from the body.
// QJsonDocument holds an object or an array at the top level, so a body such as "oops" or an HTML
// page ends up as a string value, in which the mapper finds no fields.
QJsonValue jsonOf(const QByteArray &text)
{
    // Without this check an empty body would fail to parse and come out as an empty string instead
    // of null.
    if (text.isEmpty())
        return QJsonValue(QJsonValue::Null);
    const auto document = QJsonDocument::fromJson(text);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QString::fromUtf8(text); // not JSON: the client keeps the text
}

// Builds the failure of a call that got an answer, without any network. The client error's own
// message stays empty, so whatever text the mapped error carries was taken from the body or added
// by the mapper. The request is stored in both the error and the response, because the path takes
// part in the mapping.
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

// Builds the failure of a call that got no answer. There is no response to look at, which leaves
// the kind, the message and an inner error set later as the things that differ between cases.
HttpClientError unanswered(HttpErrorKind kind, const QString &message = {})
{
    RequestOptions request;
    request.path = QStringLiteral("/api/progress/me");
    return HttpClientError(kind, request, message);
}

QString exceptionKeyOf(const NetworkException &error)
{
    if (dynamic_cast<const AuthException *>(&error))
        return error.messageKey().isEmpty() ? QStringLiteral("<none>") : error.messageKey();
    return QStringLiteral("-");
}

// Runs the call to its end and hands back a copy of the client error, which the test can inspect
// after the task is gone. Only HttpClientError is caught: if a bare NetworkException came out of
// the client, it would pass through and fail the test, as would a call that succeeds.
HttpClientError failureOfCall(QCoro::Task<HttpResponse> call)
{
    try {
        (void)awaitTask(std::move(call));
    } catch (const HttpClientError &error) {
        return error;
    }
    throw std::runtime_error("the call succeeded where a failure was expected");
}

} // namespace

// Qt Test runs a slot ending in _data first to fill a table, then runs the slot of the same name
// once per row. QFETCH finds a value by the name of its variable, so a column and the variable
// reading it have to be renamed together.
class TestNetworkErrors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix an order of choice. A text that looks like a code wins, looked for in message
    // (or the first entry of its list) and then in error. If neither looks like a code, the first
    // usable sentence is returned. Objects and numbers in message count as absent.
    void businessCode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code"); // "<none>" for absent
        // The entry looks like a code, but a body that is an array at the top level has no message
        // or error field to read.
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
        // The result need not be a code: with two sentences, the one in message comes back.
        // Callers therefore compare it with the codes they know.
        QTest::newRow("two sentences") << QByteArray("{\"message\":\"Not allowed.\",\"error\":\"Forbidden\"}")
                                       << "Not allowed.";
        QTest::newRow("empty message, sentence in error")
            << QByteArray("{\"message\":\"\",\"error\":\"Unauthorized\"}") << "Unauthorized";
        // "A" is passed over although it is all capitals, and the search goes on to error, where
        // "B_C" qualifies.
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

    // Status, path and body together decide the result. Many rows differ from a neighbour in one
    // of the three, so a changed rule shows up as one row of a pair failing. An empty message
    // column means that the server's text was not carried over into the typed error.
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
        // The first entry, PASSWORD_TOO_SHORT, picks the key, while the message joins the whole
        // list with ", ". The sentence in error is used for neither.
        QTest::newRow("first password code wins")
            << 400 << "/api/auth/register"
            << QByteArray(
                   "{\"message\":[\"PASSWORD_TOO_SHORT\",\"PASSWORD_NEEDS_DIGIT\"],\"error\":\"Password is weak.\"}")
            << "AuthException"
            << "validationPasswordMinEight"
            << "PASSWORD_TOO_SHORT, PASSWORD_NEEDS_DIGIT";
        // This row and the next send the same status and body. Outside the account paths the
        // result is a plain NetworkException; under /api/auth/ it becomes an AuthException with
        // the key authValidationError.
        QTest::newRow("sentence outside accounts")
            << 400 << "/api/listening/submit" << QByteArray("{\"message\":\"Answers are incomplete.\"}")
            << "NetworkException"
            << "-"
            << "Answers are incomplete.";
        QTest::newRow("sentence on an account path")
            << 400 << "/api/auth/register" << QByteArray("{\"message\":\"Answers are incomplete.\"}") << "AuthException"
            << "authValidationError"
            << "Answers are incomplete.";
        // The code does not reach the typed error's message. Whoever needs it reads it from the
        // response with NestApiError::businessCode, as the interceptor test below does.
        QTest::newRow("attempt id taken")
            << 409 << "/api/listening/submit" << QByteArray("{\"message\":\"ATTEMPT_ID_TAKEN\"}") << "NetworkException"
            << "-"
            << "";
        // The body is kept as text and has no fields, so the status alone leads to ServerException
        // and none of the HTML reaches the message.
        QTest::newRow("HTML 503") << 503 << "/api/progress/me" << QByteArray("<html><body>Bad gateway</body></html>")
                                  << "ServerException"
                                  << "-"
                                  << "";
        // This row and the next two are 401 answers on the same path. The code tells a revoked
        // session from an expired one, and a body without a code falls back to authUnauthorized.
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
        // When message is an object, its messageKey becomes the key directly and its
        // defaultMessage becomes the message, with no code to translate.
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
        // A 403 with a code that has no key of its own ends as authUnauthorized, and the code is
        // dropped instead of being kept as the message.
        QTest::newRow("other 403") << 403 << "/api/reading/submit" << QByteArray("{\"message\":\"FORBIDDEN_AREA\"}")
                                   << "AuthException"
                                   << "authUnauthorized"
                                   << "";
        // Together with the next two rows this covers 404. Elsewhere it is a NotFoundException; on
        // an account path it is an AuthException, with the server's key if one was sent and
        // authUserNotFound if not.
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
        // A 422 gives a ValidationException, and here the server's sentence is kept, since a page
        // shows it as it stands.
        QTest::newRow("422 text") << 422 << "/api/writing/submit" << QByteArray("{\"message\":\"Too short\"}")
                                  << "ValidationException"
                                  << "-"
                                  << "Too short";
        // No words from the server: none are made up (they would be shown in English).
        QTest::newRow("422 nothing") << 422 << "/api/x" << QByteArray("{}") << "ValidationException"
                                     << "-"
                                     << "";
        // The code in error turns a 400 into a ValidationException even though the path is not an
        // account path. The code itself is not passed off as a message.
        QTest::newRow("validation code without text")
            << 400 << "/api/reading/submit" << QByteArray("{\"error\":\"VALIDATION_ERROR\"}") << "ValidationException"
            << "-"
            << "";
        // The plain 429 keeps its own type even on an account path. Compare the writing limit
        // below, where a 429 that brings a messageKey becomes an AuthException with that key.
        QTest::newRow("rate limit") << 429 << "/api/auth/login" << QByteArray("{\"message\":\"Too many requests\"}")
                                    << "RateLimitException"
                                    << "-"
                                    << "";
        // The path lies outside /api/auth/, yet the known code NO_PLAYS_LEFT is enough to give an
        // AuthException with a key of its own.
        QTest::newRow("no plays left") << 400 << "/api/exams/attempts/a/audio/b/play"
                                       << QByteArray("{\"message\":\"NO_PLAYS_LEFT\"}") << "AuthException"
                                       << "examDayNoPlaysLeft"
                                       << "NO_PLAYS_LEFT";
        // Neither the account path nor the code changes the outcome of this 502: it stays a
        // ServerException without a message.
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
        // The two fields do different work here: the code in error picks the key and the sentence
        // in the message list becomes the message.
        QTest::newRow("guest writing quota")
            << 403 << "/api/writing/submit"
            << QByteArray("{\"error\":\"GUEST_WRITING_QUOTA\",\"message\":[\"Quota reached\"]}") << "AuthException"
            << "guestWritingQuotaExceeded"
            << "Quota reached";
        // The key is drawn from a sentence, not from a code. The expected message is in lower case
        // although the server sent a capital C, and the comparison is exact.
        QTest::newRow("empty writing") << 400 << "/api/writing/submit"
                                       << QByteArray("{\"message\":[\"Content should not be empty\"]}")
                                       << "AuthException"
                                       << "writingContentRequired"
                                       << "content should not be empty";
        // An account path gives an AuthException even when nothing can be read from the body. It
        // then has no key, and the raw text is not taken over as the message.
        QTest::newRow("400 text body on accounts") << 400 << "/api/auth/login" << QByteArray("oops") << "AuthException"
                                                   << "<none>"
                                                   << "";
        QTest::newRow("400 number message") << 400 << "/api/x" << QByteArray("{\"message\":42}") << "NetworkException"
                                            << "-"
                                            << "";
        // The key "k" is passed on although no text exists for it. Mapping does not sort out
        // unknown keys; that happens later, in networkErrorToL10n.
        QTest::newRow("400 structured on accounts")
            << 400 << "/api/auth/register"
            << QByteArray("{\"message\":{\"defaultMessage\":\"Bitte prüfen\",\"messageKey\":\"k\"}}") << "AuthException"
            << "k"
            << "Bitte prüfen";
        QTest::newRow("500") << 500 << "/api/x" << QByteArray("{\"message\":\"boom\"}") << "ServerException"
                             << "-"
                             << "";
        // The list holds a number and an object and defaultMessage is a number, so the outcome
        // equals that of the bare 401 above.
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
        // Has to come before the comparisons, which dereference the result; a failed QVERIFY
        // leaves the function.
        QVERIFY(mapped);
        // Comparing the name pins the exact type. A cast to NetworkException would also accept its
        // subclasses, such as AuthException.
        QCOMPARE(mapped->typeName(), type);
        QCOMPARE(exceptionKeyOf(*mapped), key);
        QCOMPARE(mapped->message(), message);
    }

    // The kind travels as an int and is cast back in the test. The three time-out kinds share one
    // type, while a connectionError is split further by the wording of its message.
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
        // Same kind as the three rows before, so the message alone makes the difference: a refused
        // connection, a failed lookup or an unreachable network means the server is unavailable,
        // and this text means there is no internet.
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
        // One error object is used three times, with the inner error replaced in between. The kind
        // unknown says nothing, so the mapper reads the inner error's text: the socket message
        // gives ServerUnavailableException. The last step shows that merely having an inner error
        // is not enough.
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
        // The answer comes after 2 s while the client waits 300 ms, so the receive time-out
        // strikes first with a wide margin.
        server.on("GET", "/api/slow", HttpAnswer::json(QJsonObject{}).after(2s));
        server.on("POST", "/api/listening/submit", HttpAnswer::json(QJsonObject{{"message", "ATTEMPT_ID_TAKEN"}}, 409));
        HttpClientOptions options;
        options.baseUrl = server.baseUrl().toString();
        options.receiveTimeout = 300ms;
        HttpClient client(options);
        client.addInterceptor(std::make_shared<NetworkErrorInterceptor>());

        const auto timedOut = failureOfCall(client.get(QStringLiteral("/api/slow")));
        QCOMPARE(timedOut.kind(), HttpErrorKind::receiveTimeout);
        // The interceptor adds the typed error inside the client error instead of replacing it,
        // which is why kind and inner type can both be checked on one object.
        QVERIFY(timedOut.inner<TimeoutException>());

        const auto taken = failureOfCall(client.post(QStringLiteral("/api/listening/submit"), QJsonObject{}));
        QCOMPARE(taken.kind(), HttpErrorKind::badResponse);
        QVERIFY(taken.inner<NetworkException>());
        // The name shows that the 409 gave the plain NetworkException and not one of its
        // subclasses.
        QCOMPARE(taken.inner<NetworkException>()->typeName(), QStringLiteral("NetworkException"));
        // The typed error has lost the code at this point, so the response must survive the
        // interceptor for a caller to learn which conflict it was.
        QCOMPARE(NestApiError::businessCode(taken.response()->data), QStringLiteral("ATTEMPT_ID_TAKEN"));
        // The typed error can be rethrown with its own type.
        QVERIFY_THROWS_EXCEPTION(NetworkException, std::rethrow_exception(taken.innerError()));

        // Finds a port on which nothing listens. Port 0 lets the system pick a free one, the
        // number is read while the probe is open, and the probe closes at the end of the block. A
        // connection to that port is then refused.
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
        HttpClient refusedClient(options);
        refusedClient.addInterceptor(std::make_shared<NetworkErrorInterceptor>());
        const auto refused = failureOfCall(refusedClient.get(QStringLiteral("/api/x")));
        QCOMPARE(refused.kind(), HttpErrorKind::connectionError);
        QVERIFY(refused.inner<ServerUnavailableException>());
        // The kind connectionError does not by itself mean that there is no internet. The typed
        // error decides, whether it is passed directly or sits inside a client error, as the next
        // two checks show.
        QVERIFY(!isNoInternetError(refused));
        QVERIFY(isNoInternetError(NoInternetException()));
        QVERIFY(isNoInternetError(unanswered(HttpErrorKind::connectionError).withInner(NoInternetException())));
    }

    // What a page shows for each failure: a text key (with arguments), never the exception's
    // own text unless it is the server's words meant for the learner.
    void failuresGiveTheirTextKeys_data()
    {
        // The columns hold the expected key for a call without and with a fallback. Where both are
        // equal, the failure had a text of its own and the fallback is ignored; where they are
        // generic and fallback, nothing fit to show was found.
        QTest::addColumn<std::shared_ptr<std::exception>>("error");
        QTest::addColumn<TextKey>("withoutFallback");
        QTest::addColumn<TextKey>("withFallback");
        // Copies the error to the heap under its concrete type. Holding it as a std::exception
        // value would slice it, and the dynamic casts in the test would then find nothing.
        const auto make = [](auto error) { return std::shared_ptr<std::exception>(new decltype(error)(error)); };
        const TextKey generic(QStringLiteral("networkErrorGeneric"));
        // Must be the same key that the test passes as its fallback, or the rows expecting it
        // fail.
        const TextKey fallback(QStringLiteral("moduleConfigNotFound"));

        QTest::newRow("time-out inside a client error")
            << make(unanswered(HttpErrorKind::receiveTimeout).withInner(TimeoutException()))
            << TextKey(QStringLiteral("networkErrorTimeout")) << TextKey(QStringLiteral("networkErrorTimeout"));
        QTest::newRow("rate limit") << make(RateLimitException()) << TextKey(QStringLiteral("networkErrorRateLimit"))
                                    << TextKey(QStringLiteral("networkErrorRateLimit"));
        QTest::newRow("not found") << make(NotFoundException()) << TextKey(QStringLiteral("networkErrorNotFound"))
                                   << TextKey(QStringLiteral("networkErrorNotFound"));
        QTest::newRow("server unavailable")
            << make(ServerUnavailableException()) << TextKey(QStringLiteral("networkErrorServerUnavailable"))
            << TextKey(QStringLiteral("networkErrorServerUnavailable"));
        // The text "offline" given to the exception is not shown; the type's own key is.
        QTest::newRow("no internet") << make(NoInternetException(QStringLiteral("offline")))
                                     << TextKey(QStringLiteral("networkErrorNoInternet"))
                                     << TextKey(QStringLiteral("networkErrorNoInternet"));
        QTest::newRow("server error") << make(ServerException()) << TextKey(QStringLiteral("networkErrorServer"))
                                      << TextKey(QStringLiteral("networkErrorServer"));
        // A known key shows its text, never the server's code.
        QTest::newRow("known auth key") << make(
            AuthException(QStringLiteral("authInvalidCredentials"), QStringLiteral("INVALID_CREDENTIALS")))
                                        << TextKey(QStringLiteral("authInvalidCredentials"))
                                        << TextKey(QStringLiteral("authInvalidCredentials"));
        // An unknown key: the server's words (as they are), then the caller's fallback, then the
        // generic text.
        QTest::newRow("unknown auth key with words")
            << make(AuthException(QStringLiteral("somethingNew"), QStringLiteral("Konto gesperrt")))
            << TextKey::plain(QStringLiteral("Konto gesperrt")) << TextKey::plain(QStringLiteral("Konto gesperrt"));
        // The last steps of the chain: the key is unknown and there are no words, so the caller's
        // fallback is used, or the generic text if the caller gave none.
        QTest::newRow("unknown auth key without words")
            << make(AuthException(QStringLiteral("somethingNew"), QString())) << generic << fallback;
        QTest::newRow("auth without key") << make(AuthException(std::nullopt, QString())) << generic << fallback;
        // A validation message from the server is shown as it is.
        QTest::newRow("validation with words")
            << make(ValidationException(QStringLiteral("Too short"))) << TextKey::plain(QStringLiteral("Too short"))
            << TextKey::plain(QStringLiteral("Too short"));
        QTest::newRow("validation without words") << make(ValidationException()) << generic << fallback;
        // A plain NetworkException's message (from a 400) is not shown.
        QTest::newRow("plain network error")
            << make(NetworkException(QStringLiteral("Answers are incomplete."))) << generic << fallback;
        // A client error without a typed inner error (the HTML guard's).
        QTest::newRow("client error without inner")
            << make(unanswered(HttpErrorKind::badResponse, QStringLiteral("HTML"))) << generic << fallback;
        // A failure of our own behind the request keeps its key (the credential store's time-out).
        {
            auto stuck = unanswered(HttpErrorKind::connectionError);
            stuck.setInnerError(std::make_exception_ptr(
                CredentialStoreTimeoutError(QStringLiteral("read"), std::chrono::milliseconds(10))));
            QTest::newRow("credential store time-out inside a client error")
                << make(stuck) << TextKey(QStringLiteral("credentialStoreTimeout"))
                << TextKey(QStringLiteral("credentialStoreTimeout"));
        }
        // The text "parse failure" comes from code and not from the server, so it does not reach
        // the page.
        QTest::newRow("not a network error") << make(std::runtime_error("parse failure")) << generic << fallback;
        // Any failure of the app's own kind gives its key and arguments.
        QTest::newRow("app error") << make(
            AppError(QStringLiteral("hoerenPart"), {QStringLiteral("2")}, QStringLiteral("developer text")))
                                   << TextKey(QStringLiteral("hoerenPart"), {QStringLiteral("2")})
                                   << TextKey(QStringLiteral("hoerenPart"), {QStringLiteral("2")});
        // Developer text stays hidden even when the key is empty and there is nothing else to
        // show.
        QTest::newRow("app error without key")
            << make(AppError(QString(), {}, QStringLiteral("developer text"))) << generic << fallback;
    }
    void failuresGiveTheirTextKeys()
    {
        QFETCH(std::shared_ptr<std::exception>, error);
        QFETCH(TextKey, withoutFallback);
        QFETCH(TextKey, withFallback);
        QCOMPARE(networkErrorToL10n(*error), withoutFallback);
        QCOMPARE(networkErrorToL10n(*error, TextKey(QStringLiteral("moduleConfigNotFound"))), withFallback);
        // The same through a captured exception, as providers hold them.
        std::exception_ptr captured;
        // Turns the stored error into a captured one by throwing it under its real type. Writing
        // throw *error would copy just the std::exception part. NetworkException has many
        // subclasses and uses raise(), which throws the object's own type; the other two branches
        // throw the class named in the cast, which is what the rows hold.
        try {
            if (const auto *network = dynamic_cast<const NetworkException *>(error.get()))
                network->raise();
            if (const auto *client = dynamic_cast<const HttpClientError *>(error.get()))
                throw *client;
            if (const auto *app = dynamic_cast<const AppError *>(error.get()))
                throw *app;
            // Reached by the row that is no error of the app. Its text is carried over into a new
            // runtime_error.
            throw std::runtime_error(error->what());
        } catch (...) {
            captured = std::current_exception();
        }
        QCOMPARE(networkErrorToL10n(captured), withoutFallback);
        // An empty pointer holds nothing to rethrow, and rethrowing it would be undefined
        // behaviour, so it needs an answer of its own. The captured 42 below is no std::exception
        // and also gives the generic text.
        QCOMPARE(networkErrorToL10n(std::exception_ptr()), networkErrorGenericText());
        QCOMPARE(networkErrorToL10n(std::make_exception_ptr(42)), networkErrorGenericText());
    }

    // Every key of the failures has a text of its own in each language.
    void everyKeyHasATextInEveryLanguage()
    {
        // Kept by hand: a key newly added to the known message keys has to be entered here too,
        // otherwise its translations go unchecked.
        const QStringList authKeys{"guestWritingQuotaExceeded", "writingDailyLimit", "writingContentRequired",
            "authInvalidCredentials", "authEmailNotVerified", "authSessionExpired", "authSessionRevoked",
            "authUnauthorized", "examDayNoPlaysLeft", "listeningAudioTokenExpired", "authAccountInactive",
            "authIdentifierNotFound", "authUserNotFound", "authLoginFailed", "authValidationError",
            "validationPasswordMinEight", "validationPasswordTooLong", "validationPasswordNeedsUppercase",
            "validationPasswordNeedsDigit", "validationPasswordNeedsSpecial", "authResetAlreadyRequested",
            "authPasswordUpdateFailed", "authResetTokenExpired", "authNoResetProcess", "authSamePassword",
            "authVerificationLinkExpired", "authEmailAlreadyVerified", "authInvalidResetToken", "authTokenRequired",
            "authInvalidToken", "authTimeoutError", "authServerUnavailableError", "authServerError",
            "settingsProfileSaveFailed", "settingsPasswordChangeFailed", "settingsInvalidCurrentPassword"};
        // These ids are taken from the exceptions themselves, so a renamed key is followed here
        // and fails below if its text is missing.
        const QStringList networkKeys{networkErrorGenericText().id, NoInternetException().messageKey(),
            ServerUnavailableException().messageKey(), TimeoutException().messageKey(),
            RateLimitException().messageKey(), NotFoundException().messageKey(), ServerException().messageKey()};
        for (const auto &key : authKeys)
            QVERIFY2(AuthException::isKnownMessageKey(key), qPrintable(key));
        // The two sets stay apart: a network key sent as an auth key would be treated as unknown.
        QVERIFY(!AuthException::isKnownMessageKey(QStringLiteral("networkErrorTimeout"))); // not a message key
        QVERIFY(!AuthException::isKnownMessageKey(QString()));

        LanguageTranslators translators;
        for (const auto &language : AppLocalizations::supportedLanguages()) {
            // qtTrId reads the translators installed at that moment, so the language has to be
            // applied before its texts are looked up.
            translators.apply(language);
            // Collects the distinct texts of one language. With 36 auth keys and 7 network keys,
            // at least 42 of the 43 texts must differ, which catches keys whose text was copied
            // from another.
            QSet<QString> texts;
            for (const auto &key : authKeys + networkKeys) {
                // qtTrId returns the id itself when it finds no translation, so a text equal to
                // its key means that the entry is missing.
                const QString text = qtTrId(qPrintable(key));
                QVERIFY2(!key.isEmpty() && text != key, qPrintable(language + QLatin1Char(' ') + key));
                texts.insert(text);
            }
            // Two keys may share a wording, no more.
            QVERIFY(texts.size() >= authKeys.size() + networkKeys.size() - 1);
        }
        // The loop would also pass if a language showed another one's texts. Two fixed French
        // sentences, accents included, check that the right texts are loaded.
        translators.apply(QStringLiteral("fr"));
        QCOMPARE(qtTrId("authSessionRevoked"),
            QStringLiteral("Vous vous êtes connecté sur un autre appareil. Veuillez vous reconnecter ici."));
        QCOMPARE(qtTrId(qPrintable(TimeoutException().messageKey())),
            QStringLiteral("Délai dépassé. Vérifiez votre connexion."));
    }
};

// Starts a QCoreApplication without a GUI, which gives the sockets and awaited tasks their event
// loop. The moc include that follows is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestNetworkErrors)
#include "tst_network_errors.moc"
