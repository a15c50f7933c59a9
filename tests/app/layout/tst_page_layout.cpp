// Every page the app can show, audited for layout faults as a reader would meet them: at the
// narrowest window and three wider ones, light and dark, in German, English and French.

#include "core/localization/locale_provider.h"
#include "core/router/router_guard_seam.h"
#include "core/theme/theme_mode_provider.h"
#include "features/grammar_daily/data/repositories/grammar_daily_wire.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/home/domain/home_providers.h"
#include "features/listening/domain/entities/listening_result_args.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_result_args.h"
#include "features/vocab/data/mappers/vocab_json_mapper.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_main.h"
#include "main/vesk_app.h"

#include "core/localization/l10n/app_localizations.h"
#include "support/layout_audit.h"
#include "support/machine_time.h"
#include "support/page_harness.h"
#include "support/source_paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace vesk;
using vesk::test::LayoutAuditOptions;
using vesk::test::PageHarness;

namespace {

// Floating buttons lie over the content that scrolls beneath them, and the consent question
// stands over the foot of every page until it is answered.
const QStringList floatingButtons{
    QStringLiteral("sprachbausteineExerciseFab"),
    QStringLiteral("listeningExerciseFab"),
    QStringLiteral("readingExerciseFab"),
    QStringLiteral("writingExerciseSubmit"),
    QStringLiteral("analyticsConsentBanner"),
    QStringLiteral("speakingPeerCallControls"),
    QStringLiteral("speakingPeerCallOwnInset"),
};

// The locations of every page built so far; a new page adds its location here.
const QStringList pageLocations{
    QStringLiteral("/app-intro"),
    QStringLiteral("/"),
    QStringLiteral("/home"),
    QStringLiteral("/listening"),
    QStringLiteral("/listening/config?type=1"),
    QStringLiteral("/listening/config"),
    QStringLiteral("/listening/exercise?type=1&timed=true"),
    QStringLiteral("/listening/exercise?type=2"),
    QStringLiteral("/sprachbausteine"),
    QStringLiteral("/sprachbausteine/config?type=2"),
    QStringLiteral("/sprachbausteine/config?type=3"),
    QStringLiteral("/sprachbausteine/exercise?type=1&timed=true"),
    QStringLiteral("/sprachbausteine/exercise?type=2"),
    QStringLiteral("/reading"),
    QStringLiteral("/reading/config?type=1"),
    QStringLiteral("/reading/config?type=3"),
    QStringLiteral("/reading/exercise?type=1&timed=true"),
    QStringLiteral("/reading/exercise?type=2"),
    QStringLiteral("/reading/exercise?type=3&timed=true"),
    QStringLiteral("/speaking"),
    QStringLiteral("/speaking/config?type=2"),
    QStringLiteral("/speaking/stt-sandbox"),
    // Timed (the stored choice), in its reading time; and view-only in the exam catalogue.
    QStringLiteral("/speaking/exercise?type=2"),
    QStringLiteral("/exams/sprechen_teile/2/exercise?timed=false"),
    QStringLiteral("/exams/sprechen_teile/2/config"),
    QStringLiteral("/reading/tour-score"),
    // The sample evaluation belongs to Teil 2: Teil 1 reads as unavailable.
    QStringLiteral("/speaking/evaluation-result?type=2"),
    QStringLiteral("/speaking/evaluation-result?type=1"),
    QStringLiteral("/exams/sprechen_teile/2/result?type=2"),
    QStringLiteral("/writing/prep?timed=true&type=1"),
    QStringLiteral("/writing/exercise?timed=true&type=1"),
    QStringLiteral("/writing/exercise?type=2"),
    QStringLiteral("/writing"),
    QStringLiteral("/writing/config?type=1"),
    QStringLiteral("/writing/correction-result?type=1&attemptId=sample"),
    QStringLiteral("/writing/correction-result?type=1&attemptId="),
    QStringLiteral("/exams/schreiben/1/config"),
    QStringLiteral("/no-such-page"),
    QStringLiteral("/login"),
    QStringLiteral("/forgot-password"),
    QStringLiteral("/reset-password"),
    QStringLiteral("/register"),
    QStringLiteral("/verify-email"),
    QStringLiteral("/verify-email?token=verify-expired-sample"),
    QStringLiteral("/sign-in-wait?from=%2Fhome"),
    QStringLiteral("/reglages"),
    QStringLiteral("/reglages/profile"),
    QStringLiteral("/reglages/change-password"),
    QStringLiteral("/prep-tips"),
    QStringLiteral("/prep-tips/lesen/2"),
    QStringLiteral("/ueben"),
    QStringLiteral("/speaking-peer"),
    QStringLiteral("/speaking-peer/call?role=guest&partnerName=Bea"),
    QStringLiteral("/speaking-peer/lobby"),
    QStringLiteral("/enrich"),
    QStringLiteral("/grammar-exam"),
    QStringLiteral("/vocab/soon"),
    QStringLiteral("/vocab"),
    QStringLiteral("/vocab/entry/v-bewerben"),
    QStringLiteral("/vocab/entry/v-stelle"),
    QStringLiteral("/exams/horen/1/config"),
    QStringLiteral("/exams/Horen/1/config"),
    QStringLiteral("/listening/result?type=1&attemptId=missing"),
    QStringLiteral("/exams/sprachbausteine/2/result?attemptId=missing"),
    QStringLiteral("/exams"),
    QStringLiteral("/grammar-daily"),
    QStringLiteral("/grammar-daily/lesson"),
};

// Pages that show what the navigation's extra object carries, with a sample of it.
QList<std::pair<QString, QVariant>> pagesWithExtra()
{
    ListeningResultArgs listening;
    listening.type = QStringLiteral("3");
    listening.scorePercent = 67;
    listening.correctCount = 2;
    listening.totalQuestions = 3;
    listening.durationSeconds = 754;
    listening.remark = QStringLiteral("Sie haben die Hauptaussagen gut verstanden.");
    listening.questions = {{QStringLiteral("a"), QStringLiteral("Der Zug fährt heute von Gleis 4 ab."), {}}};
    listening.answers = {{QStringLiteral("a"), QStringLiteral("-")}};
    listening.answerKey = {{QStringLiteral("a"), QStringLiteral("+")}};
    SprachbausteineResultArgs gapText;
    gapText.type = QStringLiteral("1");
    gapText.scorePercent = 60;
    gapText.correctCount = 6;
    gapText.totalQuestions = 10;
    gapText.durationSeconds = 300;
    gapText.corrections = {{QStringLiteral("Lücke 1"), QStringLiteral("an"), QStringLiteral("für"), false}};
    ReadingResultArgs reading;
    reading.type = QStringLiteral("2");
    reading.scorePercent = 50;
    reading.correctCount = 3;
    reading.totalQuestions = 6;
    reading.durationSeconds = 125;
    reading.remark = QStringLiteral("Lesen Sie die Überschriften genau.");
    reading.corrections
        = {{QStringLiteral("Wer sucht eine Wohnung?"), QStringLiteral("c"), QStringLiteral("f"), false}};
    return {{QStringLiteral("/listening/result"), QVariant::fromValue(listening)},
        {QStringLiteral("/sprachbausteine/result"), QVariant::fromValue(gapText)},
        {QStringLiteral("/reading/result"), QVariant::fromValue(reading)}};
}

// What the redirect guard is told while a location is audited: the intro on a first run, the
// landing and sign-in pages signed out, every other page signed in.
struct GuardFacts {
    bool signedIn = false;
    bool introSeen = false;
};
GuardFacts guardFacts;

GuardFacts factsFor(const QString &location)
{
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    if (path == QLatin1String("/app-intro"))
        return {false, false};
    static const QStringList signedOut{QStringLiteral("/"), QStringLiteral("/login"),
        QStringLiteral("/forgot-password"), QStringLiteral("/reset-password"), QStringLiteral("/register"),
        QStringLiteral("/verify-email")};
    return {!signedOut.contains(path), true};
}

void collectStackViews(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (item->inherits("QQuickStackView"))
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectStackViews(child, found);
}

// True once no page transition runs.
bool settled(QQuickItem *root)
{
    QList<QQuickItem *> stacks;
    collectStackViews(root, stacks);
    for (QQuickItem *stack : std::as_const(stacks)) {
        if (stack->property("busy").toBool())
            return false;
    }
    return true;
}

// Home's progress: the stand-in's sample, so that the audit sees the dashboard.
class SampleHome final : public HomeRepository {
public:
    QCoro::Task<QJsonObject> getHomeData() override
    {
        QFile file(test::sourceRoot() + QStringLiteral("/standin/content/home/progress-me.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no sample progress");
        co_return QJsonDocument::fromJson(file.readAll()).object();
    }
};

// The topic of the day: the stand-in's French sample, so that the audit sees the whole lesson.
class SampleGrammar final : public GrammarDailyRepository {
public:
    QCoro::Task<GrammarDailyTopic> getOfTheDay() override
    {
        QFile file(test::sourceRoot() + QStringLiteral("/standin/content/grammar/of-the-day.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no sample topic");
        const QJsonObject sample
            = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("fr")).toObject();
        co_return grammar_wire::topicFromOfTheDayJson(sample);
    }
    QCoro::Task<QList<GrammarDailyExercise>> getExercisesOfTheDay() override { co_return {}; }
    QCoro::Task<QList<GrammarDailyExercise>> getPracticeExercises(QString) override { co_return {}; }
    QCoro::Task<QList<GrammarPracticeLevel>> getPracticeLevels() override
    {
        co_return grammar_wire::defaultPracticeLevels();
    }
    QCoro::Task<GrammarDailyTopic> completeLesson() override { co_return co_await getOfTheDay(); }
    QCoro::Task<GrammarPracticeSubmitResult> submitPracticeSession(
        QMap<QString, QString>, QString, QString, int) override
    {
        co_return {};
    }
    void queuePracticeSession(const QMap<QString, QString> &, const QString &, const QString &, int) override { }
    QCoro::Task<QList<ExerciseAttempt>> getPracticeSessions() override { co_return {}; }
    QCoro::Task<std::optional<GrammarDailyResultArgs>> getPracticeSessionResult(QString) override
    {
        co_return std::nullopt;
    }
    ExerciseAttempt saveSessionAttempt(int, const QString &, int) override { return {}; }
    QList<ExerciseAttempt> getAttempts() override { return {}; }
    QList<ExerciseType> getChoiceTypes() override { return {}; }
};

// The vocabulary: the stand-in's sample week, so that the audit sees whole entries.
class SampleVocab final : public VocabRepository {
public:
    QCoro::Task<VocabOfTheWeek> getOfTheWeek() override
    {
        QFile file(test::sourceRoot() + QStringLiteral("/standin/content/vocab/week.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no sample week");
        co_return VocabJsonMapper::weekFromJson(QJsonDocument::fromJson(file.readAll()).object());
    }
    QCoro::Task<VocabEntry> getEntry(QString entryId) override
    {
        const VocabOfTheWeek week = co_await getOfTheWeek();
        for (const VocabEntry &entry : week.all()) {
            if (entry.id == entryId)
                co_return entry;
        }
        throw std::runtime_error("no such sample entry");
    }
    QCoro::Task<QList<VocabEntry>> search(QString) override { co_return QList<VocabEntry>(); }
    QCoro::Task<void> updateProgress(QString, VocabStatus) override { co_return; }
    QCoro::Task<void> flushPending() override { co_return; }
    QCoro::Task<ExerciseAttempt> saveQuizAttempt(int, QString, int) override { co_return ExerciseAttempt(); }
    QCoro::Task<QList<ExerciseAttempt>> getQuizAttempts() override { co_return QList<ExerciseAttempt>(); }
};

// The app's container as the audit runs it: the tour's sample data, home's sample progress and
// the guard told what `guardFacts` says.
// A finished correction with every part the writing result shows.
WritingCorrectionResult sampleCorrection()
{
    WritingCorrectionResult result;
    result.attemptId = QStringLiteral("sample");
    result.status = QStringLiteral("completed");
    result.score = 64;
    result.feedback = QStringLiteral("Klar gegliedert; achten Sie auf die formelle Anrede und den Schluss.");
    result.correctedText = QStringLiteral("Liebe Frau Berger,\nvielen Dank für Ihre Einladung zum Sommerfest.");
    result.diff = {{WritingDiffOp::Delete, QStringLiteral("Hallo")}, {WritingDiffOp::Insert, QStringLiteral("Liebe")},
        {WritingDiffOp::Equal, QStringLiteral(" Frau Berger,\nvielen Dank für Ihre Einladung zum Sommerfest.")}};
    WritingCorrectionItem error;
    error.original = QStringLiteral("Hallo");
    error.corrected = QStringLiteral("Liebe");
    error.explanation = QStringLiteral("Formelle Anrede in einer E-Mail.");
    error.errorType = QStringLiteral("Register");
    result.corrections = {error};
    result.durationSeconds = 1325;
    result.pointsAddressed = 3;
    return result;
}

// Speaking Teile with a whole task, as the backend lists them.
QList<SpeakingExerciseType> sampleSpeakingTeile()
{
    QList<SpeakingExerciseType> teile;
    for (const int number : {1, 2, 3}) {
        SpeakingExerciseType teil;
        teil.id = QString::number(number);
        teil.part = number;
        teil.title = QStringLiteral("Teil %1: Über ein Thema sprechen").arg(number);
        teil.durationMinutes = 4;
        teil.imagePath = QStringLiteral("assets/images/modules/sprechen_mt1_teil%1.jpg").arg(number);
        // Short: the hub shows it as the card title.
        teil.topicTitle = QStringLiteral("Aufgabe: Homeoffice");
        teil.topicDescription = QStringLiteral(
            "Stellen Sie das Thema vor, berichten Sie von Ihren Erfahrungen und nennen Sie Vor- und Nachteile.");
        teil.topicPoints = QStringList{QStringLiteral("Thema vorstellen"), QStringLiteral("Eigene Erfahrungen"),
            QStringLiteral("Situation im Heimatland"), QStringLiteral("Vor- und Nachteile"),
            QStringLiteral("Abschluss und Dank")};
        teil.prepDurationSeconds = 120;
        teile << teil;
    }
    return teile;
}

// A finished speaking evaluation of Teil 2 with every part the result shows.
SpeakingPendingEvaluation sampleSpeakingEvaluation()
{
    SpeakingPendingEvaluation evaluation;
    evaluation.teilId = QStringLiteral("2");
    evaluation.durationSeconds = 212;
    evaluation.result.evaluationText = QStringLiteral(
        "Sie planen das Treffen klar und machen eigene Vorschläge; reagieren Sie öfter auf Ihren Partner.");
    evaluation.result.strengths = QStringLiteral("Flüssige Redemittel zum Vorschlagen und Zustimmen.");
    evaluation.result.areasForImprovement = QStringLiteral("Verbstellung im Nebensatz.");
    evaluation.result.scores.overall = 68;
    EvaluationCorrection correction;
    correction.original = QStringLiteral("weil ich habe keine Zeit");
    correction.corrected = QStringLiteral("weil ich keine Zeit habe");
    correction.explanation = QStringLiteral("Im Nebensatz mit „weil“ steht das Verb am Ende.");
    correction.errorType = QStringLiteral("Grammatik");
    evaluation.result.corrections = {correction};
    return evaluation;
}

std::unique_ptr<ProviderContainer> auditContainer()
{
    return createAppContainer({override(isProductTourActiveProvider, true),
        override(writingCorrectionResultProvider,
            [](Ref &, WritingCorrectionKey key) -> QCoro::Task<std::optional<WritingCorrectionResult>> {
                if (key.first != QLatin1String("sample"))
                    co_return std::nullopt;
                co_return sampleCorrection();
            }),
        override(homeRepositoryProvider,
            [](Ref &) -> std::shared_ptr<HomeRepository> { return std::make_shared<SampleHome>(); }),
        override(speakingExerciseTypesProvider,
            [](Ref &) -> QCoro::Task<QList<SpeakingExerciseType>> { co_return sampleSpeakingTeile(); }),
        override(vocabRepositoryProvider,
            [](Ref &) -> std::shared_ptr<VocabRepository> { return std::make_shared<SampleVocab>(); }),
        override(grammarDailyRepositoryProvider,
            [](Ref &) -> std::shared_ptr<GrammarDailyRepository> { return std::make_shared<SampleGrammar>(); }),
        override(routerSignInCheckProvider,
            [](Ref &) -> RouterSignInCheck { return []() -> QCoro::Task<bool> { co_return guardFacts.signedIn; }; }),
        override(routerIntroSeenCheckProvider,
            [](Ref &) -> RouterIntroSeenCheck { return [] { return guardFacts.introSeen; }; })});
}

} // namespace

// CMakeLists.txt runs this test in parts, naming each function: a new one is added to a part there.
class TestPageLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPage_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        // 360 × 560 is the smallest window the app allows.
        const QList<QSize> windows{{360, 560}, {500, 800}, {800, 700}, {1280, 800}};
        for (const QSize &window : windows) {
            for (const bool dark : {false, true}) {
                for (const char *language : {"de", "en", "fr"}) {
                    QTest::addRow("%d %s %s", window.width(), dark ? "dark" : "light", language)
                        << window << dark << QString::fromLatin1(language);
                }
            }
        }
    }

    void everyPage()
    {
        QFETCH(QSize, window);
        QFETCH(bool, dark);
        QFETCH(QString, language);

        std::unique_ptr<ProviderContainer> container;
        PageHarness::Options options;
        options.windowSize = window;
        options.engineSetup = [&](QQmlEngine &) {
            // With the product tour running the practice modules show their sample data: the audit
            // sees their pages with content, not only their error states without a backend.
            container = auditContainer();
            setAppContainer(container.get());
        };
        PageHarness page(options);
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        auto *app = page.rootItem()->findChild<VeskApp *>();
        QVERIFY(app);
        container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        container->notifier(localeProvider).changeLocale(language);
        container->notifier(speakingPendingEvaluationProvider).setState(sampleSpeakingEvaluation());
        container->notifier(speakingSessionConfigProvider).setState(SpeakingSessionConfig{QStringLiteral("2"), true});

        QStringList report;
        QList<std::pair<QString, QVariant>> pages;
        for (const QString &location : pageLocations)
            pages.append({location, QVariant()});
        pages += pagesWithExtra();
        for (const auto &[location, extra] : std::as_const(pages)) {
            guardFacts = factsFor(location);
            app->router()->go(location, extra);
            // Polled every few milliseconds rather than QTRY's 50: the audit visits hundreds of pages.
            QVERIFY2(test::waitFor([&] { return app->router()->currentLocation() == location; }, 5000),
                qPrintable(location + QStringLiteral(" not reached: ") + app->router()->currentLocation()));
            QVERIFY2(test::waitFor([&] { return settled(page.rootItem()); }, 5000), qPrintable(location));
            // Let bindings that follow the new page's size and data run.
            QTest::qWait(50);
            QString shotName = location;
            shotName.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
            page.screenshot(QStringLiteral("layout_%1_%2_%3%4")
                                .arg(window.width())
                                .arg(dark ? "dark" : "light", language, shotName));
            const auto findings = test::auditLayout(page.rootItem(), LayoutAuditOptions{floatingButtons});
            if (!findings.isEmpty()) {
                report << location;
                const QString lines = test::describeFindings(findings);
                for (const QString &line : lines.split(QLatin1Char('\n')))
                    qInfo().noquote() << location << line;
            }
        }
        setAppContainer(nullptr);
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("layout faults on ") + report.join(QStringLiteral(", "))));
    }

    // The intro keeps the slide it shows, whole and with its dot, while the window narrows to the
    // smallest width and widens again; each width passes the audit.
    void introKeepsItsSlideAcrossResizes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("fr") << "fr";
    }
    void introKeepsItsSlideAcrossResizes()
    {
        QFETCH(QString, language);
        std::unique_ptr<ProviderContainer> container;
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        options.engineSetup = [&](QQmlEngine &) {
            container = auditContainer();
            setAppContainer(container.get());
        };
        PageHarness page(options);
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        auto *app = page.rootItem()->findChild<VeskApp *>();
        QVERIFY(app);
        container->notifier(localeProvider).changeLocale(language);
        guardFacts = factsFor(QStringLiteral("/app-intro"));
        app->router()->go(QStringLiteral("/app-intro"));
        QTRY_COMPARE(app->router()->currentLocation(), QStringLiteral("/app-intro"));
        QTRY_VERIFY(settled(page.rootItem()));
        auto *intro = page.waitForItem(QStringLiteral("appPurposeOnboardingPage"));
        auto *pager = page.waitForItem(QStringLiteral("appPurposePager"));
        QVERIFY(intro && pager);
        // The consent question stands over the foot of the page, which keeps its whole height.
        auto *banner = page.waitForItem(QStringLiteral("analyticsConsentAccept"));
        QVERIFY(banner);
        QCOMPARE(page.findItem(QStringLiteral("routerView"))->height(), page.rootItem()->height());
        // It is answered here: it would stand over the intro's buttons.
        QVERIFY(page.click(QStringLiteral("analyticsConsentDecline")));
        QTRY_VERIFY(!page.findItem(QStringLiteral("analyticsConsentAccept"))
            || !page.findItem(QStringLiteral("analyticsConsentAccept"))->isVisible());
        QVERIFY(page.click(QStringLiteral("appPurposeNext")));
        QTRY_COMPARE(intro->property("pageIndex").toInt(), 1);

        const QList<QSize> sizes{{1280, 800}, {360, 640}, {1280, 800}};
        for (int step = 0; step < sizes.size(); ++step) {
            const QSize size = sizes.at(step);
            page.window().resize(size);
            page.rootItem()->setSize(size);
            const auto slide = [&] { return page.findItem(QStringLiteral("appPurposeSlide1")); };
            // Whole in the pager, after any move has ended.
            QTRY_VERIFY2(slide() && qAbs(slide()->mapToItem(pager, QPointF(0, 0)).x()) < 1
                    && qAbs(slide()->width() - pager->width()) < 1,
                qPrintable(QStringLiteral("step %1: slide at %2")
                               .arg(step)
                               .arg(slide() ? slide()->mapToItem(pager, QPointF(0, 0)).x() : -1)));
            QTest::qWait(400);
            QCOMPARE(intro->property("pageIndex").toInt(), 1);
            QCOMPARE(pager->property("shownPage").toInt(), 1);
            QVERIFY(page.findItem(QStringLiteral("appPurposeDot1"))->property("current").toBool());
            // The view may lay its slides out once more meanwhile (on a busy machine, late): the slide
            // is found again where it was.
            QTRY_VERIFY(slide() && qAbs(slide()->mapToItem(pager, QPointF(0, 0)).x()) < 1);
            page.screenshot(QStringLiteral("layout_intro_resize_%1_%2_%3").arg(language).arg(step).arg(size.width()));
            const auto findings = test::auditLayout(page.rootItem(), LayoutAuditOptions{floatingButtons});
            QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        }
        setAppContainer(nullptr);
    }

    // Every control of the kit, in the widths, themes and languages above.
    void kitGallery_data() { everyPage_data(); }
    void kitGallery()
    {
        QFETCH(QSize, window);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness::Options options;
        options.windowSize = QSize(window.width(), 1300);
        PageHarness page(options);
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        LanguageTranslators translators;
        translators.apply(language, &page.engine());
        QVERIFY2(page.load(
                     QUrl::fromLocalFile(test::sourceRoot() + QStringLiteral("/tests/app/kit_gallery/KitGallery.qml"))),
            qPrintable(page.errors()));
        QTRY_VERIFY(settled(page.rootItem()));
        QTest::qWait(50);
        page.screenshot(
            QStringLiteral("layout_gallery_%1_%2_%3").arg(window.width()).arg(dark ? "dark" : "light", language));
        const auto findings = test::auditLayout(page.rootItem(), LayoutAuditOptions{floatingButtons});
        for (const QString &line : test::describeFindings(findings).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            qInfo().noquote() << "gallery" << line;
        setAppContainer(nullptr);
        QVERIFY2(findings.isEmpty(), "layout faults in the kit gallery");
    }
};

QTEST_MAIN(TestPageLayout)
#include "tst_page_layout.moc"
