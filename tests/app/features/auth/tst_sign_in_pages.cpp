// The sign-in pages in the running app against the stand-in backend: what a learner types, what
// is sent, where the app goes and what the snack bar says.

#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/network/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "core/theme/vk_theme.h"
#include "core/utils/clock.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/domain/services/product_tour_coordinator.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"
#include "vesk/platform/channels.h"

#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/fake_audio_playback.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/machine_time.h"
#include "support/page_harness.h"

#include <QCoroTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace vesk;

namespace {

const QString learner = QStringLiteral("mira.hoffmann@example.com");
const QString learnerPassword = QStringLiteral("Lernen-B1-2024");

void collectStackViews(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (item->inherits("QQuickStackView"))
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectStackViews(child, found);
}

// True once no page transition runs: a click during one lands where the page is not yet.
bool settled(QQuickItem *root)
{
    QList<QQuickItem *> stacks;
    collectStackViews(root, stacks);
    for (QQuickItem *stack : std::as_const(stacks)) {
        if (stack->property("busy").toBool())
            return false;
    }
    return true;
}

// The events that reach the analytics client, by name.
class EventLog final : public AnalyticsAdapter {
public:
    QStringList names;
    QCoro::Task<void> logEvent(QString name, AnalyticsParameters) override
    {
        names << name;
        co_return;
    }
    QCoro::Task<void> logScreenView(QString, QString) override { co_return; }
};

// A credential store that stops answering while `silent` is set, as a keyring waiting for its
// password does. It lives as long as the process: a read it kept waiting ends after the test.
class SilentCredentialStore final : public platform::SecureStorePlugin {
public:
    bool silent = false;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        while (silent)
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        co_return m_values.contains(key) ? std::optional(m_values.value(key)) : std::nullopt;
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        m_values.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override
    {
        m_values.remove(key);
        co_return;
    }

private:
    QMap<QString, QString> m_values;
};

// The running app on a window of `size`, its API client on a scope of the stand-in, analytics
// consented and recorded; `showcase` says whether the tour's overlay is there to show the tour.
class SignInApp {
public:
    explicit SignInApp(
        const QString &scope, QSize size = {1280, 800}, bool showcase = false, std::vector<Override> extra = {})
        : standin(scope)
        , events(std::make_shared<EventLog>())
    {
        test::PageHarness::Options options;
        options.windowSize = size;
        options.engineSetup = [this, showcase, extra](QQmlEngine &) {
            const QString base = standin.baseUrl();
            const auto recorded = events;
            std::vector<Override> overrides = extra;
            overrides.push_back(override(apiHttpClientProvider, [base](Ref &ref) {
                return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                    ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
            }));
            overrides.push_back(override(
                analyticsAdapterProvider, [recorded](Ref &) -> std::shared_ptr<AnalyticsAdapter> { return recorded; }));
            overrides.push_back(override(productTourShowcaseOnScreenProvider, showcase));
            container = createAppContainer(std::move(overrides));
            setAppContainer(container.get());
        };
        page = std::make_unique<test::PageHarness>(options);
        AnalyticsConsentStorage(&page->plugins().fakePreferences()).setConsent(true);
        loaded = page->load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml")));
    }
    ~SignInApp()
    {
        page.reset();
        setAppContainer(nullptr);
    }

    [[nodiscard]] Router *router() const { return rootNavigator().router(); }

    [[nodiscard]] bool open(const QString &location)
    {
        if (!test::waitFor([] { return rootNavigator().isMounted(); }, 5000))
            return false;
        router()->go(location);
        return test::waitFor([&] { return router()->currentLocation() == location; }, 5000)
            && page->waitForItem(QStringLiteral("authFormEntranceActions")) != nullptr
            && test::waitFor([&] { return settled(page->rootItem()); }, 5000);
    }

    // Replaces a field's text as a learner would type it.
    [[nodiscard]] bool type(const QString &field, const QString &text)
    {
        auto *input = page->findItem(field + QStringLiteral("Input"));
        if (!input)
            return false;
        input->setProperty("text", QString());
        return page->typeText(field + QStringLiteral("Input"), text);
    }

    [[nodiscard]] SnackBarState snack() const { return container->read(snackBarProvider); }
    [[nodiscard]] bool buttonBusy(const QString &button) const
    {
        auto *item = page->findItem(button);
        return item && item->property("isLoading").toBool();
    }

    test::StandinScope standin;
    std::shared_ptr<EventLog> events;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<test::PageHarness> page;
    bool loaded = false;
};

} // namespace

class TestSignInPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without an overlay to show it, a sign-in on a fresh device starts no tour: the modules would
    // serve the tour's samples with nothing on screen to say so or to end it.
    void signInWithoutTheShowcaseStartsNoTour()
    {
        SignInApp app(QStringLiteral("sign-in-no-tour"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.type(QStringLiteral("loginEmailField"), learner));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), learnerPassword));
        QVERIFY(app.page->click(QStringLiteral("loginButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        QTRY_COMPARE(app.events->names.count(QStringLiteral("session_start")), 1);
        QVERIFY(!app.container->read(productTourCoordinatorProvider).isActive);
        QVERIFY(!app.container->read(isProductTourActiveProvider));
    }

    // A fresh device, as a learner meets it: signed in, the listening hub lists the stand-in's
    // Teile, a check posts the answers to the stand-in, stores the attempt and shows the key, and
    // the save keeps that one attempt and opens its result.
    void aFreshDevicePractisesAgainstTheServer()
    {
        SignInApp app(QStringLiteral("fresh-device"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.page->plugins().publish(platform::channels::audioPlayback, std::make_shared<test::FakeAudioPlayback>());
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.type(QStringLiteral("loginEmailField"), learner));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), learnerPassword));
        QVERIFY(app.page->click(QStringLiteral("loginButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));

        app.router()->go(QStringLiteral("/listening"));
        QVERIFY(app.page->waitForItem(QStringLiteral("listeningExerciseTypePage")));
        auto *card = app.page->waitForItem(QStringLiteral("vkModuleCard_2"));
        QVERIFY(card);
        QTRY_VERIFY(!app.standin.requests(QStringLiteral("GET"), QStringLiteral("/api/listening/teils")).isEmpty());
        QStringList subtitles;
        for (auto *text : card->findChildren<QQuickItem *>(QStringLiteral("vkModuleCardSubtitle")))
            subtitles << text->property("text").toString();
        QVERIFY2(subtitles.contains(QStringLiteral("Durchsagen im Bahnhof und im Kaufhaus")),
            qPrintable(subtitles.join(QStringLiteral(" | "))));

        app.router()->go(QStringLiteral("/listening/exercise?type=1&timed=false"));
        QVERIFY(app.page->waitForItem(QStringLiteral("listeningExerciseBody"), 10000));
        auto *prompt = app.page->waitForItem(QStringLiteral("listeningQuestionPrompt"));
        QVERIFY(prompt);
        QVERIFY(prompt->property("text").toString().startsWith(QStringLiteral("Frau Weber")));
        QVERIFY(app.page->click(QStringLiteral("listeningOption_+")));
        auto *fab = app.page->waitForItem(QStringLiteral("listeningExerciseFab"));
        QVERIFY(fab);
        QVERIFY(app.page->click(fab));
        QTRY_COMPARE(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/listening/submit")).size(), 1);
        QVERIFY(app.page->waitForItem(QStringLiteral("listeningReviewChip")));
        QTRY_COMPARE(ListeningAttemptsLocalStorage().getAttempts(QStringLiteral("1")).size(), 1);

        QVERIFY(app.page->click(fab));
        QTRY_VERIFY(app.router()->currentLocation().startsWith(QStringLiteral("/listening/result")));
        const auto stored = ListeningAttemptsLocalStorage().getAttempts(QStringLiteral("1"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().score, 33); // one of the stand-in's three answers, as it scored it
        QCOMPARE(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/listening/submit")).size(), 1);
        QVERIFY(!app.container->read(isProductTourActiveProvider));
    }

    // A credential store that does not answer in time does not read as "signed out": the learner
    // waits on a page that says so, and its retry goes where they were going once the store
    // answers. (At start-up the same guard runs for the first location, "/".)
    void aSilentCredentialStoreOffersARetry()
    {
        static SilentCredentialStore store;
        SignInApp app(QStringLiteral("silent-store"), {1280, 800}, false, {override(ovSecureStorageProvider, [](Ref &) {
            return std::make_shared<OvSecureStorage>(
                store, sharedPreferences(), std::chrono::milliseconds(200), systemTimers());
        })});
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.type(QStringLiteral("loginEmailField"), learner));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), learnerPassword));
        QVERIFY(app.page->click(QStringLiteral("loginButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));

        store.silent = true;
        const auto answerAgain = qScopeGuard([] { store.silent = false; });
        app.router()->go(QStringLiteral("/"));
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->currentLocation(), QStringLiteral("/sign-in-wait?from=%2F"), 10000);
        QVERIFY(app.page->waitForItem(QStringLiteral("signInWaitPage")));
        auto *retry = app.page->waitForItem(QStringLiteral("signInWaitRetry"));
        QVERIFY(retry && retry->isVisible());
        QTRY_VERIFY(settled(app.page->rootItem())); // a page sliding in takes no press
        app.page->screenshot(QStringLiteral("sign_in_wait_1280"));
        // Still silent: asking again leads back here, never to the signed-out pages.
        QVERIFY(app.page->click(QStringLiteral("signInWaitRetry")));
        QVERIFY(app.router()->isNavigating());
        QTRY_VERIFY_WITH_TIMEOUT(!app.router()->isNavigating(), 10000);
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/sign-in-wait?from=%2F"));
        QTRY_VERIFY(settled(app.page->rootItem()));

        store.silent = false;
        QVERIFY(app.page->click(QStringLiteral("signInWaitRetry")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
    }

    // A sign-in opens home, logs "session_start" once and starts the tour on a fresh device; the
    // next sign-in on the same device does not start it again.
    void signInLeadsHomeAndStartsTheTourOnce()
    {
        SignInApp app(QStringLiteral("sign-in-home"), {1280, 800}, true);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));

        // Blanks around the address are dropped; the password goes exactly as typed.
        QVERIFY(app.type(QStringLiteral("loginEmailField"), QStringLiteral("  ") + learner + QStringLiteral(" ")));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), learnerPassword));
        QVERIFY(app.page->click(QStringLiteral("loginButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        const auto sent = app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/login"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("body").toObject().value("email").toString(), learner);
        QTRY_COMPARE(app.events->names.count(QStringLiteral("session_start")), 1);
        auto &tour = app.container->notifier(productTourCoordinatorProvider);
        QVERIFY(tour.state().isActive);
        tour.skip();

        // Signed out as the sidebar does it: the stored session goes first, then the way back.
        test::awaitTask(app.container->read(authServiceProvider)->clearLocalSession());
        AuthSessionNavigation::goToLogin();
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.type(QStringLiteral("loginEmailField"), learner));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), learnerPassword));
        QVERIFY(app.page->click(QStringLiteral("loginButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        QTRY_COMPARE(app.events->names.count(QStringLiteral("session_start")), 2);
        QVERIFY(!tour.state().isActive);
    }

    // Each failure shows its text, keeps the page and what was typed, and frees the button.
    void failedSignInShowsItsText_data()
    {
        QTest::addColumn<QString>("failure"); // "password", "429", "offline", "html"
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong password") << "password"
                                        << "authInvalidCredentials";
        QTest::newRow("rate limited") << "429"
                                      << "authLoginRateLimited";
        QTest::newRow("connection lost") << "offline"
                                         << "authNetworkError";
        QTest::newRow("an HTML page") << "html"
                                      << "authLoginFailed";
    }
    void failedSignInShowsItsText()
    {
        QFETCH(QString, failure);
        QFETCH(QString, text);
        SignInApp app(QStringLiteral("sign-in-failure"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        const QString path = QStringLiteral("/api/auth/login");
        if (failure == QLatin1String("429"))
            app.standin.fail(QStringLiteral("POST"), path, 429, QJsonValue());
        else if (failure == QLatin1String("offline"))
            app.standin.drop(QStringLiteral("POST"), path);
        else if (failure == QLatin1String("html"))
            app.standin.serveHtml(QStringLiteral("POST"), path);
        const QString password = failure == QLatin1String("password") ? QStringLiteral("Falsch-123!") : learnerPassword;

        QVERIFY(app.type(QStringLiteral("loginEmailField"), learner));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), password));
        QVERIFY(app.page->click(QStringLiteral("loginButton")));
        QTRY_COMPARE(app.snack().message.id, text);
        QCOMPARE(app.snack().type, int(VkSnackBar::Type::Error));
        QTRY_VERIFY(!app.buttonBusy(QStringLiteral("loginButton")));
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/login"));
        QCOMPARE(app.page->findItem(QStringLiteral("loginEmailFieldInput"))->property("text").toString(), learner);
        QCOMPARE(app.page->findItem(QStringLiteral("loginPasswordFieldInput"))->property("text").toString(), password);
        QVERIFY(app.events->names.isEmpty() || !app.events->names.contains(QStringLiteral("session_start")));
    }

    // Empty fields are refused on the page: nothing is sent.
    void emptyFieldsSendNothing()
    {
        SignInApp app(QStringLiteral("sign-in-empty"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.page->click(QStringLiteral("loginButton")));
        QTRY_VERIFY(!app.page->findItem(QStringLiteral("loginEmailFieldError"))->property("text").toString().isEmpty());
        QVERIFY(!app.page->findItem(QStringLiteral("loginPasswordFieldError"))->property("text").toString().isEmpty());
        QTest::qWait(100);
        QVERIFY(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/login")).isEmpty());
    }

    // Enter in the password field sends the form as the button does: checked first, so an empty
    // address is refused on the page, then signed in.
    void enterInThePasswordFieldSignsIn()
    {
        SignInApp app(QStringLiteral("sign-in-enter"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), learnerPassword));
        app.page->pressKey(Qt::Key_Return);
        QTRY_VERIFY(!app.page->findItem(QStringLiteral("loginEmailFieldError"))->property("text").toString().isEmpty());
        QTest::qWait(100);
        QVERIFY(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/login")).isEmpty());

        QVERIFY(app.type(QStringLiteral("loginEmailField"), learner));
        QVERIFY(app.type(QStringLiteral("loginPasswordField"), learnerPassword)); // the focus back in it
        app.page->pressKey(Qt::Key_Return);
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        QCOMPARE(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/login")).size(), 1);
    }

    // Forgotten password: the code is requested for the trimmed address and the page stays;
    // an expired code shows its text and keeps the three fields.
    void forgotThenResetWithAnExpiredCode()
    {
        SignInApp app(QStringLiteral("forgot-expired"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.page->click(QStringLiteral("forgotPasswordLink")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/forgot-password"));
        QTRY_VERIFY(settled(app.page->rootItem()));

        QVERIFY(app.type(QStringLiteral("forgotEmailField"), QStringLiteral(" ") + learner + QStringLiteral("  ")));
        QVERIFY(app.page->click(QStringLiteral("sendCodeButton")));
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("authResetEmailSent"));
        QCOMPARE(app.snack().type, int(VkSnackBar::Type::Success));
        const auto requested
            = app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/forgot-password"));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().value("body").toObject().value("email").toString(), learner);
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/forgot-password"));

        QVERIFY(app.page->click(QStringLiteral("haveCodeLink")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/reset-password"));
        QTRY_VERIFY(settled(app.page->rootItem()));
        const QString password = QStringLiteral("Neu-Passwort-2025!");
        QVERIFY(app.type(QStringLiteral("resetCodeField"), QStringLiteral("reset-expired-sample")));
        QVERIFY(app.type(QStringLiteral("newPasswordField"), password));
        QVERIFY(app.type(QStringLiteral("confirmPasswordField"), password));
        QVERIFY(app.page->click(QStringLiteral("resetButton")));
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("authResetTokenExpired"));
        QTRY_VERIFY(!app.buttonBusy(QStringLiteral("resetButton")));
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/reset-password"));
        QCOMPARE(app.page->findItem(QStringLiteral("resetCodeFieldInput"))->property("text").toString(),
            QStringLiteral("reset-expired-sample"));
        QCOMPARE(
            app.page->findItem(QStringLiteral("confirmPasswordFieldInput"))->property("text").toString(), password);
    }

    // A good code resets the password and signs the learner in with it.
    void aSuccessfulResetSignsIn()
    {
        SignInApp app(QStringLiteral("reset-success"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/reset-password")));
        const QString password = QStringLiteral(" Neu-Passwort-2025! ");
        QVERIFY(app.type(QStringLiteral("resetCodeField"), QStringLiteral("reset-mira-hoffmann-sample")));
        QVERIFY(app.type(QStringLiteral("newPasswordField"), password));
        QVERIFY(app.type(QStringLiteral("confirmPasswordField"), password));
        QVERIFY(app.page->click(QStringLiteral("resetButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        QCOMPARE(app.snack().message.id, QStringLiteral("authPasswordResetSuccess"));
        // Sent exactly as typed (the stand-in's log hides passwords, its sign-in tells): blanks
        // belong to the password.
        const auto signIn = [&](const QString &typed) {
            return app.standin.statusOf(QStringLiteral("POST"), QStringLiteral("/api/auth/login"),
                QJsonObject{{"email", learner}, {"password", typed}});
        };
        QCOMPARE(signIn(password), 200);
        QCOMPARE(signIn(password.trimmed()), 401);
        QVERIFY(app.page->plugins().fakeSecureStore().contains(QStringLiteral("auth_token")));
    }

    // Registration sends the trimmed names and address with level B1 and no phone, keeps the
    // password as typed, then shows the inbox notice; the next visit starts empty.
    void registrationShowsTheInboxThenStartsFresh()
    {
        SignInApp app(QStringLiteral("register"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        QVERIFY(app.page->click(QStringLiteral("createAccountLink")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/register"));
        QTRY_VERIFY(settled(app.page->rootItem()));

        const QString password = QStringLiteral("Sicher-Lernen-7! ");
        QVERIFY(app.type(QStringLiteral("register-first-name"), QStringLiteral(" Lena ")));
        QVERIFY(app.type(QStringLiteral("register-last-name"), QStringLiteral("Brandt ")));
        QVERIFY(app.type(QStringLiteral("register-email"), QStringLiteral(" lena.brandt@example.com")));
        QVERIFY(app.type(QStringLiteral("register-phone"), QStringLiteral("+49 151 2345678")));
        QVERIFY(app.type(QStringLiteral("register-password"), password));
        QVERIFY(app.type(QStringLiteral("register-confirm-password"), password));
        QVERIFY(app.page->click(QStringLiteral("registerButton")));
        QTRY_VERIFY(app.page->findItem(QStringLiteral("registerInbox"))->isVisible());

        const auto sent = app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/register"));
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().value("body").toObject();
        QCOMPARE(body.value("firstName").toString(), QStringLiteral("Lena"));
        QCOMPARE(body.value("lastName").toString(), QStringLiteral("Brandt"));
        QCOMPARE(body.value("email").toString(), QStringLiteral("lena.brandt@example.com"));
        // Unverified: the right password is told apart from a wrong one by 403 against 401.
        const auto signIn = [&](const QString &typed) {
            return app.standin.statusOf(QStringLiteral("POST"), QStringLiteral("/api/auth/login"),
                QJsonObject{{"email", "lena.brandt@example.com"}, {"password", typed}});
        };
        QCOMPARE(signIn(password), 403);
        QCOMPARE(signIn(password.trimmed()), 401);
        QCOMPARE(body.value("level").toString(), QStringLiteral("B1"));
        QVERIFY(!body.contains(QStringLiteral("phone")));

        QVERIFY(app.page->click(QStringLiteral("registerBackToLoginButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/login"));
        QTRY_VERIFY(settled(app.page->rootItem()));
        QVERIFY(app.page->click(QStringLiteral("createAccountLink")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/register"));
        QTRY_VERIFY(settled(app.page->rootItem()));
        QVERIFY(!app.page->findItem(QStringLiteral("registerInbox"))->isVisible());
    }

    // The errors a press brings do not move the fields above them under the pointer, and Enter
    // in the last field sends the form as the button does. An address already registered shows
    // the validation text: the backend's 409 carries no text of its own here.
    void registrationFieldsStayAndEnterSends()
    {
        SignInApp app(QStringLiteral("register-enter"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/register")));
        QTest::qWait(400); // the form settles where it stands
        auto *firstName = app.page->findItem(QStringLiteral("register-first-name"));
        QVERIFY(firstName);
        const QPointF before = firstName->mapToScene(QPointF(0, 0));
        QVERIFY(app.page->click(QStringLiteral("registerButton")));
        QTRY_VERIFY(!firstName->property("shownError").toString().isEmpty());
        QTest::qWait(100);
        QCOMPARE(firstName->mapToScene(QPointF(0, 0)), before);
        app.page->screenshot(QStringLiteral("register_errors_1280"));
        QVERIFY(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/register")).isEmpty());

        QVERIFY(app.type(QStringLiteral("register-first-name"), QStringLiteral("Mira")));
        QVERIFY(app.type(QStringLiteral("register-last-name"), QStringLiteral("Hoffmann")));
        QVERIFY(app.type(QStringLiteral("register-email"), learner));
        QVERIFY(app.type(QStringLiteral("register-phone"), QStringLiteral("+49 151 2345678")));
        QVERIFY(app.type(QStringLiteral("register-password"), QStringLiteral("Sicher-Lernen-7!")));
        QVERIFY(app.type(QStringLiteral("register-confirm-password"), QStringLiteral("Sicher-Lernen-7!")));
        app.page->pressKey(Qt::Key_Return);
        QTRY_COMPARE(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/register")).size(), 1);
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("authValidationError"));
        QVERIFY(!app.page->findItem(QStringLiteral("registerInbox"))->isVisible());
    }

    // Without a connection the registration shows the validation text and keeps the form.
    void registrationOfflineShowsTheValidationText()
    {
        SignInApp app(QStringLiteral("register-offline"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/register")));
        app.standin.drop(QStringLiteral("POST"), QStringLiteral("/api/auth/register"));
        QVERIFY(app.type(QStringLiteral("register-first-name"), QStringLiteral("Lena")));
        QVERIFY(app.type(QStringLiteral("register-last-name"), QStringLiteral("Brandt")));
        QVERIFY(app.type(QStringLiteral("register-email"), QStringLiteral("lena.brandt@example.com")));
        QVERIFY(app.type(QStringLiteral("register-phone"), QStringLiteral("+49 151 2345678")));
        QVERIFY(app.type(QStringLiteral("register-password"), QStringLiteral("Sicher-Lernen-7!")));
        QVERIFY(app.type(QStringLiteral("register-confirm-password"), QStringLiteral("Sicher-Lernen-7!")));
        QVERIFY(app.page->click(QStringLiteral("registerButton")));
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("authValidationError"));
        QTRY_VERIFY(!app.buttonBusy(QStringLiteral("registerButton")));
        QVERIFY(!app.page->findItem(QStringLiteral("registerInbox"))->isVisible());
        QCOMPARE(app.page->findItem(QStringLiteral("register-emailInput"))->property("text").toString(),
            QStringLiteral("lena.brandt@example.com"));
    }

    // The verification link: without a token nothing is sent; a refused token shows the failed
    // line; a good one (blanks around it dropped) signs in and opens home.
    void verificationLink_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown"); // the form left on screen, or "/home"
        QTest::addColumn<int>("requests");
        QTest::newRow("no token") << "/verify-email"
                                  << "verifyEmailInvalidLink" << 0;
        QTest::newRow("empty token") << "/verify-email?token="
                                     << "verifyEmailInvalidLink" << 0;
        QTest::newRow("expired") << "/verify-email?token=verify-expired-sample"
                                 << "verifyEmailFailed" << 1;
        QTest::newRow("unknown") << "/verify-email?token=no-such-token"
                                 << "verifyEmailFailed" << 1;
        // The stand-in knows the token without blanks only (its log hides tokens).
        QTest::newRow("good, with blanks") << "/verify-email?token=%20verify-jonas-weber-sample%20"
                                           << "/home" << 1;
    }
    void verificationLink()
    {
        QFETCH(QString, location);
        QFETCH(QString, shown);
        QFETCH(int, requests);
        SignInApp app(QStringLiteral("verify"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QTRY_VERIFY(rootNavigator().isMounted());
        app.router()->go(location);
        if (shown.startsWith(QLatin1Char('/'))) {
            QTRY_COMPARE(app.router()->currentLocation(), shown);
            QTRY_COMPARE(app.events->names.count(QStringLiteral("session_start")), 1);
            QVERIFY(app.page->plugins().fakeSecureStore().contains(QStringLiteral("auth_token")));
        } else {
            QVERIFY(app.page->waitForItem(shown));
            QVERIFY(app.page->waitForItem(QStringLiteral("verifyEmailLoginButton")));
            QVERIFY(!app.page->findItem(QStringLiteral("verifyEmailVerifying"))->isVisible());
            QVERIFY(!app.snack().shown());
        }
        const auto sent = app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/verify-email"));
        QCOMPARE(sent.size(), requests);
    }

    // Fields inside a sign-in form take the forms' own style (a faint on-surface fill and
    // outline, the secondary colour when focused); a field elsewhere keeps the app's default.
    void signInFieldsTakeTheFormStyle()
    {
        SignInApp app(QStringLiteral("form-style"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(QStringLiteral("/login")));
        auto *theme = app.page->engine().singletonInstance<VkTheme *>(qmlTypeId("Vesk.Core", 1, 0, "VkTheme"));
        QVERIFY(theme);
        const VkPalette *palette = theme->palette();
        const auto withAlpha = [](QColor color, qreal alpha) {
            color.setAlphaF(alpha);
            return color;
        };
        const auto border = [](QQuickItem *box) { return box->property("border").value<QObject *>(); };

        QQuickItem *box = app.page->findItem(QStringLiteral("loginEmailFieldBox"));
        QVERIFY(box);
        QCOMPARE(box->property("radius").toReal(), 12.0);
        QCOMPARE(box->property("color").value<QColor>(), withAlpha(palette->onSurface(), 0.04));
        QCOMPARE(border(box)->property("color").value<QColor>(), withAlpha(palette->onSurface(), 0.14));
        QCOMPARE(border(box)->property("width").toReal(), 1.0);

        app.page->findItem(QStringLiteral("loginEmailFieldInput"))->forceActiveFocus();
        QTRY_COMPARE(border(box)->property("color").value<QColor>(), palette->secondary());
        QCOMPARE(border(box)->property("width").toReal(), 2.0);

        QQmlComponent plain(&app.page->engine());
        plain.setData("import Vesk.Ui\nVkTextField { objectName: \"plainField\" }", QUrl());
        std::unique_ptr<QObject> field(plain.create());
        QVERIFY2(field, qPrintable(plain.errorString()));
        auto *plainBox = field->findChild<QQuickItem *>(QStringLiteral("plainFieldBox"));
        QVERIFY(plainBox);
        QCOMPARE(plainBox->property("color").value<QColor>(), palette->surfaceContainerLowest());
        QCOMPARE(border(plainBox)->property("color").value<QColor>(), palette->outline());
    }

    // Wide windows split into brand panel and form, others stack them; each page is saved as a
    // screenshot (build/screenshots) for eyes.
    void layoutFollowsTheWindow_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("wide");
        QTest::newRow("login 1280 x 800") << "/login" << QSize(1280, 800) << true;
        QTest::newRow("login 800 x 1000") << "/login" << QSize(800, 1000) << false;
        QTest::newRow("login 360 x 740") << "/login" << QSize(360, 740) << false;
        QTest::newRow("register 1280 x 800") << "/register" << QSize(1280, 800) << true;
        QTest::newRow("register 800 x 1000") << "/register" << QSize(800, 1000) << false;
        QTest::newRow("forgot 1280 x 800") << "/forgot-password" << QSize(1280, 800) << true;
        QTest::newRow("reset 1280 x 800") << "/reset-password" << QSize(1280, 800) << true;
        QTest::newRow("reset 360 x 740") << "/reset-password" << QSize(360, 740) << false;
        QTest::newRow("verify, no token") << "/verify-email" << QSize(1280, 800) << true;
        QTest::newRow("verify, expired") << "/verify-email?token=verify-expired-sample" << QSize(1280, 800) << true;
    }
    void layoutFollowsTheWindow()
    {
        QFETCH(QString, location);
        QFETCH(QSize, window);
        QFETCH(bool, wide);
        SignInApp app(QStringLiteral("screens"), window);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.open(location));
        QTRY_COMPARE(app.page->findItem(QStringLiteral("auth_wide_split"))->isVisible(), wide);
        if (location.startsWith(QLatin1String("/verify-email")))
            QTRY_VERIFY(!app.page->findItem(QStringLiteral("verifyEmailVerifying"))->isVisible());
        QTest::qWait(700); // the entrance
        QString name = QString::fromLatin1(QTest::currentDataTag());
        name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
        QVERIFY(!app.page->screenshot(QStringLiteral("signin_") + name).isEmpty());
    }
};

QTEST_MAIN(TestSignInPages)
#include "tst_sign_in_pages.moc"
