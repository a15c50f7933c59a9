// The home page shown by the app's route table over the stand-in backend on loopback: the
// skeleton until the first answer, the error and its retry, the dashboard of the sample
// progress with its desktop-only lines, readiness with too few attempts, the default session
// and where each module leads, pull-to-refresh keeping the old numbers until the reload, and a
// dashboard that draws nothing at rest.

#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/localization/l10n/app_localizations.h"
#include "core/providers/http_client_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/home/domain/home_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../page_stage.h"
#include "../standin_api.h"
#include "support/fake_preferences.h"
#include "support/page_harness.h"
#include "support/source_paths.h"

#include <QtTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

const QString progressPath = QStringLiteral("/api/progress/me");

UserModel mira()
{
    UserModel user;
    user.id = QStringLiteral("u1");
    user.firstName = QStringLiteral("Mira");
    return user;
}

// The events sent, as "name module".
class EventLog final : public AnalyticsAdapter {
public:
    QStringList events;
    QCoro::Task<void> logEvent(QString name, AnalyticsParameters parameters) override
    {
        QString module;
        for (const auto &[key, value] : parameters) {
            if (key == QLatin1String("module"))
                module = value.toString();
        }
        events << (name + QLatin1Char(' ') + module).trimmed();
        co_return;
    }
    QCoro::Task<void> logScreenView(QString, QString) override { co_return; }
};

// The stand-in's sample learner, the progress through the real repository and client, with the
// router (at /home) and the page harness the test shows its pages in. The other modules' pages the
// dashboard leads to load over the same client into stores on the harness's preferences, and may
// still be loading when the test ends: so their background work and the client's calls end while
// the harness is still there, and only then the harness, the router and the container go.
struct PageFixture {
    PageFixture()
    {
        api.signIn();
        container = createAppContainer({override(httpClientProvider, &api.client()),
            override(homeRepositoryProvider,
                [this](Ref &) -> std::shared_ptr<HomeRepository> {
                    return std::make_shared<HomeRepositoryImpl>(api.client(), &preferences);
                }),
            override(userFromSecureStorageProvider, std::optional<UserModel>(mira())),
            override(analyticsAdapterProvider, [this](Ref &) -> std::shared_ptr<AnalyticsAdapter> { return log; })});
        setAppContainer(container.get());
    }
    ~PageFixture()
    {
        settle();
        m_stage.leave();
        setAppContainer(nullptr);
    }
    // The analytics event of an opened module is sent; the other pages' background work and the
    // calls still under way end (bounded).
    void settle()
    {
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("module_opened")), 0);
        (void)test::waitFor(
            [] {
                for (const char *sync : {"listening attempts sync", "reading attempts sync", "gap-text attempts sync",
                         "writing history refresh", "speaking history refresh"}) {
                    if (runningDetachedTasks(QString::fromLatin1(sync)) > 0)
                        return false;
                }
                return true;
            },
            10000);
        (void)api.waitForCalls();
    }
    PageFixture(const PageFixture &) = delete;
    PageFixture &operator=(const PageFixture &) = delete;

    // The app's routes at /home, with no sign-in check; one per test.
    Router &router() { return m_stage.router(QStringLiteral("/home")); }
    // The window the test's pages show in; one per test.
    PageHarness &page(PageHarness::Options options) { return m_stage.page(std::move(options)); }

    // The next answer of "/api/progress/me": this body, after a delay.
    void answer(const QJsonValue &body, int status = 200, int delayMs = 0)
    {
        QJsonObject rule{{"method", "GET"}, {"path", progressPath}, {"status", status}, {"body", body}, {"times", 1}};
        if (delayMs > 0)
            rule.insert(QStringLiteral("delayMs"), delayMs);
        api.script(rule);
    }

    test::StandinApi api{QStringLiteral("tst_home_page")};
    test::FakePreferences preferences;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::unique_ptr<ProviderContainer> container;

private:
    test::PageStage m_stage;
};

QJsonObject sample()
{
    QFile file(test::sourceRoot() + QStringLiteral("/standin/content/home/progress-me.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString textOf(const PageHarness &page, const QString &objectName)
{
    const QObject *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

bool shows(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

// Whether the window goes a second without drawing within eight: an animation left running at
// rest draws a frame every vsync and keeps the process busy.
bool comesToRest(QQuickWindow &window)
{
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    const auto drawn = QObject::connect(&window, &QQuickWindow::frameSwapped, [&sinceFrame] { sinceFrame.restart(); });
    const bool rested = test::waitFor([&sinceFrame] { return sinceFrame.elapsed() >= 1000; }, 8000);
    QObject::disconnect(drawn);
    return rested;
}

} // namespace

class TestHomePage : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

    void show(PageHarness &page, Router &router)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/home"));
        QTRY_VERIFY(!router.isNavigating());
        QVERIFY(page.waitForItem(QStringLiteral("homePage")));
    }

    // Waits for the dashboard and the end of its entrance.
    static bool dashboard(PageHarness &page)
    {
        if (!page.waitForItem(QStringLiteral("homeDashboardView"), 10000))
            return false;
        QObject *entrance = page.findObject(QStringLiteral("home_dashboard_entrance"));
        return entrance && test::waitFor([entrance] { return entrance->property("done").toBool(); }, 5000);
    }

private Q_SLOTS:
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    // The sample progress in three widths. Desktop shows the session's details, the way to
    // something else, the week, the streak hint and the threshold hint, with both lower cards
    // open; narrower the session card keeps its title and start button and the lower cards
    // start collapsed.
    void sampleDashboard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("800") << 800 << false;
        QTest::newRow("360") << 360 << false;
    }
    void sampleDashboard()
    {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        PageFixture f;
        Router &router = f.router();
        PageHarness &page = f.page({QSize(width, 900), {}});
        show(page, router);
        QVERIFY(dashboard(page));

        QCOMPARE(textOf(page, "home_dashboard_greeting"), QStringLiteral("Hallo Mira"));
        QCOMPARE(textOf(page, "homeSessionTitle"), QStringLiteral("Hören, Teil 2 — kurze Durchsagen und Nachrichten"));
        QCOMPARE(textOf(page, "homeDailyGoalPercent"), QStringLiteral("60 %"));
        QCOMPARE(textOf(page, "homeStreak"), QStringLiteral("4 Tage in Folge · Rekord 9"));
        QCOMPARE(textOf(page, "homeThisWeekValue"), QStringLiteral("1 Std. 05 / 2 Std."));
        QCOMPARE(textOf(page, "homeAttemptsValue"), QStringLiteral("12 davon 4 unter der Schwelle"));
        QVERIFY(shows(page, "homeStartSession"));

        const QStringList desktopOnly{QStringLiteral("homeSessionWeakness"), QStringLiteral("homeSessionListens"),
            QStringLiteral("homeSessionDuration"), QStringLiteral("homeChooseOther"), QStringLiteral("homeWeekDots"),
            QStringLiteral("homeStreakHint"), QStringLiteral("homeSkillsThresholdHint"),
            QStringLiteral("homeReadiness"), QStringLiteral("homeAttemptRow_0")};
        for (const QString &name : desktopOnly)
            QVERIFY2(shows(page, name) == desktop, qPrintable(name));
        if (desktop) {
            QCOMPARE(textOf(page, "homeSessionWeakness"),
                QStringLiteral("Ihre gemessene Schwäche diese Woche: 38 % bei Hörfragen mit Zahlen und Uhrzeiten."));
            QCOMPARE(textOf(page, "homeReadinessLine"), QStringLiteral("72 / 100 · +3 diese Woche"));
            QVERIFY(shows(page, "homeReadyForExam"));
            QCOMPARE(textOf(page, "homeSkillScore_sprechen"), QStringLiteral("Noch nicht geübt"));
            // The two cards of a row stand side by side, equally high.
            auto *session = page.findItem("home_dashboard_session_card");
            auto *goal = page.findItem("home_dashboard_goal_card");
            QCOMPARE(session->height(), goal->height());
            QVERIFY(goal->x() > session->x() + session->width());
        }
        QVERIFY(comesToRest(page.window()));
        page.screenshot(QStringLiteral("home_dashboard_%1").arg(width));

        if (!desktop) {
            // The lower cards open from their headers.
            QVERIFY(page.click(QStringLiteral("homeAttemptsHeaderToggle")));
            QTRY_VERIFY(shows(page, "homeAttemptRow_2"));
            QVERIFY(page.click(QStringLiteral("homeSkillsHeaderToggle")));
            QTRY_VERIFY(shows(page, "homeReadiness"));
            QTRY_VERIFY(shows(page, "homeSkillBar_lesen"));
            QVERIFY(!shows(page, "homeSkillsThresholdHint"));
            QTest::qWait(300);
            page.screenshot(QStringLiteral("home_dashboard_%1_expanded").arg(width));
        }
    }

    // Resizing across the desktop width opens (desktop) or closes both lower cards.
    void resizingFollowsTheLayout()
    {
        PageFixture f;
        Router &router = f.router();
        PageHarness &page = f.page({QSize(1280, 900), {}});
        show(page, router);
        QVERIFY(dashboard(page));
        QVERIFY(shows(page, "homeAttemptRow_0"));
        page.window().resize(800, 900);
        QTRY_VERIFY(!shows(page, "homeAttemptRow_0"));
        QTRY_VERIFY(!shows(page, "homeSkillBar_lesen"));
        page.window().resize(1100, 900);
        QTRY_VERIFY(shows(page, "homeAttemptRow_0"));
        QTRY_VERIFY(shows(page, "homeSkillBar_lesen"));
    }

    // The skeleton until the first answer; an answer that fails without a stored copy shows
    // the error, and its retry the dashboard.
    void skeletonErrorAndRetry()
    {
        PageFixture f;
        f.answer(QJsonObject{{"statusCode", 500}}, 500, 600);
        Router &router = f.router();
        PageHarness &page = f.page({QSize(800, 700), {}});
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("homeDashboardSkeleton")));
        page.screenshot(QStringLiteral("home_skeleton_800"));
        QVERIFY(page.waitForItem(QStringLiteral("homeRetry"), 10000));
        QVERIFY(!page.findItem("homeDashboardSkeleton"));
        QCOMPARE(
            textOf(page, "homeLoadError"), QStringLiteral("Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut."));
        page.screenshot(QStringLiteral("home_error_800"));

        // The retry's reload keeps the error on screen until the answer.
        f.answer(sample(), 200, 500);
        QVERIFY(page.click(QStringLiteral("homeRetry")));
        QTest::qWait(200);
        QVERIFY(shows(page, "homeRetry"));
        QVERIFY(!page.findItem("homeDashboardSkeleton"));
        QVERIFY(dashboard(page));
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), progressPath), 2);
    }

    // Readiness without a score: "not enough data" in the header, and in the body too under
    // five attempts; from five attempts the body shows the bars.
    void readinessWithoutScore_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("bars");
        QTest::newRow("4 attempts") << 4 << false;
        QTest::newRow("5 attempts") << 5 << true;
    }
    void readinessWithoutScore()
    {
        QFETCH(int, attempts);
        QFETCH(bool, bars);
        PageFixture f;
        QJsonObject body = sample();
        body.remove(QStringLiteral("readiness"));
        body.insert(QStringLiteral("attemptsTotal"), attempts);
        f.answer(body);
        Router &router = f.router();
        PageHarness &page = f.page({QSize(1280, 900), {}});
        show(page, router);
        QVERIFY(dashboard(page));
        QCOMPARE(textOf(page, "homeReadinessLine"), QStringLiteral("Noch nicht genug Daten"));
        QVERIFY(!shows(page, "homeReadyForExam"));
        QCOMPARE(shows(page, "homeSkillsNotEnoughData"), !bars);
        QCOMPARE(shows(page, "homeSkillBar_horen"), bars);
        QCOMPARE(shows(page, "homeSkillsThresholdHint"), bars);
        page.screenshot(QStringLiteral("home_readiness_%1_attempts").arg(attempts));
    }

    // An answer without a session of the day recommends Sprechen Teile, Teil 1: its start opens
    // the peer speaking hub.
    void defaultSessionOpensPeerSpeaking_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("de") << "de"
                            << "Sprechen Teile, Teil 1";
        QTest::newRow("en") << "en"
                            << "Speaking Teile, Teil 1";
        QTest::newRow("fr") << "fr"
                            << "Sprechen Teile, Teil 1";
    }
    void defaultSessionOpensPeerSpeaking()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        PageFixture f;
        QJsonObject body = sample();
        body.remove(QStringLiteral("sessionOfDay"));
        f.answer(body);
        Router &router = f.router();
        PageHarness &page = f.page({QSize(1280, 900), {}});
        m_translators.apply(language, &page.engine());
        show(page, router);
        QVERIFY(dashboard(page));
        QCOMPARE(textOf(page, "homeSessionTitle"), title);
        QVERIFY(!shows(page, "homeSessionListens"));
        QVERIFY(!shows(page, "homeSessionWeakness"));
        QVERIFY(page.click(QStringLiteral("homeStartSession")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/speaking-peer"));
        m_translators.apply(QStringLiteral("de"), &page.engine());
    }

    // Where the dashboard's ways lead: a module's hub (placeholders where the module is not
    // built yet), the practice hub, the exam catalogue; an id no route serves stays on home.
    // Opening the four practice modules is reported first; the speaking hubs are not.
    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expectedEvent");
        QTest::newRow("horen") << "module:horen"
                               << "/listening"
                               << "module_opened listening";
        QTest::newRow("sprechen") << "module:sprechen"
                                  << "/speaking-peer"
                                  << "";
        QTest::newRow("sprechen_teile") << "module:sprechen_teile"
                                        << "/speaking"
                                        << "";
        QTest::newRow("lesen") << "module:lesen"
                               << "/reading"
                               << "module_opened reading";
        QTest::newRow("schreiben") << "module:schreiben"
                                   << "/writing"
                                   << "module_opened writing";
        QTest::newRow("sprachbausteine") << "module:sprachbausteine"
                                         << "/sprachbausteine"
                                         << "module_opened sprachbausteine";
        QTest::newRow("unknown module") << "module:grammatik"
                                        << "/home"
                                        << "";
        QTest::newRow("empty module") << "module:"
                                      << "/home"
                                      << "";
        QTest::newRow("attempt row") << "click:homeAttemptRowTap_1"
                                     << "/reading"
                                     << "module_opened reading";
        QTest::newRow("choose other") << "click:homeChooseOther"
                                      << "/ueben"
                                      << "";
        QTest::newRow("take exam") << "click:homeTakeExam"
                                   << "/exams"
                                   << "";
    }
    void waysOut()
    {
        QFETCH(QString, way);
        QFETCH(QString, location);
        QFETCH(QString, expectedEvent);
        PageFixture f;
        Router &router = f.router();
        PageHarness &page = f.page({QSize(1280, 900), {}});
        AnalyticsConsentStorage(&page.plugins().fakePreferences()).setConsent(true);
        show(page, router);
        QVERIFY(dashboard(page));
        const QString what = way.section(QLatin1Char(':'), 1);
        if (way.startsWith(QLatin1String("module:"))) {
            QObject *controller
                = page.findItem(QStringLiteral("homePage"))->findChild<QObject *>(QStringLiteral("homePageController"));
            QVERIFY(controller);
            QVERIFY(QMetaObject::invokeMethod(controller, "openModule", Q_ARG(QString, what)));
        } else {
            QVERIFY(page.click(what));
        }
        QTRY_COMPARE(router.currentLocation(), location);
        QTest::qWait(100);
        QCOMPARE(router.currentLocation(), location);
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("module_opened")), 0);
        QStringList opened = f.log->events.filter(QStringLiteral("module_opened"));
        QCOMPARE(opened, expectedEvent.isEmpty() ? QStringList() : QStringList{expectedEvent});
    }

    // Pulling the page down reloads at once; the dashboard keeps its old numbers until the new
    // answer arrives, without the skeleton in between.
    void pullToRefreshKeepsTheOldNumbers()
    {
        PageFixture f;
        Router &router = f.router();
        PageHarness &page = f.page({QSize(800, 900), {}});
        show(page, router);
        QVERIFY(dashboard(page));
        QCOMPARE(textOf(page, "homeStreak"), QStringLiteral("4 Tage in Folge · Rekord 9"));

        QJsonObject body = sample();
        body.insert(QStringLiteral("streakDays"), 5);
        f.answer(body, 200, 800);
        auto *scroll = page.findItem(QStringLiteral("homeScroll"));
        QVERIFY(scroll);
        const QPoint start(400, 150);
        QTest::mousePress(&page.window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&page.window(), start + QPoint(0, step * 15), 10);
        QTRY_VERIFY(scroll->property("contentY").toReal() < -72);
        page.screenshot(QStringLiteral("home_pull_800"));
        QTest::mouseRelease(&page.window(), Qt::LeftButton, {}, start + QPoint(0, 300), 10);

        QTRY_COMPARE(f.api.requestCount(QStringLiteral("GET"), progressPath), 2);
        QVERIFY(shows(page, "homeDashboardView"));
        QCOMPARE(textOf(page, "homeStreak"), QStringLiteral("4 Tage in Folge · Rekord 9"));
        QTRY_COMPARE(textOf(page, "homeStreak"), QStringLiteral("5 Tage in Folge · Rekord 9"));
    }
};

QTEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
