// The quiz page over the stand-in's sample week: a round of ten, a wrong answer marking the entry
// learning, the streak, a second tap that changes nothing, the save and the result page, the
// next round from its primary action; the meanings in the interface's language; a save that fails
// finishes nothing; a pack without questions; the score's rounding.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "features/vocab/data/repositories/vocab_repository_impl.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/vocab/presentation/controllers/vocab_quiz_controller.h"
#include "features/vocab/presentation/widgets/vocab_style.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../standin_api.h"
#include "support/fake_preferences.h"
#include "support/layout_audit.h"
#include "support/machine_time.h"
#include "support/page_harness.h"
#include "vocab_page_support.h"

#include <QQuickItem>
#include <QSet>
#include <QTest>

#include <stdexcept>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The real repository, but the device refuses to store quiz attempts.
class RefusingAttempts final : public VocabRepository {
public:
    // Shares ownership of the wrapped repository, which lives as long as this wrapper does.
    explicit RefusingAttempts(std::shared_ptr<VocabRepository> inner)
        : m_inner(std::move(inner))
    {
    }
    // Everything but saving an attempt goes to the real repository, so the page loads its week and
    // records progress as usual and the failure comes only at the end of a round.
    QCoro::Task<VocabOfTheWeek> getOfTheWeek() override { return m_inner->getOfTheWeek(); }
    QCoro::Task<VocabEntry> getEntry(QString entryId) override { return m_inner->getEntry(std::move(entryId)); }
    QCoro::Task<QList<VocabEntry>> search(QString query) override { return m_inner->search(std::move(query)); }
    QCoro::Task<void> updateProgress(QString entryId, VocabStatus status) override
    {
        return m_inner->updateProgress(std::move(entryId), status);
    }
    QCoro::Task<void> flushPending() override { return m_inner->flushPending(); }
    QCoro::Task<ExerciseAttempt> saveQuizAttempt(int, QString, int) override
    {
        // The throw happens inside a coroutine, so the error is kept in the task and reaches
        // whoever awaits it. The co_return below is never reached, but it is what makes this
        // function a coroutine; without it the call itself would throw.
        throw std::runtime_error("the store refused the attempt");
        co_return ExerciseAttempt();
    }
    QCoro::Task<QList<ExerciseAttempt>> getQuizAttempts() override { return m_inner->getQuizAttempts(); }

private:
    std::shared_ptr<VocabRepository> m_inner;
};

struct QuizPageFixture {
    explicit QuizPageFixture(const QString &location = QStringLiteral("/vocab/quiz"), bool refuseAttempts = false)
        : api(QStringLiteral("tst_vocab_quiz_page"))
    {
        // Comes before the container and the router, so that nothing built from them starts
        // without a session.
        api.signIn();
        container = createAppContainer(
            {override(vocabRepositoryProvider, [this, refuseAttempts](Ref &ref) -> std::shared_ptr<VocabRepository> {
                // Watching the locale makes the provider build a new repository when the language
                // changes. Each repository keeps the gloss language it was built with, as lang is
                // captured by value.
                const QString lang = VocabStyle::glossLanguage(ref.watch(localeProvider));
                auto real = std::make_shared<VocabRepositoryImpl>(
                    api.client(), VocabLocalStorage(&preferences), systemClock(), [lang] { return lang; });
                if (refuseAttempts)
                    return std::make_shared<RefusingAttempts>(real);
                return real;
            })});
        // The container is reached through a global pointer that does not own it; the destructor
        // has to clear it again.
        setAppContainer(container.get());
        // The app's own routes, with a redirect that never redirects, so the pushed location is
        // shown as it is.
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        // The quiz is pushed on top of the vocabulary page, so it has a page below it as in the
        // app.
        config.initialLocation = QStringLiteral("/vocab");
        router = std::make_unique<Router>(std::move(config));
        router->push(location);
    }
    // Pending vocabulary work is settled while the API and the container still exist. The global
    // pointer is cleared next, before the members are destroyed, so it never points to a container
    // that is gone.
    ~QuizPageFixture()
    {
        test::settleVocabularyWork(api);
        setAppContainer(nullptr);
    }

    // False if the QML fails to load or the quiz page does not appear. The tests print
    // page.errors() in that case.
    bool load(PageHarness &page)
    {
        return page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                   {{"router", QVariant::fromValue(router.get())}})
            && page.waitForItem(QStringLiteral("vocabQuizPage"));
    }

    // The order matters: members are destroyed from the last to the first, so the router goes
    // before the container, and the container before the preferences and the API that its
    // repository uses.
    test::StandinApi api;
    test::FakePreferences preferences;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<Router> router;
};

// A missing item counts as not shown, so the negative checks hold both for an item that was never
// created and for a hidden one.
bool shownQuizPage(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

// For a missing object the text names it, for example "<missing vocabQuizProgress>", so a failed
// comparison says what was not found instead of showing an empty string.
QString textQuizPage(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// Null while the page is not there. The controller belongs to the page's object tree, so the
// pointer is good only as long as the page lives; roundOfTen still uses it after the result page
// was shown.
VocabQuizController *controllerOf(const PageHarness &page)
{
    auto *root = page.findItem(QStringLiteral("vocabQuizPage"));
    return root ? root->findChild<VocabQuizController *>() : nullptr;
}

// The option tile at that position of the shown question.
QQuickItem *option(const PageHarness &page, int position)
{
    auto *grid = page.findItem(QStringLiteral("vocabQuizOptions"));
    if (!grid)
        return nullptr;
    const QString name = QStringLiteral("vocabQuizOption%1").arg(position);
    // Looks through the grid's own children and skips hidden ones, so a tile that is no longer
    // shown can't be taken for the one at this position.
    for (QQuickItem *child : grid->childItems()) {
        if (child->objectName() == name && child->isVisible())
            return child;
    }
    return nullptr;
}

// The shown question's tiles are placed: one per option, each at its own place.
bool laidOut(const PageHarness &page, int count)
{
    auto *grid = page.findItem(QStringLiteral("vocabQuizOptions"));
    if (!grid)
        return false;
    // Tiles not yet placed lie on top of each other: four tiles at (0, 0) make one place, not
    // four. A set of positions therefore tells when the layout is done.
    QSet<QPair<qreal, qreal>> places;
    int tiles = 0;
    for (QQuickItem *child : grid->childItems()) {
        if (child->isVisible() && child->objectName().startsWith(QLatin1String("vocabQuizOption"))) {
            ++tiles;
            places.insert({child->x(), child->y()});
        }
    }
    // The number of visible tiles has to fit too, so tiles left from a question with another
    // number of options don't pass for this one's.
    return tiles == count && places.size() == count;
}

// Clicks a right or a wrong tile of the shown question. True means that the click was made, not
// that the quiz took it: roundOfTen uses this to tap a second time.
bool answer(PageHarness &page, VocabQuizController *quiz, bool right)
{
    const QVariantMap question = quiz->question();
    const int correct = question.value(QStringLiteral("correctIndex")).toInt();
    const int count = static_cast<int>(question.value(QStringLiteral("options")).toList().size());
    // Before the layout is done, tiles share a place and a click could land on another one than
    // meant.
    if (!test::waitFor([&] { return laidOut(page, count); }, 5000))
        return false;
    // The wrong choice is the tile after the right one, going round at the end: with 4 options and
    // the right one at 3, it is (3 + 1) % 4 = 0. The question needs at least two options for this
    // to differ from the right one.
    const int position = right ? correct : (correct + 1) % count;
    QQuickItem *tile = option(page, position);
    return tile && page.click(tile);
}

} // namespace

class TestVocabQuizPage : public QObject {
    Q_OBJECT

private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Runs before each test and each data row. The texts compared below are German, so they depend
    // on it.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Ten questions: the first answered wrong marks its entry learning; two right in a row show
    // the streak; a second tap changes nothing; the result page shows 90 and the saved round,
    // and "10 neue Fragen" starts round 2 on the quiz page.
    void roundOfTen()
    {
        QuizPageFixture f;
        PageHarness page(PageHarness::Options{QSize(500, 1100), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QTRY_VERIFY(shownQuizPage(page, "vocabQuizQuestion"));
        auto *quiz = controllerOf(page);
        QVERIFY(quiz);
        QCOMPARE(quiz->questionCount(), 10);
        QCOMPARE(textQuizPage(page, "vocabQuizProgress"), QStringLiteral("1 / 10"));
        // There is no way on before the question has an answer.
        QVERIFY(!page.findItem("vocabQuizNext")->isEnabled());

        // Kept from before the tap, to look up this entry's progress afterwards.
        const QString firstId = quiz->question().value(QStringLiteral("entryId")).toString();
        QVERIFY(answer(page, quiz, false));
        QTRY_VERIFY(shownQuizPage(page, "vocabQuizFeedback"));
        QCOMPARE(textQuizPage(page, "vocabQuizFeedbackTitle"), QStringLiteral("Nicht ganz"));
        QVERIFY(textQuizPage(page, "vocabQuizAnswerWas").startsWith(QStringLiteral("Antwort: ")));
        // Reads through a second storage object on the same preferences, so it sees what was
        // really stored and not what the page holds in memory. The write is not finished with the
        // tap, hence the wait.
        QTRY_COMPARE(VocabLocalStorage(&f.preferences).readProgress().value(firstId), QStringLiteral("learning"));
        // The right tile is marked although another one was tapped.
        QCOMPARE(option(page, quiz->question().value("correctIndex").toInt())->state(), QStringLiteral("correct"));
        page.screenshot(QStringLiteral("vocab_quiz_wrong_500"));

        // The other tiles no longer take taps.
        QVERIFY(answer(page, quiz, true));
        // The second tap was on the right tile, but the wrong answer stands: one correction, and
        // no streak.
        QCOMPARE(quiz->corrections().size(), 1);
        QCOMPARE(quiz->streak(), 0);

        // Starts at 1, as question 0 was answered wrong above; the nine others are answered right.
        for (int i = 1; i < 10; ++i) {
            QVERIFY(page.click(QStringLiteral("vocabQuizNext")));
            QTRY_COMPARE(quiz->index(), i);
            QTRY_VERIFY(option(page, 0));
            QVERIFY(answer(page, quiz, true));
            QTRY_VERIFY(quiz->answered());
            // Questions 1 and 2 are now right, so the streak is 2.
            if (i == 2) {
                QCOMPARE(quiz->streak(), 2);
                QTRY_VERIFY(shownQuizPage(page, "vocabQuizStreak"));
                QCOMPARE(textQuizPage(page, "vocabQuizStreakText"), QStringLiteral("2 in Folge"));
            }
        }
        // On the last question the same button changes its text and leads to the result.
        QCOMPARE(page.findItem("vocabQuizNext")->property("label").toString(), QStringLiteral("Ergebnis ansehen"));
        QVERIFY(page.click(QStringLiteral("vocabQuizNext")));
        QVERIFY(page.waitForItem(QStringLiteral("vocabQuizResultPage")));
        // Nine of ten right give 90.
        QTRY_COMPARE(page.findItem("vocabQuizResultView")->property("scorePercent").toInt(), 90);
        // The count comes from the stored attempts, and the preferences started empty, so 1 shows
        // that this round was saved exactly once.
        QTRY_COMPARE(page.findItem("vocabQuizResultView")->property("attemptCount").toInt(), 1);
        QCOMPARE(page.findItem("vocabQuizResultView")->property("remark").toString(),
            QStringLiteral("Starke Runde – weiter so!"));
        page.screenshot(QStringLiteral("vocab_quiz_result_500"));
        const auto findings = test::auditLayout(page.rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        QCOMPARE(
            page.findItem("vocabQuizResultView")->property("retryLabel").toString(), QStringLiteral("10 neue Fragen"));
        // Calls the view's retry directly, without a tap on the button whose label was checked
        // above.
        QVERIFY(QMetaObject::invokeMethod(page.findItem("vocabQuizResultView"), "retry"));
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vocab/quiz"));
        QTRY_COMPARE(textQuizPage(page, "vocabQuizProgress"), QStringLiteral("Runde 2 · 1 / 10"));
        // The first round ended with nine right in a row, so 0 shows that the new round really
        // starts afresh.
        QCOMPARE(quiz->streak(), 0);
        QCOMPARE(quiz->results().size(), 0);
        QVERIFY(!shownQuizPage(page, "vocabQuizStreak"));
    }

    // The result's correction tab lists every answer of the round: the wrong first one with the
    // learner's pick and the right option, the others as right.
    void correctionTab()
    {
        QuizPageFixture f;
        PageHarness page(PageHarness::Options{QSize(500, 1100), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QTRY_VERIFY_WITH_TIMEOUT(shownQuizPage(page, "vocabQuizQuestion"), 5000);
        auto *quiz = controllerOf(page);
        QVERIFY(quiz);
        for (int i = 0; i < quiz->questionCount(); ++i) {
            if (i > 0) {
                QVERIFY(page.click(QStringLiteral("vocabQuizNext")));
                QTRY_COMPARE_WITH_TIMEOUT(quiz->index(), i, 5000);
            }
            // False for the first question only, so row 0 is the wrong answer and the rest are
            // right.
            QVERIFY(answer(page, quiz, i > 0));
            QTRY_VERIFY_WITH_TIMEOUT(quiz->answered(), 5000);
        }
        // A copy taken before the result page opens, to compare with the rows there.
        const QList<VocabQuizCorrection> corrections = quiz->corrections();
        QCOMPARE(corrections.size(), 10);
        QVERIFY(page.click(QStringLiteral("vocabQuizNext")));
        QVERIFY(page.waitForItem(QStringLiteral("vocabQuizResultPage")));
        QVERIFY(page.click(QStringLiteral("moduleResultTab_correction")));
        // Rows count from 0, so row 9 is the last of the ten; once it is there, the list reaches
        // to its end.
        QVERIFY(page.waitForItem(QStringLiteral("moduleResultCorrectionRow_9")));
        QVERIFY(!shownQuizPage(page, "moduleResultCorrectionEmpty"));

        // An answer as the page shows it: case labels in the learner's language.
        const auto shown = [](const QString &answer) {
            const TextKey key = VocabQuizController::answerText(answer);
            // A key without an id is plain text in its first argument; one with an id has to be
            // translated.
            return key.id.isEmpty() ? key.arguments.value(0) : qtTrId(qPrintable(key.id));
        };
        auto *wrong = page.findItem(QStringLiteral("moduleResultCorrectionRow_0"));
        auto *wrongAnswer = wrong->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionAnswer"));
        auto *wrongExpected = wrong->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionExpected"));
        QVERIFY(wrongAnswer && wrongExpected);
        QCOMPARE(wrongAnswer->property("text").toString(),
            QStringLiteral("Ihre Antwort: ") + shown(corrections.first().chosenAnswer));
        QVERIFY(wrongExpected->isVisible());
        // Only the end is compared, as the line has a label in front of the answer.
        QVERIFY(wrongExpected->property("text").toString().endsWith(shown(corrections.first().correctAnswer)));
        auto *right = page.findItem(QStringLiteral("moduleResultCorrectionRow_1"));
        // The row of a right answer also has this line, but hidden.
        QVERIFY(!right->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionExpected"))->isVisible());
        page.screenshot(QStringLiteral("vocab_quiz_result_correction_500"));
    }

    // The questions about meanings ask with the gloss the word list shows in the interface's
    // language: English for an English learner, the French texts for a German one (the sample
    // week's senses carry both). Rounds go on until a few meaning questions were seen.
    void meaningsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void meaningsInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QuizPageFixture f;
        // Set before the page loads, so the first week it shows already has glosses in this
        // language. The translators stay German; this test compares glosses and not interface
        // texts.
        f.container->notifier(localeProvider).changeLocale(language);
        PageHarness page(PageHarness::Options{QSize(500, 1100), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QTRY_VERIFY(shownQuizPage(page, "vocabQuizQuestion"));
        auto *quiz = controllerOf(page);
        QVERIFY(quiz);
        // An answer is either plain text or the id of a translation; a gloss is expected to be
        // plain, so an id would show up as a mismatch.
        const auto plainText = [](const QVariant &value) {
            const auto key = value.value<TextKey>();
            return key.isPlain() ? key.arguments.value(0) : key.id;
        };
        int seen = 0;
        // The kinds are drawn at random, so one round may have too few meaning questions. The
        // limit of ten rounds keeps the test from running on without end.
        for (int round = 0; round < 10 && seen < 3; ++round) {
            QTRY_VERIFY(quiz->built());
            for (int i = 0; i < quiz->questionCount(); ++i) {
                const QVariantMap question = quiz->question();
                const QString kind = question.value(QStringLiteral("kind")).toString();
                const auto entry = question.value(QStringLiteral("entry")).value<VocabEntry>();
                QString listed; // the entry's first gloss as the word list shows it
                // Takes the first sense whose gloss is not blank in this language; blank ones are
                // skipped.
                for (const VocabSense &sense : entry.senses) {
                    listed = sense.meaningFor(VocabStyle::glossLanguage(language)).trimmed();
                    if (!listed.isEmpty())
                        break;
                }
                if (kind == QLatin1String("wordOfMeaning")) {
                    QCOMPARE(question.value(QStringLiteral("prompt")).toString(), listed);
                    ++seen;
                } else if (kind == QLatin1String("meaningOfWord")) {
                    QCOMPARE(plainText(question.value(QStringLiteral("correctAnswer"))), listed);
                    ++seen;
                }
                // Answers through the controller and not by taps, as only the questions matter
                // here.
                quiz->answer(question.value(QStringLiteral("correctIndex")).toInt());
                if (i + 1 < quiz->questionCount())
                    quiz->next();
            }
            // After the last answer a new round starts at once, so no result page comes in
            // between.
            quiz->startNewRound();
        }
        // Without this check the test would pass even if no meaning question had come up and
        // nothing had been compared.
        QVERIFY2(seen >= 3, "too few meaning questions to judge");
    }

    // A save that fails finishes nothing: the last question stays answered, its button enabled.
    void failedSaveKeepsTheRound()
    {
        // The filter in the location puts verbs first, and true makes the repository refuse to
        // store the attempt.
        QuizPageFixture f(QStringLiteral("/vocab/quiz?pos=verb"), true);
        PageHarness page(PageHarness::Options{QSize(360, 800), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QTRY_VERIFY(shownQuizPage(page, "vocabQuizQuestion"));
        auto *quiz = controllerOf(page);
        QVERIFY(quiz);
        // Verbs first.
        QCOMPARE(quiz->question().value("entry").value<VocabEntry>().pos, VocabPos::Verb);
        // The shown question's segment in the verbs' violet.
        QTRY_COMPARE(page.findItem("vocabQuizSegment")->property("color").value<QColor>(), QColor(0xFF7A4DE8));
        page.screenshot(QStringLiteral("vocab_quiz_verb_360"));
        const auto findings = test::auditLayout(page.rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        // Read from the controller and not taken as ten, so the loop fits whatever round the
        // filter gives.
        const int count = quiz->questionCount();
        // The button is also clicked after the last answer, and that click starts the save that
        // fails.
        for (int i = 0; i < count; ++i) {
            QTRY_VERIFY(option(page, 0));
            QVERIFY(answer(page, quiz, true));
            QTRY_VERIFY(quiz->answered());
            QVERIFY(page.click(QStringLiteral("vocabQuizNext")));
        }
        QTRY_VERIFY(!quiz->saving());
        // Still on the quiz with its filter, not on the result page.
        QCOMPARE(f.router->currentLocation(), QStringLiteral("/vocab/quiz?pos=verb"));
        QVERIFY(quiz->answered());
        // The last question is still the shown one, so the answers of the round are not lost.
        QCOMPARE(quiz->index(), count - 1);
        // With the button enabled the learner can try the save again.
        QVERIFY(page.findItem("vocabQuizNext")->isEnabled());
    }

    // A week without words yields no question.
    void notEnoughWords()
    {
        QuizPageFixture f;
        // Set before load() brings up the page. The body has a number but no words, so nothing can
        // be asked.
        f.api.script({{"method", "GET"}, {"path", "/api/vocab/of-the-week"}, {"status", 200},
            {"body", QJsonObject{{"modelltestNumber", 1}}}});
        PageHarness page(PageHarness::Options{QSize(360, 700), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QTRY_VERIFY2(shownQuizPage(page, "vocabQuizNotEnough"), qPrintable(page.errors()));
        QCOMPARE(textQuizPage(page, "vocabQuizNotEnough"), QStringLiteral("Noch nicht genug Wörter für ein Quiz"));
    }

    void score_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("score");
        // 7 / 8 is 87.5 percent and goes up to 88. In the rows below, 4 / 7 is about 57.1 and goes
        // down to 57.
        QTest::newRow("7 of 8") << 7 << 8 << 88;
        QTest::newRow("3 of 5") << 3 << 5 << 60;
        QTest::newRow("4 of 7") << 4 << 7 << 57;
        // The half goes up here as well: rounding halves to the even number would give 12.
        QTest::newRow("1 of 8: 12.5") << 1 << 8 << 13;
        // A round without questions scores 0, so the total must be checked before dividing by it.
        QTest::newRow("none") << 0 << 0 << 0;
    }
    void score()
    {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(int, score);
        QCOMPARE(VocabQuizController::scoreOf(correct, total), score);
    }
};

// Unlike the generator's tests, these show real Qt Quick items and need a GUI application.
QTEST_MAIN(TestVocabQuizPage)
#include "tst_vocab_quiz_page.moc"
