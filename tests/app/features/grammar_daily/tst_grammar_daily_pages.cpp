// The grammar choice page and the lesson page over the route table: the two tracks at once, also
// without a connection, and where they lead; the lesson of the stand-in (day, title, the rule's
// table, the German rule, notes, examples), its button that completes the lesson and opens the
// QCM levels, its empty and failed states, and a rule whose images are never requested.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/network/transport/http_client.h"
#include "core/sync/offline_submit_queue.h"
#include "core/theme/theme_mode_provider.h"
#include "core/utils/run_detached.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/grammar_daily/data/repositories/grammar_daily_repository_impl.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/presentation/controllers/grammar_daily_lesson_controller.h"
#include "features/grammar_daily/presentation/controllers/grammar_qcm_levels_controller.h"

#include "../route_table_pages.h"
#include "../standin_api.h"
#include "support/layout_audit.h"
#include "support/machine_time.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace vesk;

namespace {

const QString ofTheDayPath = QStringLiteral("/api/grammar/of-the-day");
const QString lessonPath = QStringLiteral("/api/grammar/of-the-day/lesson/complete");

// The route table. With a client, the grammar repository reads through it (the stand-in's as
// the signed-in sample learner), in French content; without one the API cannot be reached.
std::vector<Override> grammarOverrides(HttpClient *client)
{
    // An empty list overrides nothing, so the app's own repository provider stays in place.
    if (!client)
        return {};
    // The lambda keeps the bare pointer, so the client has to outlive the container that builds
    // the repository. The content language is fixed to French here and does not follow the locale
    // provider, which is why the language test below builds its pages without this override.
    return {override(grammarDailyRepositoryProvider, [client](Ref &) -> std::shared_ptr<GrammarDailyRepository> {
        return std::make_shared<GrammarDailyRepositoryImpl>(
            *client, [] { return QStringLiteral("fr"); }, std::make_shared<OfflineSubmitQueue>());
    })};
}

class Pages : public test::RouteTablePages {
public:
    Pages(QSize window, const QString &location, test::StandinApi *api = nullptr)
        : Pages(window, location, api ? &api->client() : nullptr)
    {
    }
    // The overrides are handed to the base at construction, so they are in place before load() is
    // called.
    Pages(QSize window, const QString &location, HttpClient *client)
        : RouteTablePages(window, location, grammarOverrides(client))
    {
    }
    // The body runs before the base destructor, while the container still exists. A wait that
    // times out records a test failure and returns from this body; the base is destroyed all the
    // same.
    ~Pages()
    {
        // The lesson's action may still run, and the QCM levels it opens may still be loading (offline
        // that ends with the page's own time limits, 10 s for the levels and 12 s for their counts):
        // both end before the container and the test's client go.
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(GrammarDailyLessonController::continueTaskName), 0, 10000);
        // This wait has to come second: the lesson's action is what opens the levels, so counting
        // their loads first could find zero just before one starts. The two limits add up to 22 s
        // even if they run one after the other, which fits in 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(GrammarQcmLevelsController::loadTaskName), 0, 30000);
    }
};

// Builds a scripted 200 answer for the of-the-day request around the given topic. The day is fixed
// at 3, so a test that uses this should not draw conclusions from the day shown.
QJsonObject topicAnswer(const QJsonObject &topic)
{
    return {{"method", "GET"}, {"path", ofTheDayPath}, {"status", 200},
        {"body", QJsonObject{{"topic", topic}, {"day", QJsonObject{{"indexInEpoch", 3}}}}}};
}

} // namespace

class TestGrammarDailyPages : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so a row that
    // switched to English or French does not leave its language to the next one. Tests that need
    // another language apply it after this.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Both tracks at once with no connection: no skeleton, no error, in every layout.
    void choicePage_data()
    {
        // The prefix column goes with the width: at 360 the tracks are tiles, at 800 and 1280 they
        // are cards, and the two have different object names. The subtitles are listed in the
        // order of the ids in the test, heute before qcm.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("subtitles");
        QTest::addColumn<QString>("title");
        QTest::newRow("360 de") << 360 << "de"
                                << "vkModuleTile_" << QStringList{"Lektion + Übungen des Tages", "3 Stufen · mit Timer"}
                                << "Wie möchtest du üben?";
        QTest::newRow("800 en") << 800 << "en"
                                << "vkModuleCard_" << QStringList{"Lesson + drills of the day", "3 levels · with timer"}
                                << "How do you want to practice?";
        QTest::newRow("1280 fr") << 1280 << "fr"
                                 << "vkModuleCard_"
                                 << QStringList{"Leçon + exercices du jour", "3 niveaux · avec minuteur"}
                                 << QString::fromUtf8("Comment t’entraîner ?");
    }
    // Looks up both tracks by prefix and id, for example vkModuleTile_ and heute at width 360, and
    // compares their texts with the row.
    void choicePage()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(QString, prefix);
        QFETCH(QStringList, subtitles);
        QFETCH(QString, title);
        m_translators.apply(language);
        Pages pages(QSize(width, 800), QStringLiteral("/grammar-daily"));
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarDailyChoicePage")));
        // This is a plain comparison, not a polled one: the phase must already be data when the
        // page item is found. A page that first went through a loading phase would fail here or at
        // the skeleton check below.
        QCOMPARE(pages.property(QStringLiteral("vkModuleHubStates"), "phase"), QStringLiteral("data"));
        QVERIFY(!pages.shown(QStringLiteral("vkModuleHubSkeleton")));
        QCOMPARE(pages.text(QStringLiteral("vkModuleHubTitle")), title);
        // Upper-casing the text first makes the check independent of whether the capitals come
        // from the string or from its styling.
        QCOMPARE(pages.text(QStringLiteral("vkModuleHubEyebrow")).toUpper(), QStringLiteral("GRAMMATIK"));
        const QStringList ids{QStringLiteral("heute"), QStringLiteral("qcm")};
        // The two titles are expected in German in all three languages; the subtitles and the
        // page's question are what changes with the row.
        const QStringList titles{QStringLiteral("Grammatik heute"), QStringLiteral("Grammatik QCM")};
        for (int index = 0; index < 2; ++index) {
            QVERIFY(pages.shown(prefix + ids[index]));
            QCOMPARE(pages.property(prefix + ids[index], "title"), titles[index]);
            QCOMPARE(pages.property(prefix + ids[index], "subtitle"), subtitles[index]);
        }
        // Gives the page a moment to settle for the picture. The checks are already done, so none
        // of them depends on this pause.
        QTest::qWait(200);
        pages.page().screenshot(QStringLiteral("grammar_choice_%1_%2").arg(width).arg(language));
    }

    void choiceActions_data()
    {
        // The rows mix widths so that a card and a tile are both pressed: the lesson through its
        // card at 1280, the levels through their tile at 360. The control names are valid only at
        // the width they are paired with.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("route");
        QTest::newRow("lesson card") << 1280 << "vkModuleCard_heute"
                                     << "grammarDailyLesson";
        QTest::newRow("qcm tile") << 360 << "vkModuleTile_qcm"
                                  << "grammarQcmLevels";
        QTest::newRow("back arrow") << 800 << "vkModuleBack"
                                    << "enrich";
    }
    // Opens the choice page as the start location, presses one control and waits for the route it
    // leads to. With no earlier page to return to, the back arrow is expected to land on enrich.
    void choiceActions()
    {
        QFETCH(int, width);
        QFETCH(QString, control);
        QFETCH(QString, route);
        Pages pages(QSize(width, 800), QStringLiteral("/grammar-daily"));
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(control));
        QVERIFY(pages.page().click(control));
        // The route is polled because the navigation need not be finished when click() returns.
        QTRY_COMPARE(pages.routeName(), route);
    }

    // The stand-in's lesson: day, title, the French rule with its table, the German rule in its
    // box, notes and two examples. The button completes the lesson and opens the QCM levels.
    void lesson()
    {
        // Declared before the pages so that it is destroyed after them, once their destructor has
        // waited for the running tasks.
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        api.signIn();
        Pages pages(QSize(800, 900), QStringLiteral("/grammar-daily/lesson"), &api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        QCOMPARE(pages.text(QStringLiteral("grammarLessonDay")), QStringLiteral("Tag 17"));
        QCOMPARE(pages.text(QStringLiteral("grammarLessonTitle")), QStringLiteral("Nebensätze mit weil"));
        QVERIFY(pages.shown(QStringLiteral("grammarLessonRuleHeading")));
        QCOMPARE(pages.text(QStringLiteral("grammarLessonRuleHeading")), QStringLiteral("Regel"));
        const QString rule = pages.text(QStringLiteral("grammarLessonRule"));
        // The text read here is the rendered markup, so a table that was left as plain Markdown
        // would not contain this tag. The next check makes sure that the table carries the rule's
        // own words.
        QVERIFY(rule.contains(QStringLiteral("<table")));
        QVERIFY(rule.contains(QStringLiteral("Principale")));
        QVERIFY(pages.shown(QStringLiteral("grammarLessonRuleDe")));
        QVERIFY(pages.text(QStringLiteral("grammarLessonRuleDeText")).contains(QStringLiteral("Hauptsatz")));
        QVERIFY(pages.shown(QStringLiteral("grammarLessonNotes")));
        QCOMPARE(pages.text(QStringLiteral("grammarLessonNotesHeading")), QStringLiteral("Hinweise"));
        QCOMPARE(pages.text(QStringLiteral("grammarLessonExamplesHeading")), QStringLiteral("Beispiele"));
        // Examples are numbered from 0, so number 1 is the second one. Finding it first also
        // guards the next check, which dereferences the object it looks up.
        QVERIFY(pages.page().findItem(QStringLiteral("grammarLessonExample_1")));
        QVERIFY(pages.page()
                    .findObject(QStringLiteral("grammarLessonExample_1"))
                    ->findChild<QObject *>(QStringLiteral("grammarLessonExampleGloss")));
        QCOMPARE(
            pages.property(QStringLiteral("grammarLessonContinue"), "label"), QStringLiteral("Lektion abschließen"));
        // Lets the page settle for the picture, which has to be taken before the presses below
        // leave the lesson.
        QTest::qWait(200);
        pages.page().screenshot(QStringLiteral("grammar_lesson_800_de"));

        // Two quick presses: one completion.
        QVERIFY(pages.page().click(QStringLiteral("grammarLessonContinue")));
        // The second press emits the button's signal directly. A pointer click could be swallowed
        // by a button that the first press had disabled; the signal reaches the handler in any
        // case, so the handler itself must ignore the repeat.
        QVERIFY(QMetaObject::invokeMethod(
            pages.page().findObject(QStringLiteral("grammarLessonContinue")), "clicked", Qt::DirectConnection));
        QTRY_COMPARE_WITH_TIMEOUT(pages.routeName(), QStringLiteral("grammarQcmLevels"), 10000);
        QCOMPARE(pages.router().currentLocation(), QStringLiteral("/grammar-daily/qcm"));
        // Counted after the levels have opened, when both presses have been handled. A second
        // completion sent alongside the first would make this 2.
        QCOMPARE(api.requestCount(QStringLiteral("POST"), lessonPath), 1);
    }

    // A completed lesson says so and goes straight on, without a request.
    void completedLessonGoesStraightOn()
    {
        // Replaces the German set by init(), so the button's label is expected in English below.
        m_translators.apply(QStringLiteral("en"));
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        api.signIn();
        (void)test::awaitTask(api.client().post(lessonPath));
        // The completion was posted directly through the client before this page exists, so the
        // lesson it loads is already completed on the server's side.
        Pages pages(QSize(500, 800), QStringLiteral("/grammar-daily/lesson"), &api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        // The label is polled, because the title can be on screen before the button shows the
        // completed state.
        QTRY_COMPARE(
            pages.property(QStringLiteral("grammarLessonContinue"), "label"), QStringLiteral("Continue exercises"));
        QVERIFY(pages.page().click(QStringLiteral("grammarLessonContinue")));
        QTRY_COMPARE(pages.routeName(), QStringLiteral("grammarQcmLevels"));
        QCOMPARE(api.requestCount(QStringLiteral("POST"), lessonPath), 1); // the one made above
    }

    // The lesson follows the learner's language: French after German, then German again, each
    // asked of the server in its language, whether the language changes while the lesson is shown
    // or while the learner is elsewhere, and also when the lesson is opened anew.
    void lessonFollowsTheLanguage_data()
    {
        // The two rows run the same sequence of languages and differ just in where the learner is
        // when the language changes.
        QTest::addColumn<bool>("whileShown");
        QTest::newRow("while the lesson is shown") << true;
        QTest::newRow("while elsewhere") << false;
    }
    // The pages here come from the plain base class, because Pages would replace the repository
    // with one that reads French whatever the locale is. The lesson's button is not pressed, so
    // there is no completion to wait for at the end.
    void lessonFollowsTheLanguage()
    {
        QFETCH(bool, whileShown);
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        api.signIn();
        // The app's own grammar providers, over the stand-in.
        test::RouteTablePages pages(QSize(800, 900), QStringLiteral("/grammar-daily/lesson"),
            {override(httpClientProvider, [&api](Ref &) { return &api.client(); })});
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        // Taken from the pages' own container, so a change made through it reaches the providers
        // that the shown lesson reads.
        auto &locale = pages.container().notifier(localeProvider);
        // Gives an empty string while the French rule is hidden, so the two checks below can be
        // polled during a reload without asking a hidden item for its text.
        const auto shownRule = [&] {
            return pages.shown(QStringLiteral("grammarLessonRule")) ? pages.text(QStringLiteral("grammarLessonRule"))
                                                                    : QString();
        };
        // The French rule has to be absent, not just the German one present: French content shows
        // the German rule in its box as well, so looking at the box alone would accept a lesson
        // that is still French.
        const auto germanShown = [&] {
            return pages.shown(QStringLiteral("grammarLessonTitle")) && shownRule().isEmpty()
                && pages.text(QStringLiteral("grammarLessonRuleDeText")).contains(QStringLiteral("Hauptsatz"));
        };
        const auto frenchShown = [&] { return shownRule().contains(QStringLiteral("Principale")); };
        // Leaves the lesson and opens it again. It waits for the choice page before pushing, since
        // pushing earlier could act on a lesson that was never left. A route that does not come
        // within 5 s gives false, which fails the caller's check.
        const auto reopen = [&] {
            pages.router().goNamed(QStringLiteral("grammarDaily"));
            if (!test::waitFor([&] { return pages.routeName() == QLatin1String("grammarDaily"); }, 5000))
                return false;
            pages.router().push(QStringLiteral("/grammar-daily/lesson"));
            return test::waitFor([&] { return pages.routeName() == QLatin1String("grammarDailyLesson"); }, 5000);
        };
        // Changes the language in the way the row asks for. With the lesson shown it returns at
        // once, and the polled check after the call waits for the new content; otherwise the
        // change happens on the choice page, before the lesson is opened again.
        const auto switchTo = [&](const QString &language) {
            if (whileShown) {
                locale.changeLocale(language);
                return true;
            }
            pages.router().goNamed(QStringLiteral("grammarDaily"));
            if (!test::waitFor([&] { return pages.routeName() == QLatin1String("grammarDaily"); }, 5000))
                return false;
            locale.changeLocale(language);
            pages.router().push(QStringLiteral("/grammar-daily/lesson"));
            return test::waitFor([&] { return pages.routeName() == QLatin1String("grammarDailyLesson"); }, 5000);
        };
        // The first German lesson has to be complete before any switch, so that the list of
        // requests starts with de.
        QTRY_VERIFY_WITH_TIMEOUT(germanShown(), 10000);

        QVERIFY(switchTo(QStringLiteral("fr")));
        QTRY_VERIFY_WITH_TIMEOUT(frenchShown(), 10000);
        QVERIFY(switchTo(QStringLiteral("de")));
        QTRY_VERIFY_WITH_TIMEOUT(germanShown(), 10000);
        // The language is unchanged here, so this reopening has to show German again without
        // adding a request to the list checked below.
        QVERIFY(reopen());
        QTRY_VERIFY_WITH_TIMEOUT(germanShown(), 10000);

        QStringList asked;
        // The log also holds requests for other paths, so only the of-the-day ones are kept, in
        // the order they were made.
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("path")).toString() == ofTheDayPath)
                asked << object.value(QStringLiteral("query")).toObject().value(QStringLiteral("lang")).toString();
        }
        // Three requests for four showings: going back to German after French asks again, while
        // the reopening in the same language does not. Comparing the whole list also catches a
        // doubled request or one sent in the old language.
        QCOMPARE(asked, (QStringList{"de", "fr", "de"}));
        QVERIFY(api.waitForCalls());
    }

    // Offline with the topic kept on the device: the lesson is shown, and finishing it goes on to
    // the QCM levels while the completion waits in the submit queue.
    void lessonOffline()
    {
        // The repository gets a real client here, but one whose base cannot be reached. That runs
        // the paths for a failed request, where passing no client would leave the override out.
        HttpClientOptions options;
        options.baseUrl = test::unreachableApiBase();
        HttpClient offline(options);
        // The start location is the choice page, so the lesson is opened by a press after the
        // topic has been stored.
        Pages pages(QSize(500, 800), QStringLiteral("/grammar-daily"), &offline);
        GrammarDailyTopic topic;
        topic.id = QStringLiteral("t7");
        topic.indexInEpoch = 7;
        topic.title = QStringLiteral("Gestern gelernt");
        // The language matches the French that the repository override asks for. The date is long
        // past, so the entry cannot count as today's and is shown just because nothing newer can
        // be loaded.
        GrammarDailyOfTheDayLocalStorage().saveTopic(QStringLiteral("2000-01-01"), QStringLiteral("fr"), topic);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("vkModuleTile_heute")));
        QVERIFY(pages.page().click(QStringLiteral("vkModuleTile_heute")));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        QCOMPARE(pages.text(QStringLiteral("grammarLessonTitle")), QStringLiteral("Gestern gelernt"));
        // The day shown is the topic's indexInEpoch as it stands, 7 here, with no offset added.
        QCOMPARE(pages.text(QStringLiteral("grammarLessonDay")), QStringLiteral("Tag 7"));
        QVERIFY(pages.page().click(QStringLiteral("grammarLessonContinue")));
        // The longer limit leaves time for the completion request to fail before the page moves
        // on.
        QTRY_COMPARE_WITH_TIMEOUT(pages.routeName(), QStringLiteral("grammarQcmLevels"), 10000);
        // This is a new queue object, not the one the repository holds, so finding the entry shows
        // that it was stored and not merely kept in memory.
        const auto queued = OfflineSubmitQueue().loadAll();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.at(0).endpoint, lessonPath);
        // The stored topic is marked as completed too, although the server has not heard of it
        // yet.
        QVERIFY(GrammarDailyOfTheDayLocalStorage().read()->topic.lessonCompleted);
    }

    // No rules, notes or examples: no rule heading, no notes, the examples heading alone. A
    // German rule alone shows the heading and its box.
    void sparseTopics_data()
    {
        // In the second row the text sits under the general rule key, and the topic's lang of de
        // is what sends it to the German box. The first row has empty notes and no examples key,
        // and both must read as nothing to show.
        QTest::addColumn<QJsonObject>("topic");
        QTest::addColumn<bool>("ruleHeading");
        QTest::addColumn<bool>("ruleDe");
        QTest::newRow("nothing") << QJsonObject{{"id", "t1"}, {"title", "Leer"}, {"notes", ""}} << false << false;
        QTest::newRow("German rule only") << QJsonObject{{"id", "t2"}, {"title", "Nur Deutsch"}, {"lang", "de"},
            {"rule", "Das **Verb** steht am Ende."}}
                                          << true << true;
    }
    void sparseTopics()
    {
        QFETCH(QJsonObject, topic);
        QFETCH(bool, ruleHeading);
        QFETCH(bool, ruleDe);
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        api.signIn();
        // Scripted before the pages load, since the lesson asks for its topic while loading.
        api.script(topicAnswer(topic));
        Pages pages(QSize(360, 700), QStringLiteral("/grammar-daily/lesson"), &api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        QCOMPARE(pages.shown(QStringLiteral("grammarLessonRuleHeading")), ruleHeading);
        // Neither row has a French rule, so this is the same for both and needs no column.
        QVERIFY(!pages.shown(QStringLiteral("grammarLessonRule")));
        QCOMPARE(pages.shown(QStringLiteral("grammarLessonRuleDe")), ruleDe);
        QVERIFY(!pages.shown(QStringLiteral("grammarLessonNotesHeading")));
        QVERIFY(pages.shown(QStringLiteral("grammarLessonExamplesHeading")));
        // The heading stays even with no examples, so the absence of number 0 is what shows that
        // the list is empty.
        QVERIFY(!pages.page().findItem(QStringLiteral("grammarLessonExample_0")));
    }

    // Images in a rule are never fetched, links are words: nothing reaches the server they name.
    void ruleImagesAreNeverRequested()
    {
        // Stands in for the server that the images name. Listening without a port lets the system
        // pick a free one, which is then written into the addresses.
        QTcpServer images;
        QVERIFY(images.listen(QHostAddress::LocalHost));
        QSignalSpy connections(&images, &QTcpServer::newConnection);
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(images.serverPort());
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        api.signIn();
        // Each text field carries an image in a different form: Markdown with a description beside
        // a link, a raw HTML tag, and Markdown with an empty description. They can take different
        // ways through the renderer, so one form does not cover the others.
        api.script(topicAnswer(QJsonObject{{"id", "t3"}, {"title", "Bilder"}, {"lang", "fr"},
            {"rule", QStringLiteral("Voir ![schéma](%1/a.png) et [la suite](%1/b).").arg(url)},
            {"ruleDe", QStringLiteral("<img src=\"%1/c.png\"> Bild").arg(url)},
            {"notes", QStringLiteral("![](%1/d.png)").arg(url)}}));
        Pages pages(QSize(800, 800), QStringLiteral("/grammar-daily/lesson"), &api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        // The link's words stay readable although its target is dropped.
        QVERIFY(pages.text(QStringLiteral("grammarLessonRule")).contains(QStringLiteral("la suite")));
        // Raw HTML has to come out escaped, so the tag is shown as text and is not read as an
        // image.
        QVERIFY(pages.text(QStringLiteral("grammarLessonRuleDeText")).contains(QStringLiteral("&lt;img")));
        // A press on the rule must not open anything; the connection count and the route name at
        // the end check that.
        QVERIFY(pages.page().click(QStringLiteral("grammarLessonRule")));
        // Give a load the time it would take to start; none may come.
        QTest::qWait(500);
        QCOMPARE(connections.count(), 0);
        // The test never takes a connection from the server, so one that had arrived would still
        // be waiting here.
        QVERIFY(!images.hasPendingConnections());
        QCOMPARE(pages.routeName(), QStringLiteral("grammarDailyLesson"));
    }

    // A failed load: the failed state with its way back and retry, which loads again.
    void failedLoadRetries()
    {
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        api.signIn();
        api.script({{"method", "GET"}, {"path", ofTheDayPath}, {"status", 500}, {"times", 1}});
        Pages pages(QSize(360, 640), QStringLiteral("/grammar-daily/lesson"), &api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonError")));
        // Without a lesson there is nothing to complete, so the button must not be offered beside
        // the error.
        QVERIFY(!pages.shown(QStringLiteral("grammarLessonContinue")));
        QTest::qWait(100);
        pages.page().screenshot(QStringLiteral("grammar_lesson_error_360_de"));
        QVERIFY(pages.page().click(QStringLiteral("vkEmptyStateRetry")));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        // The error has to go once the lesson is there; finding the title alone would not show
        // that.
        QVERIFY(!pages.shown(QStringLiteral("grammarLessonError")));
        QVERIFY(pages.page().click(QStringLiteral("grammarLessonBack")));
        QTRY_COMPARE(pages.routeName(), QStringLiteral("grammarDaily"));
    }

    // The back arrow over the header's picture reads in both themes, with the header open at the
    // top of the lesson and pinned once the lesson is scrolled.
    void backArrowReadsOverTheHeader_data()
    {
        // The nested loops give four rows, from "light open" to "dark pinned", and each name is
        // built from the same flags that the row passes on.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("scrolled");
        for (const bool dark : {false, true}) {
            for (const bool scrolled : {false, true})
                QTest::addRow("%s %s", dark ? "dark" : "light", scrolled ? "pinned" : "open") << dark << scrolled;
        }
    }
    void backArrowReadsOverTheHeader()
    {
        QFETCH(bool, dark);
        QFETCH(bool, scrolled);
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        Pages pages(QSize(360, 700), QStringLiteral("/grammar-daily/lesson"), &api);
        // The theme is set before load(), so the page is drawn in it from the start and no change
        // of theme is under way while the contrast is measured.
        pages.container().notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        QQuickItem *header = pages.page().findItem(QStringLiteral("grammarLessonHeader"));
        QVERIFY(header);
        // The picture itself, not its placeholder, lies under the arrow.
        const auto pictureReady = [header] {
            const auto images = header->findChildren<QQuickItem *>();
            return std::any_of(images.cbegin(), images.cend(), [](const QQuickItem *item) {
                // Status 1 is Ready for a Qt Quick image. The class is checked by name through
                // inherits(), which also accepts types derived from it, and hidden images are left
                // out because they do not lie behind the arrow.
                return item->inherits("QQuickImage") && item->isVisible() && item->property("status").toInt() == 1;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(pictureReady(), 8000);
        if (scrolled) {
            QObject *scroll = pages.page().findObject(QStringLiteral("grammarLessonScroll"));
            QVERIFY(scroll);
            // A position of 200 is past that point, so the header is expected to shrink to its
            // pinned height of 56, which is polled below.
            scroll->setProperty("contentY", 200); // the header pins from 144 on
            QTRY_COMPARE(header->height(), 56.0);
        }
        QTest::qWait(200);
        // The contrast is measured on what is drawn, so a frame with the final header and picture
        // has to be out first.
        QVERIFY(pages.page().waitForFrame());
        pages.page().screenshot(
            QStringLiteral("grammar_lesson_back_%1_%2").arg(dark ? "dark" : "light", scrolled ? "pinned" : "open"));

        QQuickItem *back = pages.page().findItem(QStringLiteral("grammarLessonBack"));
        QVERIFY(back);
        const auto measured = test::measureTextContrast(header);
        // The measurement covers the texts of the whole header. The arrow's entry is the one whose
        // item lies inside the back button, since the button itself is not a text.
        const auto arrow = std::find_if(measured.cbegin(), measured.cend(),
            [back](const test::TextContrast &contrast) { return back->isAncestorOf(contrast.item); });
        // This has to precede the next check, which dereferences the iterator. It also keeps the
        // test from passing when the arrow was not found at all.
        QVERIFY2(arrow != measured.cend(), "the back arrow was not measured");
        QVERIFY2(arrow->ratio >= 3.0, qPrintable(test::describeContrast(*arrow)));
    }

    void lessonScreenshots_data()
    {
        // Two layouts that the lesson's picture above does not cover, narrow in French and wide in
        // English.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::newRow("360 fr") << 360 << "fr";
        QTest::newRow("1280 en") << 1280 << "en";
    }
    // Takes pictures for looking at; the checks go no further than the page loading and its title
    // appearing. The interface language changes with the row, while the content stays French
    // through the repository override.
    void lessonScreenshots()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        m_translators.apply(language);
        test::StandinApi api(QStringLiteral("tst_grammar_pages"));
        Pages pages(QSize(width, 800), QStringLiteral("/grammar-daily/lesson"), &api);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("grammarLessonTitle")));
        QTest::qWait(200);
        pages.page().screenshot(QStringLiteral("grammar_lesson_%1_%2").arg(width).arg(language));
    }
};

// Makes an application object before the tests run, which the Qt Quick pages need.
QTEST_MAIN(TestGrammarDailyPages)
#include "tst_grammar_daily_pages.moc"
