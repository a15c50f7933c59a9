// The gap-text result page the route table shows for a finished exercise: its correction rows
// (or the notice for an attempt stored without them), the Teil's history and its tips.

#include "core/localization/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_result_args.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_module_result_sparkline.h"

#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// Builds a router over the app's own route table. The guard answers every navigation with nullopt,
// so none is redirected and the tests reach the result page directly.
std::unique_ptr<Router> makeRouter()
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    // This location lies beneath the result page once showResult pushes it, and it is where the
    // leave button is expected to return.
    config.initialLocation = QStringLiteral("/sprachbausteine");
    return std::make_unique<Router>(std::move(config));
}

// Fills only the fields these tests need. The date doubles as the id, so two attempts in one list
// need different dates to stay distinct.
ExerciseAttempt attempt(int score, const QString &date)
{
    ExerciseAttempt item;
    item.id = date;
    item.score = score;
    item.date = date;
    return item;
}

// Teil 1's history: three attempts, the latest 55; the device online as given.
struct HistoryContainer {
    // Replaces the two providers that would otherwise need stored attempts and a real connection.
    // The online state is sent once and the sink is not kept, so it stays fixed for the
    // container's lifetime.
    explicit HistoryContainer(bool online = true)
        : container(createAppContainer({override(sprachbausteineAttemptsProvider,
                                            [](Ref &, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
                                                // Another Teil gets an empty history, so a page that
                                                // asked for the wrong id would fail the "Versuche 3"
                                                // check instead of passing by chance.
                                                if (teilId != QLatin1String("1"))
                                                    co_return QList<ExerciseAttempt>();
                                                // Newest first. The progress checks build on this
                                                // order: the latest score is 55, the one before it
                                                // 70.
                                                co_return QList<ExerciseAttempt>{attempt(55, "2026-12-10T18:00:00Z"),
                                                    attempt(70, "2026-12-08T18:00:00Z"),
                                                    attempt(40, "2026-12-01T18:00:00Z")};
                                            }),
            override(isOnlineProvider, [online](Ref &, StreamSink<bool> sink) { sink.add(online); })}))
    {
        // The container is installed app-wide, so a test creates this object before its router and
        // page. Locals are destroyed in reverse order, which keeps the container in place until
        // both are gone.
        setAppContainer(container.get());
    }
    // The destructor body runs before the members are destroyed, so the app-wide pointer is
    // cleared while the container still exists.
    ~HistoryContainer() { setAppContainer(nullptr); }
    std::unique_ptr<ProviderContainer> container;
};

// The numbers agree with each other and with the history: 11 of 20 correct is 55 percent, the
// score of the latest attempt, and type "1" is the Teil that has attempts.
SprachbausteineResultArgs sampleArgs(bool withRows)
{
    SprachbausteineResultArgs args;
    args.type = QStringLiteral("1");
    args.timed = false;
    args.scorePercent = 55;
    args.correctCount = 11;
    args.totalQuestions = 20;
    args.durationSeconds = 45;
    args.remark = QStringLiteral("Achten Sie auf die Präpositionen.");
    // Row 0 is a correct answer and row 1 a wrong one ("an" given, "für" expected). Without rows
    // the list stays empty, which is the case the notice is for.
    if (withRows) {
        args.corrections = {{QStringLiteral("Lücke 1"), QStringLiteral("auf"), QStringLiteral("auf"), true},
            {QStringLiteral("Lücke 2"), QStringLiteral("an"), QStringLiteral("für"), false}};
    }
    return args;
}

} // namespace

class TestSprachbausteineResultPage : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

    // Loads a RouterView, lets the start route settle and pushes the result page on top of it. It
    // returns only when the tabs are laid out, so callers can click at once.
    void showResult(PageHarness &page, Router &router, bool withRows, bool pending = false)
    {
        SprachbausteineResultArgs args = sampleArgs(withRows);
        args.pending = pending;
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        // The push must come after the initial navigation has finished, so that the result lies on
        // top of the start page.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/sprachbausteine"));
        // The result travels as an object beside the location; the path itself names neither the
        // Teil nor the score.
        router.push(QStringLiteral("/sprachbausteine/result"), QVariant::fromValue(args));
        QVERIFY(page.waitForItem(QStringLiteral("sprachbausteineResultPage")));
        // Positioners place their items when the window is next polished: only then are the
        // buttons where a tap would meet them.
        QTRY_VERIFY(page.findItem("moduleResultTab_correction")->x() > 0);
    }

private Q_SLOTS:
    // Runs once before all tests. Every text compared below is German, so the checks depend on
    // this language being set.
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    void everyTab()
    {
        HistoryContainer history;
        auto router = makeRouter();
        PageHarness page({QSize(500, 1000), {}});
        showResult(page, *router, true);
        // The three attempts of the history count.
        QTRY_COMPARE(page.findObject("moduleResultAttemptMeta")->property("text").toString(),
            QStringLiteral("Versuche 3 · 45s"));
        // Keeps the event loop running for a moment before the screenshot; no check depends on the
        // length.
        QTest::qWait(200);
        page.screenshot(QStringLiteral("sprachbausteine_result_verdict"));

        QVERIFY(page.click(QStringLiteral("moduleResultTab_correction")));
        QVERIFY(page.waitForItem(QStringLiteral("moduleResultCorrectionRow_1")));
        auto *right = page.findItem("moduleResultCorrectionRow_0");
        auto *wrong = page.findItem("moduleResultCorrectionRow_1");
        // The expected-answer item exists in a correct row too and is only hidden there, so the
        // check asks for visibility, not for absence.
        QVERIFY(!right->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionExpected"))->isVisible());
        auto *expected = wrong->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionExpected"));
        QVERIFY(expected->isVisible());
        QCOMPARE(expected->property("text").toString(), QStringLiteral("Erwartete Antwort: für"));
        QVERIFY(!page.findItem("moduleResultCorrectionEmpty")->isVisible());
        QTest::qWait(100);
        page.screenshot(QStringLiteral("sprachbausteine_result_correction"));

        QVERIFY(page.click(QStringLiteral("moduleResultTab_progress")));
        // The cast gives null both when the chart never appears and when the item is of another
        // type; the next check catches either case.
        auto *chart = qobject_cast<VkModuleResultSparkline *>(
            page.waitForItem(QStringLiteral("sprachbausteine_progress_sparkline")));
        QVERIFY(chart);
        // The chart runs from oldest to newest, the reverse of the order in which the provider
        // lists the attempts.
        QCOMPARE(chart->scores(), (QVariantList{40, 70, 55}));
        QCOMPARE(
            page.findObject("moduleResultDelta")->property("text").toString(), QStringLiteral("-15 zum vorherigen"));
        // The best is the maximum of the history, here the middle attempt, and not the latest
        // score. The delta above is 55 - 70 = -15.
        QCOMPARE(page.findObject("moduleResultBest")->property("text").toString(), QStringLiteral("Beste: 70 %"));
        QTest::qWait(100);
        page.screenshot(QStringLiteral("sprachbausteine_result_progress"));
    }

    void anAttemptWithoutRowsSaysSo()
    {
        HistoryContainer history;
        auto router = makeRouter();
        PageHarness page({QSize(500, 1000), {}});
        showResult(page, *router, false);
        QTRY_COMPARE(page.findObject("moduleResultAttemptMeta")->property("text").toString(),
            QStringLiteral("Versuche 3 · 45s"));
        QVERIFY(page.click(QStringLiteral("moduleResultTab_correction")));
        auto *notice = page.waitForItem(QStringLiteral("moduleResultCorrectionEmpty"));
        QVERIFY(notice);
        // Only the opening words are compared, so the rest of the sentence may change without
        // breaking the test.
        QVERIFY(notice->property("text").toString().startsWith(QStringLiteral("Die detaillierte Korrektur")));
    }

    // A save that waits in the offline queue shows its result with word that it is kept on this
    // device: sent again shortly while the device is online (the server refused it for now), once
    // the connection is back while it is offline. A sent one shows no such word.
    void pendingSaysItIsSavedOnTheDevice_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("notice");
        const QString soon = QStringLiteral("Auf diesem Gerät gespeichert – wird in Kürze erneut gesendet.");
        const QString later
            = QStringLiteral("Auf diesem Gerät gespeichert – wird gesendet, sobald die Verbindung zurück ist.");
        QTest::newRow("pending, offline, 360 px") << true << false << 360 << later;
        QTest::newRow("pending, online, 360 px") << true << true << 360 << soon;
        QTest::newRow("pending, offline, 800 px") << true << false << 800 << later;
        // The empty notice is a placeholder: the text is compared only for pending rows, and here
        // the strip just has to be hidden.
        QTest::newRow("sent") << false << true << 800 << "";
    }
    void pendingSaysItIsSavedOnTheDevice()
    {
        QFETCH(bool, pending);
        QFETCH(bool, online);
        QFETCH(int, width);
        QFETCH(QString, notice);
        HistoryContainer history(online);
        auto router = makeRouter();
        PageHarness page({QSize(width, 800), {}});
        showResult(page, *router, true, pending);
        QQuickItem *strip = page.findItem("moduleResultPending");
        QVERIFY(strip);
        // The strip is found in both cases, so its visibility alone tells a pending save from a
        // sent one.
        QCOMPARE(strip->isVisible(), pending);
        if (pending)
            QTRY_COMPARE(page.findObject("moduleResultPendingText")->property("text").toString(), notice);
        QCOMPARE(page.findObject("moduleResultScore")->property("text").toString(), QStringLiteral("55"));
        if (pending) {
            QTest::qWait(150);
            // Connection and width go into the name so that the three pending rows don't overwrite
            // each other's picture, as in sprachbausteine_result_pending_offline_360.
            page.screenshot(QStringLiteral("sprachbausteine_result_pending_%1_%2")
                                .arg(online ? QStringLiteral("online") : QStringLiteral("offline"))
                                .arg(width));
        }
    }

    // The words follow the device: a save shown while offline says "sent again shortly" once the
    // device is back online.
    void theNoticeFollowsTheConnection()
    {
        // Holds the provider's sink so that the test can change the connection later. It stays
        // empty until the provider is first read, and it is declared before the container because
        // the override refers to it.
        std::optional<StreamSink<bool>> online;
        auto container = createAppContainer(
            {override(sprachbausteineAttemptsProvider,
                 [](Ref &, QString) -> QCoro::Task<QList<ExerciseAttempt>> { co_return QList<ExerciseAttempt>(); }),
                override(isOnlineProvider, [&online](Ref &, StreamSink<bool> sink) {
                    online = sink;
                    sink.add(false);
                })});
        setAppContainer(container.get());
        {
            // The inner block ends the router and the page before the app-wide container is
            // cleared below.
            auto router = makeRouter();
            PageHarness page({QSize(500, 800), {}});
            showResult(page, *router, true, true);
            // The same text object is read before and after the change, so the new wording has to
            // reach the page already shown, without a reload.
            QObject *text = page.findObject("moduleResultPendingText");
            QTRY_COMPARE(text->property("text").toString(),
                QStringLiteral("Auf diesem Gerät gespeichert – wird gesendet, sobald die Verbindung zurück ist."));
            // Shows that the page really read the connection provider; without that there would be
            // no sink to send through.
            QVERIFY(online);
            online->add(true);
            QTRY_COMPARE(text->property("text").toString(),
                QStringLiteral("Auf diesem Gerät gespeichert – wird in Kürze erneut gesendet."));
        }
        setAppContainer(nullptr);
    }

    void actions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("location");
        QTest::newRow("tips of the Teil") << "moduleResultTips"
                                          << "/prep-tips/sprachbausteine/1";
        // The query repeats the mode and the Teil from sampleArgs (timed false, type "1").
        // Locations are compared as whole strings, so the order of the parameters matters.
        QTest::newRow("retry in the same mode") << "moduleResultRetry"
                                                << "/sprachbausteine/exercise?timed=false&type=1";
        QTest::newRow("leave goes back") << "moduleResultLeave"
                                         << "/sprachbausteine";
    }
    void actions()
    {
        QFETCH(QString, button);
        QFETCH(QString, location);
        HistoryContainer history;
        auto router = makeRouter();
        PageHarness page({QSize(800, 1000), {}});
        showResult(page, *router, true);
        QVERIFY(page.waitForItem(button));
        QVERIFY(page.click(button));
        // Navigation may finish after the click returns, so the location is polled until it
        // matches.
        QTRY_COMPARE(router->currentLocation(), location);
    }
};

// Supplies main() and runs the slots above. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSprachbausteineResultPage)
#include "tst_sprachbausteine_result_page.moc"
