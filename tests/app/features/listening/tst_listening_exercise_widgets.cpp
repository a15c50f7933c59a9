// The listening cards and the exercise body as a learner sees them: the answer chips (the
// default plus/minus pair or the question's own options, the selected one filled, a tap on it
// reported again), the review chips (labels for signs, ids for options, the placeholder for no
// answer), the audio card (clamped progress, the button and its icons, the capitalised label),
// the wave at rest and moving, and the body answering and in review at a phone's width and two
// wider ones, light and dark, through the layout audit.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/provider_container.h"
#include "core/theme/theme_mode_provider.h"
#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "vesk/platform/channels.h"

#include "support/fake_audio_playback.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "support/source_paths.h"

#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

ListeningExercisePayload standInPayload(const QString &key)
{
    QFile file(test::sourceRoot() + QStringLiteral("/standin/content/listening/exercises.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ListeningExercisePayload::fromJson(QJsonDocument::fromJson(file.readAll()).object().value(key).toObject());
}

// Every item below `root` in drawing order (Repeater and Loader items are no QObject children).
QList<QQuickItem *> visualItems(QQuickItem *root)
{
    QList<QQuickItem *> found;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        found << child;
        found << visualItems(child);
    }
    return found;
}

QList<QQuickItem *> named(QQuickItem *root, const QString &prefix)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : visualItems(root)) {
        if (item->objectName().startsWith(prefix) && item->isVisible())
            found << item;
    }
    return found;
}

// What the review chip shows: its first text ("~" after a struck one) and the correct word.
QString chipText(QQuickItem *root)
{
    QString shown;
    for (QQuickItem *item : visualItems(root)) {
        if (item->objectName() == QLatin1String("luckentextChipFirst") && item->isVisible())
            shown += item->property("text").toString() + (item->property("font").value<QFont>().strikeOut() ? "~" : "");
        if (item->objectName() == QLatin1String("luckentextChipCorrect") && item->isVisible())
            shown += QLatin1Char('|') + item->property("text").toString();
    }
    return shown;
}

// The card as a page shows it: on the scaffold's background.
const QByteArray questionCardQml
    = "import QtQuick\nimport Vesk\nimport Vesk.Core\nimport Vesk.Listening\n"
      "Rectangle { property alias card: card; property var picked: []; color: VkTheme.palette.scaffoldBackground;"
      " ListeningExerciseQuestionCard { id: card; objectName: 'card'; width: 400; plusLabel: "
      "qsTrId('listeningAnswerTrue');"
      " minusLabel: qsTrId('listeningAnswerFalse') } }";

const QByteArray audioCardQml = "import QtQuick\nimport Vesk\nimport Vesk.Listening\n"
                                "ListeningExerciseAudioCard { width: 420; title: 'Teil 1'; detailText: 'Detail' }";

const QByteArray bodyQml = "import QtQuick\nimport Vesk\nimport Vesk.Core\nimport Vesk.Listening\n"
                           "Rectangle { id: page; property alias body: body; property var picked: [];"
                           " color: VkTheme.palette.scaffoldBackground;"
                           " ListeningExerciseLoadedBody { id: body; anchors.fill: parent;"
                           "  answerAction: reviewed ? null : function(question, option) { page.picked = "
                           "page.picked.concat([question + '=' + option]); } } }";

struct ExerciseWidgetsFixture {
    explicit ExerciseWidgetsFixture(QSize size = {800, 900}, const QString &language = QStringLiteral("de"))
        : page({size, {}})
    {
        setAppContainer(&container);
        page.plugins().publish(platform::channels::audioPlayback, player);
        translators.apply(language, &page.engine());
    }
    ~ExerciseWidgetsFixture() { setAppContainer(nullptr); }

    ProviderContainer container;
    LanguageTranslators translators;
    PageHarness page;
    std::shared_ptr<test::FakeAudioPlayback> player = std::make_shared<test::FakeAudioPlayback>();
};

QVariantMap answersOf(const QStringList &pairs)
{
    QVariantMap map;
    for (const QString &pair : pairs)
        map.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return map;
}

} // namespace

class TestListeningExerciseWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A binding that reads a missing item prints a TypeError and leaves its property stale.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError"))); }
    void chipsOfAQuestion_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::newRow("plus/minus statement") << "1:1";
        QTest::newRow("own options") << "1:2";
    }
    void chipsOfAQuestion()
    {
        QFETCH(QString, payload);
        ExerciseWidgetsFixture f;
        const auto question = standInPayload(payload).questions.value(0);
        QVERIFY(!question.id.isEmpty());
        // The plus label first, then the minus label; else the question's own, in order.
        QStringList chips{QStringLiteral("+ Richtig (+)"), QStringLiteral("- Falsch (–)")};
        if (!question.options.isEmpty()) {
            chips.clear();
            for (const auto &option : question.options)
                chips << option.id + QLatin1Char(' ') + option.label;
        }
        QVERIFY2(f.page.loadInline(questionCardQml), qPrintable(f.page.errors()));
        QObject *card = f.page.findObject(QStringLiteral("card"));
        card->setProperty("question", QVariant::fromValue(question));
        QVERIFY(named(f.page.rootItem(), QStringLiteral("listeningOption_")).isEmpty()); // no action, no chips
        card->setProperty(
            "answerAction", QVariant::fromValue(f.page.engine().evaluate(QStringLiteral("(function(id) {})"))));
        QStringList shown;
        for (QQuickItem *chip : named(f.page.rootItem(), QStringLiteral("listeningOption_"))) {
            const QQuickItem *label = named(chip, QStringLiteral("listeningOptionLabel")).value(0);
            shown << chip->objectName().mid(16) + QLatin1Char(' ') + (label ? label->property("text").toString() : "");
        }
        QCOMPARE(shown, chips);
    }

    // Only the selected chip is filled; a tap on it is reported again.
    void selection()
    {
        ExerciseWidgetsFixture f;
        QVERIFY2(f.page.loadInline("import QtQuick\nimport Vesk\nimport Vesk.Core\nimport Vesk.Listening\n"
                                   "ListeningPlusMinusSelector { width: 400; property var taps: [];"
                                   " options: [{id: 'a', label: 'A'}, {id: 'b', label: 'B'}, {id: 'c', label: 'C'}];"
                                   " callback: function(id) { taps = taps.concat([id]); } }"),
            qPrintable(f.page.errors()));
        QObject *selector = f.page.rootItem();
        const auto filled = [&] {
            QStringList ids;
            for (const QString id : {"a", "b", "c"}) {
                QObject *chip = f.page.findObject(QStringLiteral("listeningOption_") + id);
                if (chip->property("selected").toBool())
                    ids << id;
            }
            return ids;
        };
        QCOMPARE(filled(), QStringList());
        selector->setProperty("selectedId", QStringLiteral("b"));
        selector->setProperty("hasSelection", true);
        QCOMPARE(filled(), QStringList{"b"});
        QVERIFY(f.page.click(QStringLiteral("listeningOption_b")));
        QVERIFY(f.page.click(QStringLiteral("listeningOption_b")));
        QVERIFY(f.page.click(QStringLiteral("listeningOption_c")));
        QCOMPARE(selector->property("taps").toStringList(), (QStringList{"b", "b", "c"}));
    }

    void reviewChip_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("shown");
        const QVariant none;
        QTest::newRow("plus for +") << QVariant("plus") << QVariant("+") << "Richtig (+)";
        QTest::newRow("- for +") << QVariant("-") << QVariant("+") << "Falsch (–)~|Richtig (+)";
        QTest::newRow("no answer") << none << QVariant("+") << "—|Richtig (+)";
        QTest::newRow("option b for c") << QVariant("b") << QVariant("c") << "b~|c";
        QTest::newRow("r for +") << QVariant("r") << QVariant("+") << "Richtig (+)";
        QTest::newRow("F for +") << QVariant("F") << QVariant("+") << "Falsch (–)~|Richtig (+)";
        QTest::newRow("no key: the prompt alone") << QVariant("+") << none << "";
    }
    void reviewChip()
    {
        QFETCH(QVariant, answer);
        QFETCH(QVariant, expected);
        QFETCH(QString, shown);
        ExerciseWidgetsFixture f;
        QVERIFY2(f.page.loadInline(questionCardQml), qPrintable(f.page.errors()));
        QObject *card = f.page.findObject(QStringLiteral("card"));
        card->setProperty("question", QVariant::fromValue(standInPayload(QStringLiteral("1:1")).questions.value(0)));
        card->setProperty("answer", answer);
        card->setProperty("expected", expected);
        card->setProperty("reviewed", true);
        QCOMPARE(chipText(f.page.rootItem()), shown);
        QVERIFY(named(f.page.rootItem(), QStringLiteral("listeningOption_")).isEmpty());
        QVERIFY(f.page.findItem(QStringLiteral("listeningQuestionPrompt"))->isVisible());
    }

    void audioCardProgress_data()
    {
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("shown");
        QTest::newRow("exam, above one") << true << 1.4 << 1.0;
        QTest::newRow("exam, below zero") << true << -0.2 << 0.0;
        QTest::newRow("exam, half") << true << 0.5 << 0.5;
        QTest::newRow("training, above one") << false << 1.4 << 1.0;
        QTest::newRow("training, below zero") << false << -0.2 << 0.0;
    }
    void audioCardProgress()
    {
        QFETCH(bool, examMode);
        QFETCH(double, progress);
        QFETCH(double, shown);
        ExerciseWidgetsFixture f;
        QVERIFY2(f.page.loadInline(audioCardQml, {{"examMode", examMode}, {"progress", progress}}),
            qPrintable(f.page.errors()));
        if (examMode) {
            QQuickItem *bar = f.page.findItem(QStringLiteral("listeningProgressBar"));
            QQuickItem *fill = f.page.findItem(QStringLiteral("listeningProgressFill"));
            QVERIFY(bar->isVisible());
            QCOMPARE(fill->width(), bar->width() * shown);
            QVERIFY(!f.page.findItem(QStringLiteral("listeningProgressSlider"))->isVisible());
        } else {
            QQuickItem *slider = f.page.findItem(QStringLiteral("listeningProgressSlider"));
            QVERIFY(slider->isVisible());
            QCOMPARE(slider->property("value").toDouble(), shown);
            QVERIFY(!slider->isEnabled()); // no seeking
        }
    }

    void audioCardButton_data()
    {
        QTest::addColumn<bool>("controlsShown");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QString>("button"); // "", "play" or "pause"
        QTest::newRow("no controls") << false << true << false << true << "";
        QTest::newRow("playing in training") << true << true << false << true << "pause";
        QTest::newRow("playing in exam mode") << true << true << true << false << "play";
        QTest::newRow("idle") << true << false << false << true << "play";
        QTest::newRow("without action, shown faded") << true << false << false << false << "play";
    }
    void audioCardButton()
    {
        QFETCH(bool, controlsShown);
        QFETCH(bool, playing);
        QFETCH(bool, examMode);
        QFETCH(bool, withAction);
        QFETCH(QString, button);
        ExerciseWidgetsFixture f;
        QVERIFY2(f.page.loadInline(audioCardQml,
                     {{"controlsShown", controlsShown}, {"playing", playing}, {"examMode", examMode},
                         {"showDisabledButton", true}}),
            qPrintable(f.page.errors()));
        if (withAction) {
            f.page.rootItem()->setProperty(
                "playAction", QVariant::fromValue(f.page.engine().evaluate(QStringLiteral("(function() {})"))));
        }
        QQuickItem *playButton = f.page.findItem(QStringLiteral("listeningPlayButton"));
        QCOMPARE(playButton->isVisible(), !button.isEmpty());
        if (!button.isEmpty()) {
            QCOMPARE(f.page.findItem(QStringLiteral("listeningPauseIcon"))->isVisible(), button == "pause");
            QCOMPARE(f.page.findItem(QStringLiteral("listeningPlayIcon"))->isVisible(), button == "play");
        }
        // The status and the detail stay with or without the button.
        QCOMPARE(f.page.findItem(QStringLiteral("listeningAudioStatus"))->property("text").toString(),
            playing ? QStringLiteral("Wiedergabe") : QStringLiteral("Pausiert"));
        QVERIFY(f.page.findItem(QStringLiteral("listeningAudioDetail"))->isVisible());
    }

    void audioCardPressRunsTheAction()
    {
        ExerciseWidgetsFixture f;
        QVERIFY2(f.page.loadInline("import QtQuick\nimport Vesk\nimport Vesk.Listening\n"
                                   "ListeningExerciseAudioCard { width: 420; property int presses: 0;"
                                   " playAction: function() { presses += 1; } }"),
            qPrintable(f.page.errors()));
        QVERIFY(f.page.click(QStringLiteral("listeningPlayButton")));
        QCOMPARE(f.page.rootItem()->property("presses").toInt(), 1);
        f.page.rootItem()->setProperty("playAction", QVariant());
        f.page.rootItem()->setProperty("showDisabledButton", true);
        QVERIFY(f.page.click(QStringLiteral("listeningPlayButton")));
        QCOMPARE(f.page.rootItem()->property("presses").toInt(), 1);
    }

    void audioCardTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // label, playing, paused
        QTest::newRow("fr") << "fr" << QStringList{"ENREGISTREMENT", "Lecture en cours", "En pause"};
        QTest::newRow("en") << "en" << QStringList{"RECORDING", "Playing", "Paused"};
        QTest::newRow("de") << "de" << QStringList{"AUFNAHME", "Wiedergabe", "Pausiert"};
    }
    void audioCardTexts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        ExerciseWidgetsFixture f({800, 900}, language);
        QVERIFY2(f.page.loadInline(audioCardQml, {{"playing", true}}), qPrintable(f.page.errors()));
        QCOMPARE(f.page.findItem(QStringLiteral("listeningAudioCardLabel"))->property("text").toString(), texts.at(0));
        QCOMPARE(f.page.findItem(QStringLiteral("listeningAudioStatus"))->property("text").toString(), texts.at(1));
        f.page.rootItem()->setProperty("playing", false);
        QCOMPARE(f.page.findItem(QStringLiteral("listeningAudioStatus"))->property("text").toString(), texts.at(2));
    }

    // At rest five equal bars; moving, the first one heads for 6 + 22 × (sin 0 + 1) / 2 = 17 px
    // and the others for heights of their own.
    void wave()
    {
        ExerciseWidgetsFixture f;
        QVERIFY2(f.page.loadInline("import QtQuick\nimport Vesk.Listening\n"
                                   "Item { ListeningAudioWaveIndicator { objectName: 'wave'; color: 'teal' } }"),
            qPrintable(f.page.errors()));
        QQuickItem *wave = f.page.findItem(QStringLiteral("wave"));
        QCOMPARE(wave->width(), 52.0);
        QCOMPARE(wave->height(), 36.0);
        QList<QQuickItem *> bars;
        for (int i = 0; i < 5; ++i)
            bars << f.page.findItem(QStringLiteral("listeningWaveBar%1").arg(i));
        for (QQuickItem *bar : bars) {
            QVERIFY(bar);
            QVERIFY(qAbs(bar->height() - (6 + 22 * 0.12)) < 1e-6);
            QCOMPARE(bar->y() + bar->height(), 36.0);
            QCOMPARE(bar->width(), 4.0);
        }
        wave->setProperty("active", true);
        QVERIFY(qAbs(bars.at(0)->property("targetHeight").toDouble() - 17.0) < 1e-6);
        QTRY_VERIFY(wave->property("phase").toDouble() > 0);
        QTest::qWait(300);
        double lowest = 36;
        double highest = 0;
        for (QQuickItem *bar : bars) {
            lowest = qMin(lowest, bar->height());
            highest = qMax(highest, bar->height());
        }
        QVERIFY2(highest - lowest > 4, qPrintable(QStringLiteral("%1..%2").arg(lowest).arg(highest)));
        wave->setProperty("active", false);
        QCOMPARE(wave->property("phase").toDouble(), 0.0);
        // Back at rest within the 180 ms of its animation.
        QTRY_VERIFY(qAbs(bars.at(0)->height() - (6 + 22 * 0.12)) < 1e-6);
    }

    // A tap on a chip goes back to the owner with the question's id; in review the card goes and
    // the chips come.
    void bodyForwardsAnswersAndReviews()
    {
        ExerciseWidgetsFixture f;
        const auto payload = standInPayload(QStringLiteral("1:1"));
        QCOMPARE(payload.questions.size(), 3);
        QVERIFY2(f.page.loadInline(bodyQml), qPrintable(f.page.errors()));
        QObject *body = f.page.findObject(QStringLiteral("listeningExerciseBody"));
        body->setProperty("payload", QVariant::fromValue(payload));
        QVERIFY(f.page.waitForItem(QStringLiteral("listeningAudioCard")));
        // Once the list is laid out, the minus chip of the card numbered 1.
        QTRY_COMPARE(named(f.page.rootItem(), QStringLiteral("listeningQuestionCard")).size(), 3);
        QTRY_VERIFY(named(f.page.rootItem(), QStringLiteral("listeningQuestionCard")).at(2)->y() > 0);
        QQuickItem *minus = nullptr;
        for (QQuickItem *card : named(f.page.rootItem(), QStringLiteral("listeningQuestionCard"))) {
            if (card->property("number").toInt() == 1)
                minus = named(card, QStringLiteral("listeningOption_-")).value(0);
        }
        QVERIFY(minus);
        QVERIFY(f.page.click(minus));
        QCOMPARE(f.page.rootItem()->property("picked").toStringList(), QStringList{"q1=-"});

        body->setProperty("answers", answersOf({"q1=-", "q2=+"}));
        body->setProperty("answerKey", answersOf({"q1=+", "q2=+", "q3=-"}));
        body->setProperty("reviewed", true);
        QTRY_VERIFY(!f.page.findItem(QStringLiteral("listeningAudioCard"))
            || !f.page.findItem(QStringLiteral("listeningAudioCard"))->isVisible());
        QCOMPARE(named(f.page.rootItem(), QStringLiteral("listeningReviewChip")).size(), 3);
        QVERIFY(named(f.page.rootItem(), QStringLiteral("listeningOption_")).isEmpty());
    }

    void bodyLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        for (const int width : {360, 800, 1200}) {
            for (const bool dark : {false, true})
                QTest::addRow("%d %s", width, dark ? "dark" : "light") << width << dark;
        }
    }
    void bodyLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        ExerciseWidgetsFixture f({width, 900});
        f.container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        struct Scene {
            QString name;
            QString payload;
            QStringList answers;
            QStringList key;
            bool examMode;
            bool reviewed;
        };
        const QList<Scene> scenes{
            {QStringLiteral("teil1_answering"), QStringLiteral("1:1"), {"q1=+"}, {}, false, false},
            {QStringLiteral("teil2_exam"), QStringLiteral("1:2"), {"q6=b"}, {}, true, false},
            {QStringLiteral("teil1_review"), QStringLiteral("1:1"), {"q1=+", "q2=+"}, {"q1=+", "q2=-", "q3=+"}, false,
                true},
            {QStringLiteral("teil2_review"), QStringLiteral("1:2"), {"q6=b"}, {"q6=c", "q7=a"}, false, true},
        };
        QStringList report;
        for (const Scene &scene : scenes) {
            QVERIFY(!standInPayload(scene.payload).questions.isEmpty());
            QVERIFY2(f.page.loadInline(bodyQml), qPrintable(f.page.errors()));
            QObject *body = f.page.findObject(QStringLiteral("listeningExerciseBody"));
            body->setProperty("payload", QVariant::fromValue(standInPayload(scene.payload)));
            body->setProperty(
                "teilPrompt", QStringLiteral("Sie hören fünf kurze Texte. Entscheiden Sie: richtig oder falsch?"));
            body->setProperty("examMode", scene.examMode);
            body->setProperty("answers", answersOf(scene.answers));
            body->setProperty("answerKey", answersOf(scene.key));
            body->setProperty("reviewed", scene.reviewed);
            QTest::qWait(300);
            f.page.screenshot(
                QStringLiteral("listening_body_%1_%2_%3").arg(scene.name).arg(width).arg(dark ? "dark" : "light"));
            const auto findings = test::auditLayout(f.page.rootItem(), test::LayoutAuditOptions{});
            if (!findings.isEmpty()) {
                report << scene.name;
                qInfo().noquote() << scene.name << test::describeFindings(findings);
            }
        }
        QVERIFY2(report.isEmpty(), qPrintable(report.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestListeningExerciseWidgets)
#include "tst_listening_exercise_widgets.moc"
