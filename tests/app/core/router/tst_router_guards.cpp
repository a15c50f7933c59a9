// The redirect guard over every rule and its order, with the facts it reads given through its
// seam, the stale guest session's clean-up, and PostAuthReturn's refusal of targets outside the
// peer-speaking area.

#include "core/network/session_end_handler.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/router/app_purpose_onboarding_redirect.h"
#include "core/router/post_auth_return.h"
#include "core/router/router_guard_seam.h"
#include "core/router/vk_router_guards.h"
#include "core/storage/ov_secure_storage.h"
#include "shared/providers/demo_mode_provider.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QCoroTimer>
#include <QTest>

using namespace vesk;

namespace {

// The first two answer at once and the next two test trouble: Fails throws a plain runtime error,
// Slow sleeps 50 ms and then answers false, and StoreSilent throws the timeout error of the
// credential store. Data rows carry the value as an int, and guard() casts it back.
enum class SignIn { Out, In, Fails, Slow, StoreSilent };

// Records what the guard asks of the session's end; clearing the guest session clears the flag
// as the app's handler does.
class RecordingSessionEnd final : public SessionEndHandler {
public:
    explicit RecordingSessionEnd(platform::PreferencesPlugin &preferences)
        : m_preferences(preferences)
    {
    }
    // Call names in the order they arrive. Tests compare the whole list, so an extra call or a
    // changed order fails as surely as a missing one.
    QStringList log;
    // The co_return makes the body a coroutine; it finishes without suspending, so an awaiting
    // guard goes straight on.
    QCoro::Task<void> clearCredentials() override
    {
        log << QStringLiteral("clearCredentials");
        co_return;
    }
    QCoro::Task<void> wipeLocalData(QString) override
    {
        log << QStringLiteral("wipeLocalData");
        co_return;
    }
    QCoro::Task<void> clearGuestSession() override
    {
        log << QStringLiteral("clearGuestSession");
        // Works on the same fake preferences in which the tests set the flag. With the flag gone,
        // a second navigation has nothing left to clear, which staleGuestSessionIsClearedOnce
        // relies on.
        m_preferences.remove(OvSecureStorage::guestSessionPreference);
        co_return;
    }
    void sessionEnded() override { log << QStringLiteral("sessionEnded"); }
    void sessionRevoked() override { log << QStringLiteral("sessionRevoked"); }
    void guestExpired() override { log << QStringLiteral("guestExpired"); }

private:
    // Not owned: the preferences belong to the fixture's plugin registry, which must outlive this
    // handler.
    platform::PreferencesPlugin &m_preferences;
};

// A container whose guard sees the given facts, counting how often each is read.
struct GuardFixture {
    // Declared first, because the constructor takes the preferences for sessionEnd from it and
    // members are destroyed in reverse order, so the registry outlives both the handler and the
    // container.
    test::FakePluginRegistry plugins;
    // Shared with the container through the override, so a test can still read the log from here.
    std::shared_ptr<RecordingSessionEnd> sessionEnd;
    // Held by pointer so that a test can end the container early while the counters and the log
    // live on in the fixture.
    std::unique_ptr<ProviderContainer> container;
    // Counts calls of the check itself, not the creation of its provider, because the increment
    // sits in the inner lambda.
    int signInChecks = 0;
    int introReads = 0;

    GuardFixture(SignIn signIn, bool introSeen)
        : sessionEnd(std::make_shared<RecordingSessionEnd>(plugins.fakePreferences()))
    {
        // Set before the container is built, so that providers find the fake plugins from the
        // start. The registry is set for the whole process and not per container, so keep one
        // fixture alive at a time.
        setPluginRegistry(&plugins);
        // The override lambdas capture this, so the fixture must stay where it was built. The
        // unique_ptr member rules out copying, and the declared destructor keeps the compiler from
        // adding a move.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(routerSignInCheckProvider,
                [this, signIn](Ref &) -> RouterSignInCheck {
                    return [this, signIn]() -> QCoro::Task<bool> {
                        // Counted before the throw or the sleep, so failing checks count too, and
                        // a test can see 1 while a slow check is still waiting.
                        ++signInChecks;
                        if (signIn == SignIn::Fails)
                            throw std::runtime_error("credential store locked");
                        // Thrown at once; the 10 ms are just a value carried by the error. Its
                        // type is what matters: for /home a plain error leads to "/", while this
                        // one leads to "/sign-in-wait?from=%2Fhome".
                        if (signIn == SignIn::StoreSilent)
                            throw CredentialStoreTimeoutError(QStringLiteral("read"), std::chrono::milliseconds(10));
                        // A real suspension: control goes back to the caller until the event loop
                        // fires the timer, which lets a test act in the middle of the guard.
                        if (signIn == SignIn::Slow)
                            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
                        co_return signIn == SignIn::In;
                    };
                }),
            override(routerIntroSeenCheckProvider,
                [this, introSeen](Ref &) -> RouterIntroSeenCheck {
                    return [this, introSeen] {
                        ++introReads;
                        return introSeen;
                    };
                }),
            override(
                sessionEndHandlerProvider, [this](Ref &) -> std::shared_ptr<SessionEndHandler> { return sessionEnd; }),
        });
    }
    ~GuardFixture()
    {
        // The container goes while the registry is still set, in case a provider uses a plugin as
        // it is disposed. Only then is the registry pointer cleared, because the fake it points to
        // dies with this fixture. Resetting a container that a test has already ended does
        // nothing.
        container.reset();
        setPluginRegistry(nullptr);
    }

    // Runs the guard for one navigation and waits for its answer. An empty optional means the
    // navigation goes through unchanged, and a value is the new location. Calls on one fixture
    // share its counters, log and preferences, so a test can follow several navigations in a row.
    [[nodiscard]] std::optional<QString> redirect(const QString &location)
    {
        const auto parsed = Location::parse(location);
        // This text matches no expected value, so a mistyped location fails its row with a
        // readable message instead of passing as "no redirect".
        if (!parsed)
            return QStringLiteral("<not a location>");
        return test::awaitTask(VkRouterGuards::getAuthRedirect(
            std::make_shared<ProviderContainer *>(container.get()), RouterState::fromLocation(*parsed, {})));
    }
};

// Turns "no redirect" into a visible marker, so that a text column can hold both outcomes and a
// redirect to an empty string would not be mistaken for none.
QString shown(const std::optional<QString> &redirect)
{
    return redirect.value_or(QStringLiteral("<through>"));
}

} // namespace

class TestRouterGuards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs guard() once for each row added here. A row gives the sign-in state, whether
    // the intro was seen, the location asked for and the expected answer.
    void guard_data()
    {
        QTest::addColumn<int>("signIn");
        QTest::addColumn<bool>("introSeen");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        // Cast once here because a row's values must have the type of their column. String
        // literals need no cast: Qt Test turns a const char * into a QString.
        const int out = int(SignIn::Out);
        const int in = int(SignIn::In);
        const int fails = int(SignIn::Fails);
        const QString through = QStringLiteral("<through>");

        // 1. Old exam-day paths, whoever asks; the query is dropped.
        QTest::newRow("exams/day") << out << true << "/exams/day"
                                   << "/exam-day";
        QTest::newRow("exams/day with a query") << in << true << "/exams/day?x=1"
                                                << "/exam-day";
        // What follows the old prefix is kept: "/attempt/7" moves over to the new path.
        QTest::newRow("below exams/day") << in << true << "/exams/day/attempt/7"
                                         << "/exam-day/attempt/7";
        // The prefix must end at a slash or at the end of the path. This learner is signed in, so
        // the protected /exams area does not redirect either.
        QTest::newRow("exams/dayx is no exam-day path") << in << true << "/exams/dayx" << through;

        // 4. Account pages of the settings, before the intro rule.
        QTest::newRow("signed out, profile") << out << true << "/reglages/profile"
                                             << "/";
        // An unseen intro does not change the answer: it is the landing page, not the intro. The
        // navigation to "/" is what then leads on to /app-intro.
        QTest::newRow("signed out, profile, first run") << out << false << "/reglages/profile"
                                                        << "/";
        QTest::newRow("signed out, change password") << out << true << "/reglages/change-password"
                                                     << "/";
        QTest::newRow("signed in, profile") << in << true << "/reglages/profile" << through;

        // 5. The join page handles signed-out learners itself.
        QTest::newRow("signed out, join") << out << true << "/speaking-peer/join?roomId=ab12" << through;
        // The path lies below /speaking-peer, which sends signed-out learners to "/". The join
        // rule therefore has to come before the protected prefixes, or invited guests would not
        // reach the page.
        QTest::newRow("signed out first run, join") << out << false << "/speaking-peer/join" << through;
        QTest::newRow("signed in, join") << in << true << "/speaking-peer/join" << through;

        // 6. The first-run intro rule.
        QTest::newRow("first run, landing") << out << false << "/"
                                            << "/app-intro";
        // The intro itself must go through on a first run; otherwise the redirect from "/" would
        // end in a loop.
        QTest::newRow("first run, intro") << out << false << "/app-intro" << through;
        QTest::newRow("intro seen, intro") << out << true << "/app-intro"
                                           << "/";
        QTest::newRow("intro seen, landing") << out << true << "/" << through;
        // Being signed in outweighs the intro flag: the intro is unseen here, yet the answer is
        // /home.
        QTest::newRow("signed in, intro") << in << false << "/app-intro"
                                          << "/home";
        QTest::newRow("signed in, intro seen, intro") << in << true << "/app-intro"
                                                      << "/home";

        // 7. Signed in: away from the sign-in pages and the landing page.
        QTest::newRow("signed in, landing") << in << true << "/"
                                            << "/home";
        // The intro rule alone lets a signed-in learner stay on "/", as introRule shows, so /home
        // comes from the rule for signed-in learners.
        QTest::newRow("signed in, first run, landing") << in << false << "/"
                                                       << "/home";
        QTest::newRow("signed in, login") << in << true << "/login"
                                          << "/home";
        QTest::newRow("signed in, forgot password") << in << true << "/forgot-password"
                                                    << "/home";
        // The token is dropped: the answer is plain /home, without the query.
        QTest::newRow("signed in, reset password") << in << true << "/reset-password?token=t"
                                                   << "/home";
        QTest::newRow("signed in, register") << in << true << "/register"
                                             << "/home";
        QTest::newRow("signed in, verify e-mail") << in << true << "/verify-email"
                                                  << "/home";
        // Sign-in pages match by their exact path, unlike the protected areas, which also cover
        // the paths below them.
        QTest::newRow("signed in, below login is no sign-in page") << in << true << "/login/x" << through;
        QTest::newRow("signed in, home") << in << true << "/home" << through;
        QTest::newRow("signed in, lobby") << in << true << "/speaking-peer" << through;
        QTest::newRow("signed out, login") << out << true << "/login" << through;
        // The intro is unseen here, but its rule acts on "/" and /app-intro, so a new learner can
        // open the registration directly.
        QTest::newRow("signed out, register") << out << false << "/register" << through;

        // 8. Every protected prefix, and the paths below one.
        for (const char *prefix : {"/home", "/ueben", "/listening", "/speaking", "/speaking-peer", "/sivra", "/reading",
                 "/writing", "/sprachbausteine", "/reglages", "/exams", "/exam-day", "/prep-tips"}) {
            // Two rows for each of the 13 prefixes, 26 in all: the prefix itself and a path two
            // levels below it. For /home these are "/home" and "/home/x/y", and both lead to "/".
            QTest::addRow("signed out, %s", prefix) << out << true << prefix << "/";
            QTest::addRow("signed out, below %s", prefix) << out << true << QString::fromLatin1(prefix) + "/x/y"
                                                          << "/";
        }
        QTest::newRow("signed out, lobby below speaking-peer") << out << true << "/speaking-peer/lobby"
                                                               << "/";
        QTest::newRow("signed out, exam-day attempt") << out << true << "/exam-day/attempt/7"
                                                      << "/";
        // Shares its first letters with /speaking but has no slash after them, so it is a
        // different, open path. A plain startsWith would wrongly catch it.
        QTest::newRow("prefix letters without a slash") << out << true << "/speakingx" << through;
        QTest::newRow("homework is not home") << out << true << "/homework" << through;

        // Branch 13 and the redirect-only routes are open.
        QTest::newRow("signed out, vocab") << out << true << "/vocab" << through;
        QTest::newRow("signed out, vocab entry") << out << true << "/vocab/entry/e1" << through;
        QTest::newRow("signed out, grammar daily") << out << true << "/grammar-daily" << through;
        QTest::newRow("signed out, grammar qcm") << out << true << "/grammar-daily/qcm/config" << through;
        QTest::newRow("signed out, enrich") << out << true << "/enrich" << through;
        QTest::newRow("signed out, grammar exam") << out << true << "/grammar-exam" << through;
        QTest::newRow("signed out, mock exams") << out << true << "/mock-exams" << through;
        // The exception in this group: it sits below /speaking, so the protected prefix applies.
        QTest::newRow("signed out, sivra live") << out << true << "/speaking/sivra-live"
                                                << "/";

        // 3. A failing sign-in check counts as signed out.
        QTest::newRow("check fails, home") << fails << true << "/home"
                                           << "/";
        // The thrown error does not leave the guard. A signed-out learner may see the login page,
        // so there is no redirect.
        QTest::newRow("check fails, login") << fails << true << "/login" << through;
        QTest::newRow("check fails, first run, landing") << fails << false << "/"
                                                         << "/app-intro";
        QTest::newRow("check fails, profile") << fails << true << "/reglages/profile"
                                              << "/";

        // A credential store that does not answer in time is no answer: where signed in and
        // signed out lead apart, the wait page (with the way asked for); elsewhere, through.
        const int silent = int(SignIn::StoreSilent);
        // Signed in would lead to /home and signed out would stay, so the guard cannot decide. The
        // value of from is "/" percent-encoded.
        QTest::newRow("store silent, start-up landing") << silent << true << "/"
                                                        << "/sign-in-wait?from=%2F";
        // The two ways are /home and /app-intro here. The guard takes neither until the store has
        // answered.
        QTest::newRow("store silent, first run, landing") << silent << false << "/"
                                                          << "/sign-in-wait?from=%2F";
        QTest::newRow("store silent, home") << silent << true << "/home"
                                            << "/sign-in-wait?from=%2Fhome";
        // The whole location is encoded, with "?" as %3F and "=" as %3D, so that mode=exam stays
        // part of from and does not become a parameter of the wait page.
        QTest::newRow("store silent, query kept") << silent << true << "/listening/1?mode=exam"
                                                  << "/sign-in-wait?from=%2Flistening%2F1%3Fmode%3Dexam";
        QTest::newRow("store silent, login") << silent << true << "/login"
                                             << "/sign-in-wait?from=%2Flogin";
        QTest::newRow("store silent, profile") << silent << true << "/reglages/profile"
                                               << "/sign-in-wait?from=%2Freglages%2Fprofile";
        // Open to signed-in and signed-out learners alike, so the missing answer makes no
        // difference.
        QTest::newRow("store silent, vocab") << silent << true << "/vocab" << through;
        QTest::newRow("store silent, join") << silent << true << "/speaking-peer/join" << through;
        // The wait page must let itself through, or it would redirect to itself without end.
        QTest::newRow("store silent, the wait page") << silent << true << "/sign-in-wait?from=%2Fhome" << through;
        // The old path moves before the sign-in is checked, so a silent store cannot hold it up.
        QTest::newRow("store silent, exams/day") << silent << true << "/exams/day"
                                                 << "/exam-day";
    }

    void guard()
    {
        QFETCH(int, signIn);
        QFETCH(bool, introSeen);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        // A new fixture for each row, so no counter, log entry or preference carries over from the
        // row before.
        GuardFixture fixture(SignIn(signIn), introSeen);
        QCOMPARE(shown(fixture.redirect(location)), expected);
    }

    // The query never decides: the guard looks at the path alone.
    void queryIsIgnored()
    {
        GuardFixture fixture(SignIn::Out, true);
        // The value names a protected page, which would send a signed-out learner to "/" if the
        // guard looked at it.
        QCOMPARE(shown(fixture.redirect(QStringLiteral("/?returnTo=%2Fhome"))), QStringLiteral("<through>"));
        QCOMPARE(shown(fixture.redirect(QStringLiteral("/vocab?next=/home"))), QStringLiteral("<through>"));
    }

    // The old exam-day paths move before anything is asked; elsewhere the sign-in is checked
    // once, and the intro flag only where its rule can apply.
    void readsOnlyWhatItNeeds()
    {
        // One fixture for three navigations, so the counts below add up. The intro counts as seen,
        // which lets "/" go through.
        GuardFixture fixture(SignIn::Out, true);
        (void)fixture.redirect(QStringLiteral("/exams/day/attempt/1"));
        QCOMPARE(fixture.signInChecks, 0);
        (void)fixture.redirect(QStringLiteral("/home"));
        QCOMPARE(fixture.signInChecks, 1);
        // A protected page is refused on the sign-in alone, without a look at the intro flag.
        QCOMPARE(fixture.introReads, 0);
        (void)fixture.redirect(QStringLiteral("/"));
        // The landing page adds one check and one intro read: 1 + 1 = 2 checks and 0 + 1 = 1 read.
        QCOMPARE(fixture.signInChecks, 2);
        QCOMPARE(fixture.introReads, 1);
    }

    // A guest flag left by an earlier installation: cleared with its session, demo mode off,
    // the guest-expired hook; then the guard goes on as for anyone signed out. Once only.
    void staleGuestSessionIsClearedOnce()
    {
        GuardFixture fixture(SignIn::Out, false);
        // Both facts are set before the first navigation: the flag makes the guard clean up, and
        // demo mode starts on so that the later false shows a real change.
        fixture.plugins.fakePreferences().setBool(OvSecureStorage::guestSessionPreference, true);
        fixture.container->notifier(demoModeProvider).setState(true);

        // The navigation is not lost to the clean-up: signed out with the intro unseen, "/" still
        // leads to the intro in the same run.
        QCOMPARE(shown(fixture.redirect(QStringLiteral("/"))), QStringLiteral("/app-intro"));
        // The order counts: the session is cleared before the hook tells the app that the guest
        // has expired.
        QCOMPARE(fixture.sessionEnd->log, (QStringList{"clearGuestSession", "guestExpired"}));
        QCOMPARE(fixture.container->read(demoModeProvider), false);
        QCOMPARE(fixture.signInChecks, 1);

        // A second navigation with the flag now removed. The log still holds the two entries of
        // the first run, so neither call was repeated.
        QCOMPARE(shown(fixture.redirect(QStringLiteral("/app-intro"))), QStringLiteral("<through>"));
        QCOMPARE(fixture.sessionEnd->log.size(), 2);
    }

    // The exam-day move ends the guard before the guest clean-up; the next navigation does it.
    void examDayMoveComesBeforeTheGuestCleanUp()
    {
        GuardFixture fixture(SignIn::Out, true);
        fixture.plugins.fakePreferences().setBool(OvSecureStorage::guestSessionPreference, true);
        QCOMPARE(shown(fixture.redirect(QStringLiteral("/exams/day"))), QStringLiteral("/exam-day"));
        // The flag is still set at this point; the guard returned before it came to the guest
        // session.
        QVERIFY(fixture.sessionEnd->log.isEmpty());
        // The new path passes the remaining rules: the clean-up runs, and then /exam-day, a
        // protected prefix, sends the signed-out learner to "/".
        QCOMPARE(shown(fixture.redirect(QStringLiteral("/exam-day"))), QStringLiteral("/"));
        QCOMPARE(fixture.sessionEnd->log, (QStringList{"clearGuestSession", "guestExpired"}));
    }

    // The last window closes while the sign-in check waits: the container ends with the router,
    // and the guard lets the navigation go without touching what is gone.
    void containerEndingWhileWaitingIsNotTouched()
    {
        // Slow holds the guard inside the sign-in check. With the intro unseen, a guard that
        // simply ran on would answer "/app-intro", so the "<through>" below shows that it stopped.
        GuardFixture fixture(SignIn::Slow, false);
        // A shared pointer to a raw pointer: the test and the guard hold the same handle, so
        // setting its content to null tells the waiting guard that the container is gone.
        auto handle = std::make_shared<ProviderContainer *>(fixture.container.get());
        // The outer optional says whether the guard has finished, the inner one is its answer. A
        // single optional could not tell "still waiting" from "no redirect".
        auto state = std::make_shared<std::optional<std::optional<QString>>>();
        // What the coroutine needs comes in as parameters by value, which its frame keeps while it
        // is suspended.
        auto run = [](GuardContainer container,
                       std::shared_ptr<std::optional<std::optional<QString>>> out) -> QCoro::Task<> {
            *out = co_await VkRouterGuards::getAuthRedirect(
                container, RouterState::fromLocation(*Location::parse(QStringLiteral("/")), {}));
        };
        // A QCoro task starts running at once, up to its first suspension. That is why the check
        // already counts as called on the next line, before the event loop has turned.
        auto task = run(handle, state);
        QCOMPARE(fixture.signInChecks, 1);
        *handle = nullptr;
        // The handle was set to null first, so at no moment does it point to a destroyed
        // container.
        fixture.container.reset();
        // Spins the event loop, which the 50 ms timer needs to fire and resume the guard.
        QTRY_VERIFY(state->has_value());
        QCOMPARE(shown(**state), QStringLiteral("<through>"));
        // The counter lives in the fixture, so it can still be read after the container has ended.
        QCOMPARE(fixture.introReads, 0);
    }

    // Calls the rule as a plain function, without a container or a guard, so a failure here points
    // to the rule itself and not to the order of the rules.
    void introRule_data()
    {
        QTest::addColumn<bool>("introSeen");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("signed in on the intro") << false << true << "/app-intro"
                                                << "/home";
        // No redirect from this rule. In the full guard the same case ends on /home, through the
        // later rule for signed-in learners.
        QTest::newRow("signed in on the landing page") << false << true << "/"
                                                       << "<through>";
        QTest::newRow("first run on the landing page") << false << false << "/"
                                                       << "/app-intro";
        QTest::newRow("first run on the intro") << false << false << "/app-intro"
                                                << "<through>";
        QTest::newRow("seen, on the intro") << true << false << "/app-intro"
                                            << "/";
        QTest::newRow("seen, on the landing page") << true << false << "/"
                                                   << "<through>";
        // The rule leaves paths other than the landing page and the intro alone, even on a first
        // run.
        QTest::newRow("elsewhere") << false << false << "/login"
                                   << "<through>";
    }
    void introRule()
    {
        QFETCH(bool, introSeen);
        QFETCH(bool, signedIn);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(shown(resolveAppPurposeOnboardingRedirect(introSeen, signedIn, path)), expected);
    }

    // Account pages match by exact path. A settings path that is false here may still be protected
    // by the /reglages prefix in the full guard.
    void settingsAccountRoutes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("account");
        QTest::newRow("profile") << "/reglages/profile" << true;
        QTest::newRow("change password") << "/reglages/change-password" << true;
        QTest::newRow("settings") << "/reglages" << false;
        // Below an account page is not an account page, so this path is left to the prefix rule.
        QTest::newRow("below profile") << "/reglages/profile/x" << false;
        QTest::newRow("language") << "/reglages/language" << false;
    }
    void settingsAccountRoutes()
    {
        QFETCH(QString, path);
        QFETCH(bool, account);
        QCOMPARE(VkRouterGuards::isSettingsAccountRoute(path), account);
        QCOMPARE(shown(VkRouterGuards::accountRouteRedirect(false, path)), account ? "/" : "<through>");
        // A signed-in learner gets no redirect from this rule, whether the path is an account page
        // or not.
        QCOMPARE(shown(VkRouterGuards::accountRouteRedirect(true, path)), QStringLiteral("<through>"));
    }

    void sanitize_data()
    {
        QTest::addColumn<QString>("returnPath");
        QTest::addColumn<QString>("expected");
        // Stands for an empty result; here it means that the target was refused, not that a
        // navigation went through.
        const QString refused = QStringLiteral("<through>");
        QTest::newRow("join") << "/speaking-peer/join"
                              << "/speaking-peer/join";
        QTest::newRow("join with its query") << "/speaking-peer/join?roomId=AB12"
                                             << "/speaking-peer/join?roomId=AB12";
        // Blanks at both ends are trimmed before the check, and the trimmed path is what comes
        // back.
        QTest::newRow("call with a room, spaces around") << "  /speaking-peer/call?roomId=r-1  "
                                                         << "/speaking-peer/call?roomId=r-1";
        QTest::newRow("host") << "/speaking-peer/host"
                              << "/speaking-peer/host";
        QTest::newRow("lobby") << "/speaking-peer"
                               << "/speaking-peer";
        QTest::newRow("below the lobby") << "/speaking-peer/waiting/7"
                                         << "/speaking-peer/waiting/7";
        // Starts with a slash like a local path, but a URL reader takes what follows "//" as a
        // host name.
        QTest::newRow("scheme-relative") << "//evil.example/speaking-peer/join" << refused;
        // Trimming must come before the check for "//"; otherwise the blanks would hide it.
        QTest::newRow("scheme-relative after blanks") << "  //evil.example/speaking-peer" << refused;
        QTest::newRow("full URL") << "https://evil.example/speaking-peer/join" << refused;
        // In this form speaking-peer is the host of a URL and not the start of a path.
        QTest::newRow("app scheme") << "vesk://speaking-peer/join" << refused;
        QTest::newRow("javascript") << "javascript:alert(1)" << refused;
        QTest::newRow("home") << "/home" << refused;
        QTest::newRow("letters after the prefix") << "/speaking-peerx" << refused;
        // The check does not decode %2F, so the text after the prefix is neither a slash nor the
        // start of a query.
        QTest::newRow("encoded slash is no path separator") << "/speaking-peer%2Fjoin" << refused;
        QTest::newRow("relative") << "speaking-peer/join" << refused;
        QTest::newRow("empty") << "" << refused;
        QTest::newRow("blanks") << "   " << refused;
    }
    void sanitize()
    {
        QFETCH(QString, returnPath);
        QFETCH(QString, expected);
        QCOMPARE(shown(PostAuthReturn::sanitize(returnPath)), expected);
    }

    // A missing or refused return path falls back to the join page, so the landing page is given a
    // usable target in these cases too.
    void onboardingLocation_data()
    {
        QTest::addColumn<QString>("returnPath");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << ""
                                 << "/?returnTo=%2Fspeaking-peer%2Fjoin";
        QTest::newRow("foreign") << "https://evil.example/x"
                                 << "/?returnTo=%2Fspeaking-peer%2Fjoin";
        QTest::newRow("scheme-relative") << "//evil.example"
                                         << "/?returnTo=%2Fspeaking-peer%2Fjoin";
        // Trimmed, then encoded as one value: "?" becomes %3F, "&" becomes %26 and "=" becomes
        // %3D, so x stays a part of the return path. The parentheses stay as they are.
        QTest::newRow("call with a room") << " /speaking-peer/call?roomId=r1&x=(y) "
                                          << "/?returnTo=%2Fspeaking-peer%2Fcall%3FroomId%3Dr1%26x%3D(y)";
    }
    void onboardingLocation()
    {
        QFETCH(QString, returnPath);
        QFETCH(QString, expected);
        QCOMPARE(PostAuthReturn::onboardingLocation(returnPath), expected);
    }

    // The landing's return path is kept only when safe, taken once, and forgotten by a landing
    // without one.
    void pendingReturnIsTakenOnce()
    {
        // The pending path is shared static state, not tied to an object. The test takes after its
        // last keep, so it leaves nothing behind for other tests.
        PostAuthReturn::keepPending(QStringLiteral(" /speaking-peer/join?roomId=r1 "));
        QCOMPARE(shown(PostAuthReturn::takePending()), QStringLiteral("/speaking-peer/join?roomId=r1"));
        // The first take emptied the store, so a later sign-in cannot be sent to an old target.
        QCOMPARE(shown(PostAuthReturn::takePending()), QStringLiteral("<through>"));
        PostAuthReturn::keepPending(QStringLiteral("//evil.example/speaking-peer/join"));
        QCOMPARE(shown(PostAuthReturn::takePending()), QStringLiteral("<through>"));
        PostAuthReturn::keepPending(QStringLiteral("/speaking-peer/host"));
        // An empty path replaces the good one kept just before; without that, a visitor who came
        // without a return path would follow the earlier one.
        PostAuthReturn::keepPending(QString());
        QCOMPARE(shown(PostAuthReturn::takePending()), QStringLiteral("<through>"));
    }
};

// Creates the application object whose event loop the timers need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRouterGuards)
#include "tst_router_guards.moc"
