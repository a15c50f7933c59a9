// The generic module pages: the hub of Teil cards, the configuration page with its mode choice
// and attempt history (badges that read in both themes), their picture rules, the exam letter
// frame and the speaking topic draw.

#include "core/constants/app_assets.h"
#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_exceptions.h"
#include "core/providers/provider_container.h"
#include "core/theme/theme_mode_provider.h"
#include "core/theme/vk_color_scheme.h"
#include "core/theme/vk_palette.h"
#include "shared/widgets/speaking_topic_reveal_state.h"
#include "shared/widgets/vk_module_pages.h"
#include "support/manual_clock.h"

#include "support/layout_audit.h"
#include "support/page_harness.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The bundled picture for part 2 of "horen", expected wherever it has to win over a server
// address.
const QString listeningTeil2 = QStringLiteral("assets/images/modules/horen_mt1_teil2.jpg");

// The root counts what the page reports: chosen type ids, retries and back steps. The list is
// assigned anew with concat() because pushing into a var property would give no change signal.
// Tests pass types, loading or error flags as initial properties, so one text serves every hub
// state.
const QByteArray hubPage = "import QtQuick\nimport Vesk\n"
                           "VkModuleExerciseTypePage {\n"
                           "    property var tapped: []\n"
                           "    property int retries: 0\n"
                           "    property int backs: 0\n"
                           "    pageData: VkModuleExerciseTypePageData {\n"
                           "        title: \"Hören\"\n"
                           "        description: \"Wählen Sie einen Teil zum Hörtraining.\"\n"
                           "        moduleId: \"horen\"\n"
                           "        eyebrow: \"Modul · Hörverständnis\"\n"
                           "        partLabel: function(teil) { return \"Teil \" + teil; }\n"
                           "        progressLabel: \"Fortschritt\"\n"
                           "        icon: \"headphones\"\n"
                           "        stateTitle: \"Übungstyp\"\n"
                           "        showProgress: true\n"
                           "    }\n"
                           "    onTypeSelected: function(typeId) { tapped = tapped.concat([typeId]); }\n"
                           "    onRetry: retries += 1\n"
                           "    onBack: backs += 1\n"
                           "}\n";

// Builds one entry as a map with the keys that the pages read. Without a picture, imagePath is an
// empty string and not a null value, a difference that cardImagePath() treats as meaningful.
QVariantMap type(const QString &id, const QString &title, int part, int progress, const QString &imagePath = {})
{
    return {{"id", id}, {"title", title}, {"subtitle", "Kurze Alltagsgespräche"}, {"part", part},
        {"progress", progress}, {"imagePath", imagePath}};
}

// The values sit on or beyond the limits: parts 0 and 150 outside 1 to 99, progress 120 and -5
// outside 0 to 100, and 99 next to 100 for the completed badge. Type 2 brings a server picture
// that the bundled one must beat.
QVariantList sampleTypes()
{
    return {type("1", "Anzeigen", 0, 120), type("2", "Durchsagen", 2, 99, "https://cdn.example.test/teil2.jpg"),
        type("3", "Interviews", 150, -5), type("4", "Gespräche", 3, 100)};
}

// A missing item gives a text that names it, so the comparison fails with a readable message
// instead of a null pointer crash.
QString text(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// False both for a hidden item and for one that was never made, so a negated check accepts either.
// Where an item must exist, the tests wait for it first.
bool shown(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

// Leaving out the seconds passes an invalid QVariant, which means no known duration. Passing {} as
// the date likewise gives an attempt without one.
QVariantMap attempt(const QString &id, int score, const QString &feedback, QVariant seconds = {},
    QVariant date = QStringLiteral("2025-03-01T14:30:00Z"))
{
    return {{"id", id}, {"score", score}, {"feedback", feedback}, {"durationSeconds", seconds}, {"date", date}};
}

// Writes the two switches into the QML text, so they are fixed before the page is complete. The
// root records each start with its mode and exposes the palette, from which a test works out the
// expected colours. The typeId "2" selects one entry of the types that the test passes in.
QByteArray configPage(bool showToggle, bool initialExam)
{
    return "import QtQuick\nimport Vesk\n"
           "VkModuleConfigPage {\n"
           "    property var starts: []\n"
           "    property VkPalette palette: VkTheme.palette\n"
           "    typeId: \"2\"\n"
           "    initialExamMode: "
        + QByteArray(initialExam ? "true" : "false")
        + "\n"
          "    pageData: VkModuleConfigPageData {\n"
          "        notFoundText: \"In Entwicklung\"\n"
          "        errorTitle: \"Netzwerkfehler\"\n"
          "        retryLabel: \"Wiederholen\"\n"
          "        partLabel: function(teil) { return \"Teil \" + teil; }\n"
          "        configTitle: \"Einstellung\"\n"
          "        practiceLabel: \"Training\"\n"
          "        examLabel: \"Zeitgesteuert\"\n"
          "        practiceHint: \"Nehmen Sie sich Zeit zum Üben.\"\n"
          "        examHint: \"Der Timer wird wie in der Prüfung aktiviert.\"\n"
          "        historyTitle: \"Verlauf\"\n"
          "        emptyHistoryTitle: \"Keine Versuche aufgezeichnet\"\n"
          "        emptyHistoryHint: \"Starten Sie Ihre erste Übung!\"\n"
          "        startLabel: \"Übung starten\"\n"
          "        durationLabel: \"Dauer\"\n"
          "        showModeToggle: "
        + QByteArray(showToggle ? "true" : "false")
        + "\n"
          "        moduleId: \"horen\"\n"
          "    }\n"
          "    onStart: function(examMode) { starts = starts.concat([examMode]); }\n"
          "}\n";
}

// Holds the entry "2" that configPage() asks for, along with another one, so the page has to
// select by id and not take the first. Its server picture again competes with the bundled one.
QVariantList configTypes()
{
    return {type("1", "Anzeigen", 1, 0), type("2", "Öffentliche Durchsagen", 2, 40, "https://cdn.example.test/t2.jpg")};
}

// The exam flags in the order in which the start button was pressed, one for each press.
QVariantList starts(const PageHarness &page)
{
    return page.rootItem()->property("starts").toList();
}

} // namespace

class TestVkModulePages : public QObject {
    Q_OBJECT
private:
    // Shared by the tests; one of them switches it to English for its own duration.
    LanguageTranslators m_translators;

    // A hub page at the given window width showing the types (or a state).
    bool loadHub(PageHarness &page, const QVariantMap &properties) { return page.loadInline(hubPage, properties); }

private Q_SLOTS:
    // Runs before each test and each data row, so every one begins in German even if the one
    // before it stopped while English was active.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Covers the order in which a picture is chosen. For a Teil, the bundled picture comes first,
    // then the trimmed server address, then nothing. For a module, an empty path leads to the Teil
    // picture if a part is given and to the module cover if not.
    void teilPictureWinsOverServerPicture()
    {
        QCOMPARE(
            resolvePreferredModuleTeilImagePath(QStringLiteral("horen"), 2, QStringLiteral("https://x.test/a.jpg")),
            std::optional<QString>(listeningTeil2));
        // Part 0 and 150 are Teil 1 and 99; listening has no Teil 99 picture, so the server's wins there.
        QCOMPARE(resolvePreferredModuleTeilImagePath(QStringLiteral("horen"), 0, {}),
            AppAssets::moduleTeilImageMt1(QStringLiteral("horen"), 1));
        // Part 150 is limited to 99, for which no picture is bundled. The server's address is
        // used, with the blanks around it removed.
        QCOMPARE(
            resolvePreferredModuleTeilImagePath(QStringLiteral("horen"), 150, QStringLiteral(" https://x.test/b.jpg ")),
            std::optional<QString>(QStringLiteral("https://x.test/b.jpg")));
        // With no module there is no bundled picture to look up, and a blank address counts as
        // none, so nothing is left.
        QCOMPARE(resolvePreferredModuleTeilImagePath(std::nullopt, 2, QStringLiteral("  ")), std::nullopt);

        // With neither a picture nor a module, the cover of "sprechen" is the last resort, even
        // though a part is given.
        QCOMPARE(
            resolveModuleImagePath(std::nullopt, std::nullopt, 1), AppAssets::moduleImage(QStringLiteral("sprechen")));
        QCOMPARE(resolveModuleImagePath(QStringLiteral(""), QStringLiteral("horen"), 2), listeningTeil2);
        QCOMPARE(resolveModuleImagePath(QStringLiteral(""), QStringLiteral("horen"), std::nullopt),
            AppAssets::moduleImage(QStringLiteral("horen")));
        // The fallback needs a module key. An empty one gives nothing, while "schreiben" gives its
        // module cover and not a picture for part 3.
        QCOMPARE(resolveModuleImageFallbackAsset(QStringLiteral(""), 2), std::nullopt);
        QCOMPARE(resolveModuleImageFallbackAsset(QStringLiteral("schreiben"), 3),
            std::optional<QString>(AppAssets::moduleImage(QStringLiteral("schreiben"))));
    }

    // Null and empty mean different things: null asks for the module cover, while an empty string
    // asks for no picture, so the card shows its icon. An empty result also stands for paths that
    // are refused and modules without a cover.
    void cardLoadsOnlyWebOrBundledPictures_data()
    {
        QTest::addColumn<QVariant>("imagePath");
        QTest::addColumn<QString>("moduleKey");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null: module cover") << QVariant() << "horen" << AppAssets::moduleImage(QStringLiteral("horen"));
        QTest::newRow("empty: icon") << QVariant(QString()) << "horen"
                                     << "";
        QTest::newRow("web") << QVariant("https://x.test/c.jpg") << "horen"
                             << "https://x.test/c.jpg";
        QTest::newRow("bundled") << QVariant("assets/images/ueben/ueben_enrich.jpg") << "enrich"
                                 << "assets/images/ueben/ueben_enrich.jpg";
        // An asset path that is not a known bundled picture is dropped, and the module cover does
        // not take its place.
        QTest::newRow("unknown asset") << QVariant("assets/secret.db") << "horen"
                                       << "";
        QTest::newRow("null without a bundled cover") << QVariant() << "grammar"
                                                      << "";
    }

    void cardLoadsOnlyWebOrBundledPictures()
    {
        QFETCH(QVariant, imagePath);
        QFETCH(QString, moduleKey);
        QFETCH(QString, expected);
        QCOMPARE(VkModulePages::cardImagePath(imagePath, moduleKey), expected);
    }

    // The reason follows from the type of the exception. Only NoInternetException leads to the
    // connection message; other errors share the general one.
    void noInternetErrorShowsNoConnection()
    {
        QCOMPARE(moduleHubErrorReason(std::make_exception_ptr(NoInternetException(QStringLiteral("offline")))),
            EmptyStateReason::NoConnection);
        QCOMPARE(
            moduleHubErrorReason(std::make_exception_ptr(std::runtime_error("boom"))), EmptyStateReason::LoadFailed);
        // An int is not derived from std::exception, so this covers a thrown value of an
        // unexpected type.
        QCOMPARE(moduleHubErrorReason(std::make_exception_ptr(42)), EmptyStateReason::LoadFailed);
    }

    // Loads the four sample types in a window wide enough for cards and follows their values
    // through to the screen: the part limited in the title, the progress limited in the
    // percentage, and the badge decided by the limited value.
    void hubCardsLabelClampAndPicture()
    {
        PageHarness page({QSize(1024, 900), {}});
        QVERIFY2(loadHub(page, {{"types", sampleTypes()}}), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vkModuleCard_1")));

        // Part 0 is Teil 1, 150 is Teil 99.
        auto *card1 = page.findItem(QStringLiteral("vkModuleCard_1"));
        auto *card3 = page.findItem(QStringLiteral("vkModuleCard_3"));
        QCOMPARE(card1->property("title").toString(), QStringLiteral("Teil 1 : Anzeigen"));
        QCOMPARE(card3->property("title").toString(), QStringLiteral("Teil 99 : Interviews"));

        // Progress 120: 100 % with the badge; -5: 0 % without; 99 no badge, 100 badge.
        const auto percent = [&](QQuickItem *card) {
            // Each card has a child of this name, so the search has to start at the card and not
            // at the page.
            return card->findChild<QObject *>(QStringLiteral("vkModuleProgressPercent"))->property("text").toString();
        };
        const auto badge = [&](const QString &id) {
            return page.findItem(QStringLiteral("vkModuleCard_") + id)
                ->findChild<QQuickItem *>(QStringLiteral("vkModuleCardCompleted"))
                ->isVisible();
        };
        QCOMPARE(percent(card1), QStringLiteral("100%"));
        // Completed means 100 or more: types 1 (120) and 4 (100) have the badge, types 2 (99) and
        // 3 (-5) do not.
        QVERIFY(badge("1"));
        QCOMPARE(percent(card3), QStringLiteral("0%"));
        QVERIFY(!badge("3"));
        QVERIFY(!badge("2"));
        QVERIFY(badge("4"));

        // The listening Teil 2 picture wins over the server's address.
        QCOMPARE(
            page.findItem(QStringLiteral("vkModuleCard_2"))->property("shownImagePath").toString(), listeningTeil2);

        QVERIFY(page.click(QStringLiteral("vkModuleCard_3")));
        // The page reports the id of the type, "3", and not its part number, which is shown as 99.
        QCOMPARE(page.rootItem()->property("tapped").toList(), QVariantList{QStringLiteral("3")});
        // The page data gives the eyebrow in mixed case; the page turns it into capitals, umlauts
        // included.
        QCOMPARE(text(page, QStringLiteral("vkModuleHubEyebrow")), QStringLiteral("MODUL · HÖRVERSTÄNDNIS"));
    }

    // The rows stand on both sides of the two breakpoints: a list below 600, two columns from 600
    // and four from 1024. The 0 for the list is a filler that the test does not read.
    void hubLayoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("list");
        QTest::addColumn<int>("columns");
        QTest::newRow("599 list") << 599 << true << 0;
        QTest::newRow("600 two columns") << 600 << false << 2;
        QTest::newRow("1023 two columns") << 1023 << false << 2;
        QTest::newRow("1024 four columns") << 1024 << false << 4;
    }

    void hubLayoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, list);
        QFETCH(int, columns);
        PageHarness page({QSize(width, 900), {}});
        QVERIFY2(loadHub(page, {{"types", sampleTypes()}}), qPrintable(page.errors()));
        QCOMPARE(shown(page, QStringLiteral("vkModuleHubList")), list);
        // List and grid exclude each other, so checking both catches a width at which both or
        // neither would show.
        QCOMPARE(shown(page, QStringLiteral("vkModuleHubGrid")), !list);
        if (list) {
            QVERIFY(page.waitForItem(QStringLiteral("vkModuleTile_4")));
            QCOMPARE(page.findItem(QStringLiteral("vkModuleTile_1"))->property("title").toString(),
                QStringLiteral("Teil 1 : Anzeigen"));
        } else {
            QCOMPARE(page.findItem(QStringLiteral("vkModuleHubGrid"))->property("columns").toInt(), columns);
            auto *first = page.findItem(QStringLiteral("vkModuleCard_1"));
            QVERIFY(first);
            // Cards keep a width to height ratio of 0.85 at each column count. The tolerance
            // leaves room for rounding in the layout.
            QVERIFY(qAbs(first->width() / first->height() - 0.85) < 0.01);
        }
        QTest::qWait(300); // pictures decode asynchronously
        page.screenshot(QStringLiteral("module_hub_%1").arg(width));
    }

    // The message column holds a translation id, not the text itself. It is empty for the loading
    // state, which offers no retry, and the test skips the message and retry checks for it.
    void hubStates_data()
    {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("shownItem");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shot");
        QTest::newRow("loading") << QVariantMap{{"loading", true}} << "vkModuleHubSkeleton"
                                 << ""
                                 << "module_hub_loading";
        QTest::newRow("empty") << QVariantMap{{"types", QVariantList()}} << "vkModuleHubEmpty"
                               << "emptyStateNoData"
                               << "module_hub_no_data";
        // Both error rows set hasError; noInternet alone decides between the two messages.
        QTest::newRow("no connection") << QVariantMap{{"hasError", true}, {"errorKey", "networkErrorNoInternet"},
            {"noInternet", true}} << "vkModuleHubError"
                                       << "emptyStateNoConnection"
                                       << "module_hub_no_connection";
        QTest::newRow("load failed") << QVariantMap{{"hasError", true}, {"errorKey", "networkErrorServer"}}
                                     << "vkModuleHubError"
                                     << "emptyStateLoadFailed"
                                     << "module_hub_load_failed";
    }

    void hubStates()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(QString, shownItem);
        QFETCH(QString, message);
        QFETCH(QString, shot);
        PageHarness page({QSize(1024, 700), {}});
        QVERIFY2(loadHub(page, properties), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(shownItem));
        // The content must be out of sight in each of these states, or cards would show behind the
        // message.
        QVERIFY(!shown(page, QStringLiteral("vkModuleHubScroll")));
        QCOMPARE(text(page, QStringLiteral("vkModuleAppBarTitle")), QStringLiteral("Übungstyp"));
        if (!message.isEmpty()) {
            // The id is translated here, so the comparison holds for whatever language is active.
            QCOMPARE(text(page, QStringLiteral("vkEmptyStateMessage")), qtTrId(qPrintable(message)));
            QVERIFY(page.click(QStringLiteral("vkEmptyStateRetry")));
            QCOMPARE(page.rootItem()->property("retries").toInt(), 1);
        }
        page.screenshot(shot);
        // Going back has to work in each state, also while the page is still loading.
        QVERIFY(page.click(QStringLiteral("vkModuleBack")));
        QCOMPARE(page.rootItem()->property("backs").toInt(), 1);
    }

    // The rows stand on both sides of the limits: 80 and more is Primary, 50 to 79 Tertiary, below
    // 50 Error. Pending feedback is decided before the score, so a pending 95 is Muted and not
    // Primary.
    void attemptTones_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<int>("tone");
        QTest::newRow("80") << 80 << "ok" << int(VkModulePages::Primary);
        QTest::newRow("79") << 79 << "ok" << int(VkModulePages::Tertiary);
        QTest::newRow("50") << 50 << "ok" << int(VkModulePages::Tertiary);
        QTest::newRow("49") << 49 << "ok" << int(VkModulePages::Error);
        QTest::newRow("pending 95") << 95 << "pending" << int(VkModulePages::Muted);
    }

    void attemptTones()
    {
        QFETCH(int, score);
        QFETCH(QString, feedback);
        QFETCH(int, tone);
        ExerciseAttempt record;
        record.score = score;
        record.feedback = feedback;
        // The record travels inside a QVariant, the same form in which the history hands its
        // attempts to QML.
        QCOMPARE(VkModulePages::tone(QVariant::fromValue(record)), tone);
    }

    // Parts that are zero are left out: 125 is 2 * 60 + 5 and shows both units, 120 has no seconds
    // and 45 no minutes. Without a duration the line is empty, label included.
    void durationLines_data()
    {
        QTest::addColumn<QVariant>("seconds");
        QTest::addColumn<QString>("line");
        QTest::newRow("125") << QVariant(125) << "Dauer: 2 min 5 s";
        QTest::newRow("120") << QVariant(120) << "Dauer: 2 min";
        QTest::newRow("45") << QVariant(45) << "Dauer: 45 s";
        QTest::newRow("none") << QVariant() << "";
    }

    void durationLines()
    {
        QFETCH(QVariant, seconds);
        QFETCH(QString, line);
        ExerciseAttempt record;
        // Left unset for the row without a value, because a duration of 0 would be something else
        // than an unknown one.
        if (seconds.isValid())
            record.durationSeconds = seconds.toInt();
        QCOMPARE(VkModulePages::attemptDurationLine(QVariant::fromValue(record), QStringLiteral("Dauer")), line);
    }

    // Checks each row of a history with one attempt per kind, then the title and picture of the
    // page. The rows keep the order of the list, so index 0 is the pending attempt and index 4 the
    // one with the lowest score, which has neither duration nor date.
    void configHistoryRows()
    {
        // The row texts come from the translations and turn English, while the labels in the page
        // data are fixed German strings. That is why "Waiting to be sent" and "Dauer" stand on the
        // same page.
        m_translators.apply(QStringLiteral("en"));
        PageHarness page({QSize(1024, 900), {}});
        ExerciseAttempt pending;
        pending.id = QStringLiteral("p1");
        pending.score = 90;
        pending.feedback = QStringLiteral("pending");
        // The list mixes an ExerciseAttempt with plain maps, so the page has to read both forms.
        const QVariantList attempts{QVariant::fromValue(pending), attempt("a80", 80, "Sehr gut", 125),
            attempt("a79", 79, "Gut", 120), attempt("a50", 50, "Geht so", 45), attempt("a49", 49, "Üben", {}, {})};
        QVERIFY2(page.loadInline(configPage(true, false), {{"types", configTypes()}, {"attempts", attempts}}),
            qPrintable(page.errors()));
        // The fifth row is the last one, so once it is there the lookups by index below can rely
        // on the others.
        QVERIFY(page.waitForItem(QStringLiteral("vkAttemptTile_4")));

        // These helpers search inside one row, because the child names repeat from row to row.
        // They do not check for null, so they may be used only for rows that exist.
        const auto row = [&](int index) { return page.findItem(QStringLiteral("vkAttemptTile_%1").arg(index)); };
        const auto rowText = [&](int index, const char *name) {
            return row(index)->findChild<QObject *>(QLatin1String(name))->property("text").toString();
        };
        const auto badgeColor = [&](int index) {
            return row(index)
                ->findChild<QObject *>(QStringLiteral("vkAttemptBadgeText"))
                ->property("color")
                .value<QColor>()
                .rgba();
        };
        // The pending attempt: "…" and the waiting text, whatever its score.
        QCOMPARE(rowText(0, "vkAttemptBadgeText"), QStringLiteral("…"));
        QCOMPARE(rowText(0, "vkAttemptTitle"), QStringLiteral("Waiting to be sent"));
        QCOMPARE(rowText(1, "vkAttemptBadgeText"), QStringLiteral("80%"));

        const auto *palette = page.rootItem()->property("palette").value<VkPalette *>();
        // The expected colours are worked out from the page's own palette, so the test holds for
        // whichever theme is active.
        QVERIFY(palette);
        // Each tone on its own tint over the tile, shaded only as far as it must to read there.
        const auto tone
            = [&](const QColor &role) { return readableOn(role, blendOver(role, 0.2, palette->surface())).rgba(); };
        // The pending row has a score of 90, which would be primary; the muted colour shows that
        // its state overrides the score.
        QCOMPARE(badgeColor(0), tone(palette->onSurfaceVariant()));
        QCOMPARE(badgeColor(1), tone(palette->primary()));
        QCOMPARE(badgeColor(2), tone(palette->tertiary()));
        QCOMPARE(badgeColor(3), tone(palette->tertiary()));
        QCOMPARE(badgeColor(4), tone(palette->error()));

        QCOMPARE(rowText(1, "vkAttemptDuration"), QStringLiteral("Dauer: 2 min 5 s"));
        // With no duration the line is hidden, not shown with an empty value.
        QVERIFY(!row(4)->findChild<QQuickItem *>(QStringLiteral("vkAttemptDuration"))->isVisible());
        QCOMPARE(rowText(4, "vkAttemptDate"), QStringLiteral("Unknown date"));

        // Titled and pictured as its Teil; the bundled Teil 2 picture wins.
        QCOMPARE(text(page, QStringLiteral("vkModuleConfigTitle")), QStringLiteral("Teil 2 – Öffentliche Durchsagen"));
        QQuickItem *thumbnail = page.findItem(QStringLiteral("vkModuleConfigThumbnail"));
        QCOMPARE(thumbnail->property("imagePath").toString(), listeningTeil2);
        // The whole picture shows, its Teil number at the left edge too: none of it is cut away.
        auto *shown = thumbnail->findChild<QQuickItem *>(QStringLiteral("vkThumbnailImage"));
        QVERIFY(shown);
        auto *picture = shown->findChild<QQuickItem *>(QStringLiteral("vkAssetImage"));
        QVERIFY(picture);
        // The painted size is meaningful only once the picture has been decoded, so the test waits
        // before it measures.
        QTRY_VERIFY(picture->isVisible());
        // A picture that is cropped to fill its frame is painted larger than its item. Staying
        // within the item in both directions proves that it was fitted; half a pixel is allowed
        // for rounding.
        QVERIFY2(picture->property("paintedWidth").toReal() <= picture->width() + 0.5
                && picture->property("paintedHeight").toReal() <= picture->height() + 0.5,
            qPrintable(QStringLiteral("%1 × %2 painted in %3 × %4")
                           .arg(picture->property("paintedWidth").toReal())
                           .arg(picture->property("paintedHeight").toReal())
                           .arg(picture->width())
                           .arg(picture->height())));
        // Gives pictures and layout time to settle, because the screenshot records whatever is
        // drawn at that moment.
        QTest::qWait(300);
        page.screenshot(QStringLiteral("module_config_1024"));
        // The window and the root item are resized separately, so that the page lays itself out
        // for 700 even if it does not follow the window.
        page.window().resize(700, 900);
        page.rootItem()->setSize(QSizeF(700, 900));
        QTest::qWait(300);
        page.screenshot(QStringLiteral("module_config_700"));
        m_translators.apply(QStringLiteral("de"));
    }

    // The badge of each kind of attempt (pending, 80 and more, 50 to 79, under 50) reads at 4.5:1
    // or more on its tint, light and dark.
    void attemptBadgesReadInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Draws one badge of each kind in the given theme and measures its contrast as rendered. The
    // theme is set through the provider, as the app would do it, and not by colours handed to the
    // page.
    void attemptBadgesReadInBothThemes()
    {
        QFETCH(bool, dark);
        ProviderContainer container;
        // Installed before the page exists, so that the page finds the theme provider in this
        // container. The container is declared before the page and therefore destroyed after it.
        setAppContainer(&container);
        PageHarness page({QSize(1024, 900), {}});
        // Set before the page is loaded, so the badges are drawn in the right theme from the first
        // frame.
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        ExerciseAttempt pending;
        pending.id = QStringLiteral("p1");
        pending.score = 90;
        pending.feedback = QStringLiteral("pending");
        const QVariantList attempts{QVariant::fromValue(pending), attempt("a80", 80, "Sehr gut", 125),
            attempt("a79", 79, "Gut", 120), attempt("a49", 49, "Üben")};
        QVERIFY2(page.loadInline(configPage(true, false), {{"types", configTypes()}, {"attempts", attempts}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vkAttemptTile_3")));
        // The contrast is measured on what has been drawn, so a frame with all four rows must be
        // complete first.
        QVERIFY(page.waitForFrame());
        page.screenshot(QStringLiteral("module_config_badges_%1").arg(dark ? "dark" : "light"));
        // Counts the badges that were measured. Without the count, a renamed or missing badge
        // would let the loop pass without checking anything.
        int badges = 0;
        for (const auto &contrast : test::measureTextContrast(page.rootItem())) {
            // The measurement returns the texts of the whole page; only the badges are judged
            // here.
            if (contrast.item->objectName() != QLatin1String("vkAttemptBadgeText"))
                continue;
            ++badges;
            QVERIFY2(contrast.ratio >= 4.5, qPrintable(test::describeContrast(contrast)));
        }
        // The global pointer must not outlive the local container. It is cleared before the last
        // comparison because a failing comparison returns from the function at once.
        setAppContainer(nullptr);
        QCOMPARE(badges, 4);
    }

    // A long history makes its rows as they come near the view, not all at once.
    void longHistoryMakesRowsAsTheyScrollIn()
    {
        // A window 900 high shows only a small part of 300 rows, which leaves a clear gap between
        // the rows near the view and the last one.
        PageHarness page({QSize(1024, 900), {}});
        QVariantList attempts;
        for (int i = 0; i < 300; ++i)
            attempts.append(attempt(QStringLiteral("a%1").arg(i), i % 100, QStringLiteral("Gut"), 60));
        QVERIFY2(page.loadInline(configPage(true, false), {{"types", configTypes()}, {"attempts", attempts}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vkAttemptTile_0")));
        // Gives the page time to make further rows, so that the missing last row below means it
        // was held back and not merely late.
        QTest::qWait(50);
        // Row 19 exists without any scrolling while row 299 does not: a first portion is made in
        // advance, but not the whole list.
        QVERIFY(page.findItem(QStringLiteral("vkAttemptTile_19")));
        QVERIFY(!page.findItem(QStringLiteral("vkAttemptTile_299")));

        // Scrolled to the end again and again, the rows follow until the last one.
        auto *scroll = page.findItem(QStringLiteral("vkModuleConfigScroll"));
        QVERIFY(scroll);
        // The content grows as rows are added, so its end moves away and the target is worked out
        // anew in each step. The limit of 40 steps ends the test with a failure if the rows stop
        // coming. The lower bound of 0 covers content shorter than the view.
        for (int step = 0; step < 40 && !page.findItem(QStringLiteral("vkAttemptTile_299")); ++step) {
            scroll->setProperty("contentY", qMax(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
            QTest::qWait(20);
        }
        QVERIFY(page.findItem(QStringLiteral("vkAttemptTile_299")));
        // Scores repeat every 100 rows, so row 150 has 150 % 100 = 50. This shows that rows made
        // later carry the data of their own index.
        QCOMPARE(page.findItem(QStringLiteral("vkAttemptTile_150"))
                     ->findChild<QObject *>(QStringLiteral("vkAttemptBadgeText"))
                     ->property("text")
                     .toString(),
            QStringLiteral("50%"));

        // A shorter history keeps only its own rows.
        page.rootItem()->setProperty("attempts", attempts.mid(0, 3));
        // The rows are removed a little later than the property is set, so the test waits for them
        // to go.
        QTRY_VERIFY(!page.findItem(QStringLiteral("vkAttemptTile_20")));
        // With three attempts, indexes 0 to 2 remain. Checking 2 and 3 pins the exact end of the
        // list.
        QVERIFY(page.findItem(QStringLiteral("vkAttemptTile_2")));
        QVERIFY(!page.findItem(QStringLiteral("vkAttemptTile_3")));
    }

    // Starts in exam mode, presses start, switches to practice and presses start again. The page
    // must report the mode that is chosen at each press and show the hint that goes with it.
    void modeChoice()
    {
        PageHarness page({QSize(1024, 900), {}});
        QVERIFY2(page.loadInline(configPage(true, true), {{"types", configTypes()}, {"attempts", QVariantList()}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vkModuleConfigExamChip")));
        QCOMPARE(page.findItem(QStringLiteral("vkModuleConfigExamChip"))->property("selected").toBool(), true);
        QCOMPARE(text(page, QStringLiteral("vkModuleConfigHint")),
            QStringLiteral("Der Timer wird wie in der Prüfung aktiviert."));
        QVERIFY(shown(page, QStringLiteral("vkModuleConfigHistoryEmpty")));

        QVERIFY(page.click(QStringLiteral("vkModuleConfigStart")));
        QVERIFY(page.click(QStringLiteral("vkModuleConfigPracticeChip")));
        QCOMPARE(text(page, QStringLiteral("vkModuleConfigHint")), QStringLiteral("Nehmen Sie sich Zeit zum Üben."));
        QVERIFY(page.click(QStringLiteral("vkModuleConfigStart")));
        // The first press came before the switch, so the list reads true and then false.
        QCOMPARE(starts(page), (QVariantList{true, false}));

        // A new initial mode from the caller does not reset the choice.
        page.rootItem()->setProperty("initialExamMode", true);
        QVERIFY(page.click(QStringLiteral("vkModuleConfigStart")));
        QCOMPARE(starts(page).last(), QVariant(false));
    }

    // Without the toggle the page shows the practice hint, yet start still passes on the initial
    // mode, here exam. What is displayed and what is reported are separate, so a change to one
    // must not carry over to the other.
    void hiddenToggleStillPassesExamMode()
    {
        PageHarness page({QSize(700, 900), {}});
        QVERIFY2(page.loadInline(configPage(false, true), {{"types", configTypes()}, {"attemptsHasError", true}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vkModuleConfigStart")));
        // Accepts a hidden row of chips as well as one that was never made.
        QVERIFY(!shown(page, QStringLiteral("vkModuleConfigModes")));
        QCOMPARE(text(page, QStringLiteral("vkModuleConfigHint")), QStringLiteral("Nehmen Sie sich Zeit zum Üben."));
        // A failed history shows the empty title; the start button still works.
        QVERIFY(shown(page, QStringLiteral("vkModuleConfigHistoryError")));
        QVERIFY(page.click(QStringLiteral("vkModuleConfigStart")));
        QCOMPARE(starts(page), QVariantList{true});
    }

    // Three ways in which the page has nothing to start: the types are loading, they failed to
    // load, or none of them has the wanted id.
    void configStates_data()
    {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("shownItem");
        QTest::newRow("loading") << QVariantMap{{"typesLoading", true}} << "vkModuleConfigLoading";
        QTest::newRow("error") << QVariantMap{{"typesHasError", true}} << "vkModuleConfigError";
        // The page asks for type "2" and the list holds only "9", so loading succeeds but the
        // lookup finds nothing.
        QTest::newRow("unknown type") << QVariantMap{{"types", QVariantList{type("9", "x", 1, 0)}}}
                                      << "vkModuleConfigNotFound";
    }

    void configStates()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(QString, shownItem);
        PageHarness page({QSize(700, 600), {}});
        QVERIFY2(page.loadInline(configPage(true, false), properties), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(shownItem));
        // No start button in any of these states, since there is no exercise it could open.
        QVERIFY(!shown(page, QStringLiteral("vkModuleConfigStart")));
        if (shownItem == QLatin1String("vkModuleConfigError")) {
            // The signal is named by its text because the root is known here only as a general
            // item type, which has no retry member to point to.
            QSignalSpy retry(page.rootItem(), SIGNAL(retry()));
            QVERIFY(page.click(QStringLiteral("vkModuleConfigRetry")));
            QCOMPARE(retry.count(), 1);
        }
    }

    // The letter is as wide as the window up to 720: 1200 gives 720, while 700 stays 700. The mail
    // icon is 40 in the two wider rows and drops to 20 at 599.
    void letterWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("letterWidth");
        QTest::addColumn<int>("iconSize");
        QTest::newRow("1200") << 1200 << 720 << 40;
        QTest::newRow("700") << 700 << 700 << 40;
        QTest::newRow("599") << 599 << 599 << 20;
    }

    void letterWidths()
    {
        QFETCH(int, width);
        QFETCH(int, letterWidth);
        QFETCH(int, iconSize);
        PageHarness page({QSize(width, 700), {}});
        const QByteArray qml
            = "import QtQuick\nimport Vesk\n"
              "Rectangle {\n"
              "    color: VkTheme.palette.scaffoldBackground\n"
              "    VkExamLetterDocument {\n"
              "        objectName: \"letter\"\n"
              "        width: parent.width\n"
              "        y: 24\n"
              "        Text {\n"
              "            objectName: \"letterText\"\n"
              "            width: parent.width\n"
              "            wrapMode: Text.Wrap\n"
              "            textFormat: Text.PlainText\n"
              "            font.pixelSize: 16\n"
              "            color: VkTheme.palette.onSurface\n"
              "            text: \"Liebe Anna,\\n\\nvielen Dank für deine Einladung zum Geburtstag. Leider -1- ich am "
              "Samstag nicht kommen, weil meine Eltern zu Besuch sind. -2- wir uns am Sonntag im Café "
              "treffen?\\n\\nViele Grüße\\nDeine Maria\"\n"
              "        }\n"
              "    }\n"
              "}\n";
        QVERIFY2(page.loadInline(qml), qPrintable(page.errors()));
        auto *card = page.findItem(QStringLiteral("vkLetterCard"));
        QVERIFY(card);
        QCOMPARE(qRound(card->width()), letterWidth);
        // The middle of the card is compared with the middle of the window in scene coordinates,
        // which proves the centring whatever margins lie between. Both sides are rounded because a
        // width of 599 has its middle at 299.5.
        QCOMPARE(qRound(card->mapToScene(QPointF(card->width() / 2, 0)).x()), qRound(width / 2.0));
        QCOMPARE(qRound(page.findItem(QStringLiteral("vkLetterMailIcon"))->property("size").toReal()), iconSize);
        // The accent bar runs along the whole sheet, which grows with its content.
        auto *sheet = page.findItem(QStringLiteral("vkLetterSheet"));
        auto *textItem = page.findItem(QStringLiteral("letterText"));
        QCOMPARE(page.findItem(QStringLiteral("vkLetterAccent"))->height(), sheet->height());
        // The sheet has to be taller than its text, so there is space around it.
        QVERIFY(sheet->height() > textItem->height());
        // Remembered before the text grows, so the check below measures growth and needs no fixed
        // height that would depend on the font.
        const qreal before = sheet->height();
        textItem->setProperty("text", textItem->property("text").toString() + QStringLiteral("\n\nPS: Bis bald!"));
        QTRY_VERIFY(sheet->height() > before);
        // Compared a second time because a bar that took its height only once would pass the first
        // check and fall short now.
        QCOMPARE(page.findItem(QStringLiteral("vkLetterAccent"))->height(), sheet->height());
        page.screenshot(QStringLiteral("letter_document_%1").arg(width));
    }

    // Runs the draw on a clock that moves only when told to, so the times are exact and the test
    // does not wait. It covers both ways to finish, by skip and by the timer, and each must report
    // completion exactly once.
    void topicRevealSkipCompletesOnce()
    {
        ManualClock clock;
        SpeakingTopicRevealState draw;
        // Has to be set before the draw begins, so that its timers are made on this clock. The
        // clock is declared first and so lives longer than the draw.
        draw.setTimerSource(&clock);
        draw.setTitle(QStringLiteral("Freizeit und Hobbys"));
        draw.setTopicId(QStringLiteral("no-such-topic"));
        QSignalSpy completed(&draw, &SpeakingTopicRevealState::completed);
        // The QML engine would call this after setting the properties; here the test does so, with
        // title and topic in place and the spy already listening.
        draw.componentComplete();

        // With a flip every 150 ms, 500 ms cover three flips, at 150, 300 and 450, and stay well
        // short of the end.
        clock.advance(500);
        QVERIFY(!draw.done());
        QVERIFY(draw.index() > 0); // the picture flips every 150 ms
        draw.skip();
        QVERIFY(draw.done());
        QCOMPARE(completed.count(), 1);
        // Skipping must also stop the timers. One that was left behind could complete the draw a
        // second time, which the next lines would show.
        QCOMPARE(clock.pendingTimerCount(), 0);
        clock.advance(5000);
        draw.skip();
        QCOMPARE(completed.count(), 1);

        // A new topic starts a new draw, which the reveal timer completes at 2200 ms.
        draw.setTitle(QStringLiteral("Reisen"));
        // Changing the title is enough to reset the finished state; no second componentComplete()
        // is needed.
        QVERIFY(!draw.done());
        // One millisecond before the end nothing may be reported, and the single step after it
        // must do so. The count goes from 1 to 2 because the spy still holds the skipped draw.
        clock.advance(2199);
        QCOMPARE(completed.count(), 1);
        clock.advance(1);
        QCOMPARE(completed.count(), 2);
        clock.advance(4000);
        QCOMPARE(completed.count(), 2);
    }

    // The draw must end on the same picture each time for the same topic. A known topic id has its
    // own picture; otherwise the title picks one of the spinning pictures. The stars also depend
    // on the text alone.
    void topicPicturesAndStarsAreStable()
    {
        const QString title = QStringLiteral("Freizeit und Hobbys");
        // An unknown id and an empty one are treated alike, so only the title decides.
        QCOMPARE(topicRevealFinalImage(QStringLiteral("unknown"), title), topicRevealFinalImage(QString(), title));
        // The final picture is one of those shown while spinning, so the draw can stop on it.
        QVERIFY(topicRevealSpinImages().contains(topicRevealFinalImage(QStringLiteral("unknown"), title)));
        const QString own = AppAssets::sprechenSivraTopicImage(QStringLiteral("b1-t2-007"));
        // The id is trimmed before the lookup, and a known topic takes precedence over the choice
        // by title.
        QCOMPARE(topicRevealFinalImage(QStringLiteral(" b1-t2-007 "), title), own);
        // FNV-1a of "a" (UTF-16 unit 0x61).
        QCOMPARE(stableTextHash(QStringLiteral("a")), 0xe40c292cu);
        // The empty text is included because it also has to give a number from 1 to 5.
        for (const QString &text : {title, QStringLiteral("spin-0"), QStringLiteral("spin-1"), QString()}) {
            const int stars = topicStarsFor(text);
            QVERIFY(stars >= 1 && stars <= 5);
            QCOMPARE(topicStarsFor(text), stars);
        }
    }

    // The number of filled stars is kept between 0 and maxStars: 7 of 5 fills five, and -1 fills
    // none. The second value is set on the loaded card, so the stars must also follow a change.
    void topicCardClampsStars()
    {
        PageHarness page({QSize(400, 500), {}});
        QVERIFY2(
            page.loadInline("import QtQuick\nimport Vesk\nRectangle {\n color: VkTheme.palette.surface\n"
                            " SpeakingThemeTopicCard { objectName: \"card\"; x: 90; y: 85; title: \"Reisen\";"
                            " subtitle: \"Urlaub, Verkehrsmittel, Erlebnisse\"; stars: 7; maxStars: 5; selected: true;"
                            " imagePath: \"assets/images/modules/sprechen_hub_sivra.jpg\" }\n}\n"),
            qPrintable(page.errors()));
        auto *card = page.findItem(QStringLiteral("card"));
        // Counts the stars drawn with the filled icon. A star that is missing adds 0 and not an
        // error, so the expected 5 also proves that all five items exist.
        const auto filled = [&] {
            int count = 0;
            for (int i = 0; i < 5; ++i) {
                auto *star = page.findItem(QStringLiteral("topicCardStar_%1").arg(i));
                count += star && star->property("icon").toString() == QLatin1String("star");
            }
            return count;
        };
        QCOMPARE(filled(), 5);
        QTest::qWait(200);
        page.screenshot(QStringLiteral("topic_card"));
        card->setProperty("stars", -1);
        // Zero is reached by a change of icon on the same card, which was full a moment before.
        QCOMPARE(filled(), 0);
    }
};

// Each slot runs as its own test, with init() before it, so the tests do not depend on their order
// here.
QTEST_MAIN(TestVkModulePages)
#include "tst_vk_module_pages.moc"
