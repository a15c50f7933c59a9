// Session navigation and the guest session: the token expiry read from its payload, the hooks
// with and without a page on screen, the stale guest flag's clean-up, and the API client's session
// end reaching all of them against the stand-in backend.

#include "core/network/http_client.h"
#include "core/network/network_exceptions.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/root_navigator.h"
#include "core/session/session_events.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/auth_session_end_handler.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/auth/services/guest_session_service.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/page_harness.h"

#include "core/sync/offline_submit_queue.h"
#include <QJsonDocument>
#include <QSignalSpy>

#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// The tests plant an empty queue, `[]`, under this key to see whether ending a session removes it.
// It has to be the key the app itself uses: with another, the wipe would leave the value and the
// ended rows of staleGuestSession would fail.
const QString queueKey = QStringLiteral("vesk_offline_submit_queue_v1");

// Encodes one token part as a JWT carries it, in the URL-safe alphabet with trailing "=" dropped:
// `{}` becomes "e30", not "e30=".
QString segment(const QByteArray &json)
{
    return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// header.payload.signature with `payload` as the token's second part, unpadded.
QString tokenWith(const QByteArray &payload)
{
    // The third part is the same for every payload, so the rows that expect an expiry hold only
    // while reading it does not verify the signature.
    return segment(R"({"alg":"HS256","typ":"JWT"})") + QLatin1Char('.') + segment(payload) + QStringLiteral(".c2ln");
}

// The app's container over the harness's (or a registry's) fakes, with the session events logged.
struct SessionLog {
    // One word per signal, in the order received. The tests compare the whole list, so an extra,
    // missing or swapped signal fails them.
    QStringList turns;
    // Kept for the destructor: the lambdas capture `this` and are connected without a context
    // object, so Qt would not drop them when the log goes.
    QMetaObject::Connection ended, guest, established;

    // Hears only what is emitted after its construction, so a test creates it after its container
    // and before the calls it checks.
    explicit SessionLog(ProviderContainer &container)
    {
        const auto events = container.read(sessionEventsProvider);
        ended = QObject::connect(events.get(), &SessionEvents::sessionEnded,
            [this](bool revoked) { turns << (revoked ? QStringLiteral("revoked") : QStringLiteral("ended")); });
        guest = QObject::connect(events.get(), &SessionEvents::guestExpired, [this] { turns << "guest expired"; });
        established
            = QObject::connect(events.get(), &SessionEvents::sessionEstablished, [this] { turns << "established"; });
    }
    // The log is declared after the container and dies before it. Without the disconnects, a
    // signal sent during the container's teardown would write into a destroyed list.
    ~SessionLog()
    {
        QObject::disconnect(ended);
        QObject::disconnect(guest);
        QObject::disconnect(established);
    }
};

} // namespace

// The tests without a page install a fake registry and then a container, and clear both pointers
// at the end while the objects still exist. The page test takes its plugins from the harness and
// sets only the container.
class TestSessionNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jwtExpiry_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("expiry"); // seconds since the epoch; -1: none

        QTest::newRow("integer exp") << tokenWith(R"({"exp":1700000000})") << qint64(1700000000);
        // Rounding would give 1700000001; the expected value shows that the fraction is cut off.
        QTest::newRow("fraction truncated") << tokenWith(R"({"exp":1700000000.9})") << qint64(1700000000);
        // 13 bytes: 18 characters, padded with two "=".
        QTest::newRow("padded with two") << tokenWith(R"({"exp":10000})") << qint64(10000);
        // 11 bytes: 15 characters, one "=".
        QTest::newRow("padded with one") << tokenWith(R"({"exp":100})") << qint64(100);
        // 12 bytes: 16 characters, no padding.
        QTest::newRow("no padding needed") << tokenWith(R"({"exp":1000})") << qint64(1000);
        // The 13 bytes give 18 characters, and the two "=" already make 20, a multiple of four.
        // Padding that is present must be accepted, not added a second time.
        QTest::newRow("already padded") << segment("{}") + "." + segment(R"({"exp":10000})") + "==" << qint64(10000);
        // The bytes `?>?` start at offset 6, on a three-byte boundary, and encode to "Pz4_"; the
        // next three, `>~~`, give "Pn5-". So both characters that differ from standard base64
        // occur.
        QTest::newRow("url-safe alphabet") << tokenWith(R"({"n":"?>?>~~","exp":1700000000})") << qint64(1700000000);
        QTest::newRow("two parts are enough") << segment("{}") + "." + segment(R"({"exp":5})") << qint64(5);
        // The only part holds a good exp, but the payload is by position the second part, so
        // nothing is read.
        QTest::newRow("one part") << segment(R"({"exp":5})") << qint64(-1);
        // A single base64 character carries six bits, less than one byte, so "b" cannot be
        // decoded.
        QTest::newRow("damaged part") << QStringLiteral("a.b") << qint64(-1);
        // "+" and "/" belong to the standard alphabet; the URL-safe one has "-" and "_" instead.
        // The part is refused as a whole rather than decoded around them.
        QTest::newRow("standard alphabet") << QStringLiteral("x.eyJleHAiOjV9+/.y") << qint64(-1);
        QTest::newRow("not JSON") << tokenWith("not json") << qint64(-1);
        QTest::newRow("not an object") << tokenWith("[1700000000]") << qint64(-1);
        QTest::newRow("exp as text") << tokenWith(R"({"exp":"1700000000"})") << qint64(-1);
        QTest::newRow("no exp") << tokenWith(R"({"sub":"guest"})") << qint64(-1);
        // The bytes FF and FE never occur in UTF-8. The exp beside them is legible, yet the
        // damaged payload yields no expiry.
        QTest::newRow("not UTF-8") << tokenWith("{\"exp\":1,\"n\":\"\xff\xfe\"}") << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
    }
    void jwtExpiry()
    {
        QFETCH(QString, token);
        QFETCH(qint64, expiry);
        // Guards the row itself: if its payload were changed so that neither character came out,
        // it would pass without testing the alphabet.
        if (QTest::currentDataTag() == QLatin1String("url-safe alphabet"))
            QVERIFY(token.contains(QLatin1Char('-')) || token.contains(QLatin1Char('_')));
        const auto read = GuestSessionLifecycle::jwtExpiryAt(token);
        if (expiry < 0) {
            QVERIFY2(!read, qPrintable(read ? read->toString(Qt::ISODate) : QString()));
            // A token without a readable expiry does not count as expired. The "flag, unreadable
            // token" row of staleGuestSession rests on this: that session is kept.
            QVERIFY(!GuestSessionLifecycle::isJwtExpired(token));
            return;
        }
        QVERIFY(read);
        QCOMPARE(read->toSecsSinceEpoch(), expiry);
        // Seconds since the epoch are equal in any time zone, so the comparison above would not
        // notice a local time.
        QCOMPARE(read->timeSpec(), Qt::UTC);
    }

    // The limit is inclusive: with exp 1700000000 the token is good at 1699999999 and expired at
    // 1700000000 itself.
    void expiredFromItsExpirySecondOn_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("expired");
        QTest::newRow("a second before") << qint64(1699999999) << false;
        QTest::newRow("the expiry second") << qint64(1700000000) << true;
        QTest::newRow("a second after") << qint64(1700000001) << true;
    }
    void expiredFromItsExpirySecondOn()
    {
        QFETCH(qint64, now);
        QFETCH(bool, expired);
        const QString token = tokenWith(R"({"exp":1700000000})");
        QCOMPARE(GuestSessionLifecycle::isJwtExpired(token, QDateTime::fromSecsSinceEpoch(now, Qt::UTC)), expired);
    }

    // With no page on screen there is nobody to notify or navigate, but the hooks run.
    void hooksRunWithoutAPageOnScreen()
    {
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        auto container = createAppContainer();
        setAppContainer(container.get());
        QVERIFY(!rootNavigator().isMounted());
        SessionLog log(*container);

        AuthSessionNavigation::goToLogin();
        AuthSessionNavigation::handleSessionRevoked();
        AuthSessionNavigation::handleGuestExpired();
        AuthSessionNavigation::goPostAuthDestination(QPointer<QObject>());

        // One turn for each of the four calls, in call order. goToLogin reports an end that is not
        // a revocation, hence "ended" before "revoked".
        QCOMPARE(log.turns, (QStringList{"ended", "revoked", "guest expired", "established"}));
        QVERIFY(!container->read(snackBarProvider).shown());
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    // An empty message means that no notice may show. "ended" and "expired" send the same signal
    // and differ only in the notice.
    void onScreenTheNoticesShowAndLeadHome_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("staysOnPage");
        QTest::addColumn<QString>("turn");
        QTest::newRow("revoked") << "revoked"
                                 << "authSessionRevoked"
                                 << "" << false << "revoked";
        QTest::newRow("ended") << "ended"
                               << ""
                               << "" << false << "ended";
        QTest::newRow("expired") << "expired"
                                 << "authSessionExpired"
                                 << "" << false << "ended";
        QTest::newRow("guest expired") << "guest"
                                       << "authGuestSessionEndedMessage"
                                       << "authGuestSessionEndedTitle" << false << "guest expired";
        QTest::newRow("guest expired, staying") << "guest here"
                                                << "authGuestSessionEndedMessage"
                                                << "authGuestSessionEndedTitle" << true << "guest expired";
    }
    void onScreenTheNoticesShowAndLeadHome()
    {
        QFETCH(QString, call);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(bool, staysOnPage);
        QFETCH(QString, turn);

        // Declared before the harness so that it is destroyed after it: the page and its engine
        // still use the container while they are torn down.
        std::unique_ptr<ProviderContainer> container;
        test::PageHarness::Options options;
        options.engineSetup = [&](QQmlEngine &) {
            container = createAppContainer();
            setAppContainer(container.get());
        };
        test::PageHarness page(options);
        page.plugins().fakeSecureStore().storeSession(QStringLiteral("access-1"));
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        QTRY_VERIFY(rootNavigator().isMounted());
        Router *router = rootNavigator().router();
        router->go(QStringLiteral("/listening"));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/listening"));
        // Created after the start and the first navigation, so signals from those are not in the
        // list.
        SessionLog log(*container);

        if (call == QLatin1String("revoked"))
            AuthSessionNavigation::handleSessionRevoked();
        else if (call == QLatin1String("ended"))
            AuthSessionNavigation::goToLogin();
        else if (call == QLatin1String("expired"))
            AuthSessionNavigation::handleSessionExpired();
        else
            AuthSessionNavigation::handleGuestExpired(call == QLatin1String("guest"));

        QCOMPARE(log.turns, QStringList{turn});
        const SnackBarState notice = container->read(snackBarProvider);
        QCOMPARE(notice.shown(), !message.isEmpty());
        // Compares message ids, not translated text, so the result does not depend on the language
        // in use.
        QCOMPARE(notice.message.id, message);
        QCOMPARE(notice.title.id, title);
        if (staysOnPage)
            QCOMPARE(router->currentLocation(), QStringLiteral("/listening"));
        else
            QTRY_VERIFY(router->currentLocation() != QLatin1String("/listening"));
        setAppContainer(nullptr);
    }

    // A guest flag left by an earlier installation, against what the credential store holds.
    void staleGuestSession_data()
    {
        // A session ends only when the flag is set and the token is missing, empty or expired.
        // Without the flag even an expired token is left alone, since it is not a guest's.
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("token"); // "-": none stored
        QTest::addColumn<bool>("ended");
        // Judged against the real clock, as the call takes no time: 1000000000 lies in 2001,
        // 4102444800 is the start of 2100.
        const QString past = tokenWith(R"({"exp":1000000000})");
        const QString future = tokenWith(R"({"exp":4102444800})");
        QTest::newRow("no flag, expired token") << false << past << false;
        QTest::newRow("no flag, no token") << false << "-" << false;
        QTest::newRow("flag, no token") << true << "-" << true;
        QTest::newRow("flag, empty token") << true << "" << true;
        QTest::newRow("flag, expired token") << true << past << true;
        QTest::newRow("flag, valid token") << true << future << false;
        QTest::newRow("flag, unreadable token") << true << "not-a-jwt" << false;
    }
    void staleGuestSession()
    {
        QFETCH(bool, flag);
        QFETCH(QString, token);
        QFETCH(bool, ended);
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        auto container = createAppContainer();
        setAppContainer(container.get());
        SessionLog log(*container);
        if (flag)
            plugins.fakePreferences().setBool(QStringLiteral("is_guest_session"), true);
        if (token != QLatin1String("-"))
            plugins.fakeSecureStore().setValue(QStringLiteral("auth_token"), token);
        plugins.fakePreferences().setString(queueKey, QStringLiteral("[]"));

        QCOMPARE(awaitTask(GuestSessionLifecycle::endIfGuestAccessTokenExpired()), ended);

        QCOMPARE(log.turns, ended ? QStringList{"guest expired"} : QStringList());
        // What was never there cannot remain, hence the `flag &&`: with a flag and a valid token
        // it is true && !false, so the flag must still be set.
        QCOMPARE(plugins.fakePreferences().contains(QStringLiteral("is_guest_session")), flag && !ended);
        QCOMPARE(plugins.fakeSecureStore().contains(QStringLiteral("auth_token")), token != "-" && !ended);
        // The account's local data goes with it.
        QCOMPARE(plugins.fakePreferences().contains(queueKey), !ended);
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    // The API client of the running app ends a revoked session through the accounts' own way:
    // credentials cleared, the app's logout wipe run, the hook called, even with no page shown.
    void theClientsSessionEndReachesTheAccounts()
    {
        test::StandinScope standin(QStringLiteral("auth-session-end"));
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        const QString base = standin.baseUrl();
        // The client is given the container's session end handler; through it a refusal seen by
        // the client reaches the accounts. `base` is captured by value because the factory runs
        // later, when the provider is read.
        auto container = createAppContainer({override(apiHttpClientProvider, [base](Ref &ref) {
            return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        })});
        setAppContainer(container.get());
        QVERIFY(std::dynamic_pointer_cast<AuthSessionEndHandler>(container->read(sessionEndHandlerProvider)));
        SessionLog log(*container);
        const auto service = container->read(authServiceProvider);
        (void)awaitTask(service->login(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024")));
        // Planted after the sign-in, so that nothing the sign-in does to local data can affect it.
        plugins.fakePreferences().setString(queueKey, QStringLiteral("[]"));

        // The account signs in on another device.
        QCOMPARE(standin.statusOf("POST", "/api/auth/login",
                     QJsonObject{{"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"}}),
            200);
        try {
            (void)awaitTask(service->updateProfile(QStringLiteral("Mira"), QStringLiteral("Hoffmann")));
            QFAIL("a revoked session updated the profile");
        } catch (const AuthException &error) {
            QCOMPARE(error.messageKey(), QStringLiteral("authSessionRevoked"));
        }

        // The log was already listening during the login, so this also shows that the service's
        // login alone sends none of these signals.
        QCOMPARE(log.turns, QStringList{"revoked"});
        QVERIFY(!plugins.fakeSecureStore().contains(QStringLiteral("auth_token")));
        QVERIFY(!plugins.fakeSecureStore().contains(QStringLiteral("user_data")));
        // A session the learner did not end keeps their unsent answers for their next sign-in.
        QVERIFY(plugins.fakePreferences().contains(queueKey));
        // The kept queue is marked with the id of the learner it belongs to. In staleGuestSession,
        // by contrast, the queue is removed with the guest session.
        QCOMPARE(plugins.fakePreferences().getString(OfflineSubmitQueue::keptForKey),
            std::optional<QString>(QStringLiteral("learner-mira-hoffmann")));
        QVERIFY(!awaitTask(service->isLoggedIn()));
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }
};

QTEST_MAIN(TestSessionNavigation)
#include "tst_session_navigation.moc"
