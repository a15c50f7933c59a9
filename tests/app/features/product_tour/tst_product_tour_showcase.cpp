// The product tour on screen: the overlay's controller and the pages' starters on their own, then
// the running app against the stand-in, walked step by step through its tooltips, skipped,
// replayed, and looked at (layout audit over the overlay, screenshots).

#include "core/analytics/analytics_storage.h"
#include "core/localization/locale_provider.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/router/router_page.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/presentation/widgets/product_tour_showcase.h"
#include "features/product_tour/utils/product_tour_steps.h"
#include "features/writing/domain/product_tour_writing_fixtures.h"
#include "main/app_main.h"

#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "support/page_settled.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// The tests on screen read the flag straight from the preferences under this key, past the
// coordinator, to see what is really on the device.
const QString showcaseFlagKey = QStringLiteral("vesk_product_tour_auto_seen");

// The location each step shows, as the steps table gives it.
const QStringList stepLocations = {QStringLiteral("/home"), QStringLiteral("/home"), QStringLiteral("/listening"),
    QStringLiteral("/listening"), QStringLiteral("/listening/config?type=1"),
    QStringLiteral("/listening/exercise?timed=false&type=1"), QStringLiteral("/reading"), QStringLiteral("/reading"),
    QStringLiteral("/reading/config?type=2"), QStringLiteral("/reading/exercise?timed=false&type=2"),
    QStringLiteral("/writing"), QStringLiteral("/writing"), QStringLiteral("/writing/config?type=1"),
    QStringLiteral("/writing/exercise?timed=false&type=1"), QStringLiteral("/sprachbausteine"),
    QStringLiteral("/sprachbausteine"), QStringLiteral("/sprachbausteine/config?type=1"),
    QStringLiteral("/sprachbausteine/exercise?timed=false&type=1"), QStringLiteral("/reading/tour-score")};

// The item each step highlights.
const QStringList stepTargets = {QStringLiteral("home_dashboard_goal_card"),
    QStringLiteral("home_dashboard_skills_card"), QStringLiteral("listeningExerciseTypePage"),
    QStringLiteral("listeningExerciseTypePage"), QStringLiteral("listeningConfigPage"),
    QStringLiteral("listeningExerciseFab"), QStringLiteral("readingExerciseTypePage"),
    QStringLiteral("readingExerciseTypePage"), QStringLiteral("readingConfigPage"),
    QStringLiteral("readingExerciseFab"), QStringLiteral("writingExerciseTypePage"),
    QStringLiteral("writingExerciseTypePage"), QStringLiteral("writingConfigPage"),
    QStringLiteral("writingExerciseSubmit"), QStringLiteral("sprachbausteineExerciseTypePage"),
    QStringLiteral("sprachbausteineExerciseTypePage"), QStringLiteral("sprachbausteineConfigPage"),
    QStringLiteral("sprachbausteineExerciseFab"), QStringLiteral("productTourScoreWritingResult")};

// An item's own x and y are relative to its parent. Mapping its rectangle to the scene makes items
// from different parents comparable with each other and with the window, and includes scaling, so
// a tooltip still growing would give a smaller rectangle.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Every stored preference, as text: what the tour must leave as it found it.
QMap<QString, QString> storedPreferences(const test::FakePreferences &preferences)
{
    // The getters are typed, so each is tried in turn and the first that has a value wins. A list
    // is joined with "|", so ["a", "b"] becomes "a|b".
    QMap<QString, QString> stored;
    const QStringList keys = preferences.keys();
    for (const QString &key : keys) {
        QString value;
        if (const auto text = preferences.getString(key))
            value = *text;
        else if (const auto list = preferences.getStringList(key))
            value = list->join(QLatin1Char('|'));
        else if (const auto number = preferences.getDouble(key))
            value = QString::number(*number);
        else if (const auto flag = preferences.getBool(key))
            value = *flag ? QStringLiteral("true") : QStringLiteral("false");
        // The key is kept even if none of the getters had a value, with empty text, so a
        // comparison of two such maps still notices it.
        stored.insert(key, value);
    }
    return stored;
}

// The running app on a window of `size` in `language`, signed in as the stand-in's learner on a
// fresh device.
class TourApp {
public:
    // Builds the app in a fixed order: the harness with its engine, the stored preferences, the
    // root QML, and last the language. Whether the root could be loaded is left in `loaded`, which
    // the tests check before anything else because a constructor returns no result.
    TourApp(const QString &scope, QSize size, const QString &language)
        : standin(scope)
    {
        test::PageHarness::Options options;
        options.windowSize = size;
        options.engineSetup = [this](QQmlEngine &) {
            // Copied into the inner lambda by value. That lambda stays in the container's override
            // after this callback has returned, when a reference to the local would no longer be
            // valid.
            const QString base = standin.baseUrl();
            container = createAppContainer({override(apiHttpClientProvider, [base](Ref &ref) {
                return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                    ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
            })});
            setAppContainer(container.get());
        };
        page = std::make_unique<test::PageHarness>(options);
        // Consent and start_seen are written before the root is loaded, so the app finds both in
        // place when it starts.
        AnalyticsConsentStorage(&page->plugins().fakePreferences()).setConsent(true);
        page->plugins().fakePreferences().setBool(QStringLiteral("start_seen"), true);
        loaded = page->load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml")));
        if (loaded)
            container->notifier(localeProvider).changeLocale(language);
    }
    ~TourApp()
    {
        page.reset();
        setAppContainer(nullptr);
    }

    // Asked from the root navigator on each call and not kept, because the router is only there
    // once the navigator is mounted.
    [[nodiscard]] Router *router() const { return rootNavigator().router(); }
    [[nodiscard]] ProductTourState tour() const { return container->read(productTourCoordinatorProvider); }
    [[nodiscard]] test::FakePreferences &preferences() { return page->plugins().fakePreferences(); }

    // Signed in and on home, with the dashboard shown.
    [[nodiscard]] bool signInOnHome()
    {
        (void)awaitTask(container->read(authServiceProvider)
                            ->login(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024")));
        // The user may have been read before the login. Invalidating the provider makes the next
        // read look in the secure storage again and find the signed-in learner.
        container->invalidate(userFromSecureStorageProvider);
        // The router must not be used before the navigator is mounted; signing in alone does not
        // guarantee that.
        if (!test::waitFor([] { return rootNavigator().isMounted(); }))
            return false;
        router()->go(QStringLiteral("/home"));
        // The dashboard is waited for only once the location is right, for up to ten seconds,
        // because its content has to be loaded first.
        return test::waitFor([&] { return router()->currentLocation() == QStringLiteral("/home"); })
            && page->waitForItem(QStringLiteral("homeDashboardView"), 10000) != nullptr;
    }

    // The overlay shows step `index`: its tooltip's progress, on a settled page.
    [[nodiscard]] bool showsStep(int index, const QString &progress)
    {
        // All conditions are checked together in one poll, so they must hold at the same moment.
        // Checked one after another, the state could already be on the new step while the overlay
        // still showed the old one.
        return test::waitFor(
            [&] {
                // The items are looked up again on each poll, since a page change may replace them
                // and a pointer kept from an earlier poll could be stale.
                auto *label = page->findItem(QStringLiteral("productTourStepProgress"));
                auto *overlay = page->findItem(QStringLiteral("productTourShowcaseOverlay"));
                auto *tooltip = page->findItem(QStringLiteral("productTourTooltip"));
                // The scale must have reached 1 and the page must have settled, because the
                // callers go on to measure rectangles and click buttons, and both would miss on a
                // moving tooltip.
                return tour().isActive && tour().stepIndex == index && overlay && overlay->isVisible() && label
                    && label->property("text").toString() == progress && tooltip && qFuzzyCompare(tooltip->scale(), 1.0)
                    && test::pageSettled(page->rootItem());
            },
            10000);
    }

    test::StandinScope standin;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<test::PageHarness> page;
    bool loaded = false;
};

} // namespace

class TestProductTourShowcase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A restart is a start from inactive or a move to a lower step. Going from 3 to 4 is progress,
    // staying at 4 is nothing new, and going from 7 to 0 is a restart. Without a previous state
    // there is nothing to restart from, even if the tour is active at step 0.
    void restartedTable_data()
    {
        QTest::addColumn<bool>("hasPrevious");
        QTest::addColumn<bool>("previousActive");
        QTest::addColumn<int>("previousStep");
        QTest::addColumn<bool>("nextActive");
        QTest::addColumn<int>("nextStep");
        QTest::addColumn<bool>("restarted");
        // With hasPrevious false the two previous columns are not used; their values only fill the
        // row.
        QTest::newRow("no previous state") << false << false << 0 << true << 0 << false;
        QTest::newRow("started from inactive") << true << false << 0 << true << 0 << true;
        QTest::newRow("advanced") << true << true << 3 << true << 4 << false;
        QTest::newRow("same step") << true << true << 4 << true << 4 << false;
        QTest::newRow("back to an earlier step") << true << true << 7 << true << 0 << true;
        QTest::newRow("ended") << true << true << 7 << false << 0 << false;
    }
    void restartedTable()
    {
        QFETCH(bool, hasPrevious);
        QFETCH(bool, previousActive);
        QFETCH(int, previousStep);
        QFETCH(bool, nextActive);
        QFETCH(int, nextStep);
        QFETCH(bool, restarted);
        const std::optional<ProductTourState> previous
            = hasPrevious ? std::optional(ProductTourState{previousActive, previousStep}) : std::nullopt;
        QCOMPARE(productTourRestarted(previous, ProductTourState{nextActive, nextStep}), restarted);
    }

    // The overlay's controller: completions once per target, in order; the dismissal once; a
    // target marked only while active; the highlighted target's texts follow its registration.
    void viewAdvancesDismissesAndFollowsTargets()
    {
        // The items come before the view and the targets that point to them, so they are destroyed
        // after both.
        QQuickItem first;
        QQuickItem second;
        ProductTourShowcaseView view;
        QStringList log;
        // The callback logs the key that is active at the moment it is called. Since the view
        // moves on before it reports, completing "a" is logged as "complete b", and completing the
        // last target as "complete " with an empty key.
        view.registerController(
            [&] { log << QStringLiteral("complete ") + view.activeKey(); }, [&] { log << QStringLiteral("dismiss"); });
        QCOMPARE(ProductTourShowcaseView::registered(), &view);

        ProductTourShowcaseTarget a;
        a.setKey(QStringLiteral("a"));
        a.setItem(&first);
        a.setTitle(QStringLiteral("A"));
        // The QML engine would call this after setting the properties. An object made in C++ has
        // to be completed by hand.
        a.componentComplete();
        {
            // Inactive, a target marks nothing.
            view.start({QStringLiteral("a")});
            // The run has a key but no registered item for it, so there is nothing to highlight
            // and no title.
            QCOMPARE(view.activeItem(), nullptr);
            QCOMPARE(view.activeTitle(), QString());
            // Clearing is silent: the log compared at the end holds neither a completion nor a
            // dismissal for this run.
            view.clear();
        }
        // Activated while the view is idle. The start further down must therefore find a target
        // that registered earlier, not only one that registers during the run.
        a.setActive(true);
        ProductTourShowcaseTarget b;
        b.setKey(QStringLiteral("b"));
        b.setItem(&second);
        b.setActive(true);
        b.setTooltipPosition(ProductTourShowcaseTooltipPosition::Above);
        b.componentComplete();

        // An empty list of keys is no run at all, so the overlay does not appear with nothing to
        // show.
        view.start({});
        QVERIFY(!view.isRunning());
        view.start({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(view.activeItem(), &first);
        QCOMPARE(view.activeTitle(), QStringLiteral("A"));
        view.next();
        // Item, title and tooltip position all follow the active key, so the position set on b
        // applies as soon as b is reached.
        QCOMPARE(view.activeItem(), &second);
        QCOMPARE(view.tooltipPosition(), int(ProductTourShowcaseTooltipPosition::Above));
        // A page rebuilt: the new item replaces the old one; the old one's withdrawal keeps it.
        QQuickItem rebuilt;
        {
            ProductTourShowcaseTarget again;
            // The same key as b on purpose: the view holds one registration per key, and the
            // latest one wins.
            again.setKey(QStringLiteral("b"));
            again.setItem(&rebuilt);
            again.setActive(true);
            again.componentComplete();
            QCOMPARE(view.activeItem(), &rebuilt);
            b.setActive(false);
            QCOMPARE(view.activeItem(), &rebuilt);
        }
        // The rebuilt target was destroyed at the end of the block and withdrew its registration.
        // As b is inactive by now, the key has no item left.
        QCOMPARE(view.activeItem(), nullptr);
        // The run is driven by its keys and not by its items, so the last key can be completed
        // although its target is gone.
        view.next();
        QVERIFY(!view.isRunning());
        // Next on a view that is not running does nothing; a further completion would show up in
        // the log and move the tour twice.
        view.next();
        view.start({QStringLiteral("a")});
        // Dismissing ends the run without completing "a", so exactly one of the two callbacks is
        // called.
        view.dismiss();
        QVERIFY(!view.isRunning());
        // Three entries in all. The empty start, the cleared run and the next after the end have
        // left no trace.
        QCOMPARE(
            log, (QStringList{QStringLiteral("complete b"), QStringLiteral("complete "), QStringLiteral("dismiss")}));

        // The registered view is a static pointer, so it has to be withdrawn before the view goes
        // out of scope.
        view.unregisterController();
        QCOMPARE(ProductTourShowcaseView::registered(), nullptr);
    }

    // A starter starts only on its own step, not while the overlay runs (a page rebuilt during
    // its step), and again when the tour restarts.
    void starterStartsOnItsStepOnly()
    {
        auto container = createAppContainer({});
        ProductTourShowcaseView view;
        // With empty callbacks a completion does not move the tour. The test moves the view and
        // the coordinator separately and can look at the starter between the two.
        view.registerController([] {}, [] {});
        ProductTourShowcaseStarter starter;
        starter.setContainer(container.get());
        // The listening route has steps 2 and 3 of the tour, and the two keys below are the
        // targets of these steps in the same order.
        starter.setRouteName(QStringLiteral("listening"));
        starter.setShowcaseKeys({QStringLiteral("horenIntro"), QStringLiteral("horenType")});
        starter.componentComplete();
        auto &coordinator = container->notifier(productTourCoordinatorProvider);

        // The tour is not running yet, so the starter refuses although its page is complete.
        QVERIFY(!starter.maybeStart());
        coordinator.startReplay();
        QVERIFY(!starter.maybeStart()); // step 0 is home's
        // Two calls lead from step 0 over home's second step to step 2, the first one of the
        // listening page.
        coordinator.next();
        coordinator.next();
        // The step's tooltip on its own while the page was not there yet: the page's targets replace it.
        view.startWithoutTarget(QStringLiteral("productTourStep2"));
        QVERIFY(view.isWithoutTarget());
        // A tooltip without a target does not count as the overlay running, otherwise the page
        // that arrives late could never take over its own step.
        QVERIFY(starter.maybeStart());
        QCOMPARE(view.activeKey(), QStringLiteral("horenIntro"));
        QVERIFY(!view.isWithoutTarget());
        view.next(); // what the completion does: the overlay moves on with the tour
        coordinator.next();
        // The step belongs to this page, but the overlay already runs on it. Starting again would
        // throw the learner back to the first target.
        QVERIFY(!starter.maybeStart());
        QCOMPARE(view.activeKey(), QStringLiteral("horenType"));
        // With true the starter starts even while the overlay runs, and from its first key again,
        // although the tour is at step 3.
        QVERIFY(starter.maybeStart(true));
        QCOMPARE(view.activeKey(), QStringLiteral("horenIntro"));

        // A page without targets has nothing to start, even with the tour active and the view
        // cleared.
        starter.setShowcaseKeys({});
        view.clear();
        QVERIFY(!starter.maybeStart());
        // One pass of the event loop, so that a start merely put off until later would show up
        // before the view is checked.
        QTest::qWait(0);
        QVERIFY(!view.isRunning());
    }

    // The argument does not change the sample: "1", "3" and even "x", which is no number, give the
    // same exercise for part 1. The tour can thus pass on whatever its route holds.
    void writingFixtures()
    {
        for (const QString &teil : {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("x")}) {
            const WritingExercisePayload payload = ProductTourModuleFixtures::writingExerciseFor(teil);
            QCOMPARE(payload.id, QStringLiteral("product-tour-schreiben"));
            QCOMPARE(payload.part, 1);
            QCOMPARE(payload.subtitle, QStringLiteral("Schreiben Sie eine kurze E-Mail."));
            QCOMPARE(payload.bulletPoints,
                (QStringList{QStringLiteral("Bedanken Sie sich für die Einladung."),
                    QStringLiteral("Sagen Sie, wann Sie kommen können.")}));
            QCOMPARE(payload.closingReminder, QStringLiteral("Vergessen Sie die Anrede und den Gruß nicht."));
            QCOMPARE(payload.registerChecklist,
                (QStringList{QStringLiteral("Betreff"), QStringLiteral("Anrede"), QStringLiteral("Einleitung"),
                    QStringLiteral("Schluss")}));
        }
        const WritingCorrectionResult correction = ProductTourModuleFixtures::writingCorrection();
        QCOMPARE(correction.attemptId, QStringLiteral("product-tour-writing"));
        // The same score that the result page has to show as "72" in the tests on the running app.
        QCOMPARE(correction.score, 72);
        QCOMPARE(correction.diff.size(), 3);
        // The sample includes a deletion, so the correction view has more to draw than plain text.
        QCOMPARE(correction.diff.at(1).op, WritingDiffOp::Delete);
        QCOMPARE(correction.corrections.first().explanation, QStringLiteral("Akkusativ"));
        // The optional fields stay unset; the sample has no original text, duration or points to
        // report.
        QVERIFY(!correction.originalText && !correction.durationSeconds && !correction.pointsAddressed);
    }

    // The two rows walk a wide and a narrow window, each in its own language, so the tooltips are
    // measured with different text lengths and little room. The progress text keeps its %1, which
    // is filled with the step plus one: step 0 gives "Schritt 1 von 19".
    void walkEveryStep_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("gotIt");
        QTest::addColumn<QString>("writingIntro");
        QTest::newRow("1280 de") << QSize(1280, 800) << QStringLiteral("de") << QStringLiteral("Schritt %1 von 19")
                                 << QStringLiteral("Weiter") << QStringLiteral("Verstanden")
                                 << QStringLiteral("Das Modul Schreiben");
        QTest::newRow("360 en") << QSize(360, 740) << QStringLiteral("en") << QStringLiteral("Step %1 of 19")
                                << QStringLiteral("Next") << QStringLiteral("Got it")
                                << QStringLiteral("The Writing module");
    }
    // From a fresh sign-in to the end: every step at its location, its target inside the
    // cut-out and the tooltip inside the window; nothing asked of the server or stored meanwhile.
    void walkEveryStep()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(QString, progress);
        QFETCH(QString, next);
        QFETCH(QString, gotIt);
        QFETCH(QString, writingIntro);
        TourApp app(QStringLiteral("tour-walk-") + language, size, language);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.signInOnHome());
        // The flag may be missing or stored as false. Both let startIfNeeded start, while true
        // would leave the tour inactive and the loop waiting for nothing.
        QVERIFY(!app.preferences().getBool(showcaseFlagKey).value_or(false));
        app.container->notifier(productTourCoordinatorProvider).startIfNeeded();

        const QSizeF window = size;
        // Minus one means not counted yet. The real value is taken at step 2 and compared at the
        // last step.
        int requestsBefore = -1;
        QMap<QString, QString> storedBefore;
        for (int step = 0; step < productTourStepCount; ++step) {
            QVERIFY2(app.showsStep(step, progress.arg(step + 1)), qPrintable(QString::number(step)));
            // The location is polled, since the overlay's step and the router's change need not
            // come in the same pass of the event loop.
            QTRY_COMPARE(app.router()->currentLocation(), stepLocations.at(step));
            if (step == 2) {
                // From the first module on, the tour serves its samples only.
                requestsBefore = int(app.standin.allRequests().size());
                storedBefore = storedPreferences(app.preferences());
            }
            auto *tooltip = app.page->findItem(QStringLiteral("productTourTooltip"));
            auto *cutout = app.page->findItem(QStringLiteral("productTourCutout"));
            // Both corners are checked against the window without any tolerance, because a tooltip
            // cut off at the edge could hide its buttons.
            const QRectF tip = sceneRect(tooltip);
            QVERIFY2(
                tip.left() >= 0 && tip.top() >= 0 && tip.right() <= window.width() && tip.bottom() <= window.height(),
                qPrintable(QStringLiteral("step %1: tooltip at %2,%3 %4x%5")
                               .arg(step)
                               .arg(tip.x())
                               .arg(tip.y())
                               .arg(tip.width())
                               .arg(tip.height())));
            const QString targetName = stepTargets.at(step);
            auto *target = app.page->findItem(targetName);
            QVERIFY2(target, qPrintable(targetName));
            QTRY_VERIFY(cutout->isVisible());
            // A target can be larger than the window, as a whole page in the narrow one is when it
            // scrolls. Only its visible part can be inside the cut-out, so the rest is taken off
            // first.
            const QRectF shown = sceneRect(target).intersected(QRectF(QPointF(0, 0), window));
            // One unit of slack on each side absorbs rounding: a cut-out from 100 to 300 accepts a
            // target from 99 to 301. It is polled because the cut-out may still be moving to its
            // place.
            QTRY_VERIFY2(sceneRect(cutout).adjusted(-1, -1, 1, 1).contains(shown),
                qPrintable(QStringLiteral("step %1: %2").arg(step).arg(targetName)));
            // Step 10 is the first of the writing module. Its title stands for the translated
            // texts, one sample per language.
            if (step == 10) {
                const QString title
                    = app.page->findObject(QStringLiteral("productTourTooltipTitle"))->property("text").toString();
                QCOMPARE(title, writingIntro);
            }
            // Only the tooltip is audited; the page beneath it is not part of this check.
            const auto findings = test::auditLayout(app.page->findItem(QStringLiteral("productTourTooltip")));
            QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
            if (step == 1 || step == 5 || step == 10 || step == 11 || step == 18) {
                // File names count the steps from one, as the tooltip does: step 1 in the first
                // row is saved as product_tour_step2_de_1280.
                app.page->screenshot(
                    QStringLiteral("product_tour_step%1_%2_%3").arg(step + 1).arg(language).arg(size.width()));
            }

            // At the last step the button ends the tour, so its label changes from "next" to "got
            // it".
            const bool last = step == productTourStepCount - 1;
            QCOMPARE(app.page->findObject(QStringLiteral("productTourNext"))->property("label").toString(),
                last ? gotIt : next);
            if (last) {
                // The writing module's own correction view, fed the fixed sample.
                auto *embedded = app.page->findItem(QStringLiteral("productTourScoreWritingResult"));
                QVERIFY(embedded->property("embedded").toBool());
                auto *result = app.page->findItem(QStringLiteral("writingCorrectionResultView"));
                QTRY_VERIFY(result && result->isVisible());
                // The number must be the score of the fixture, which shows that the page draws the
                // sample and not a result of the learner.
                QCOMPARE(app.page->findObject(QStringLiteral("moduleResultScore"))->property("text").toString(),
                    QStringLiteral("72"));
                QCOMPARE(app.page->findObject(QStringLiteral("moduleResultRemark"))->property("text").toString(),
                    QStringLiteral("Gut strukturiert."));
                QCOMPARE(
                    app.page->findObject(QStringLiteral("productTourScoreValue_lesen"))->property("text").toString(),
                    QStringLiteral("18 / 25"));
                // Collected only for the failure message, which then names the paths that were
                // asked for and not just a wrong count.
                QStringList asked;
                for (const auto &entry : app.standin.allRequests())
                    asked << entry.toObject().value(QStringLiteral("path")).toString();
                // The total must not have moved since step 2, so a single request made by any
                // module page in between fails here.
                QVERIFY2(int(app.standin.allRequests().size()) == requestsBefore, qPrintable(asked.join(u' ')));
                // Compared before the last click, because that click stores the flag and would
                // itself change the preferences.
                QCOMPARE(storedPreferences(app.preferences()), storedBefore);
            }
            // Each step is left by clicking, not through the coordinator, so the way from the
            // button over the view to the tour is tested as well.
            QVERIFY(app.page->click(QStringLiteral("productTourNext")));
        }
        // The last click ended the tour. The flag, the way back to home and the hidden overlay are
        // checked in the order in which a failure is easiest to place.
        QTRY_VERIFY(!app.tour().isActive);
        QCOMPARE(app.preferences().getBool(showcaseFlagKey), true);
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        QTRY_VERIFY(!app.page->findItem(QStringLiteral("productTourShowcaseOverlay"))->isVisible());
    }

    // The rows cover different depths: home itself, a module's start page, its configuration, its
    // exercise and the score page at the end. Skipping from the deeper ones has pages to take off
    // the walked branch.
    void skipAtAnyStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("home") << 0;
        QTest::newRow("listening exercise") << 5;
        QTest::newRow("writing hub") << 10;
        QTest::newRow("writing configuration") << 12;
        QTest::newRow("score") << 18;
    }
    // Skip ends the tour, stores the flag, sends the walked branches back to their start and
    // lands on home; a replay then starts again on home's first target.
    void skipAtAnyStep()
    {
        QFETCH(int, step);
        TourApp app(QStringLiteral("tour-skip"), QSize(1024, 768), QStringLiteral("de"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.signInOnHome());
        auto &coordinator = app.container->notifier(productTourCoordinatorProvider);
        coordinator.startIfNeeded();
        QVERIFY(app.showsStep(0, QStringLiteral("Schritt 1 von 19")));
        // The steps in between are not waited for, so the overlay and the router also have to cope
        // with a tour that moves faster than its pages are built.
        for (int i = 0; i < step; ++i)
            coordinator.next();
        // Only the final step has to show, and it has to be settled before the skip button can be
        // clicked.
        QVERIFY(app.showsStep(step, QStringLiteral("Schritt %1 von 19").arg(step + 1)));
        QTRY_COMPARE(app.router()->currentLocation(), stepLocations.at(step));

        QVERIFY(app.page->click(QStringLiteral("productTourSkip")));
        QTRY_VERIFY(!app.tour().isActive);
        QCOMPARE(app.preferences().getBool(showcaseFlagKey), true);
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        RouterShell *shell = app.router()->shell();
        QVERIFY(shell);
        // A branch that was never visited is not built, which is fine. A built one may hold at
        // most its first page, so opening the module later does not lead into the tour's sample
        // exercise.
        for (int branch : {1, 2, 3, 4}) {
            const RouterBranch *walked = shell->branch(branch);
            QVERIFY2(!walked->isBuilt() || walked->pages().size() <= 1, qPrintable(QString::number(branch)));
        }
        QTRY_VERIFY(!app.page->findItem(QStringLiteral("productTourShowcaseOverlay"))->isVisible());

        // The settings' replay, whatever the flag says: home's first target again.
        coordinator.startReplay();
        // The flag is true by now. A replay has to start all the same, which startIfNeeded would
        // not do.
        QVERIFY(app.showsStep(0, QStringLiteral("Schritt 1 von 19")));
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        QVERIFY(app.page->click(QStringLiteral("productTourNext")));
        // The second target of the same page, without leaving it.
        QVERIFY(app.showsStep(1, QStringLiteral("Schritt 2 von 19")));
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        QVERIFY(app.page->click(QStringLiteral("productTourSkip")));
        QTRY_VERIFY(!app.tour().isActive);
    }

    // A skip whose flag cannot be stored leaves the tour running: its step shows again, on its own,
    // so that the learner is never left in the tour's samples without a way on or out.
    void aFailedSkipShowsTheStepAgain()
    {
        TourApp app(QStringLiteral("tour-failed-skip"), QSize(1280, 800), QStringLiteral("de"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.signInOnHome());
        auto &coordinator = app.container->notifier(productTourCoordinatorProvider);
        coordinator.startIfNeeded();
        QVERIFY(app.showsStep(0, QStringLiteral("Schritt 1 von 19")));
        // Three steps lead to step 3, the second target of the listening page, so the failed skip
        // happens away from home.
        for (int i = 0; i < 3; ++i)
            coordinator.next();
        QVERIFY(app.showsStep(3, QStringLiteral("Schritt 4 von 19")));

        // Armed only when the step is already on screen, so the write that fails is the skip's and
        // not one made on the way there.
        app.preferences().failNextWrite(QStringLiteral("disk full"));
        // Announced before the click, because the warning comes during it. The test also fails if
        // the warning does not appear, so the failure cannot go unreported in the app.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not end")));
        QVERIFY(app.page->click(QStringLiteral("productTourSkip")));
        // Checked at once and not polled: the tour must not have ended even for a moment, since
        // ending would send the learner home.
        QVERIFY(app.tour().isActive);
        QCOMPARE(app.tour().stepIndex, 3);
        QVERIFY(app.showsStep(3, QStringLiteral("Schritt 4 von 19")));
        // Only one write was set to fail, so the same button ends the tour at the second try.
        QVERIFY(app.page->click(QStringLiteral("productTourSkip")));
        QTRY_VERIFY(!app.tour().isActive);
        QCOMPARE(app.preferences().getBool(showcaseFlagKey), true);
    }

    // Opened by its path outside the tour, the result page shows the same sample correction, fed
    // on the device: no target, and of the server and the stores only the learner's own writing
    // history (asked once; the sample's correction is never asked for nor stored).
    void scorePageOutsideTheTour()
    {
        TourApp app(QStringLiteral("tour-score-alone"), QSize(800, 700), QStringLiteral("fr"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.signInOnHome());
        // Home has loaded and cached the learner's progress: what follows is the page's alone.
        QTRY_VERIFY(app.preferences().getString(QStringLiteral("vesk_progress_me_cache_v1")).has_value());
        // Time for requests that are still under way to arrive, so they are counted before the
        // page is opened and not blamed on it.
        QTest::qWait(200);
        // The number of requests so far, used below as the index of the first request that belongs
        // to the page.
        const int requestsBefore = int(app.standin.allRequests().size());
        const QMap<QString, QString> storedBefore = storedPreferences(app.preferences());

        app.router()->go(QStringLiteral("/reading/tour-score"));
        // Waits until the view exists. Only then is its pointer fetched, as a pointer taken
        // earlier would be null and stay so.
        QTRY_VERIFY(app.page->findItem(QStringLiteral("writingCorrectionResultView")));
        auto *result = app.page->findItem(QStringLiteral("writingCorrectionResultView"));
        QTRY_VERIFY(result->isVisible());
        QCOMPARE(app.page->findObject(QStringLiteral("moduleResultScore"))->property("text").toString(),
            QStringLiteral("72"));
        // The view has a state for a missing correction. It must be hidden, as the sample is given
        // on the device and needs no server.
        QVERIFY(!app.page->findItem(QStringLiteral("writingCorrectionUnavailable"))->isVisible());
        QVERIFY(!app.page->findItem(QStringLiteral("productTourShowcaseOverlay"))->isVisible());
        // A second pause, so that a late request or write is caught before the two comparisons.
        QTest::qWait(200);
        QStringList asked;
        const QJsonArray requests = app.standin.allRequests();
        // Starts after the requests of home: with 6 before, the first one looked at is index 6.
        for (int i = requestsBefore; i < requests.size(); ++i) {
            const QJsonObject request = requests.at(i).toObject();
            asked << request.value(QStringLiteral("method")).toString() + u' '
                    + request.value(QStringLiteral("path")).toString();
        }
        // The whole list is compared, so a second request for the history fails as well as a
        // request for anything else.
        QCOMPARE(asked, QStringList{QStringLiteral("GET /api/writing/sessions")});
        // The learner's Teil history is kept as loaded; the sample correction is stored nowhere.
        const QMap<QString, QString> storedAfter = storedPreferences(app.preferences());
        QStringList changed;
        // A key that was not there before compares as empty text, so a newly stored value counts
        // as changed just like a new value under an old key.
        for (auto it = storedAfter.cbegin(); it != storedAfter.cend(); ++it) {
            if (storedBefore.value(it.key()) != it.value())
                changed << it.key();
        }
        // The history may be written or not, depending on whether it was stored already. Any other
        // key in the list fails, and the message names it.
        QVERIFY2(changed.isEmpty() || changed == QStringList{QStringLiteral("vesk_writing_attempts_v1")},
            qPrintable(changed.join(u' ')));
        const auto findings = test::auditLayout(app.page->findItem(QStringLiteral("productTourScorePreviewPage")));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

    // A replay while the tour runs elsewhere: the shell is reset and home's targets start again.
    void replayWhileRunningRestartsOnHome()
    {
        TourApp app(QStringLiteral("tour-replay"), QSize(1280, 800), QStringLiteral("fr"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.signInOnHome());
        auto &coordinator = app.container->notifier(productTourCoordinatorProvider);
        coordinator.startIfNeeded();
        QVERIFY(app.showsStep(0, QStringLiteral("Étape 1 sur 19")));
        // Eight steps lead to the reading configuration, in another branch and one page below the
        // module's start.
        for (int i = 0; i < 8; ++i)
            coordinator.next();
        QVERIFY(app.showsStep(8, QStringLiteral("Étape 9 sur 19")));
        // The location is awaited before the replay, so the tour is really away from home and the
        // reset has something to undo.
        QTRY_COMPARE(app.router()->currentLocation(), stepLocations.at(8));
        // The running tour ends and starts again within this one call, so the shell has to go home
        // and the overlay has to start over without a pause between the two.
        coordinator.startReplay();
        QVERIFY(app.showsStep(0, QStringLiteral("Étape 1 sur 19")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        // The title shows that home's first target is highlighted again. The progress text alone
        // would also fit a tooltip that has no target.
        QCOMPARE(app.page->findObject(QStringLiteral("productTourTooltipTitle"))->property("text").toString(),
            QStringLiteral("Votre objectif du jour"));
        QVERIFY(app.page->click(QStringLiteral("productTourSkip")));
        QTRY_VERIFY(!app.tour().isActive);
    }
};

// These tests load QML, click and take screenshots, so they need a GUI application, unlike the
// tests of the coordinator alone.
QTEST_MAIN(TestProductTourShowcase)
#include "tst_product_tour_showcase.moc"
