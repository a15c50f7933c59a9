// LuckentextBody over the stand-in's gap texts (Teil 1 with option gaps, Teil 2 with a word
// bank): choosing forwards (gap id, choice id) and leaves the answers to the owner, the review
// shows a chip per gap, a choice no longer offered shows the hint, the open drop-down's entries
// read in both themes, and the layout audit finds nothing at a phone's width and two wider ones,
// light and dark.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/provider_container.h"
#include "core/theme/theme_mode_provider.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/sprachbausteine/presentation/luckentext_body_state.h"

#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "support/source_paths.h"

#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// Reads the exercise stored under the key "1" from the source tree. If the file cannot be opened,
// the result is a default payload and not an error, so a caller only notices when the content it
// expects is absent.
SprachbausteineExercisePayload standInPayload()
{
    QFile file(test::sourceRoot() + QStringLiteral("/standin/content/sprachbausteine/exercises.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    return SprachbausteineExercisePayload::fromJson(all.value(QStringLiteral("1")).toObject());
}

// Every item below `root` in drawing order (Repeater and Loader items are no QObject children).
QList<QQuickItem *> visualItems(QQuickItem *root)
{
    // An item is listed before everything beneath it, and siblings keep the order of childItems().
    // The review test relies on this to get the chips in the order of the gaps.
    QList<QQuickItem *> found;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        found << child;
        found << visualItems(child);
    }
    return found;
}

// Here the root item is the LuckentextBody itself, so its properties and its select signal can be
// reached directly on the page's root.
const QByteArray bodyQml = "import QtQuick\nimport Vesk\nimport Vesk.Sprachbausteine\n"
                           "LuckentextBody { anchors.fill: parent }";

// As a page shows it: on the scaffold's background.
const QByteArray pageQml
    = "import QtQuick\nimport Vesk\nimport Vesk.Core\nimport Vesk.Sprachbausteine\n"
      "Rectangle { property alias teil: body.teil; property alias selectedAnswers: body.selectedAnswers;"
      " property alias reviewMode: body.reviewMode; color: VkTheme.palette.scaffoldBackground;"
      " LuckentextBody { id: body; anchors.fill: parent } }";

// One state of the view for the layout audit; the name goes into the screenshot's file name and
// the failure message.
struct Scene {
    QString name;
    // 1 picks the first Teil of the payload, any other value the second.
    int teil;
    // Maps a gap id to the id of the chosen option or word.
    QVariantMap answers;
    bool review;
};

// Both Teile appear once while being answered and once in review, because the two modes show
// different items in the gaps: drop-downs or chips.
QList<Scene> scenes()
{
    return {
        {QStringLiteral("teil1_answering"), 1, {{QStringLiteral("1"), QStringLiteral("a")}}, false},
        {QStringLiteral("teil1_review"), 1,
            {{QStringLiteral("1"), QStringLiteral("a")}, {QStringLiteral("2"), QStringLiteral("a")}}, true},
        {QStringLiteral("teil2_answering"), 2, {{QStringLiteral("5"), QStringLiteral("w3")}}, false},
        {QStringLiteral("teil2_review"), 2,
            {{QStringLiteral("4"), QStringLiteral("w1")}, {QStringLiteral("5"), QStringLiteral("w4")}}, true},
    };
}

} // namespace

class TestLuckentextBodyView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tokens()
    {
        LuckentextTeil teil;
        // Gap 9 has no entry in the list below, and the blank line gives two breaks in a row.
        teil.body = QStringLiteral("Lieber Tom,\n\nwir -1- -9- morgen.");
        teil.gaps = {{QStringLiteral("1"),
            {{QStringLiteral("a"), QStringLiteral("kommen")}, {QStringLiteral("b"), QStringLiteral("gehen")}},
            QStringLiteral("a"), {}}};
        const QVariantList tokens = LuckentextBodyState::tokensFor(teil, {{QStringLiteral("1"), QStringLiteral("zz")}});
        QStringList kinds;
        for (const auto &token : tokens)
            kinds << token.toMap().value(QStringLiteral("kind")).toString();
        // "Lieber" and "Tom," are words, each newline is a break of its own, then come "wir" and
        // gap 1. The single space between the gaps counts as a word, then comes gap 9, and "
        // morgen." gives two words, its leading space being one of them.
        QCOMPARE(kinds, (QStringList{"word", "word", "break", "break", "word", "gap", "word", "gap", "word", "word"}));
        // Index 3 is the second of the two breaks. Nothing precedes it on its line, so it is
        // marked as blank.
        QCOMPARE(tokens.at(3).toMap().value(QStringLiteral("blank")), QVariant(true));
        const QVariantMap gap = tokens.at(5).toMap();
        QVERIFY(gap.value(QStringLiteral("shown")).toBool());
        QCOMPARE(gap.value(QStringLiteral("currentIndex")).toInt(), -1); // "zz" is no longer offered
        QCOMPARE(gap.value(QStringLiteral("correctText")).toString(), QStringLiteral("kommen"));
        QVERIFY(!tokens.at(7).toMap().value(QStringLiteral("shown")).toBool()); // the Teil has no gap 9
    }

    void choosingForwardsAndLeavesTheAnswers()
    {
        // Declared before the page, so it is destroyed after it and stays alive for as long as the
        // QML items exist.
        ProviderContainer container;
        setAppContainer(&container);
        LanguageTranslators translators;
        PageHarness page({QSize(800, 900), {}});
        // The translators go in before the page is loaded, since the prompt checked below is the
        // German one.
        translators.apply(QStringLiteral("de"), &page.engine());
        const auto payload = standInPayload();
        QVERIFY(!payload.teil1.gaps.isEmpty());
        QVERIFY2(page.loadInline(bodyQml, {{"teil", QVariant::fromValue(payload.teil1)}}), qPrintable(page.errors()));
        // The object name ends in the gap's id, which is how a test picks out one particular
        // drop-down.
        QQuickItem *combo = page.waitForItem(QStringLiteral("luckentextGap_2"));
        QVERIFY(combo);
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("Wählen…"));

        // The signal is looked up by its text signature at run time, because the root is only
        // known as a QQuickItem here.
        QSignalSpy chosen(page.rootItem(), SIGNAL(select(QString, QString)));
        // Emits the drop-down's own signal, so no popup has to be opened. Index 1 is the second
        // choice, which has to arrive as the pair "2" and "b".
        QVERIFY(QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 1)));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0), (QVariantList{QStringLiteral("2"), QStringLiteral("b")}));
        // The owner has not applied it: the answers are as they were.
        QCOMPARE(page.rootItem()->property("selectedAnswers").toMap(), QVariantMap());

        page.rootItem()->setProperty("selectable", false);
        QVERIFY(!combo->isEnabled());
        // The container is local to this function, so the global pointer to it is cleared before
        // it goes out of scope.
        setAppContainer(nullptr);
    }

    void reviewShowsTheVerdicts()
    {
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness page({QSize(800, 900), {}});
        const auto payload = standInPayload();
        // The properties are handed over with the load, so the view starts out in review mode with
        // its answers present.
        QVERIFY2(page.loadInline(bodyQml,
                     {{"teil", QVariant::fromValue(payload.teil2)}, {"reviewMode", true},
                         {"selectedAnswers",
                             QVariantMap{{QStringLiteral("4"), QStringLiteral("w1")},
                                 {QStringLiteral("5"), QStringLiteral("w4")}}}}),
            qPrintable(page.errors()));
        // The walk below takes a single snapshot of the items, so it has to wait until the text
        // has been built.
        QTRY_VERIFY(page.findItem(QStringLiteral("luckentextText")));
        QStringList firsts;
        QStringList corrects;
        for (QQuickItem *item : visualItems(page.rootItem())) {
            // A struck-through font adds "~" to the text, so a single string comparison checks
            // both the word and its font.
            if (item->objectName() == QLatin1String("luckentextChipFirst"))
                firsts << item->property("text").toString()
                        + (item->property("font").value<QFont>().strikeOut() ? "~" : "");
            // Hidden chips are skipped: the correct word is only counted where the reader would
            // see it.
            if (item->objectName() == QLatin1String("luckentextChipCorrect") && item->isVisible())
                corrects << item->property("text").toString();
        }
        // Gap 4 right, gap 5 wrong (struck through, then the word), gaps 6 and 7 unanswered.
        QCOMPARE(firsts, (QStringList{"auf", "obwohl~", "—", "—"}));
        // Three entries for four gaps: gap 4 was answered correctly and shows no second chip.
        QCOMPARE(corrects, (QStringList{"für", "wie viel", "beginnt"}));
        setAppContainer(nullptr);
    }

    // The open drop-down of a gap: its highlighted entry and the plain ones read at 4.5:1 or more
    // on the menu, light and dark.
    void theMenuReadsInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theMenuReadsInBothThemes()
    {
        QFETCH(bool, dark);
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness page({QSize(800, 900), {}});
        // The theme is set before the page is loaded, so the items are created in the colours that
        // will be measured.
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        LanguageTranslators translators;
        translators.apply(QStringLiteral("de"), &page.engine());
        const auto payload = standInPayload();
        // Uses the page with the scaffold background, so the screenshot and the measured colours
        // match what a page shows.
        QVERIFY2(page.loadInline(pageQml, {{"teil", QVariant::fromValue(payload.teil1)}}), qPrintable(page.errors()));
        QQuickItem *combo = page.waitForItem(QStringLiteral("luckentextGap_2"));
        QVERIFY(combo);
        QVERIFY(page.click(combo));
        // A popup is a QObject but not a QQuickItem, hence the pointer type.
        auto *popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        // The keys light an entry (none is chosen yet).
        QVERIFY(QMetaObject::invokeMethod(combo, "incrementCurrentIndex"));
        // With the list open, incrementCurrentIndex moves the highlight and not the choice: from
        // -1, nothing highlighted, to the first entry at 0.
        QTRY_COMPARE(combo->property("highlightedIndex").toInt(), 0);
        // Lets the new highlight be drawn before the screenshot and the measurement.
        QVERIFY(page.waitForFrame());
        page.screenshot(QStringLiteral("luckentext_menu_%1").arg(dark ? "dark" : "light"));

        int highlighted = 0;
        int plain = 0;
        // Starts at the window's content item, since an open popup is shown in the window's
        // overlay and not below the page's root item.
        for (const auto &contrast : test::measureTextContrast(page.window().contentItem())) {
            // The menu's entries: the texts of the delegates in the drop-down's list.
            const QQuickItem *entry = contrast.item->parentItem();
            // Climbs from a text to the list entry around it. Texts without such an ancestor
            // belong to the page behind the menu and are left out of the check.
            while (entry && !entry->inherits("QQuickItemDelegate"))
                entry = entry->parentItem();
            if (!entry)
                continue;
            (entry->property("highlighted").toBool() ? highlighted : plain) += 1;
            QVERIFY2(contrast.ratio >= 4.5, qPrintable(test::describeContrast(contrast)));
        }
        // Without these counts the loop would also pass if it had found no entry at all. Exactly
        // one text must be in a highlighted entry and at least one in a plain one.
        QCOMPARE(highlighted, 1);
        QVERIFY(plain >= 1);
        setAppContainer(nullptr);
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        // Three widths in two themes make six rows, from "360 light" to "1200 dark".
        for (const int width : {360, 800, 1200}) {
            for (const bool dark : {false, true})
                QTest::addRow("%d %s", width, dark ? "dark" : "light") << width << dark;
        }
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness page({QSize(width, 900), {}});
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        LanguageTranslators translators;
        translators.apply(QStringLiteral("de"), &page.engine());
        const auto payload = standInPayload();
        QStringList report;
        // Findings are collected over the scenes instead of stopping at the first, so one run
        // reports every scene with a problem at this width and theme.
        for (const Scene &scene : scenes()) {
            QVERIFY2(page.loadInline(pageQml,
                         {{"teil", QVariant::fromValue(scene.teil == 1 ? payload.teil1 : payload.teil2)},
                             {"selectedAnswers", scene.answers}, {"reviewMode", scene.review}}),
                qPrintable(page.errors()));
            // Gives bindings and text layout time to settle; the audit would otherwise measure
            // positions that are still changing.
            QTest::qWait(50);
            page.screenshot(
                QStringLiteral("luckentext_%1_%2_%3").arg(scene.name).arg(width).arg(dark ? "dark" : "light"));
            const auto findings = test::auditLayout(page.rootItem(), test::LayoutAuditOptions{});
            if (!findings.isEmpty()) {
                report << scene.name;
                qInfo().noquote() << scene.name << test::describeFindings(findings);
            }
        }
        // Comes before the final check, because a failing QVERIFY2 returns at once and would leave
        // the global pointer aimed at a destroyed container.
        setAppContainer(nullptr);
        QVERIFY2(report.isEmpty(), qPrintable(report.join(QStringLiteral(", "))));
    }
};

// These tests open windows and render, so they need the GUI application object that this macro
// creates.
QTEST_MAIN(TestLuckentextBodyView)
#include "tst_luckentext_body_view.moc"
