// The QCM pages over the route table and the stand-in: the levels with their locks and the
// locked notice, a level's configuration with its resume line, a whole session from the
// configuration to the result (corrections, history, the next level unlocked), a resumed
// session, a typed link to a locked level, a timed session ended by its countdown, and the
// result page's ways in and out.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/transport/http_client.h"
#include "core/sync/offline_submit_queue.h"
#include "core/utils/run_detached.h"
#include "features/grammar_daily/data/repositories/grammar_daily_repository_impl.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/presentation/controllers/grammar_qcm_config_controller.h"
#include "features/grammar_daily/presentation/controllers/grammar_qcm_exercise_controller.h"
#include "features/grammar_daily/presentation/controllers/grammar_qcm_levels_controller.h"
#include "features/grammar_daily/services/grammar_daily_service.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../route_table_pages.h"
#include "../standin_api.h"
#include "support/await_task.h"
#include "support/layout_audit.h"
#include "support/machine_time.h"
#include "support/manual_clock.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;

namespace {

using namespace std::chrono_literals;

const QString submitQcmPagesPath = QStringLiteral("/api/grammar/practice/submit");

std::vector<Override> grammarQcmPagesOverrides(HttpClient &client)
{
    // The language callback answers "fr" whatever interface language a test applies, and the
    // repository made here gets a submit queue of its own.
    return {override(grammarDailyRepositoryProvider, [&client](Ref &) -> std::shared_ptr<GrammarDailyRepository> {
        return std::make_shared<GrammarDailyRepositoryImpl>(
            client, [] { return QStringLiteral("fr"); }, std::make_shared<OfflineSubmitQueue>());
    })};
}

// The route table over the stand-in. The stores the pages read and write are the page harness's,
// which goes with the base after this destructor: the pages' loads and sends, the result page's
// read of the server's sessions and the client's calls end here first.
class QcmPagesPages : public test::RouteTablePages {
public:
    // The client is taken from the parameter and not from m_api: the base class is initialised
    // first, when the reference member is not bound yet.
    QcmPagesPages(QSize window, const QString &location, test::StandinApi &api)
        : RouteTablePages(window, location, grammarQcmPagesOverrides(api.client()))
        , m_api(api)
    {
    }
    ~QcmPagesPages()
    {
        // The names under which the detached work runs: three loads, the send and the read of the
        // sessions. Another background task started by these pages belongs in this list, or it
        // could still be running when the stores go.
        for (const QString &task : {GrammarQcmExerciseController::bootstrapTaskName,
                 GrammarQcmLevelsController::loadTaskName, GrammarQcmConfigController::loadTaskName,
                 QStringLiteral("grammar QCM send"), QStringLiteral("grammar practice sessions")}) {
            // The wait keeps the event loop turning, which lets the tasks come to their end. They
            // are waited for before the client's calls, since a task still running could make one
            // more call.
            QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(task), 0, 15000);
        }
        (void)m_api.waitForCalls();
    }

    [[nodiscard]] std::shared_ptr<GrammarDailyService> service()
    {
        // Read from the container the pages use, so a place or a result stored through it before
        // load() is found by the page that opens.
        return container().read(grammarDailyServiceProvider);
    }
    // The id of the message the snack bar holds now. Comparing ids keeps the checks independent of
    // the interface language.
    [[nodiscard]] QString snackId() { return container().read(snackBarProvider).message.id; }
    // Non-visual objects of a routed page are children of the page item only.
    [[nodiscard]] QObject *controller()
    {
        // The page item is found first and the controller is searched below it. While the exercise
        // page is not open the result is null, which answerCurrent() reports as false.
        QQuickItem *exercisePage = page().findItem(QStringLiteral("grammarQcmExercisePage"));
        return exercisePage ? exercisePage->findChild<QObject *>(QStringLiteral("grammarQcmController")) : nullptr;
    }

    // Answers the current card: the right answer, or a wrong one.
    bool answerCurrent(bool right)
    {
        QObject *exercise = controller();
        if (!exercise)
            return false;
        // A copy of the card, so the kind and the answer used below stay those of the card on
        // screen when this was called.
        const auto card = exercise->property("exercise").value<GrammarDailyExercise>();
        const QString answer = right ? card.answer : QStringLiteral("xyz");
        if (card.kind == GrammarExerciseKind::Cloze) {
            // Blanks around a fill-in answer do not count in grading, so the right answer has to
            // pass with these two in front of it as well.
            QMetaObject::invokeMethod(exercise, "setClozeText", Q_ARG(QString, QStringLiteral("  ") + answer));
        } else {
            QMetaObject::invokeMethod(exercise, "choose", Q_ARG(QString, answer));
        }
        // Both invocations run directly in this thread, so canCheck already tells whether the card
        // took the answer. The check itself is started by a click on the real button, so a
        // disabled or covered button shows up here too.
        if (!exercise->property("canCheck").toBool() || !page().click(QStringLiteral("grammarQcmButton")))
            return false;
        // The verdict need not be there when the click returns. An invalid QVariant stands for
        // "not graded yet", so the loop looks again every 20 ms, with events processed in between,
        // for at most 5 s.
        QDeadlineTimer deadline(5000);
        while (!exercise->property("verdict").isValid() && !deadline.hasExpired())
            QTest::qWait(20);
        // True means that a verdict arrived, whether right or wrong. Which one it was shows in the
        // points or the score the callers check.
        return exercise->property("verdict").isValid();
    }

    // The header counts cards from one while the stored place counts from zero: place 3 reads
    // "Karte 4 von 6".
    [[nodiscard]] QString header() { return text(QStringLiteral("grammarQcmHeader")); }

private:
    test::StandinApi &m_api;
};

// A list property of a QML item (a JS array or a list of the C++ side) as variants.
QVariantList listOf(QObject *object, const char *name)
{
    // A missing object gives an invalid variant and so an empty list, which lets a caller keep
    // polling until the view and its list are there.
    QVariant value = object ? object->property(name) : QVariant();
    // A JS array comes wrapped in a QJSValue and is turned into plain variants first; a list from
    // the C++ side goes straight to toList().
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return value.toList();
}

} // namespace

class TestGrammarQcmPages : public QObject {
    Q_OBJECT
private:
    // A member, so the applied language stays in force for the whole of a test and is replaced by
    // the next apply().
    LanguageTranslators m_translators;

private Q_SLOTS:
    // QtTest calls this before every test function and every data row. The German texts compared
    // below depend on it, also after levels() has switched to another language.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Nothing completed: level 1 is open and the one to go on with, 2 and 3 are locked. A tap on
    // a locked level shows the notice and stays; on level 1 it opens its configuration.
    void levels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        // The widths lie on both sides of 600: 360 and 500 show tiles, 800 and 1280 show cards.
        // QtTest stores a streamed C string as a QString, so the literals fit the QString columns.
        QTest::newRow("360 de") << 360 << "de"
                                << "Stufe 1";
        QTest::newRow("500 fr") << 500 << "fr"
                                << "Niveau 1";
        QTest::newRow("800 en") << 800 << "en"
                                << "Level 1";
        QTest::newRow("1280 de") << 1280 << "de"
                                 << "Stufe 1";
    }
    void levels()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(QString, title);
        // Replaces the German set by init(), before the pages are built, so that the titles are
        // made in the row's language from the start.
        m_translators.apply(language);
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        QcmPagesPages pages(QSize(width, 900), QStringLiteral("/grammar-daily/qcm"), api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        // The levels come from a load, so the scroll area is waited for. property() hands values
        // back as text, hence the comparison with "true".
        QTRY_COMPARE_WITH_TIMEOUT(
            pages.property(QStringLiteral("grammarQcmLevelsScroll"), "visible"), QStringLiteral("true"), 10000);
        // Tiles and cards carry different object names, so the width decides which prefix is
        // looked for. At 500 the first level is "grammarQcmLevelTile_1", at 800
        // "grammarQcmLevelCard_1".
        const bool mobile = width < 600;
        const QString prefix = mobile ? QStringLiteral("grammarQcmLevelTile_") : QStringLiteral("grammarQcmLevelCard_");
        QVERIFY(pages.shown(prefix + QStringLiteral("1")));
        QCOMPARE(pages.property(prefix + QStringLiteral("1"), "title"), title);
        QCOMPARE(pages.property(prefix + QStringLiteral("1"), "selected"), QStringLiteral("true"));
        QVERIFY(!pages.shown(QStringLiteral("grammarQcmLevelLock_1")));
        // With nothing completed both later levels must show a lock and be unselected, not just
        // the one right after level 1.
        for (const QString &level : {QStringLiteral("2"), QStringLiteral("3")}) {
            QVERIFY(pages.shown(QStringLiteral("grammarQcmLevelLock_") + level));
            QCOMPARE(pages.property(prefix + level, "selected"), QStringLiteral("false"));
        }
        // Leaves time for the page to settle, so the picture and the layout audit see it at rest.
        QTest::qWait(300);
        pages.page().screenshot(QStringLiteral("grammar_qcm_levels_%1_%2").arg(width).arg(language));
        const auto findings = test::auditLayout(pages.page().rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        // The locked level is tapped first because the tap on level 1 leaves this page. The notice
        // and the unchanged route are compared without waiting.
        QVERIFY(pages.page().click(prefix + QStringLiteral("2")));
        QCOMPARE(pages.snackId(), QStringLiteral("grammarQcmLockedNotice"));
        QCOMPARE(pages.routeName(), QStringLiteral("grammarQcmLevels"));
        QVERIFY(pages.page().click(prefix + QStringLiteral("1")));
        QTRY_COMPARE(pages.routeName(), QStringLiteral("grammarQcmConfig"));
        QCOMPARE(pages.router().currentLocation(), QStringLiteral("/grammar-daily/qcm/config?level=1"));
    }

    // Level 1 in practice mode to its end: "Beenden" opens the result with the corrections and
    // the session in the history; the level is completed and level 2 opens.
    void wholeSession()
    {
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        QcmPagesPages pages(QSize(500, 900), QStringLiteral("/grammar-daily/qcm/config?level=1"), api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarQcmConfig")));
        // The item exists before its content is loaded. Only in the "content" phase can the start
        // button be relied on.
        QTRY_COMPARE_WITH_TIMEOUT(
            pages.property(QStringLiteral("grammarQcmConfig"), "phase"), QStringLiteral("content"), 10000);
        QTest::qWait(300);
        pages.page().screenshot(QStringLiteral("grammar_qcm_config_500_de"));
        const auto configFindings = test::auditLayout(pages.page().rootItem());
        QVERIFY2(configFindings.isEmpty(), qPrintable(test::describeFindings(configFindings)));
        QVERIFY(pages.page().click(QStringLiteral("vkModuleConfigStart")));
        QTRY_COMPARE(pages.routeName(), QStringLiteral("grammarQcmExercise"));
        // The configuration writes the mode into the link, and practice mode is spelled out as
        // timed=false.
        QCOMPARE(pages.router().currentLocation(), QStringLiteral("/grammar-daily/qcm/exercise?level=1&timed=false"));
        QTRY_COMPARE_WITH_TIMEOUT(pages.header(), QStringLiteral("Grammatik QCM · Karte 1 von 6"), 10000);
        QVERIFY(!pages.shown(QStringLiteral("grammarQcmCountdown")));
        // With no answer chosen there is nothing to check, so the button has to be off on a fresh
        // card.
        QCOMPARE(pages.property(QStringLiteral("grammarQcmButton"), "enabled"), QStringLiteral("false"));
        QTest::qWait(300);
        pages.page().screenshot(QStringLiteral("grammar_qcm_card_before_500_de"));
        const auto cardFindings = test::auditLayout(pages.page().rootItem());
        QVERIFY2(cardFindings.isEmpty(), qPrintable(test::describeFindings(cardFindings)));

        // Six cards, each checked and then left through the same button. The header is waited for
        // at the top of each round, so an answer cannot go to the card before.
        for (int card = 0; card < 6; ++card) {
            QTRY_COMPARE(pages.header(), QStringLiteral("Grammatik QCM · Karte %1 von 6").arg(card + 1));
            QVERIFY(pages.answerCurrent(card != 1)); // the second one wrong
            if (card == 0) {
                // The picture is taken after the turned card and its effects have had time to
                // play.
                QTest::qWait(2200);
                pages.page().screenshot(QStringLiteral("grammar_qcm_card_after_500_de"));
            }
            if (card == 1) {
                QTest::qWait(2200);
                pages.page().screenshot(QStringLiteral("grammar_qcm_card_wrong_500_de"));
            }
            // After the verdict the same button moves on, and its label tells the last card from
            // the others: "Beenden" at card 5 counted from zero, "Nächste Karte" before it.
            QCOMPARE(pages.property(QStringLiteral("grammarQcmButton"), "label"),
                card == 5 ? QStringLiteral("Beenden") : QStringLiteral("Nächste Karte"));
            QVERIFY(pages.page().click(QStringLiteral("grammarQcmButton")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(pages.routeName(), QStringLiteral("grammarDailyResult"), 10000);
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarResultView")));
        // Five of six right is 83.3, shown as 83.
        QCOMPARE(pages.property(QStringLiteral("grammarResultView"), "scorePercent"), QStringLiteral("83"));
        QCOMPARE(
            pages.property(QStringLiteral("grammarResultView"), "remark"), QStringLiteral("Gut gemacht — bis morgen."));
        // One correction for each answered card, the right ones included.
        QCOMPARE(listOf(pages.page().findObject(QStringLiteral("grammarResultView")), "corrections").size(), 6);
        // The history is filled after the view appears, so the list is polled instead of compared
        // once.
        QTRY_VERIFY(!listOf(pages.page().findObject(QStringLiteral("grammarResultView")), "attempts").isEmpty());
        QTest::qWait(300);
        pages.page().screenshot(QStringLiteral("grammar_qcm_result_500_de"));

        const auto service = pages.service();
        QVERIFY(service->loadCompletedQcmLevelIds().contains(QStringLiteral("1")));
        QVERIFY(service->isQcmLevelUnlocked(QStringLiteral("2")));
        // The place now equals the size of the pool. That is the mark of a completed pool, from
        // which a new session starts again at the first card.
        QCOMPARE(service->qcmNextIndex(QStringLiteral("1")), 6);
        QCOMPARE(service->getLocalPracticeSessions().size(), 1);
        // The send runs detached from the finish, so the result page can be open before the
        // request arrives.
        QTRY_COMPARE_WITH_TIMEOUT(api.requestCount(QStringLiteral("POST"), submitQcmPagesPath), 1, 10000);
    }

    // A stored place of 3 of 6 opens card 4; the back arrow keeps the place and goes to the
    // configuration, which offers to resume at card 4.
    void resumes()
    {
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        QcmPagesPages pages(QSize(360, 800), QStringLiteral("/grammar-daily/qcm/exercise?level=1&timed=yes"), api);
        // Stored before load(), because the session takes its starting card from this place when
        // the page opens.
        pages.service()->setQcmNextIndex(QStringLiteral("1"), 3);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(pages.header(), QStringLiteral("Grammatik QCM · Karte 4 von 6"), 10000);
        QVERIFY(!pages.shown(QStringLiteral("grammarQcmCountdown"))); // "yes" is not "true"
        // The points belong to this session only: the three cards before the resumed place add
        // nothing.
        QCOMPARE(pages.text(QStringLiteral("grammarQcmPoints")), QStringLiteral("Punkte 0"));
        QVERIFY(pages.answerCurrent(true));
        QCOMPARE(pages.text(QStringLiteral("grammarQcmPoints")), QStringLiteral("Punkte 1"));
        QVERIFY(pages.page().click(QStringLiteral("grammarQcmButton")));
        QTRY_COMPARE(pages.header(), QStringLiteral("Grammatik QCM · Karte 5 von 6"));
        // Moving on stores the new place at once. The zero-based 4 is the card the header calls 5,
        // and the configuration below must offer the same one.
        QCOMPARE(pages.service()->qcmNextIndex(QStringLiteral("1")), 4);
        QTest::qWait(300);
        const auto findings = test::auditLayout(pages.page().rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        // Leaving by the arrow must not reset the place, which the subtitle then confirms.
        QVERIFY(pages.page().click(QStringLiteral("vkModuleBack")));
        QTRY_COMPARE(pages.routeName(), QStringLiteral("grammarQcmConfig"));
        QTRY_COMPARE_WITH_TIMEOUT(
            pages.property(QStringLiteral("grammarQcmConfig"), "phase"), QStringLiteral("content"), 10000);
        QTRY_VERIFY(pages.page().findItem(QStringLiteral("vkModuleConfigSubtitle")));
        QCOMPARE(pages.text(QStringLiteral("vkModuleConfigSubtitle")), QStringLiteral("Weiter bei Karte 5 / 6"));
    }

    // Enter in a fill-in field checks the typed answer as "Prüfen" does; with nothing typed it
    // checks nothing.
    void enterChecksAFillIn_data()
    {
        QTest::addColumn<int>("key");
        // Qt reports the main Return key and the keypad's Enter as two different keys, so both
        // need a row.
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void enterChecksAFillIn()
    {
        QFETCH(int, key);
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        QcmPagesPages pages(QSize(500, 900), QStringLiteral("/grammar-daily/qcm/exercise?level=1&timed=false"), api);
        pages.service()->setQcmNextIndex(QStringLiteral("1"), 1); // the second card is a fill-in
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(pages.header(), QStringLiteral("Grammatik QCM · Karte 2 von 6"), 10000);
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarClozeField")));
        QObject *exercise = pages.controller();
        QVERIFY(exercise);

        // Key presses go to the item with the active focus, so the field has to take it before the
        // first press.
        pages.page().findItem(QStringLiteral("grammarClozeField"))->forceActiveFocus();
        pages.page().pressKey(Qt::Key(key));
        // A check started by mistake would not have to show at once; the short wait gives it the
        // time to appear before its absence is tested.
        QTest::qWait(100);
        QVERIFY(!exercise->property("verdict").isValid());

        QVERIFY(pages.page().typeText(QStringLiteral("grammarClozeField"), QStringLiteral("will")));
        // The typed text has to reach the controller before Enter is pressed. The enabled button
        // is the sign that it has.
        QTRY_COMPARE_WITH_TIMEOUT(
            pages.property(QStringLiteral("grammarQcmButton"), "enabled"), QStringLiteral("true"), 5000);
        pages.page().pressKey(Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(exercise->property("verdict").isValid(), 5000);
        // "will" is this card's right answer, so the key must lead to a true verdict and not
        // merely to some verdict.
        QCOMPARE(exercise->property("verdict").toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(
            pages.property(QStringLiteral("grammarQcmButton"), "label"), QStringLiteral("Nächste Karte"), 5000);
    }

    // A typed link to a locked level: the notice and one move to the levels page.
    void lockedLink_data()
    {
        QTest::addColumn<QString>("location");
        // Nothing is completed in this test, so level 2 and level 3 are both locked, and each of
        // the two pages has to turn the link away itself.
        QTest::newRow("exercise") << "/grammar-daily/qcm/exercise?level=2&timed=true";
        QTest::newRow("configuration") << "/grammar-daily/qcm/config?level=3";
    }
    void lockedLink()
    {
        QFETCH(QString, location);
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        QcmPagesPages pages(QSize(800, 800), location, api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(pages.routeName(), QStringLiteral("grammarQcmLevels"), 10000);
        QCOMPARE(pages.snackId(), QStringLiteral("grammarQcmLockedNotice"));
        QCOMPARE(pages.router().currentLocation(), QStringLiteral("/grammar-daily/qcm"));
        // A second move would come a moment later. The route is read again after the wait to show
        // that it stayed at the levels page.
        QTest::qWait(200);
        QCOMPARE(pages.routeName(), QStringLiteral("grammarQcmLevels"));
    }

    // A timed session ended by its countdown: the result is stored with the unanswered cards
    // counted wrong, the place is kept, and the level is not completed.
    void countdownEndsTheSession()
    {
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        // These pages are never loaded. They lend their container to the controller below and wait
        // for its background work at the end.
        QcmPagesPages pages(QSize(800, 800), QStringLiteral("/grammar-daily/qcm"), api);
        // One manual clock serves as the time read by the controller and as the source of its
        // ticks, so five minutes pass without waiting. It is declared before the controller, which
        // holds pointers to it and to the container and must go first.
        ManualClock clock;
        GrammarQcmExerciseController controller;
        controller.setContainer(&pages.container());
        controller.setClock(&clock);
        controller.setTimerSource(&clock);
        controller.setLevel(QStringLiteral("1"));
        controller.setTimed(true);
        // QML calls this once the properties are set. Here it is called by hand, and only after
        // container, clock, level and mode are in place, because it starts the load.
        controller.componentComplete();
        QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), QStringLiteral("card"), 10000);
        QVERIFY(controller.countdownRunning());
        QCOMPARE(controller.remainingSeconds(), 300);
        // One card is answered rightly according to its kind, so the stored result has something
        // to tell apart from the five left open.
        const auto card = controller.exercise().value<GrammarDailyExercise>();
        if (card.kind == GrammarExerciseKind::Cloze)
            controller.setClozeText(card.answer);
        else
            controller.choose(card.answer);
        controller.validate();
        controller.nextOrFinish();
        QCOMPARE(controller.index(), 1);
        // At 300 s the display reaches zero but the session goes on; the next tick, one second
        // later, ends it. The stored duration is therefore 301 and not 300.
        clock.advance(300s);
        QCOMPARE(controller.remainingSeconds(), 0);
        QVERIFY(!controller.finishing());
        clock.advance(1s);
        QVERIFY(controller.finishing());
        QVERIFY(!controller.countdownRunning());

        const auto service = pages.service();
        QVERIFY(!service->loadCompletedQcmLevelIds().contains(QStringLiteral("1")));
        QVERIFY(!service->isQcmLevelUnlocked(QStringLiteral("2")));
        // The place stays at the second card, where the time ran out, so the level can be resumed
        // there.
        QCOMPARE(service->qcmNextIndex(QStringLiteral("1")), 1);
        const auto sessions = service->getLocalPracticeSessions();
        QCOMPARE(sessions.size(), 1);
        const auto result = test::awaitTask(service->getPracticeSessionResult(sessions.constFirst().id));
        QVERIFY(result);
        QCOMPARE(result->totalQuestions, 6);
        QCOMPARE(result->correctCount, 1);
        // The score is over all six cards: one right gives 16.7, rounded to 17. Over the answered
        // cards alone it would be 100.
        QCOMPARE(result->scorePercent, 17);
        QCOMPARE(result->durationSeconds, 301);
    }

    // A card made with its verdict shows the back at once, without effects; clearing the verdict
    // turns it to the front. A wrong verdict with a right answer lists it; a right one adds "+1 ★".
    void answerCardMadeWithVerdict_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }
    void answerCardMadeWithVerdict()
    {
        QFETCH(bool, right);
        test::PageHarness page(test::PageHarness::Options{QSize(420, 700), {}});
        QVERIFY2(
            page.loadInline("import QtQuick\nimport Vesk.GrammarDaily\nItem { GrammarMcqCard { objectName: \"card\";"
                            " width: 400; height: 600; prompt: \"Er ___ müde.\"; options: [\"ist\", \"sind\"];"
                            " selectedOption: \"sind\"; correctAnswerText: \" ist \";"
                            " explanationText: \"sein - er ist - sie sind\" } }",
                {}),
            qPrintable(page.errors()));
        QObject *card = page.findObject(QStringLiteral("card"));
        QVERIFY(card);
        QVERIFY(page.findItem(QStringLiteral("grammarFxFront"))->isVisible());
        // Writing an invalid verdict over an unset one is no change of state and must not start a
        // turn.
        card->setProperty("verdict", QVariant()); // still unanswered: nothing moves
        QVERIFY(page.findItem(QStringLiteral("grammarFxFront"))->isVisible());

        // A second load creates the card with its verdict among the initial properties. Setting it
        // later on the first card would be an answer given live, which is a different case.
        QVERIFY2(page.loadInline(QStringLiteral("import QtQuick\nimport Vesk.GrammarDaily\nItem { GrammarMcqCard {"
                                                " objectName: \"card\"; width: 400; height: 600; verdict: %1;"
                                                " prompt: \"Er ___ müde.\"; options: [\"ist\", \"sind\"];"
                                                " selectedOption: \"%2\"; correctAnswerText: \" ist \";"
                                                " explanationText: \"sein - er ist - sie sind\" } }")
                                     .arg(right ? QStringLiteral("true") : QStringLiteral("false"),
                                         right ? QStringLiteral("ist") : QStringLiteral("sind"))
                                     .toUtf8(),
                     {}),
            qPrintable(page.errors()));
        // The second load made a new card, so the earlier pointer is not used again.
        card = page.findObject(QStringLiteral("card"));
        QVERIFY(page.findItem(QStringLiteral("grammarFxBack"))->isVisible());
        QVERIFY(!page.findItem(QStringLiteral("grammarFxFront"))->isVisible());
        QVERIFY(!page.findItem(QStringLiteral("grammarFxEffects"))->isVisible());
        // Read straight after creation: the value is already at its end, so nothing was animated
        // on the way.
        QCOMPARE(card->property("fx").toDouble(), 1.0);
        // The bonus and the right answer exclude each other: a right verdict shows the first, a
        // wrong one the second.
        QCOMPARE(page.findItem(QStringLiteral("grammarFxBonus"))->isVisible(), right);
        QCOMPARE(page.findItem(QStringLiteral("grammarFxCorrectAnswer"))->isVisible(), !right);
        // The explanation is one line with spaced dashes. Its two examples must come out as list
        // items in the text, not as dashes in a sentence.
        QVERIFY(page.findObject(QStringLiteral("grammarFxExplanation"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("<li")));
        QTest::qWait(1200);
        page.screenshot(
            right ? QStringLiteral("grammar_answer_card_right") : QStringLiteral("grammar_answer_card_wrong"));

        card->setProperty("verdict", QVariant());
        QVERIFY(page.findItem(QStringLiteral("grammarFxFront"))->isVisible());
        // Clearing the verdict puts the value back in one step. It is compared without waiting, so
        // a turn played backwards would fail here.
        QCOMPARE(card->property("fx").toDouble(), 0.0);
    }

    // A timed session of a level without cards shows the empty state and runs no countdown: a
    // session with nothing to answer is never stored as a 0 % result.
    void timedLevelWithoutCards()
    {
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        // Scripted before the controller starts its load: a successful reply with an empty list,
        // which is not the same as a failed request.
        api.script(QJsonObject{{"method", "GET"}, {"path", "/api/grammar/exercises/practice"}, {"status", 200},
            {"body", QJsonObject{{"exercises", QJsonArray()}}}});
        QcmPagesPages pages(QSize(800, 800), QStringLiteral("/grammar-daily/qcm"), api);
        ManualClock clock;
        GrammarQcmExerciseController controller;
        controller.setContainer(&pages.container());
        controller.setClock(&clock);
        controller.setTimerSource(&clock);
        controller.setTimed(true);
        controller.componentComplete();
        QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), QStringLiteral("empty"), 10000);
        QVERIFY(!controller.countdownRunning());
        // Longer than the 300 s of a timed session, so a countdown that had been started would
        // have run out by now.
        clock.advance(400s);
        QVERIFY(!controller.finishing());
        // Both stores are looked at, as a finished session could leave a trace in either.
        QVERIFY(pages.service()->getLocalPracticeSessions().isEmpty());
        QVERIFY(pages.service()->getAttempts().isEmpty());
    }

    // From a history entry: the device's copy (the stand-in does not know the id); an unknown id says the
    // correction is not available and offers a retry; back leads to the query's level.
    void resultByAttemptId()
    {
        test::StandinApi api(QStringLiteral("tst_grammar_qcm"));
        api.signIn();
        QcmPagesPages pages(QSize(360, 800), QStringLiteral("/grammar-daily/result?attemptId=a-local&level=1"), api);
        // Three of five right at 60 percent. The single correction does not match those counts,
        // which shows that the view takes the score as stored and does not work it out from the
        // rows.
        GrammarDailyResultArgs stored;
        stored.scorePercent = 60;
        stored.correctCount = 3;
        stored.totalQuestions = 5;
        stored.track = GrammarDailyResultTrack::Qcm;
        stored.corrections
            = {GrammarCorrectionItem{QStringLiteral("Er ___ müde."), QStringLiteral("ist"), QStringLiteral(" "), true}};
        // The id is the one in the link, and the copy is stored before load() so that the page
        // finds it on its first read.
        pages.service()->saveQcmResult(QStringLiteral("a-local"), stored);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarResultView"), 10000));
        QTRY_COMPARE(pages.property(QStringLiteral("grammarResultView"), "scorePercent"), QStringLiteral("60"));
        QCOMPARE(
            pages.property(QStringLiteral("grammarResultView"), "remark"), QStringLiteral("Gut gemacht — bis morgen."));
        const auto rows = listOf(pages.page().findObject(QStringLiteral("grammarResultView")), "corrections");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.constFirst().toMap().value(QStringLiteral("expectedAnswerLabel")).toString(),
            QStringLiteral("Deine Antwort: ist"));
        QVERIFY(pages.page().click(QStringLiteral("moduleResultLeave")));
        QTRY_COMPARE(pages.routeName(), QStringLiteral("grammarQcmConfig"));
        QCOMPARE(pages.router().currentLocation(), QStringLiteral("/grammar-daily/qcm/config?level=1"));

        // This link has no level, so the way back ends at the daily grammar page instead of a
        // configuration.
        pages.router().go(QStringLiteral("/grammar-daily/result?attemptId=nowhere"));
        QTRY_VERIFY_WITH_TIMEOUT(pages.shown(QStringLiteral("grammarResultUnavailableText")), 10000);
        QVERIFY(pages.shown(QStringLiteral("grammarResultRetry")));
        QTest::qWait(200);
        const auto findings = test::auditLayout(pages.page().rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        QVERIFY(pages.page().click(QStringLiteral("vkModuleBack")));
        QTRY_COMPARE(pages.routeName(), QStringLiteral("grammarDaily"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestGrammarQcmPages)
#include "tst_grammar_qcm_pages.moc"
