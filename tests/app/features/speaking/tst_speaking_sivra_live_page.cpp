// The examiner page through the app's route table over the stand-in: on the desktop every start
// (from the introduction, after the draw, from a picked topic) ends with the web-only text and the
// way to a human partner, and only the topic list is asked for; with a live platform that has
// live audio, the refusal and no-connection views and the call with its elapsed time and Leave.
// Also the page's layouts in three languages at four widths.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/transport/http_client.h"
#include "core/utils/run_detached.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/presentation/speaking_sivra_live_page_controller.h"
#include "features/speaking/presentation/speaking_sivra_topic_flow_state.h"
#include "support/fake_sivra_live_platform.h"
#include "support/layout_audit.h"
#include "support/manual_clock.h"
#include "support/page_harness.h"

#include "../auth/standin_scope.h"
#include "../route_table_pages.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using test::RouteTablePages;

namespace {

const QString sivraTopicsPath = QStringLiteral("/api/speaking/sivra-topics");
const QString sivraTokenPath = QStringLiteral("/api/speaking/live-token");
const QString sivraEndPath = QStringLiteral("/api/speaking/live-session/end");

// The requests the stand-in received under "/api/speaking/", as "METHOD path".
QStringList speakingRequests(test::StandinScope &standin)
{
    QStringList sent;
    for (const QJsonValue &entry : standin.allRequests()) {
        const QJsonObject request = entry.toObject();
        const QString path = request.value("path").toString();
        if (path.startsWith(QLatin1String("/api/speaking/")))
            sent << request.value("method").toString() + u' ' + path;
    }
    return sent;
}

// Where every shown item is, how large and how opaque: what a picture of the page would show move.
QString sceneSignature(QQuickItem *root)
{
    QString signature;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (!item->isVisible())
            continue;
        const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
        signature += QStringLiteral("%1,%2,%3,%4,%5;")
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height())
                         .arg(qRound(item->opacity() * 100));
        items += item->childItems();
    }
    return signature;
}

// The layout audit of `root` once nothing on it moves (a bounded wait): the topic flow cross-fades
// its steps over 500 ms, the page scrolls what it shows into view, and on a loaded machine all of
// that takes longer than it would on a free one. At rest means two looks 100 ms apart in a row
// that find every item where it was.
QList<test::LayoutFinding> settledAudit(QQuickItem *root, const test::LayoutAuditOptions &options = {})
{
    QString before = sceneSignature(root);
    int still = 0;
    const bool rest = test::waitFor(
        [&] {
            QTest::qWait(100);
            const QString now = sceneSignature(root);
            still = now == before ? still + 1 : 0;
            before = now;
            return still >= 2;
        },
        10000);
    if (!rest)
        return {{QStringLiteral("moving"), root->objectName(), {}, QStringLiteral("the page never came to rest")}};
    return test::auditLayout(root, options);
}

} // namespace

class TestSpeakingSivraLivePage : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;
    std::unique_ptr<test::StandinScope> m_standin;
    std::unique_ptr<HttpClient> m_client;
    std::shared_ptr<test::FakeSivraLivePlatform> m_platform;

    // The page at "/sivra"; with `granting` a live platform that has live audio, else the
    // desktop's.
    [[nodiscard]] std::unique_ptr<RouteTablePages> pages(bool granting, QSize window = {1280, 800})
    {
        HttpClient *client = m_client.get();
        std::vector<Override> overrides{override(httpClientProvider, [client](Ref &) { return client; })};
        if (granting) {
            auto platform = m_platform;
            overrides.push_back(override(speakingSivraLivePlatformProvider,
                [platform](Ref &) { return std::static_pointer_cast<SpeakingSivraLivePlatform>(platform); }));
        }
        return std::make_unique<RouteTablePages>(window, QStringLiteral("/sivra"), std::move(overrides));
    }
    [[nodiscard]] static SpeakingSivraLivePageController *controller(RouteTablePages &app)
    {
        // The page's objects live under its item, which the router's view holds.
        const QQuickItem *page = app.page().findItem(QStringLiteral("speakingSivraLivePage"));
        return page ? page->property("controller").value<SpeakingSivraLivePageController *>() : nullptr;
    }
    // Loads the page and waits for its topic list to settle.
    [[nodiscard]] static bool open(RouteTablePages &app)
    {
        if (!app.load() || !app.page().waitForItem(QStringLiteral("speakingSivraLivePage")))
            return false;
        SpeakingSivraLivePageController *page = controller(app);
        return page && test::waitFor([page] { return !page->topicsLoading(); });
    }
    // From the introduction into the topic choice's pick step, on the first card.
    [[nodiscard]] static bool openPick(RouteTablePages &app)
    {
        return app.page().click(QStringLiteral("speakingSivraStartButton"))
            && app.page().waitForItem(QStringLiteral("speakingSivraChooseCard"))
            && app.page().click(QStringLiteral("speakingSivraChooseCard"))
            && test::waitFor([&] { return app.shown(QStringLiteral("speakingSivraTopicStartButton")); });
    }
    [[nodiscard]] int requestCount(const QString &method, const QString &path)
    {
        return static_cast<int>(m_standin->requests(method, path).size());
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError|ReferenceError")));
        m_translators.apply(QStringLiteral("de"));
        m_standin = std::make_unique<test::StandinScope>(QStringLiteral("tst_speaking_sivra_live_page"));
        const QString token
            = m_standin->accessToken(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024"));
        QVERIFY(!token.isEmpty());
        HttpClientOptions options;
        options.baseUrl = m_standin->baseUrl();
        options.connectTimeout = std::chrono::seconds(5);
        options.headers = {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
        m_client = std::make_unique<HttpClient>(options);
        m_client->addInterceptor(std::make_shared<NetworkErrorInterceptor>());
        m_platform = std::make_shared<test::FakeSivraLivePlatform>();
    }

    // On the desktop: the draw, a picked topic after going back, each start ends with the
    // web-only text under the setup; the backend hears only the topic list.
    void desktopStartsMeetTheWebOnlyText()
    {
        auto app = pages(false);
        QVERIFY2(open(*app), qPrintable(app->page().errors()));
        QCOMPARE(controller(*app)->topics().size(), 3);
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_sivra_intro_1280"));

        QVERIFY(app->page().click(QStringLiteral("speakingSivraStartButton")));
        QVERIFY(app->page().waitForItem(QStringLiteral("speakingSivraRandomCard")));
        auto *flow = app->page()
                         .findItem(QStringLiteral("speakingSivraTopicFlow"))
                         ->property("flowState")
                         .value<SpeakingSivraTopicFlowState *>();
        QVERIFY(flow);
        ManualClock clock;
        flow->setTimerSource(&clock);
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraRandomCard")));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraRandomCard")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraSkip")));
        QTRY_VERIFY(!controller(*app)->selectedTopicId().isEmpty());
        QVERIFY(app->page().click(QStringLiteral("speakingSivraSkip")));
        clock.advance(500);
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraSetupError")), qtTrId("speakingSivraLiveWebOnly"));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraPartnerButton")));
        QCOMPARE(controller(*app)->view(), int(SpeakingSivraLivePageController::Setup));
        auto findings = settledAudit(app->page().findItem(QStringLiteral("speakingSivraLivePage")));
        app->page().screenshot(QStringLiteral("speaking_sivra_spin_web_only_1280"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        // Back stays open after the failed start: the learner picks a topic instead.
        QTRY_VERIFY(app->page().findItem(QStringLiteral("speakingSivraSpinBack"))->isEnabled());
        QVERIFY(app->page().click(QStringLiteral("speakingSivraSpinBack")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraChooseCard")));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraChooseCard")));
        // The carousel opens on the drawn topic, the page's selection.
        const int drawn = controller(*app)->selectedTopicId().right(3).toInt();
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraPickCounter")), QStringLiteral("%1 / 3").arg(drawn));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraNextArrow"))); // faded in
        // One step at a time: each arrow's tap is taken once the carousel shows where it went.
        for (int index = drawn; index > 1; --index) {
            QVERIFY(app->page().click(QStringLiteral("speakingSivraPreviousArrow")));
            QTRY_COMPARE(
                app->text(QStringLiteral("speakingSivraPickCounter")), QStringLiteral("%1 / 3").arg(index - 1));
        }
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraPickCounter")), QStringLiteral("1 / 3"));
        QTRY_COMPARE(controller(*app)->selectedTopicId(), QStringLiteral("b1-t2-001"));
        QTRY_VERIFY(
            !app->page().findItem(QStringLiteral("speakingSivraPreviousArrow"))->childItems().first()->isEnabled());
        QVERIFY(app->page().click(QStringLiteral("speakingSivraNextArrow")));
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraPickCounter")), QStringLiteral("2 / 3"));
        QTRY_COMPARE(controller(*app)->selectedTopicId(), QStringLiteral("b1-t2-002"));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraNextArrow")));
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraPickCounter")), QStringLiteral("3 / 3"));
        QTRY_VERIFY(!app->page().findItem(QStringLiteral("speakingSivraNextArrow"))->childItems().first()->isEnabled());
        QTest::qWait(700);
        app->page().screenshot(QStringLiteral("speaking_sivra_pick_1280"));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraTopicStartButton")));
        QTRY_VERIFY(!controller(*app)->starting());
        QCOMPARE(app->text(QStringLiteral("speakingSivraSetupError")), qtTrId("speakingSivraLiveWebOnly"));
        QCOMPARE(controller(*app)->topicStep(), int(SpeakingSivraTopicFlowState::Pick));

        QCOMPARE(speakingRequests(*m_standin), QStringList{"GET " + sivraTopicsPath});
        QVERIFY(app->page().click(QStringLiteral("speakingSivraPartnerButton")));
        QTRY_COMPARE(app->routeName(), QStringLiteral("speakingPeer"));
    }

    // Without topics (none, or a list that failed) "Start with Sivra" starts at once; a failed
    // list says so first.
    void withoutTopicsTheStartIsAtOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("before");
        QTest::newRow("an empty list") << 200 << "";
        QTest::newRow("a failed list") << 500 << "errorGeneric";
    }
    void withoutTopicsTheStartIsAtOnce()
    {
        QFETCH(int, status);
        QFETCH(QString, before);
        m_standin->fail(QStringLiteral("GET"), sivraTopicsPath, status,
            status == 200 ? QJsonValue(QJsonArray()) : QJsonValue(QJsonObject{{"message", "down"}}));
        auto app = pages(false, {360, 640});
        QVERIFY2(open(*app), qPrintable(app->page().errors()));
        QCOMPARE(app->text(QStringLiteral("speakingSivraSetupError")),
            before.isEmpty() ? QString() : qtTrId("errorGeneric"));
        QTRY_COMPARE(app->shown(QStringLiteral("speakingSivraSetupError")), !before.isEmpty());
        QVERIFY(app->page().click(QStringLiteral("speakingSivraStartButton")));
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraSetupError")), qtTrId("speakingSivraLiveWebOnly"));
        QVERIFY(app->shown(QStringLiteral("speakingSivraIntro")));
        QCOMPARE(requestCount(QStringLiteral("POST"), sivraTokenPath), 0);
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_sivra_web_only_360"));
    }

    // A refusal the learner can act on shows its own view; "Retry" only returns to the setup.
    void refusalViewAndRetry_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("daily limit") << QJsonValue(QJsonObject{{"messageKey", "sivraDailyLimit"}}) << "sivraDailyLimit";
        QTest::newRow("no key") << QJsonValue(QJsonObject()) << "sivraBusyNow";
    }
    void refusalViewAndRetry()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QString, text);
        m_standin->fail(QStringLiteral("GET"), sivraTopicsPath, 200, QJsonArray());
        m_standin->fail(QStringLiteral("POST"), sivraTokenPath, 429, body);
        auto app = pages(true, {500, 760});
        QVERIFY2(open(*app), qPrintable(app->page().errors()));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraStartButton")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraRefusal")));
        QCOMPARE(app->text(QStringLiteral("speakingSivraRefusalText")), qtTrId(text.toLatin1().constData()));
        QVERIFY(!app->shown(QStringLiteral("speakingSivraTopBar")) || app->shown(QStringLiteral("vkModuleBack")));
        const auto findings = settledAudit(app->page().findItem(QStringLiteral("speakingSivraLivePage")));
        app->page().screenshot(QStringLiteral("speaking_sivra_refusal_500"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        QVERIFY(app->page().click(QStringLiteral("speakingSivraRetry")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraIntro")));
        QCOMPARE(requestCount(QStringLiteral("POST"), sivraTokenPath), 1);
        QCOMPARE(controller(*app)->errorKey(), QString());
        // The gate's other ways lead to the peer hub.
        m_standin->fail(QStringLiteral("POST"), sivraTokenPath, 429, body);
        QVERIFY(app->page().click(QStringLiteral("speakingSivraStartButton")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraGateLeave")));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraGateLeave")));
        QTRY_COMPARE(app->routeName(), QStringLiteral("speakingPeer"));
    }

    // A start without a connection shows the no-connection view; its retry loads the topics again.
    void noConnectionReloadsTopics()
    {
        auto app = pages(true);
        QVERIFY2(open(*app), qPrintable(app->page().errors()));
        QCOMPARE(requestCount(QStringLiteral("GET"), sivraTopicsPath), 1);
        m_standin->drop(QStringLiteral("POST"), sivraTokenPath);
        QVERIFY(openPick(*app));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraTopicStartButton")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraNoConnection")));
        QCOMPARE(controller(*app)->errorKey(), QStringLiteral("speakingSivraNoConnection"));
        const auto findings = settledAudit(app->page().findItem(QStringLiteral("speakingSivraLivePage")));
        app->page().screenshot(QStringLiteral("speaking_sivra_no_connection_1280"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        QVERIFY(app->page().click(QStringLiteral("vkEmptyStateRetry")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraIntro")));
        QTRY_COMPARE(requestCount(QStringLiteral("GET"), sivraTopicsPath), 2);
        QTRY_VERIFY(!controller(*app)->topicsLoading());
        QCOMPARE(controller(*app)->topics().size(), 3);
    }

    // The call: the session's topic, the thread, the elapsed time (an hour starts again), and
    // Leave, which ends the session once and shows the setup.
    void callElapsedAndLeave()
    {
        auto app = pages(true, {360, 700});
        QVERIFY2(open(*app), qPrintable(app->page().errors()));
        ManualClock clock;
        controller(*app)->setClock(&clock);
        controller(*app)->setTimerSource(&clock);
        QVERIFY(openPick(*app));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraTopicStartButton")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraCall")));
        QCOMPARE(m_standin->requests(QStringLiteral("POST"), sivraTokenPath).value(0).value("body").toObject(),
            QJsonObject({{"topicId", "b1-t2-001"}}));
        QCOMPARE(app->text(QStringLiteral("speakingSivraCallTopicTitle")), QStringLiteral("Arbeiten im Homeoffice"));
        QCOMPARE(app->text(QStringLiteral("speakingSivraElapsed")), QStringLiteral("00:00"));
        QCOMPARE(app->text(QStringLiteral("speakingSivraStatusText")), qtTrId("speakingSivraListening"));
        QVERIFY(!app->shown(QStringLiteral("speakingSivraTopBar")));
        clock.advance(std::chrono::minutes(62) + std::chrono::seconds(5));
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraElapsed")), QStringLiteral("02:05"));
        m_platform->say(true, QStringLiteral("Guten Tag! Was halten Sie vom Homeoffice?"));
        m_platform->say(false, QStringLiteral("Ich arbeite gern zu Hause."));
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraBubble1")), QStringLiteral("Ich arbeite gern zu Hause."));
        const auto findings = settledAudit(app->page().findItem(QStringLiteral("speakingSivraLivePage")),
            {QStringList{QStringLiteral("speakingSivraCameraPanel")}});
        app->page().screenshot(QStringLiteral("speaking_sivra_call_360"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        QVERIFY(app->page().click(QStringLiteral("speakingSivraCallLeave")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraIntro")));
        QCOMPARE(app->routeName(), QStringLiteral("speakingSivraLive"));
        QTRY_COMPARE(requestCount(QStringLiteral("POST"), sivraEndPath), 1);
        QVERIFY(m_platform->calls().contains(QStringLiteral("disconnect")));
        QCOMPARE(controller(*app)->selectedTopicId(), QString());
        QCOMPARE(controller(*app)->elapsedLabel(), QStringLiteral("00:00"));
        QTest::qWait(300);
        QCOMPARE(requestCount(QStringLiteral("POST"), sivraEndPath), 1);
    }

    // A start that completes after the page has gone ends its session at once: nothing would
    // show the call or let the learner end it.
    void leavingWhileAStartRuns()
    {
        m_standin->fail(QStringLiteral("GET"), sivraTopicsPath, 200, QJsonArray());
        m_standin->control(QStringLiteral("/__control/fail"),
            QJsonObject{{"method", "POST"}, {"path", sivraTokenPath}, {"delayMs", 800}, {"times", 1}});
        auto app = pages(true);
        QVERIFY2(open(*app), qPrintable(app->page().errors()));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraStartButton")));
        QTRY_VERIFY(controller(*app)->starting());
        QTRY_COMPARE(requestCount(QStringLiteral("POST"), sivraTokenPath), 1);
        app.reset();
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("examiner page")), 0);
        QVERIFY(m_platform->calls().contains(QStringLiteral("disconnect")));
        QVERIFY(!m_platform->connected() || m_platform->calls().last() == QStringLiteral("disconnect"));
        QTRY_COMPARE(requestCount(QStringLiteral("POST"), sivraEndPath), 1);
    }

    void elapsedLabel_data()
    {
        QTest::addColumn<int>("seconds"); // -1: no start
        QTest::addColumn<QString>("label");
        QTest::newRow("before a start") << -1 << "00:00";
        QTest::newRow("59:59") << 3599 << "59:59";
        QTest::newRow("62:05") << 3725 << "02:05";
    }
    void elapsedLabel()
    {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        const QDateTime now(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
        const auto startedAt = seconds < 0 ? std::nullopt : std::optional(now.addSecs(-seconds));
        QCOMPARE(SpeakingSivraLivePageController::elapsedLabelFor(startedAt, now), label);
    }

    void pictureHeight_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("height");
        QTest::newRow("400") << 400.0 << 288.0;
        QTest::newRow("250") << 250.0 << 220.0;
        QTest::newRow("below 220: what there is") << 150.0 << 150.0;
    }
    void pictureHeight()
    {
        QFETCH(double, available);
        QFETCH(double, height);
        QCOMPARE(SpeakingSivraLivePageController::examinerPictureHeight(available), height);
    }

    // The introduction, the mode step and the pick step at four widths in three languages.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        for (const int width : {360, 500, 800, 1280})
            for (const char *language : {"de", "en", "fr"})
                QTest::addRow("%d %s", width, language) << width << QString::fromLatin1(language);
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        m_translators.apply(language);
        auto app = pages(false, {width, 760});
        app->container().notifier(localeProvider).changeLocale(language);
        QVERIFY2(open(*app), qPrintable(app->page().errors()));
        const auto audit = [&](const QString &state) {
            const auto findings = settledAudit(app->page().findItem(QStringLiteral("speakingSivraLivePage")));
            if (width == 360 || width == 1280)
                app->page().screenshot(QStringLiteral("speaking_sivra_%1_%2_%3").arg(state).arg(width).arg(language));
            return findings;
        };
        auto findings = audit(QStringLiteral("intro"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraStartButton")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraChooseCard")));
        findings = audit(QStringLiteral("mode"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraChooseCard")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraTopicStartButton")));
        findings = audit(QStringLiteral("pick"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        // The draw, skipped, and its start refused as web-only.
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraPickBack")));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraPickBack")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraRandomCard")));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraRandomCard")));
        QTRY_VERIFY(app->shown(QStringLiteral("speakingSivraSkip")));
        QVERIFY(app->page().click(QStringLiteral("speakingSivraSkip")));
        QTRY_COMPARE(app->text(QStringLiteral("speakingSivraSetupError")), qtTrId("speakingSivraLiveWebOnly"));
        findings = audit(QStringLiteral("spin"));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }
};

QTEST_MAIN(TestSpeakingSivraLivePage)
#include "tst_speaking_sivra_live_page.moc"
