// The enrichment hub and the two pages that stand for tracks without a backend, over the route
// table: the hub's two cards in every layout, never a loading or failed state, where its cards
// and back arrow lead, and the ways back of the two stand-in pages.

#include "core/localization/l10n/app_localizations.h"
#include "features/enrich/presentation/enrich_hub_rules.h"

#include "../route_table_pages.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QQuickItem>
#include <QTest>

using namespace vesk;

namespace {

using MaybeRoute = std::optional<QString>;

using Pages = test::RouteTablePages;

} // namespace

// Lets a QTest column hold the optional route, since column values are stored by their meta type.
// The macro specialises a Qt template, so it stands at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(MaybeRoute)

class TestEnrichPages : public QObject {
    Q_OBJECT
private:
    // Shared by every test of the class: a language applied in one test stays in force until the
    // next apply.
    LanguageTranslators m_translators;

private Q_SLOTS:
    // QTest calls this before each data row, not just once per test, so a row that switched to
    // French cannot leak into the next. The German literals in stubs() rely on it.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // The id is matched exactly: a capital letter, an unknown id or an empty one gives no route
    // rather than a default one.
    void entryRoutes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<MaybeRoute>("route");
        // The route is wrapped explicitly because the streamed type must be the column's own type;
        // a bare string would not match MaybeRoute.
        QTest::newRow("grammar") << "grammar" << MaybeRoute(QStringLiteral("grammarDaily"));
        QTest::newRow("vocab") << "vocab" << MaybeRoute(QStringLiteral("vocabHome"));
        QTest::newRow("another id") << "enrich" << MaybeRoute();
        QTest::newRow("another spelling") << "Grammar" << MaybeRoute();
        QTest::newRow("empty") << "" << MaybeRoute();
    }
    void entryRoutes()
    {
        QFETCH(QString, entry);
        QFETCH(MaybeRoute, route);
        // "No route" is an empty optional, which differs from an optional holding an empty string,
        // so a route with an empty name would fail here.
        QCOMPARE(enrichEntryRouteName(entry), route);
    }

    // The two cards, titled by their entries alone, in a list on phones and a grid wider; the
    // header with its badge, title and subtitle.
    void hub_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("subtitles");
        // The prefix stands for the layout: tiles at 360, cards at 800 and 1280. The subtitles are
        // in the order grammar, vocab, which hub() relies on when it pairs them by index.
        QTest::newRow("360 de") << 360 << "de"
                                << "vkModuleTile_"
                                << "ERWEITERUNG" << QStringList{"Thema des Tages und QCM", "Wochenpaket"};
        QTest::newRow("800 en") << 800 << "en"
                                << "vkModuleCard_"
                                << "ENRICHMENT" << QStringList{"Theme of the day and MCQ", "Weekly pack"};
        QTest::newRow("1280 fr") << 1280 << "fr"
                                 << "vkModuleCard_"
                                 << "ENRICHISSEMENT" << QStringList{"Thème du jour et QCM", "Pack de la semaine"};
    }
    void hub()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(QString, prefix);
        QFETCH(QString, badge);
        QFETCH(QStringList, subtitles);
        // Replaces the German set by init(), and does so before the pages are built, so that they
        // load in the row's language.
        m_translators.apply(language);
        Pages pages(QSize(width, 800), QStringLiteral("/enrich"));
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("enrichHubPage")));
        // Also the check of the layout: the wrong one would have no item under this prefix.
        QVERIFY(pages.page().waitForItem(prefix + QStringLiteral("vocab")));

        // The German title is expected in the English and French rows too, as are the card titles
        // below; only the badge, description and subtitles follow the language.
        QCOMPARE(pages.text(QStringLiteral("vkModuleHubTitle")), QStringLiteral("Wortschatz & Grammatik"));
        QCOMPARE(pages.text(QStringLiteral("vkModuleHubEyebrow")), badge);
        QCOMPARE(pages.text(QStringLiteral("vkModuleHubDescription")), qtTrId("enrichHubSubtitle"));
        const QStringList ids{QStringLiteral("grammar"), QStringLiteral("vocab")};
        const QStringList titles{QStringLiteral("Grammatik"), QStringLiteral("Wortschatz")};
        // The three lists run in step: in the row "800 en", index 1 is vkModuleCard_vocab with the
        // title "Wortschatz" and the subtitle "Weekly pack".
        for (int index = 0; index < ids.size(); ++index) {
            auto *card = pages.page().findItem(prefix + ids[index]);
            // A failed check leaves the test function here, so the picture checks after the loop
            // can use both items without looking for null again.
            QVERIFY(card);
            QCOMPARE(card->property("title").toString(), titles[index]);
            QCOMPARE(card->property("subtitle").toString(), subtitles[index]);
            QCOMPARE(card->property("showProgress").toBool(), false);
        }
        // Their pictures are bundled, so neither shows the icon in their place.
        QCOMPARE(pages.page().findItem(prefix + ids[0])->property("imagePath").toString(),
            QStringLiteral("assets/images/enrich/enrich_card_grammatik.jpg"));
        QCOMPARE(pages.page().findItem(prefix + ids[1])->property("imagePath").toString(),
            QStringLiteral("assets/images/enrich/enrich_card_wortschatz.jpg"));
        QTest::qWait(300);
        pages.page().screenshot(QStringLiteral("enrich_hub_%1_%2").arg(width).arg(language));
    }

    // The entries are there from the start: no skeleton, no error, and a retry changes nothing.
    void hubHasNoLoadingOrErrorState()
    {
        Pages pages(QSize(1280, 800), QStringLiteral("/enrich"));
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        auto *hub = pages.page().waitForItem(QStringLiteral("enrichHubPage"));
        QVERIFY(hub);
        // Compared once, without the retries of QTRY_COMPARE: the phase must already be "data"
        // when the hub has been found.
        QCOMPARE(pages.page().findObject(QStringLiteral("vkModuleHubStates"))->property("phase").toString(),
            QStringLiteral("data"));
        QVERIFY(!pages.shown(QStringLiteral("vkModuleHubSkeleton")));
        QVERIFY(!pages.shown(QStringLiteral("vkModuleHubError")));
        QVERIFY(!pages.shown(QStringLiteral("vkModuleHubEmpty")));
        // Only the states have an app-bar title.
        QCOMPARE(pages.text(QStringLiteral("vkModuleAppBarTitle")), QString());

        // Called by name, so this also fails when the hub has no invokable "retry".
        QVERIFY(QMetaObject::invokeMethod(hub, "retry"));
        // Nothing is expected to change, so there is no condition to wait for; a fixed pause gives
        // an unwanted reload or navigation time to show.
        QTest::qWait(100);
        QCOMPARE(pages.routeName(), QStringLiteral("enrich"));
        QVERIFY(pages.shown(QStringLiteral("vkModuleCard_grammar")));
        QVERIFY(pages.shown(QStringLiteral("vkModuleCard_vocab")));
    }

    // Where the hub's controls lead; the targets may still show the router's placeholder.
    void hubActions_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("route");
        // The width has to fit the control: cards are looked for at 1280, tiles at 360.
        QTest::newRow("grammar card") << 1280 << "vkModuleCard_grammar"
                                      << "grammarDaily";
        QTest::newRow("vocabulary card") << 1280 << "vkModuleCard_vocab"
                                         << "vocabHome";
        QTest::newRow("grammar tile") << 360 << "vkModuleTile_grammar"
                                      << "grammarDaily";
        QTest::newRow("vocabulary tile") << 360 << "vkModuleTile_vocab"
                                         << "vocabHome";
        // The test visits no page before the hub, so the arrow has to find its target without a
        // history to go back through.
        QTest::newRow("back arrow") << 800 << "vkModuleBack"
                                    << "ueben";
    }
    void hubActions()
    {
        QFETCH(int, width);
        QFETCH(QString, control);
        QFETCH(QString, route);
        Pages pages(QSize(width, 800), QStringLiteral("/enrich"));
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(control));
        QVERIFY(pages.page().click(control));
        // Retried, since the route may change only after the click has returned.
        QTRY_COMPARE(pages.routeName(), route);
        // The path comes from the router's own table, so a changed path needs no change here,
        // while a changed route name does.
        QCOMPARE(pages.router().currentLocation(), pages.router().namedLocation(route));
    }

    // The stand-in pages: their title, icon and message, and where their arrow and button lead.
    void stubs_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("messageId");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("backRoute");
        // Two controls on two pages make four rows; both controls of a page must lead to the same
        // route.
        for (const char *control : {"vkModuleBack", "enrichStubBack"}) {
            QTest::addRow("grammar exam, %s", control)
                << "/grammar-exam"
                << "grammarExamStubPage"
                << "Grammatik QCM"
                << "spellcheck"
                << "grammarExamStubMessage" << QString::fromLatin1(control) << "grammarDaily";
            // This page returns to the hub itself, whereas the exam page returns to grammarDaily.
            QTest::addRow("vocabulary pack, %s", control)
                << "/vocab/soon"
                << "vocabStubPage"
                << "Wortschatz"
                << "menu_book"
                << "vocabStubMessage" << QString::fromLatin1(control) << "enrich";
        }
    }
    void stubs()
    {
        QFETCH(QString, location);
        QFETCH(QString, pageName);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(QString, messageId);
        QFETCH(QString, control);
        QFETCH(QString, backRoute);
        Pages pages(QSize(800, 700), location);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(pageName));
        // The location is still the one asked for, so the router has not redirected it.
        QCOMPARE(pages.router().currentLocation(), location);
        QCOMPARE(pages.text(QStringLiteral("vkModuleAppBarTitle")), title);
        QCOMPARE(pages.page().findObject(QStringLiteral("enrichStubIcon"))->property("icon").toString(), icon);
        QCOMPARE(pages.text(QStringLiteral("enrichStubHeading")), QStringLiteral("Bald verfügbar"));
        // The temporary byte array lives until the end of the full expression, so its pointer
        // stays valid during the lookup.
        QCOMPARE(pages.text(QStringLiteral("enrichStubMessage")), qtTrId(messageId.toLatin1().constData()));

        QVERIFY(pages.page().click(control));
        QTRY_COMPARE(pages.routeName(), backRoute);
    }

    void stubScreenshots_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::newRow("grammar exam 360 fr") << "/grammar-exam" << 360 << "fr";
        QTest::newRow("vocabulary pack 1280 en") << "/vocab/soon" << 1280 << "en";
    }
    void stubScreenshots()
    {
        QFETCH(QString, location);
        QFETCH(int, width);
        QFETCH(QString, language);
        m_translators.apply(language);
        Pages pages(QSize(width, 700), location);
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        QVERIFY(pages.page().waitForItem(QStringLiteral("enrichStubBack")));
        // stubs() pins the German wording; here the heading is looked up by id, so the same line
        // serves each language.
        QCOMPARE(pages.text(QStringLiteral("enrichStubHeading")), qtTrId("enrichStubComingSoon"));
        QTest::qWait(200);
        // A copy, because replace() works in place. "/vocab/soon" becomes "_vocab_soon", whose
        // leading underscore also separates it from the prefix: enrich_stub_vocab_soon_1280_en.
        QString name = location;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        pages.page().screenshot(QStringLiteral("enrich_stub%1_%2_%3").arg(name).arg(width).arg(language));
    }
};

// Supplies main() with the application object the tests need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEnrichPages)
#include "tst_enrich_pages.moc"
