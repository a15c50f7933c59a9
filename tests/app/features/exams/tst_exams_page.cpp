// The exams page: its labels in German, English and French, the when label whatever the local
// zone, the controller's filters, summary, count and reset over a fixed catalogue, the sections'
// and rows' rules, and the page itself shown by the app's routes: the filters panel and the
// sections by window width, the toolbar by its own width, the German summary, the empty state,
// a failed load with its Retry, an opened row pushing its configuration inside "/exams", the
// Teil pictures shown whole, and every text (pills, chips, the sort menu) readable in both themes.

#include "core/constants/app_assets.h"
#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_exceptions.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/theme/theme_mode_provider.h"
#include "features/exams/domain/exams_providers.h"
#include "features/exams/presentation/exams_page_controller.h"
#include "features/exams/presentation/exams_page_rules.h"
#include "features/exams/presentation/exams_ui_labels.h"
#include "features/exams/utils/exam_catalog.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../../scoped_time_zone.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"

#include "support/optional_metatypes.h"
#include "support/shown_text.h"
#include <QCoro/QCoroTimer>
#include <QQmlComponent>

#include <QtTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// Builds an item whose id encodes its parts: module "horen", Modelltest 1 and Teil "2" give
// "horen-mt1-t2". The page's row names end in this id, so "examsItemRow_horen-mt1-t2" in the tests
// below depends on the format.
ExamCatalogItem itemPage(const QString &module, int modelltest, const QString &teil, ExamItemStatus status,
    std::optional<int> score = std::nullopt, const QString &date = {})
{
    ExamCatalogItem i;
    i.id = module + QStringLiteral("-mt") + QString::number(modelltest) + QStringLiteral("-t") + teil;
    i.moduleId = module;
    i.modelltestId = modelltest;
    i.teilId = teil;
    // The title comes from the catalogue's own function, so a search in the tests runs against the
    // wording the app produces. `teil` goes in both as a number and as text, and must be numeric
    // for toInt() to give anything but 0.
    i.title = examCatalogDisplayTitle(modelltest, teil.toInt(), teil, {});
    i.status = status;
    i.scorePercent = score;
    // An empty date leaves lastAttemptAt unset, which stands for "never attempted"; parsing an
    // empty text would put an invalid date into the optional instead.
    if (!date.isEmpty())
        i.lastAttemptAt = QDateTime::fromString(date, Qt::ISODate);
    i.durationMinutes = 20;
    return i;
}

// Three listening items (one scored 59, one 80), two reading items (one scored 60), one writing
// item: six in all, in catalogue order.
QList<ExamCatalogItem> sampleCatalog()
{
    // Many expected numbers below rest on this list: three completed items, one in progress, two
    // never opened, and three modules with items. Gap text and speaking have none, which makes
    // their filters come out empty. Changing an item means changing the rows that count them.
    return {itemPage("horen", 1, "1", ExamItemStatus::completed, 80, "2025-03-07T23:30:00Z"),
        itemPage("horen", 1, "2", ExamItemStatus::inProgress, 59, "2025-02-01T10:00:00Z"),
        itemPage("horen", 2, "1", ExamItemStatus::neverOpened),
        itemPage("lesen", 1, "1", ExamItemStatus::completed, 60, "2025-01-05T08:00:00Z"),
        itemPage("lesen", 2, "1", ExamItemStatus::neverOpened),
        itemPage("schreiben", 1, "1", ExamItemStatus::completed, 90, "2025-01-06T08:00:00Z")};
}

QString shown(const TextKey &key)
{
    return test::shownText(key);
}

QString shown(const QList<TextKey> &keys)
{
    // The parts are joined without a separator, so a dot or comma in an expected text must come
    // from the keys themselves.
    QString text;
    for (const TextKey &key : keys)
        text += shown(key);
    return text;
}

// The fixture's replaceable backend. The loader reads it through a pointer at every load, so a
// test can change the items or switch `offline` between two loads, and `loads` tells how often the
// page really asked.
struct Catalog {
    QList<ExamCatalogItem> items = sampleCatalog();
    bool offline = false;
    int loads = 0;
};

// The catalogue comes as a pointer, which the coroutine keeps in its frame across the wait. The
// object it points to has to outlive the load, and PageFixture sees to that by its order of
// members.
QCoro::Task<QList<ExamCatalogItem>> loadCatalog(Catalog *catalog)
{
    // Counted before the wait and before a possible exception, so a failed load counts as well;
    // failedLoadAndRetry depends on this.
    ++catalog->loads;
    // An answer arrives later, as the modules' loads do.
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    // Looked at after the wait, so the answer follows the flag as it stands when the reply is due.
    // The exception leaves through the awaited task, the way a failed request would.
    if (catalog->offline)
        throw NoInternetException();
    co_return catalog->items;
}

// Makes a container the app's current one for the length of a test. The container's override
// captures `this`, so a fixture must stay where it was built. Declare it before the router, page
// or controller of a test: locals are destroyed in reverse order, and those users then go first.
struct PageFixture {
    // Default member initializers run before this body, so the container already exists when it is
    // registered.
    PageFixture() { setAppContainer(container.get()); }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // container is still alive and nothing can find it half destroyed.
    ~PageFixture() { setAppContainer(nullptr); }

    // Declared ahead of the container and so destroyed after it: the container's override reads
    // this member.
    Catalog catalog;
    std::unique_ptr<ProviderContainer> container = createAppContainer({override(
        examsCatalogProvider, [this](Ref &) -> QCoro::Task<QList<ExamCatalogItem>> { return loadCatalog(&catalog); })});
};

// A controller over the fixture's catalogue, loaded.
std::unique_ptr<ExamsPageController> loadedController(PageFixture &f, double windowWidth = 800)
{
    // Plays the part of the QML engine: it sets the properties first and then calls
    // componentComplete() by hand, as nothing else would for an object made in C++. The wait
    // covers the delayed answer of loadCatalog. A load that does not arrive gives nullptr, which
    // callers check before they go on.
    auto controller = std::make_unique<ExamsPageController>();
    controller->setContainer(f.container.get());
    // The default of 800 lies below the desktop width of 1024, so the filters panel starts out
    // closed.
    controller->setWindowWidth(windowWidth);
    controller->componentComplete();
    if (!test::waitFor([&] { return controller->hasCatalog(); }, 5000))
        return nullptr;
    return controller;
}

std::unique_ptr<Router> makePageRouter(const QString &start)
{
    // The app's own route table with a guard that never redirects. The function does not wait for
    // the start location, so the tests leave that to show().
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = start;
    return std::make_unique<Router>(std::move(config));
}

QString textOf(QObject *object)
{
    // A missing object gives a readable text instead of a crash, and the comparison then reports
    // "<missing>" against the expected words.
    return object ? object->property("text").toString() : QStringLiteral("<missing>");
}

QString labelOf(QObject *object)
{
    return object ? object->property("label").toString() : QStringLiteral("<missing>");
}

// Rows shown in a section: its ExamsItemRow children that are visible.
int shownRows(QQuickItem *section)
{
    // Counts at any depth below the section, following the visual parents. isVisible() is the
    // effective state, so a row inside a hidden parent is not counted either. The lambda is held
    // in a std::function because it calls itself.
    int count = 0;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
        for (QQuickItem *child : at->childItems()) {
            if (child->objectName().startsWith(QLatin1String("examsItemRow_")) && child->isVisible())
                ++count;
            walk(child);
        }
    };
    walk(section);
    return count;
}

QQuickItem *childItem(QQuickItem *parent, const QString &name)
{
    // Searches the object tree at any depth, and passes null through. Calls can therefore be
    // nested, as in childItem(childItem(row, "a"), "b"), and a missing outer item simply ends in
    // nullptr.
    return parent ? parent->findChild<QQuickItem *>(name) : nullptr;
}

} // namespace

class TestExamsPage : public QObject {
    Q_OBJECT

private:
    LanguageTranslators m_translators;

    // Lies outside the private slots, so QtTest does not run it as a test. A QVERIFY that fails in
    // here returns from this helper alone, not from the test that called it.
    void show(PageHarness &page, Router &router)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exams"));
        QTRY_VERIFY(!router.isNavigating());
        // The root navigator is global and survives from test to test, so it must be seen to hold
        // this router and not one from an earlier test.
        QCOMPARE(rootNavigator().router(), &router);
    }

    // The page alone, with its filters panel open (behind its button below the desktop width).
    void showWithPanel(PageHarness &page, int width)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk.Exams\nExamsPage {}"), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("examsGroup_horen")));
        // From 1024 px the panel is already there and its button is hidden, so a click would find
        // nothing to press.
        if (width < 1024) {
            // Tap once the translated texts have settled where the button stands.
            QTest::qWait(100);
            QVERIFY(page.click(QStringLiteral("examsFiltersButton")));
        }
        QVERIFY(page.waitForItem(QStringLiteral("examsFiltersPanel")));
    }

private Q_SLOTS:
    // Runs before each test function and again before each of its data rows, so a row that
    // switched to English or French does not change the language of the next one.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Every label of the page's parts as a learner reads it, in the three languages.
    void labels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<TextKey>>("keys");
        QTest::addColumn<QString>("expected");

        // Both items are never opened and have no attempt, and they differ in their duration
        // alone: 15 minutes must appear in the meta line, while 0 means that the duration is left
        // out together with its dot.
        ExamCatalogItem timed = itemPage("horen", 1, "1", ExamItemStatus::neverOpened);
        timed.durationMinutes = 15;
        ExamCatalogItem untimed = timed;
        untimed.durationMinutes = 0;
        // One entry holds the expected text in three languages and becomes three data rows. The
        // keys are built here, before a row's language is chosen, so they must stand for texts
        // still to be looked up and not for finished ones.
        const struct {
            const char *name;
            QList<TextKey> keys;
            QString de, en, fr;
        } rows[] = {
            {"module horen", {ExamsUiLabels::moduleName("horen")}, "Hören", "Hören", "Hören"},
            {"module reading", {ExamsUiLabels::moduleName("lesen")}, "Lesen", "Lesen", "Lesen"},
            {"module gap text", {ExamsUiLabels::moduleName("sprachbausteine")}, "Sprachbausteine", "Grammar in context",
                "Grammaire en contexte"},
            {"module writing", {ExamsUiLabels::moduleName("schreiben")}, "Schreiben", "Schreiben", "Schreiben"},
            {"module speaking", {ExamsUiLabels::moduleName("sprechen_teile")}, "Sprechen", "Sprechen", "Sprechen"},
            {"unknown module as it is", {ExamsUiLabels::moduleName("Horen")}, "Horen", "Horen", "Horen"},
            {"status never opened", {ExamsUiLabels::statusLabel(ExamItemStatus::neverOpened)}, "Nie geöffnet",
                "Never opened", "Jamais ouvert"},
            {"status in progress", {ExamsUiLabels::statusLabel(ExamItemStatus::inProgress)}, "In Bearbeitung",
                "In progress", "En cours"},
            {"status completed", {ExamsUiLabels::statusLabel(ExamItemStatus::completed)}, "Abgeschlossen", "Completed",
                "Terminé"},
            {"source official", {ExamsUiLabels::sourceLabel(ExamItemSource::officialVesk)}, "Offiziell vesK",
                "Official vesK", "Officiel vesK"},
            {"source kolvani", {ExamsUiLabels::sourceLabel(ExamItemSource::kolvani)}, "Kolvani", "Kolvani", "Kolvani"},
            {"sort recent", {ExamsUiLabels::sortLabel(ExamSort::recent)}, "Sortieren: neueste", "Sort: most recent",
                "Trier : plus récents"},
            {"sort name", {ExamsUiLabels::sortLabel(ExamSort::name)}, "Sortieren: Name", "Sort: name", "Trier : nom"},
            {"sort score", {ExamsUiLabels::sortLabel(ExamSort::score)}, "Sortieren: Punktzahl", "Sort: score",
                "Trier : score obtenu"},
            {"sort todo", {ExamsUiLabels::sortLabel(ExamSort::todo)}, "Sortieren: zuerst erledigen",
                "Sort: to do first", "Trier : à faire d'abord"},
            {"cta completed", {ExamsUiLabels::ctaLabel(ExamItemStatus::completed, "lesen")}, "Wiederholen", "Retry",
                "Refaire"},
            {"cta in progress", {ExamsUiLabels::ctaLabel(ExamItemStatus::inProgress, "horen")}, "Fortsetzen", "Resume",
                "Reprendre"},
            {"cta never opened", {ExamsUiLabels::ctaLabel(ExamItemStatus::neverOpened, "sprachbausteine")}, "Starten",
                "Start", "Lancer"},
            {"cta writing whatever its status", {ExamsUiLabels::ctaLabel(ExamItemStatus::inProgress, "schreiben")},
                "Übung ansehen", "View exercise", "Voir l'exercice"},
            {"cta speaking whatever its status",
                {ExamsUiLabels::ctaLabel(ExamItemStatus::neverOpened, "sprechen_teile")}, "Übung ansehen",
                "View exercise", "Voir l'exercice"},
            {"when never attempted", {ExamsUiLabels::whenLabel(untimed)}, "offen", "to do", "à faire"},
            {"meta with duration", ExamsUiLabels::itemMeta(timed), "15 Min. · Offiziell vesK", "15 min · Official vesK",
                "15 min · Officiel vesK"},
            {"meta without duration", ExamsUiLabels::itemMeta(untimed), "Offiziell vesK", "Official vesK",
                "Officiel vesK"},
            {"score", {ExamsPageRules::scoreLabel(QVariant(59))}, "59 %", "59 %", "59 %"},
            {"group completed", {ExamsPageRules::completedLabel({QVariant::fromValue(timed)})}, "0 / 1 abgeschlossen",
                "0 / 1 completed", "0 / 1 terminés"},
            {"show all", {ExamsPageRules::toggleLabel(5, false)}, "Alle 5 Übungen anzeigen", "Show all 5 exercises",
                "Voir les 5 exercices"},
            {"collapse", {ExamsPageRules::toggleLabel(5, true)}, "Einklappen", "Collapse", "Réduire"},
        };
        for (const auto &row : rows) {
            // addRow() formats its name like printf, giving for example "sort name de", so a
            // failure names both the label and the language.
            QTest::addRow("%s de", row.name) << "de" << row.keys << row.de;
            QTest::addRow("%s en", row.name) << "en" << row.keys << row.en;
            QTest::addRow("%s fr", row.name) << "fr" << row.keys << row.fr;
        }
    }
    void labels()
    {
        QFETCH(QString, language);
        QFETCH(QList<TextKey>, keys);
        QFETCH(QString, expected);
        // Replaces the German that init() has applied. It must come before shown(), which turns
        // the keys into text in the language then in force.
        m_translators.apply(language);
        QCOMPARE(shown(keys), expected);
    }

    // The day and month of the attempt as its date text gave them, whatever the local zone.
    void whenLabelKeepsTheParsedDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        // The zones lie on both sides of UTC, so a conversion to local time would show. 23:30 UTC
        // on 7 March is already 8 March in Berlin, and 00:15 at +02:00 on 1 December is still 30
        // November in UTC, Berlin and Los Angeles. The labels must stay "07.03" and "01.12"
        // everywhere.
        for (const char *zone : {"Europe/Berlin", "UTC", "America/Los_Angeles", "Pacific/Kiritimati"}) {
            QTest::addRow("late UTC evening, %s", zone) << QByteArray(zone) << "2025-03-07T23:30:00Z"
                                                        << "07.03";
            QTest::addRow("early morning with an offset, %s", zone) << QByteArray(zone) << "2025-12-01T00:15:00+02:00"
                                                                    << "01.12";
        }
    }
    void whenLabelKeepsTheParsedDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, date);
        QFETCH(QString, expected);
        // Declared ahead of the parsing, so both the reading of the date and the making of the
        // label run in the row's zone.
        test::ScopedTimeZone local(zone.constData());
        // Through the catalogue's own reading of an attempt's date text.
        ExerciseType type;
        type.id = QStringLiteral("1");
        type.part = 1;
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("a");
        attempt.date = date;
        attempt.score = 70;
        // Builds the item from an attempt instead of by itemPage, so the date passes through the
        // production parser. A parser that moved the time to UTC or local time would lose the day
        // at this point, before the label is made.
        const ExamCatalogItem composed = examCatalogItemFromType({attempt}, 1, QStringLiteral("horen"), type);
        QVERIFY(composed.lastAttemptAt.has_value());
        QCOMPARE(shown(ExamsUiLabels::whenLabel(composed)), expected);
        // The page hands QML's copy of the item to the same label.
        QCOMPARE(shown(ExamsUiLabels::whenLabel(QVariant::fromValue(composed))), expected);
    }

    void moduleIcons_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("icon");
        QTest::newRow("listening") << "horen"
                                   << "headphones";
        QTest::newRow("reading") << "lesen"
                                 << "menu_book";
        QTest::newRow("gap text") << "sprachbausteine"
                                  << "spellcheck";
        QTest::newRow("writing") << "schreiben"
                                 << "mode_edit_outline";
        QTest::newRow("speaking") << "sprechen_teile"
                                  << "mic_none";
        // Keys outside the five modules, the empty one among them, fall back to a general icon, so
        // the lookup gives a name for them too.
        QTest::newRow("other") << "exam_day"
                               << "assignment";
        QTest::newRow("empty") << ""
                               << "assignment";
    }
    void moduleIcons()
    {
        QFETCH(QString, module);
        QFETCH(QString, icon);
        QCOMPARE(ExamsUiLabels::moduleIcon(module), icon);
    }

    // Which rows a section shows and whether it offers its toggle.
    void sectionRows_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("mayCollapse");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("toggle");
        // `mayCollapse` stands for a narrow window. Without it five items give five rows; with it
        // a closed section shows two, and the toggle is offered only when something is hidden by
        // that, so from three items on.
        QTest::newRow("desktop shows all, no toggle") << 5 << false << false << 5 << false;
        QTest::newRow("narrow, collapsed") << 5 << true << false << 2 << true;
        // The toggle remains after opening, since it is also the way to close the section again.
        // toggleShown therefore takes the count and `mayCollapse` but not the expanded state.
        QTest::newRow("narrow, expanded") << 5 << true << true << 5 << true;
        QTest::newRow("narrow, three items") << 3 << true << false << 2 << true;
        QTest::newRow("narrow, exactly two: no toggle") << 2 << true << false << 2 << false;
        QTest::newRow("narrow, one item") << 1 << true << false << 1 << false;
    }
    void sectionRows()
    {
        QFETCH(int, items);
        QFETCH(bool, mayCollapse);
        QFETCH(bool, expanded);
        QFETCH(int, rows);
        QFETCH(bool, toggle);
        QCOMPARE(ExamsPageRules::shownRowCount(items, mayCollapse, expanded), rows);
        QCOMPARE(ExamsPageRules::toggleShown(items, mayCollapse), toggle);
    }

    // The progress bar and the pass line: 59 stands out, 60 passes; scores outside 0..100 clamp.
    void scoreRules_data()
    {
        QTest::addColumn<std::optional<int>>("score");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("passes");
        QTest::newRow("none") << std::optional<int>() << 0.0 << false;
        QTest::newRow("59") << std::optional<int>(59) << 0.59 << false;
        QTest::newRow("60") << std::optional<int>(60) << 0.60 << true;
        // The bar is limited to its full length, 130 giving 1.0 and -5 giving 0.0. The pass test
        // is a comparison with 60, so 130 passes and -5 does not.
        QTest::newRow("above 100") << std::optional<int>(130) << 1.0 << true;
        QTest::newRow("below 0") << std::optional<int>(-5) << 0.0 << false;
    }
    void scoreRules()
    {
        QFETCH(std::optional<int>, score);
        QFETCH(double, progress);
        QFETCH(bool, passes);
        // QCOMPARE allows doubles a small relative difference, which suits 0.59 and 0.60. Next to
        // 0.0 that tolerance shrinks to nothing, so the rows without progress need an exact zero.
        QCOMPARE(ExamsPageRules::progressValue(score), progress);
        QCOMPARE(ExamsPageRules::scorePasses(score), passes);
        // QML hands nothing (an invalid value) for an item without a score.
        const QVariant fromQml = score ? QVariant(*score) : QVariant();
        QCOMPARE(ExamsPageRules::progressValue(fromQml), progress);
        QCOMPARE(ExamsPageRules::scorePasses(fromQml), passes);
    }

    // Filters are active with a query that is more than spaces, any filter, or a sort other than
    // "recent"; the clear button follows the query as typed.
    void filtersActive_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("shown");
        QTest::newRow("nothing") << ""
                                 << "recent"
                                 << ""
                                 << ""
                                 << "" << false << 6;
        // Three spaces filter nothing and do not count as active, yet the field is not empty, so
        // the clear button must show. The test derives that last expectation from the query
        // itself.
        QTest::newRow("spaces only") << "   "
                                     << "recent"
                                     << ""
                                     << ""
                                     << "" << false << 6;
        // A sort alone makes the filters active, and so offers the reset, though it hides no item:
        // the count stays at 6.
        QTest::newRow("sort by name alone") << ""
                                            << "name"
                                            << ""
                                            << ""
                                            << "" << true << 6;
        // The spaces around the words do not spoil the match. Exactly one sample item has Teil 2,
        // horen-mt1-t2, hence the count of 1.
        QTest::newRow("a query") << " teil 2 "
                                 << "recent"
                                 << ""
                                 << ""
                                 << "" << true << 1;
        QTest::newRow("a module") << ""
                                  << "recent"
                                  << "lesen"
                                  << ""
                                  << "" << true << 2;
        QTest::newRow("a status") << ""
                                  << "recent"
                                  << ""
                                  << "completed"
                                  << "" << true << 3;
        // itemPage sets no source, so the six samples carry the default one. This filter is active
        // and still keeps them all.
        QTest::newRow("a source") << ""
                                  << "recent"
                                  << ""
                                  << ""
                                  << "officialVesk" << true << 6;
    }
    void filtersActive()
    {
        QFETCH(QString, query);
        QFETCH(QString, sort);
        QFETCH(QString, module);
        QFETCH(QString, status);
        QFETCH(QString, source);
        QFETCH(bool, active);
        // In this function the name hides the file's shown() helpers, so a label cannot be turned
        // into text here without renaming the variable.
        QFETCH(int, shown);
        PageFixture f;
        auto controller = loadedController(f);
        QVERIFY(controller);
        controller->setQuery(query);
        controller->setSortName(sort);
        // The empty string, as the "All" chip sends it, means no filter. A row can therefore pass
        // its blank columns straight through for the three selections.
        controller->selectModule(module);
        controller->selectStatus(status);
        controller->selectSource(source);
        QCOMPARE(controller->filtersActive(), active);
        QCOMPARE(controller->clearShown(), !query.isEmpty());
        QCOMPARE(controller->filteredCount(), shown);
        QCOMPARE(controller->catalogCount(), 6);
    }

    // The filters button's summary and the count line, as a German learner reads them.
    void summaryAndCount_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("groups");
        // Three groups, not five: a module without items in the filtered list gets no section. The
        // count line also keeps its short form here, and "x von 6" appears only under a filter.
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << "Filtern"
                              << "6 Übungen" << 3;
        QTest::newRow("reading, completed") << "lesen"
                                            << "completed"
                                            << ""
                                            << "Filtern · Lesen, Abgeschlossen"
                                            << "1 von 6 Übungen" << 1;
        QTest::newRow("status alone") << ""
                                      << "inProgress"
                                      << ""
                                      << "Filtern · In Bearbeitung"
                                      << "1 von 6 Übungen" << 1;
        // The summary lists module, status and source in this fixed order, joined by commas. The
        // sample has no gap-text items, so the count is 0 and no group remains, while the summary
        // still names the filters.
        QTest::newRow("all three") << "sprachbausteine"
                                   << "neverOpened"
                                   << "officialVesk"
                                   << "Filtern · Sprachbausteine, Nie geöffnet, Offiziell vesK"
                                   << "0 von 6 Übungen" << 0;
        QTest::newRow("kolvani empties the list") << ""
                                                  << ""
                                                  << "kolvani"
                                                  << "Filtern · Kolvani"
                                                  << "0 von 6 Übungen" << 0;
    }
    void summaryAndCount()
    {
        QFETCH(QString, module);
        QFETCH(QString, status);
        QFETCH(QString, source);
        QFETCH(QString, summary);
        QFETCH(QString, count);
        QFETCH(int, groups);
        PageFixture f;
        auto controller = loadedController(f);
        QVERIFY(controller);
        controller->selectModule(module);
        controller->selectStatus(status);
        controller->selectSource(source);
        QCOMPARE(shown(controller->filterSummary()), summary);
        QCOMPARE(shown(controller->countText()), count);
        QCOMPARE(controller->groups().size(), groups);
    }

    // A chip chosen again keeps its filter; All clears it. Reset clears query, sort and filters
    // and leaves the panel and the open sections as they were.
    void chipsAndReset()
    {
        PageFixture f;
        auto controller = loadedController(f, 800);
        QVERIFY(controller);
        QVERIFY(!controller->panelVisible());
        controller->togglePanel();
        QVERIFY(controller->panelVisible());
        // Opens the listening section before anything is filtered, so that there is an expanded
        // module which the reset must leave alone.
        controller->toggleModule(QStringLiteral("horen"));

        controller->selectModule(QStringLiteral("lesen"));
        // The second identical call is deliberate: selectModule sets the filter and does not
        // toggle it, so "lesen" has to be still chosen afterwards.
        controller->selectModule(QStringLiteral("lesen"));
        QCOMPARE(controller->state().moduleFilter, std::optional<QString>(QStringLiteral("lesen")));
        const QVariantList chips = controller->moduleChips();
        // One chip for "All" and five for the modules. "All" stands at index 0 and "lesen" at
        // index 2, and both positions are used below.
        QCOMPARE(chips.size(), 6);
        QCOMPARE(chips.at(0).toMap().value("selected").toBool(), false);
        QCOMPARE(chips.at(2).toMap().value("value").toString(), QStringLiteral("lesen"));
        QCOMPARE(chips.at(2).toMap().value("selected").toBool(), true);
        controller->selectModule(QString());
        QCOMPARE(controller->state().moduleFilter, std::nullopt);
        QCOMPARE(controller->moduleChips().at(0).toMap().value("selected").toBool(), true);

        controller->setQuery(QStringLiteral("teil"));
        controller->setSort(ExamSort::score);
        controller->selectStatus(ExamItemStatus::completed);
        controller->selectSource(ExamItemSource::kolvani);
        controller->resetFilters();
        // Starts from a default state and adds just what the reset has to keep. Comparing whole
        // states means that a leftover in any compared field fails the test, without a check for
        // each one.
        ExamsPageState expected;
        expected.filtersPanelOpen = true;
        expected.expandedModules = {QStringLiteral("horen")};
        QCOMPARE(controller->state(), expected);
        QVERIFY(!controller->filtersActive());

        // For sections the same call does toggle: the second one removes "horen" from the expanded
        // modules again.
        controller->toggleModule(QStringLiteral("horen"));
        QVERIFY(controller->state().expandedModules.isEmpty());
    }

    // From 1024 px the window is desktop-wide: the panel shows whether or not it was opened.
    void panelByWindowWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("visible");
        QTest::newRow("1023 closed") << 1023.0 << false << false;
        QTest::newRow("1023 open") << 1023.0 << true << true;
        QTest::newRow("1024 closed") << 1024.0 << false << true;
        QTest::newRow("1280 open") << 1280.0 << true << true;
    }
    void panelByWindowWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, open);
        QFETCH(bool, visible);
        // No container and no catalogue are needed: the width and the open flag alone decide
        // whether the panel shows. At 1023 px it follows the flag, from 1024 px it shows in any
        // case.
        ExamsPageController controller;
        controller.setWindowWidth(width);
        if (open)
            controller.togglePanel();
        QCOMPARE(controller.desktop(), width >= 1024);
        QCOMPARE(controller.panelVisible(), visible);
    }

    // On desktop-wide windows: the panel, every row with its progress column, no toggle, no
    // filters button. One pixel narrower: the button, a closed panel, two rows and the toggle.
    void sectionsByWindowWidth()
    {
        // The order of the three locals matters: the harness goes first, then the router its view
        // points to, and the container they read from goes last.
        PageFixture f;
        auto router = makePageRouter(QStringLiteral("/exams"));
        PageHarness page({QSize(1024, 900), {}});
        show(page, *router);
        auto *listening = page.waitForItem(QStringLiteral("examsGroup_horen"));
        QVERIFY(listening);
        QVERIFY(page.findItem("examsFiltersPanel")->isVisible());
        QVERIFY(!page.findItem("examsFiltersButton")->isVisible());
        QCOMPARE(shownRows(listening), 3);
        QVERIFY(!page.findItem("examsGroupToggle_horen")->isVisible());
        // The progress column is there on desktop and hidden below it. The item exists in both
        // layouts, so the test looks at its visibility and not at whether it can be found.
        QVERIFY(childItem(page.findItem("examsItemRow_horen-mt1-t1"), "examsItemProgress")->isVisible());
        QCOMPARE(
            textOf(childItem(page.findItem("examsItemRow_horen-mt1-t1"), "examsItemWhen")), QStringLiteral("07.03"));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_1024"));

        // Resizes the page already shown instead of loading a second one. That is what makes it
        // possible to see below that the section is still the same object.
        page.window().resize(1023, 900);
        QTRY_VERIFY(page.findItem("examsFiltersButton")->isVisible());
        QCOMPARE(textOf(page.findObject("examsFilterSummary")), QStringLiteral("Filtern"));
        QVERIFY(!page.findItem("examsFiltersPanel")->isVisible());
        // Typing, resizing and the panel leave the sections in place: only what they show rebuilds them.
        QCOMPARE(page.findItem("examsGroup_horen"), listening);
        // Polled, because the rows follow the new width only when bindings and layout have caught
        // up. Of the three listening rows two remain, and the toggle offers all 3.
        QTRY_COMPARE(shownRows(listening), 2);
        QVERIFY(!childItem(page.findItem("examsItemRow_horen-mt1-t1"), "examsItemProgress")->isVisible());
        auto *toggle = page.findItem("examsGroupToggle_horen");
        QVERIFY(toggle->isVisible());
        QCOMPARE(labelOf(toggle), QStringLiteral("Alle 3 Übungen anzeigen"));
        // Exactly two items: never a toggle.
        QVERIFY(!page.findItem("examsGroupToggle_lesen")->isVisible());
        QCOMPARE(shownRows(page.findItem("examsGroup_lesen")), 2);
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_1023"));

        // The click goes to the control inside the toggle, which is the item that takes the press;
        // the outer item carries the label.
        QVERIFY(page.click(childItem(toggle, "vkSecondaryButtonControl")));
        // The section is looked up again by its name. Opening it changes what the sections show
        // and may rebuild them, so the pointer `listening` from before must not be used any more.
        QTRY_COMPARE(shownRows(page.findItem("examsGroup_horen")), 3);
        QCOMPARE(labelOf(page.findItem("examsGroupToggle_horen")), QStringLiteral("Einklappen"));

        // The filters button opens the panel, and the chosen filters sum up on it.
        QVERIFY(page.click(QStringLiteral("examsFiltersButton")));
        QTRY_VERIFY(page.findItem("examsFiltersPanel")->isVisible());
        QVERIFY(page.click(QStringLiteral("examsChip_module_lesen")));
        // The two chips work together: three items are completed and two are reading ones, but
        // only lesen-mt1-t1 is both, which gives "1 von 6".
        QVERIFY(page.click(QStringLiteral("examsChip_status_completed")));
        QTRY_COMPARE(textOf(page.findObject("examsFilterSummary")), QStringLiteral("Filtern · Lesen, Abgeschlossen"));
        QCOMPARE(textOf(page.findObject("examsCount")), QStringLiteral("1 von 6 Übungen"));
        QVERIFY(page.findItem("examsResetFilters")->isVisible());
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_1023_filtered"));
    }

    // The toolbar measures its own width: sort under search below 520 px, beside it from 520.
    void toolbarByItsWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("toolbar");
        QTest::addColumn<bool>("oneRow");
        // Windows below 600 px keep 16 px on each side.
        QTest::newRow("519") << 551 << 519 << false;
        QTest::newRow("520") << 552 << 520 << true;
    }
    void toolbarByItsWidth()
    {
        QFETCH(int, window);
        QFETCH(int, toolbar);
        QFETCH(bool, oneRow);
        PageFixture f;
        PageHarness page({QSize(window, 800), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk.Exams\nExamsPage {}"), qPrintable(page.errors()));
        auto *bar = page.waitForItem(QStringLiteral("examsToolbar"));
        QVERIFY(bar);
        // Confirms the margins first. If these changed, the rows would no longer test 519 and 520,
        // and the checks below would speak about another width.
        QCOMPARE(qRound(bar->width()), toolbar);
        auto *search = page.findItem("examsSearchField");
        auto *sort = page.findItem("examsSortDropdown");
        if (oneRow) {
            // In one row the sort menu must start to the right of the search field, keep a width
            // between 200 and 280 px, and overlap the field vertically. Stacked, both take the
            // toolbar's full width and the menu begins below the field.
            QVERIFY(sort->x() >= search->x() + search->width());
            QVERIFY(sort->width() >= 200 && sort->width() <= 280);
            QVERIFY(sort->y() < search->y() + search->height());
        } else {
            QCOMPARE(sort->x(), search->x());
            QVERIFY(sort->y() >= search->y() + search->height());
            QCOMPARE(sort->width(), bar->width());
            QCOMPARE(search->width(), bar->width());
        }
        QTest::qWait(100);
        page.screenshot(QStringLiteral("exams_toolbar_%1").arg(toolbar));
    }

    // Typing filters at once; spaces alone show the clear button but filter nothing; clearing
    // empties the field. The kolvani source empties the list: the empty state and its Reset.
    void searchAndEmptyState()
    {
        PageFixture f;
        PageHarness page({QSize(360, 1100), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk.Exams\nExamsPage {}"), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("examsGroup_horen")));
        QVERIFY(!page.findItem("examsSearchClear")->isVisible());
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_360"));

        QVERIFY(page.typeText(QStringLiteral("examsSearchFieldInput"), QStringLiteral("   ")));
        QTRY_VERIFY(page.findItem("examsSearchClear")->isVisible());
        QCOMPARE(textOf(page.findObject("examsCount")), QStringLiteral("6 Übungen"));
        QVERIFY(!page.findItem("examsResetFilters")->isVisible());

        // Names no field and so relies on the focus left by typing the spaces. The words follow
        // those spaces, making the query "   hallo", which matches nothing; clearing must then
        // remove the spaces as well.
        page.typeText(QStringLiteral("hallo"));
        QTRY_COMPARE(textOf(page.findObject("examsCount")), QStringLiteral("0 von 6 Übungen"));
        QVERIFY(page.click(QStringLiteral("examsSearchClear")));
        QTRY_COMPARE(textOf(page.findObject("examsCount")), QStringLiteral("6 Übungen"));
        QCOMPARE(textOf(page.findObject("examsSearchFieldInput")), QString());

        QVERIFY(page.click(QStringLiteral("examsFiltersButton")));
        QVERIFY(page.waitForItem(QStringLiteral("examsChip_source_kolvani")));
        QVERIFY(page.click(QStringLiteral("examsChip_source_kolvani")));
        auto *empty = page.waitForItem(QStringLiteral("examsEmptyState"));
        QVERIFY(empty);
        QCOMPARE(textOf(page.findObject("examsEmptyTitle")), QStringLiteral("Keine passende Übung"));
        QCOMPARE(textOf(page.findObject("examsCount")), QStringLiteral("0 von 6 Übungen"));
        // With no items left the section is gone altogether, not just hidden, so looking it up
        // must give null.
        QVERIFY(!page.findItem("examsGroup_horen"));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_empty_360"));

        // The reset button of the empty state, a different one from that of the toolbar area. It
        // has to bring back the sections as well as the full count.
        QVERIFY(page.click(childItem(page.findItem("examsEmptyReset"), "vkSecondaryButtonControl")));
        QVERIFY(page.waitForItem(QStringLiteral("examsGroup_horen")));
        QCOMPARE(textOf(page.findObject("examsCount")), QStringLiteral("6 Übungen"));
        // The panel stays open after the reset.
        QVERIFY(page.findItem("examsFiltersPanel")->isVisible());
    }

    // The rows, sections and open filters panel as a reader meets them in a narrow and a wide
    // window, in every language: nothing cut, overlapping or too small to tap. (The app-wide audit
    // sees this page without a backend, with no rows.)
    void layoutWithRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        // Three widths times three languages give nine rows. 360 and 800 open the panel through
        // its button, while 1280 has it open from the start.
        for (const int width : {360, 800, 1280}) {
            for (const char *language : {"de", "en", "fr"})
                QTest::addRow("%d %s", width, language) << width << QString::fromLatin1(language);
        }
    }
    void layoutWithRows()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        PageFixture f;
        // The window is far taller than a real one, which gives the rows and the open panel room
        // to be laid out together.
        PageHarness page({QSize(width, 2400), {}});
        // Passes the page's engine along, so that its QML texts follow the row's language as well,
        // and does so before the page is loaded.
        m_translators.apply(language, &page.engine());
        showWithPanel(page, width);
        // A failed check inside showWithPanel leaves only that helper. Without this test the audit
        // would go on with a page that is missing or half shown, and bury the real cause under its
        // own findings.
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_rows_%1_%2").arg(width).arg(language));
        const auto findings = test::auditLayout(page.rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

    // Every text of the page reads at 4.5:1 or more against what lies behind it, light and dark,
    // narrow and wide: the status and score pills of each kind, the filter chips, and the sort
    // menu open with an entry lit.
    void textsReadInBothThemes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        for (const int width : {360, 1280}) {
            for (const bool dark : {false, true})
                QTest::addRow("%d %s", width, dark ? "dark" : "light") << width << dark;
        }
    }
    void textsReadInBothThemes()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        PageFixture f;
        PageHarness page({QSize(width, 2400), {}});
        // Set before the page loads, so it is built in the wanted theme from the start and the
        // audit does not meet colours on their way from one theme to the other.
        f.container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        showWithPanel(page, width);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(page.waitForItem(QStringLiteral("examsItemRow_horen-mt1-t2")));
        QTest::qWait(200);
        const QString shot = QStringLiteral("exams_page_contrast_%1_%2").arg(width).arg(dark ? "dark" : "light");
        page.screenshot(shot);
        // Taken with the menu still closed. The findings are kept and not checked yet, so one
        // failure message can report the page and the menu together.
        auto findings = test::auditContrast(page.rootItem());

        auto *sort = page.findItem(QStringLiteral("examsSortDropdown"));
        QVERIFY(page.click(sort));
        // The popup is reached through the dropdown's property, as it is not part of the page's
        // own content. For the same reason its contents are audited separately below.
        auto *menu = sort->property("popup").value<QObject *>();
        QVERIFY(menu);
        // `opened` becomes true only after the popup's opening transition has ended, so colours
        // are not measured while the menu is still fading in.
        QTRY_VERIFY(menu->property("opened").toBool());
        // While its list is open, a combo box moves the highlight with this call and leaves the
        // selection alone. From entry 0 it goes to 1, and the lit colours come under the audit
        // too.
        QVERIFY(QMetaObject::invokeMethod(sort, "incrementCurrentIndex"));
        QTRY_COMPARE(sort->property("highlightedIndex").toInt(), 1);
        QVERIFY(page.waitForFrame());
        page.screenshot(shot + QStringLiteral("_menu"));
        findings << test::auditContrast(menu->property("contentItem").value<QQuickItem *>());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

    // The Teil pictures of the Hören, Lesen and Sprachbausteine rows show whole, their Teil
    // number at the left edge included: none of the picture is cut away, at each row size.
    void teilPicturesShowWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 360;
        QTest::newRow("tablet") << 800;
        QTest::newRow("desktop") << 1280;
    }
    void teilPicturesShowWhole()
    {
        QFETCH(int, width);
        PageFixture f;
        QList<ExamCatalogItem> pictured;
        // Five pairs of module and Teil, each for Modelltest 1 and 2, give the ten items counted
        // at the end. Listening and gap text get four rows each and reading two.
        for (const auto &[module, teil] : QList<std::pair<QString, int>>{
                 {"horen", 1}, {"horen", 3}, {"lesen", 2}, {"sprachbausteine", 1}, {"sprachbausteine", 2}}) {
            for (const int modelltest : {1, 2}) {
                ExamCatalogItem item
                    = itemPage(module, modelltest, QString::number(teil), ExamItemStatus::inProgress, 59);
                item.imagePath = AppAssets::examTeilImage(modelltest, module, teil).value_or(QString());
                // A missing picture becomes an empty path through value_or and stops the test
                // here. Otherwise the row would show its module icon, and the search for the image
                // would fail with a less clear message.
                QVERIFY(!item.imagePath.isEmpty());
                pictured << item;
            }
        }
        // Has to happen before the page loads, because the loader hands out the items as they are
        // at that moment.
        f.catalog.items = pictured;
        PageHarness page({QSize(width, 2400), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk.Exams\nExamsPage {}"), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("examsGroup_horen")));
        // Every section's rows, also where a narrow window shows two at first.
        for (const char *group : {"horen", "lesen", "sprachbausteine"}) {
            const QString name = QStringLiteral("examsGroupToggle_%1").arg(group);
            auto *toggle = page.findItem(name);
            // No toggle on desktop, and none for reading with its two items at any width. In both
            // cases the rows already show and there is nothing to open.
            if (!toggle || !toggle->isVisible())
                continue;
            // Opening one section pushes those below it further down. A drawn frame in between
            // lets the next toggle reach its new place before it is clicked.
            QVERIFY(page.waitForFrame());
            QVERIFY(page.click(toggle));
            QTRY_COMPARE(labelOf(page.findItem(name)), QStringLiteral("Einklappen"));
        }
        int checked = 0;
        for (const ExamCatalogItem &item : std::as_const(pictured)) {
            auto *row = page.waitForItem(QStringLiteral("examsItemRow_") + item.id);
            QVERIFY2(row, qPrintable(item.id));
            auto *thumbnail = childItem(row, "examsItemThumbnail");
            QVERIFY(thumbnail && thumbnail->isVisible());
            auto *shown = childItem(childItem(thumbnail, "vkThumbnailImage"), "vkAssetImage");
            QVERIFY(shown);
            // The painted size stays 0 until the picture has been loaded, so this waits for that.
            // Without it the comparison below would pass on an image that is not there yet.
            QTRY_VERIFY(shown->isVisible() && shown->property("paintedWidth").toReal() > 0);
            // An image scaled to fill and crop has a painted size larger than its item, while one
            // fitted inside does not. Any excess therefore means that part of the picture is cut
            // off; half a pixel is allowed for rounding.
            QVERIFY2(shown->property("paintedWidth").toReal() <= shown->width() + 0.5
                    && shown->property("paintedHeight").toReal() <= shown->height() + 0.5,
                qPrintable(QStringLiteral("%1: %2 × %3 painted in %4 × %5")
                               .arg(item.id)
                               .arg(shown->property("paintedWidth").toReal())
                               .arg(shown->property("paintedHeight").toReal())
                               .arg(shown->width())
                               .arg(shown->height())));
            ++checked;
        }
        // Makes sure the loop went through all ten items, so that an empty or shortened list
        // cannot pass unnoticed.
        QCOMPARE(checked, 10);
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_pictures_%1").arg(width));
    }

    // Rows by score, picture and module: 59 stands out, 60 passes; writing is only viewed.
    void rows()
    {
        PageFixture f;
        PageHarness page({QSize(1280, 1000), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk.Exams\nExamsPage {}"), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("examsGroup_horen")));
        // The theme's colours, as the page's own engine reads them.
        QQmlComponent themeReader(&page.engine());
        themeReader.setData(
            "import QtQuick\nimport Vesk.Core\nQtObject { property var palette: VkTheme.palette }", QUrl());
        std::unique_ptr<QObject> theme(themeReader.create());
        QVERIFY2(theme, qPrintable(themeReader.errorString()));
        auto *themePalette = theme->property("palette").value<QObject *>();
        QVERIFY(themePalette);
        // Takes the role's name as text, such as "primary", and reads it at the time of the call,
        // so it gives the colour of the theme then in force.
        const auto palette = [&](const char *role) { return themePalette->property(role).value<QColor>(); };
        const auto colour = [](QQuickItem *item, const char *property = "color") {
            return item ? item->property(property).value<QColor>() : QColor();
        };
        auto *scored59 = page.findItem("examsItemRow_horen-mt1-t2");
        auto *scored60 = page.findItem("examsItemRow_lesen-mt1-t1");
        QVERIFY(scored59 && scored60);
        // The pass mark seen on the page: 59 gets the secondary colours on its pill and bar, while
        // 60, one point higher, gets a neutral pill and a primary bar.
        QCOMPARE(colour(childItem(scored59, "examsItemScorePill")), palette("secondaryContainer"));
        QCOMPARE(colour(childItem(scored59, "examsItemProgressBar"), "barColor"), palette("secondary"));
        QCOMPARE(colour(childItem(scored60, "examsItemScorePill")), palette("surfaceContainerHighest"));
        QCOMPARE(colour(childItem(scored60, "examsItemProgressBar"), "barColor"), palette("primary"));
        QCOMPARE(textOf(childItem(scored59, "examsItemScorePill")), QStringLiteral("59 %"));
        QCOMPARE(colour(childItem(scored59, "examsItemStatusPill")), palette("secondaryContainer"));
        QCOMPARE(textOf(childItem(scored59, "examsItemAction")), QStringLiteral("Fortsetzen"));

        // No image path: the module icon in a primary box.
        auto *iconBox = childItem(scored59, "examsItemIconBox");
        // The samples have no imagePath, so the row must fall back to its icon box;
        // teilPicturesShowWhole covers the rows with pictures.
        QVERIFY(iconBox && iconBox->isVisible());
        QCOMPARE(colour(iconBox), palette("primary"));
        QCOMPARE(childItem(iconBox, "examsItemIcon")->property("icon").toString(), QStringLiteral("headphones"));

        auto *writing = page.findItem("examsItemRow_schreiben-mt1-t1");
        QVERIFY(writing);
        // This item is completed with 90, which in another module would offer "Wiederholen". For
        // writing the module decides the wording and the status does not.
        QCOMPARE(textOf(childItem(writing, "examsItemAction")), QStringLiteral("Übung ansehen"));
        // The pill exists in a row without a score too, and is only hidden, hence the check of its
        // visibility.
        QVERIFY(!childItem(page.findItem("examsItemRow_horen-mt2-t1"), "examsItemScorePill")->isVisible());
        QTest::qWait(200);
        page.screenshot(QStringLiteral("exams_page_1280"));
    }

    // A row's action pushes that exercise's configuration inside "/exams"; the page stays beneath.
    void openingAnItemPushesItsConfiguration()
    {
        PageFixture f;
        auto router = makePageRouter(QStringLiteral("/exams"));
        PageHarness page({QSize(1280, 900), {}});
        show(page, *router);
        auto *row = page.waitForItem(QStringLiteral("examsItemRow_lesen-mt2-t1"));
        QVERIFY(row);
        QTest::qWait(200);
        QVERIFY(page.click(childItem(row, "examsItemAction")));
        // The item is from Modelltest 2, but the location holds its module and its Teil: "lesen"
        // and "1". The 2 has no place in the path.
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/exams/lesen/1/config"));
        // Being able to go back shows that the configuration was pushed on top of the catalogue
        // and did not take its place.
        QVERIFY(router->canPop());
    }

    // The learner's choices live as long as the page: the shell keeps it while another branch
    // shows, and the same controller shows the same filters on return.
    void choicesSurviveAVisitToAnotherBranch()
    {
        PageFixture f;
        auto router = makePageRouter(QStringLiteral("/exams"));
        PageHarness page({QSize(1280, 900), {}});
        show(page, *router);
        QVERIFY(page.waitForItem(QStringLiteral("examsGroup_horen")));
        QTest::qWait(200);
        QVERIFY(page.click(QStringLiteral("examsChip_module_lesen")));
        QTRY_COMPARE(textOf(page.findObject("examsCount")), QStringLiteral("2 von 6 Übungen"));
        // The controller is kept as a pointer to be compared after the visit. An equal filter
        // alone could also come from a new controller that had restored it, whereas the same
        // address shows that the page was kept.
        auto *controller = page.findItem("examsPage")->findChild<ExamsPageController *>();
        QVERIFY(controller);

        // Another branch of the shell. The navigation must be over before the way back starts, or
        // the page might not have been hidden at all.
        router->go(QStringLiteral("/reglages"));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/reglages"));
        QTRY_VERIFY(!router->isNavigating());
        router->go(QStringLiteral("/exams"));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/exams"));
        QTRY_VERIFY(page.findItem("examsPage")->isVisible());
        QCOMPARE(page.findItem("examsPage")->findChild<ExamsPageController *>(), controller);
        QCOMPARE(controller->state().moduleFilter, std::optional<QString>(QStringLiteral("lesen")));
        QCOMPARE(textOf(page.findObject("examsCount")), QStringLiteral("2 von 6 Übungen"));
    }

    // Any failed load shows the network error; Retry loads the catalogue again.
    void failedLoadAndRetry()
    {
        PageFixture f;
        // Set before the page is loaded, as the first load starts with the page itself.
        f.catalog.offline = true;
        PageHarness page({QSize(800, 700), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk.Exams\nExamsPage {}"), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("examsLoadErrorState")));
        QCOMPARE(textOf(page.findObject("examsLoadError")), QStringLiteral("Netzwerkfehler"));
        QVERIFY(!page.findItem("examsScroll")->isVisible());
        // One load only: after a failure the page waits for the learner and does not try again by
        // itself.
        QCOMPARE(f.catalog.loads, 1);
        QTest::qWait(100);
        page.screenshot(QStringLiteral("exams_page_error_800"));

        // The backend is back before the click, so the load started by Retry finds it reachable.
        // The count of 2 below shows that the click caused exactly one new load and that the
        // earlier failure was not simply kept.
        f.catalog.offline = false;
        QVERIFY(page.click(childItem(page.findItem("examsRetry"), "vkTertiaryButtonControl")));
        QVERIFY(page.waitForItem(QStringLiteral("examsGroup_horen")));
        QCOMPARE(f.catalog.loads, 2);
        QVERIFY(!page.findItem("examsLoadErrorState")->isVisible());
    }
};

QTEST_MAIN(TestExamsPage)
#include "tst_exams_page.moc"
