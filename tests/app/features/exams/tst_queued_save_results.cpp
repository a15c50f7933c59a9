// A reading or gap-text save the server does not take now (the connection drops under it, or the
// server answers 503), walked as the learner meets it over the stand-in, under the module's own
// routes and under "/exams": the page the router shows after "Speichern und beenden" is her own
// result (score, counts, remark and corrections, as the exercise page made them) with the notice
// that it is saved on this device, in the words for an online or an offline device. Once the queue
// delivers the save, the page it shows says so no more, and its history row opens the same
// correction, stored as a save that went through at once in the bucket it was made in.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/api_endpoints.h"
#include "core/providers/http_client_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_result_args.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/practice_context_providers.h"

#include "../standin_api.h"
#include "support/page_harness.h"
#include "support/page_settled.h"

#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

enum class Module { reading, gapText };
enum class Failure { dropped, notNow };

// Where a module's pages live: its own routes, or the catalogue's.
struct Places {
    QString exercise;
    QString config;
    QString resultPrefix;
};

Places placesOf(Module module, bool underExams)
{
    if (module == Module::reading) {
        return underExams
            ? Places{"/exams/lesen/1/exercise?timed=false", "/exams/lesen/1/config", "/exams/lesen/1/result?attemptId="}
            : Places{"/reading/exercise?type=1&timed=false", "/reading/config?type=1", "/reading/result?"};
    }
    return underExams ? Places{"/exams/sprachbausteine/1/exercise?timed=false", "/exams/sprachbausteine/1/config",
               "/exams/sprachbausteine/1/result?attemptId="}
                      : Places{"/sprachbausteine/exercise?type=1&timed=false", "/sprachbausteine/config?type=1",
                          "/sprachbausteine/result?"};
}

// What the result pages show, whichever module's: the fields of ReadingResultArgs and
// SprachbausteineResultArgs, the correction rows as {prompt, userAnswerLabel,
// expectedAnswerLabel, isCorrect}.
struct Shown {
    int scorePercent = -1;
    int correctCount = -1;
    int totalQuestions = -1;
    int durationSeconds = -1;
    QString remark;
    bool timed = false;
    bool pending = false;
    QVariantList corrections;

    bool operator==(const Shown &) const = default;
};

Shown shownOf(const QVariant &args)
{
    const QMetaType type = args.metaType();
    const auto read = [&args, &type](const char *name) {
        const QMetaObject *meta = type.metaObject();
        const int index = meta ? meta->indexOfProperty(name) : -1;
        return index < 0 ? QVariant() : meta->property(index).readOnGadget(args.constData());
    };
    Shown shown;
    shown.scorePercent = read("scorePercent").toInt();
    shown.correctCount = read("correctCount").toInt();
    shown.totalQuestions = read("totalQuestions").toInt();
    shown.durationSeconds = read("durationSeconds").toInt();
    shown.remark = read("remark").toString();
    shown.timed = read("timed").toBool();
    shown.pending = read("pending").toBool();
    shown.corrections = read("corrections").toList();
    return shown;
}

// The app's container over the stand-in, signed in, on model test 1, its offline queue flushed
// over the stand-in as the app flushes it (retries while online 20 to 40 ms apart), online as the
// test says; the router is the app's, so that the practice context follows it.
struct Walk {
    explicit Walk(bool online)
        : page(std::in_place, PageHarness::Options{QSize(1200, 900), {}})
    {
        api.signIn();
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        config.initialLocation = QStringLiteral("/home");
        router = std::make_shared<Router>(std::move(config));
        container
            = createAppContainer({override(httpClientProvider, &api.client()), override(appRouterProvider, router),
                override(isOnlineProvider,
                    [this, online](Ref &, StreamSink<bool> sink) {
                        onlineSink = sink;
                        sink.add(online);
                    }),
                override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1}),
                override(offlineSubmitQueueRetryPolicyProvider, [](Ref &) {
                    realtime::ReconnectionPolicy quick;
                    quick.minimum = std::chrono::milliseconds(20);
                    quick.maximum = std::chrono::milliseconds(40);
                    return quick;
                })});
        setAppContainer(container.get());
        // As the app starts them.
        (void)container->read(practiceContextRouteBinderProvider);
        (void)container->read(offlineSubmitQueueReconnectBinderProvider);
    }
    ~Walk()
    {
        for (const char *task :
            {"reading submission", "gap-text submission", "exercise_completed", "exams result loader",
                "reading attempts sync", "gap-text attempts sync", "offline submit queue flush"}) {
            if (!test::waitFor([task] { return runningDetachedTasks(QString::fromLatin1(task)) == 0; }, 10000))
                QTest::qFail(
                    qPrintable(QStringLiteral("still running: %1").arg(QString::fromLatin1(task))), __FILE__, __LINE__);
        }
        (void)api.waitForCalls();
        page.reset();
        setAppContainer(nullptr);
        container.reset();
    }
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    [[nodiscard]] bool show()
    {
        return page->loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
            {{"router", QVariant::fromValue(router.get())}});
    }
    [[nodiscard]] bool settled()
    {
        return test::waitFor([this] { return !router->isNavigating(); }, 4000);
    }
    // The attempt ids of every post to `path`, in order.
    [[nodiscard]] QStringList sentIds(const QString &path)
    {
        QStringList ids;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                && object.value(QStringLiteral("path")).toString() == path)
                ids << object.value(QStringLiteral("body")).toObject().value(QStringLiteral("attemptId")).toString();
        }
        return ids;
    }

    test::StandinApi api{QStringLiteral("tst_queued_save_results")};
    std::optional<PageHarness> page;
    std::shared_ptr<Router> router;
    std::unique_ptr<ProviderContainer> container;
    std::optional<StreamSink<bool>> onlineSink;
};

// Teil 1 of model test 1 answered on the exercise page: two right, one wrong.
void answer(PageHarness &page, Module module)
{
    QTRY_VERIFY(test::pageSettled(page.rootItem()));
    if (module == Module::reading) {
        for (const auto &[text, title] : QList<std::pair<QString, QString>>{{"1", "c"}, {"2", "a"}, {"3", "d"}}) {
            for (const QString &name :
                {QStringLiteral("readingText_") + text, QStringLiteral("readingTitle_") + title}) {
                QQuickItem *card = page.waitForItem(name, 8000);
                QVERIFY2(card, qPrintable(name));
                QTRY_VERIFY(card->isVisible());
                // A pair made grows its two cards; the cards below move at the next frame's
                // layout, and a tap before it lands where the card was.
                QVERIFY(page.waitForFrame(8000));
                QVERIFY2(page.click(card), qPrintable(name));
            }
        }
        return;
    }
    // Gap 1 with its right option, gap 2 with a wrong one.
    for (const QString &gap : {QStringLiteral("1"), QStringLiteral("2")}) {
        QQuickItem *combo = page.waitForItem(QStringLiteral("luckentextGap_") + gap, 8000);
        QVERIFY2(combo, qPrintable(gap));
        QVERIFY(QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 0)));
    }
}

} // namespace

class TestQueuedSaveResults : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariable("VESK_STANDIN_INFO").isEmpty());
        m_translators.apply(QStringLiteral("de"));
    }
    // A binding that reads a missing item prints a TypeError and leaves its property stale.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError"))); }

    void aSaveKeptForLaterOpensItsOwnResult_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("underExams");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("online");
        const auto row = [](const char *name, Module module, bool underExams, Failure failure, bool online) {
            QTest::newRow(name) << int(module) << underExams << int(failure) << online;
        };
        row("Lesen, hub, connection dropped, offline", Module::reading, false, Failure::dropped, false);
        row("Lesen, hub, 503", Module::reading, false, Failure::notNow, true);
        row("Lesen, exams, connection dropped", Module::reading, true, Failure::dropped, true);
        row("Lesen, exams, 503", Module::reading, true, Failure::notNow, true);
        row("Sprachbausteine, hub, connection dropped", Module::gapText, false, Failure::dropped, true);
        row("Sprachbausteine, hub, 503", Module::gapText, false, Failure::notNow, true);
        row("Sprachbausteine, exams, connection dropped, offline", Module::gapText, true, Failure::dropped, false);
        row("Sprachbausteine, exams, 503", Module::gapText, true, Failure::notNow, true);
    }
    void aSaveKeptForLaterOpensItsOwnResult()
    {
        QFETCH(int, module);
        QFETCH(bool, underExams);
        QFETCH(int, failure);
        QFETCH(bool, online);
        const auto which = static_cast<Module>(module);
        const Places places = placesOf(which, underExams);
        const QString submitPath
            = which == Module::reading ? ApiEndpoints::readingSubmit : ApiEndpoints::sprachbausteineSubmit;
        const QString resultPage = which == Module::reading ? QStringLiteral("readingResultPage")
                                                            : QStringLiteral("sprachbausteineResultPage");
        const QString fabName = which == Module::reading ? QStringLiteral("readingExerciseFab")
                                                         : QStringLiteral("sprachbausteineExerciseFab");
        Walk walk(online);
        PageHarness &page = *walk.page;
        Router &router = *walk.router;
        QVERIFY2(walk.show(), qPrintable(page.errors()));
        router.go(places.exercise);
        QVERIFY(walk.settled());
        QCOMPARE(router.currentLocation(), places.exercise);
        // Let the layout place what arrived before a tap.
        QVERIFY(page.waitForItem(
            which == Module::reading ? QStringLiteral("readingText_1") : QStringLiteral("luckentextGap_1"), 8000));
        QTest::qWait(150);
        answer(page, which);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *fab = page.waitForItem(fabName, 8000);
        QVERIFY(fab);
        QVERIFY(page.click(fab)); // "Antworten prüfen"
        QVERIFY(page.waitForItem(
            which == Module::reading ? QStringLiteral("readingTextReview") : QStringLiteral("luckentextChipFirst"),
            8000));

        // The save fails; the queue's next post of it waits at the server until the test lets it go.
        QJsonObject refusal{{"method", "POST"}, {"path", submitPath}};
        if (static_cast<Failure>(failure) == Failure::dropped) {
            // The network layer tries a closed connection once more: both go.
            refusal.insert(QStringLiteral("drop"), true);
            refusal.insert(QStringLiteral("times"), 2);
        } else {
            refusal.insert(QStringLiteral("status"), 503);
            refusal.insert(QStringLiteral("times"), 1);
        }
        walk.api.script(refusal);
        walk.api.script({{"method", "POST"}, {"path", submitPath}, {"held", true}, {"times", 1}});
        QTRY_VERIFY(fab->isEnabled());
        QVERIFY(page.click(fab)); // "Speichern und beenden"

        // The page the router shows in the exercise's place: her result, saved on this device.
        QTRY_VERIFY_WITH_TIMEOUT(router.currentLocation().startsWith(places.resultPrefix), 15000);
        QVERIFY(walk.settled());
        QVERIFY(router.currentLocation().contains(QLatin1String("attemptId=")));
        const QPointer<QQuickItem> result = page.waitForItem(resultPage, 8000);
        QVERIFY2(result, "the result page");
        QVERIFY(!page.findItem(QStringLiteral("examsResultUnavailable"))->isVisible());
        const Shown made = shownOf(router.currentState().extra); // as the exercise page made it
        QVERIFY(made.pending);
        QCOMPARE(made.totalQuestions, 3);
        QCOMPARE(made.correctCount, which == Module::reading ? 2 : 1);
        const Shown pending = shownOf(result->property("args"));
        QCOMPARE(pending, made);
        QTRY_COMPARE(page.findObject(QStringLiteral("moduleResultScore"))->property("text").toString(),
            QString::number(made.scorePercent));
        QQuickItem *notice = page.findItem(QStringLiteral("moduleResultPending"));
        QVERIFY(notice && notice->isVisible());
        QTRY_COMPARE(page.findObject(QStringLiteral("moduleResultPendingText"))->property("text").toString(),
            online ? QStringLiteral("Auf diesem Gerät gespeichert – wird in Kürze erneut gesendet.")
                   : QStringLiteral("Auf diesem Gerät gespeichert – wird gesendet, sobald die Verbindung zurück ist."));
        QCOMPARE(walk.container->read(offlineSubmitQueueProvider)->loadAll().size(), 1);
        QTest::qWait(150);
        page.screenshot(QStringLiteral("queued_save_result_%1%2")
                            .arg(which == Module::reading ? "lesen" : "sprachbausteine", underExams ? "_exams" : ""));

        // The queue delivers it: on the retry while online, else once the device is back online.
        if (!online)
            walk.onlineSink->add(true);
        QTRY_VERIFY_WITH_TIMEOUT(walk.sentIds(submitPath).size() >= 2, 15000);
        walk.api.release();
        QTRY_VERIFY_WITH_TIMEOUT(walk.container->read(offlineSubmitQueueProvider)->loadAll().isEmpty(), 15000);
        // The same attempt each time.
        const QStringList ids = walk.sentIds(submitPath);
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 1);
        // The page still shown reads as a save that went through: her result, without the notice.
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 8000);
        QVERIFY(result && result->isVisible());
        QVERIFY(router.currentLocation().startsWith(places.resultPrefix));
        QCOMPARE(page.findObject(QStringLiteral("moduleResultScore"))->property("text").toString(),
            QString::number(made.scorePercent));
        // The pages asked for the history of their Teil only, never of an empty one.
        const QString sessionsPath = which == Module::reading ? QStringLiteral("/api/reading/sessions")
                                                              : QStringLiteral("/api/sprachbausteine/sessions");
        int historyReads = 0;
        for (const auto &request : walk.api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("path")).toString() != sessionsPath)
                continue;
            ++historyReads;
            QCOMPARE(object.value(QStringLiteral("query")).toObject().value(QStringLiteral("teilNumber")).toString(),
                QStringLiteral("1"));
        }
        QVERIFY(historyReads > 0);

        // Its history row opens the same correction, sent.
        router.go(places.config);
        QVERIFY(walk.settled());
        QQuickItem *row = page.waitForItem(QStringLiteral("vkAttemptTile_0"), 8000);
        QVERIFY(row);
        QTRY_VERIFY(row->isVisible());
        QVERIFY(page.click(row));
        QTRY_VERIFY_WITH_TIMEOUT(router.currentLocation().startsWith(places.resultPrefix), 8000);
        QVERIFY(walk.settled());
        QTRY_VERIFY(!result && page.findItem(resultPage));
        const Shown sent = shownOf(page.findItem(resultPage)->property("args"));
        QVERIFY(!sent.pending);
        QCOMPARE(sent.corrections, made.corrections);
        QCOMPARE(sent.correctCount, made.correctCount);
        QCOMPARE(sent.totalQuestions, made.totalQuestions);
        QCOMPARE(sent.scorePercent, made.scorePercent);
        QVERIFY(!page.findItem(QStringLiteral("examsResultUnavailable"))->isVisible());
        QVERIFY(!page.findItem(QStringLiteral("moduleResultPending"))->isVisible());
    }
};

QTEST_MAIN(TestQueuedSaveResults)
#include "tst_queued_save_results.moc"
