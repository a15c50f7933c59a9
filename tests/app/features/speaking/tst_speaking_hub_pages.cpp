// The speaking hub, configuration and evaluation result pages through the app's route table over
// the stand-in: the Teil cards, the mode preselected per Teil from the last start, the exam
// catalogue's view-only form that leaves the learner's choice alone, speaking in the exam
// catalogue, and the last evaluation shown only for its own Teil.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/transport/http_client.h"
#include "features/exams/domain/exams_providers.h"
#include "features/speaking/domain/mappers/speaking_evaluation_mapper.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/services/speaking_evaluation_coordinator.h"
#include "shared/widgets/vk_snack_bar.h"
#include "support/await_task.h"
#include "support/page_harness.h"

#include "../auth/standin_scope.h"
#include "../route_table_pages.h"

#include <QCoroSignal>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace vesk;
using test::RouteTablePages;

namespace {

// Holds a history request open until the test lets it finish.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

SpeakingPendingEvaluation sampleEvaluation(const QString &teilId)
{
    SpeakingPendingEvaluation evaluation;
    evaluation.teilId = teilId;
    evaluation.result.evaluationText = QStringLiteral("Sie sprechen flüssig und gehen auf Ihren Partner ein.");
    evaluation.result.scores.overall = 72;
    evaluation.durationSeconds = 184;
    return evaluation;
}

QStringList attemptIds(const QQuickItem *view)
{
    QStringList ids;
    for (const QVariant &attempt : view->property("attempts").toList())
        ids << attempt.value<ExerciseAttempt>().id;
    return ids;
}

} // namespace

class TestSpeakingHubPages : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;
    std::unique_ptr<test::StandinScope> m_standin;
    std::unique_ptr<HttpClient> m_client;

    [[nodiscard]] std::unique_ptr<RouteTablePages> pages(
        const QString &location, QSize window = {1280, 800}, std::vector<Override> overrides = {})
    {
        HttpClient *client = m_client.get();
        overrides.push_back(override(httpClientProvider, [client](Ref &) { return client; }));
        return std::make_unique<RouteTablePages>(window, location, std::move(overrides));
    }
    static std::optional<SpeakingSessionConfig> storedConfig(RouteTablePages &app)
    {
        return app.container().read(speakingSessionConfigProvider);
    }
    // Opens the configuration page of a Teil the way the hub does, and waits for its content.
    static QQuickItem *openConfig(RouteTablePages &app, const QString &teilId)
    {
        app.router().go(QStringLiteral("/speaking"));
        if (!app.page().waitForItem(QStringLiteral("vkModuleCard_") + teilId))
            return nullptr;
        if (!app.page().click(QStringLiteral("vkModuleCard_") + teilId))
            return nullptr;
        if (!test::waitFor([&] { return app.router().currentLocation() == "/speaking/config?type=" + teilId; }))
            return nullptr;
        return app.page().waitForItem(QStringLiteral("vkModuleConfigStart"));
    }

    // The result page's history request has come back: nothing it asked is left in flight when
    // the test ends.
    [[nodiscard]] static bool resultHistorySettled(RouteTablePages &app)
    {
        QQuickItem *page = app.page().waitForItem(QStringLiteral("speakingEvaluationResultPage"));
        return page && test::waitFor([page] { return !page->property("historyLoading").toBool(); });
    }

private Q_SLOTS:
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError|ReferenceError")));
        m_standin = std::make_unique<test::StandinScope>(QStringLiteral("tst_speaking_hub_pages"));
        const QString token
            = m_standin->accessToken(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024"));
        QVERIFY(!token.isEmpty());
        HttpClientOptions options;
        options.baseUrl = m_standin->baseUrl();
        options.headers = {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
        m_client = std::make_unique<HttpClient>(options);
    }

    // Hub → configuration → start: timed on a first visit; after a start in training mode,
    // training for that Teil and timed for every other.
    void hubConfigurationAndPreselection()
    {
        auto app = pages(QStringLiteral("/speaking"));
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QVERIFY(app->page().waitForItem(QStringLiteral("speakingExerciseTypePage")));
        QVERIFY(app->page().waitForItem(QStringLiteral("vkModuleCard_3")));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_hub"));
        // The cards have no subtitle: their titles take its room rather than being cut.
        for (const char *card : {"vkModuleCard_1", "vkModuleCard_2", "vkModuleCard_3"}) {
            const QQuickItem *title = app->page()
                                          .findItem(QString::fromLatin1(card))
                                          ->findChild<QQuickItem *>(QStringLiteral("vkModuleCardTitle"));
            QVERIFY(title);
            QVERIFY2(!title->property("truncated").toBool(), qPrintable(title->property("text").toString()));
        }

        QVERIFY(app->page().click(QStringLiteral("vkModuleCard_2")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        QVERIFY(app->page().waitForItem(QStringLiteral("speakingConfigPage")));
        QQuickItem *start = app->page().waitForItem(QStringLiteral("vkModuleConfigStart"));
        QVERIFY(start);
        QQuickItem *config = app->page().findItem(QStringLiteral("speakingConfigPage"));
        QTRY_VERIFY(config->property("examMode").toBool());
        QCOMPARE(start->property("label").toString(), qtTrId("speakingConfigStart"));
        QVERIFY(app->shown(QStringLiteral("vkModuleConfigModes")));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_config"));

        QVERIFY(app->page().click(QStringLiteral("vkModuleConfigPracticeChip")));
        QTRY_VERIFY(!config->property("examMode").toBool());
        QVERIFY(app->page().click(start));
        // The mode reaches the exercise through the session configuration, not the route.
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/exercise?type=2"));
        QCOMPARE(storedConfig(*app), std::optional(SpeakingSessionConfig{QStringLiteral("2"), false}));

        QVERIFY(openConfig(*app, QStringLiteral("2")));
        QTRY_VERIFY(!app->page().findItem(QStringLiteral("speakingConfigPage"))->property("examMode").toBool());
        QVERIFY(openConfig(*app, QStringLiteral("1")));
        QTRY_VERIFY(app->page().findItem(QStringLiteral("speakingConfigPage"))->property("examMode").toBool());

        // The hub's back leads to the practice hub.
        app->router().go(QStringLiteral("/speaking"));
        QVERIFY(app->page().waitForItem(QStringLiteral("vkModuleCard_1")));
        QVERIFY(app->page().click(QStringLiteral("vkModuleBack")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/ueben"));
    }

    // A Teil the list does not have: the kit's not-found state with the speaking text.
    void unknownTeilIsNotFound()
    {
        auto app = pages(QStringLiteral("/speaking/config?type=9"));
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QVERIFY(app->page().waitForItem(QStringLiteral("vkModuleConfigNotFound")));
        QCOMPARE(app->text(QStringLiteral("vkModuleConfigNotFound")), qtTrId("speakingConfigNotFound"));
    }

    // In the exam catalogue the exercise is only shown: "Übung ansehen", no mode choice, and the
    // learner's stored choice stays as it was.
    void examsViewOnlyLeavesTheChoiceAlone()
    {
        auto app = pages(QStringLiteral("/exams/sprechen_teile/2/config"));
        app->container()
            .notifier(speakingSessionConfigProvider)
            .setState(SpeakingSessionConfig{QStringLiteral("1"), false});
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QQuickItem *start = app->page().waitForItem(QStringLiteral("vkModuleConfigStart"));
        QVERIFY(start);
        QCOMPARE(start->property("label").toString(), QStringLiteral("Übung ansehen"));
        QVERIFY(!app->shown(QStringLiteral("vkModuleConfigModes")));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_config_exams"));
        QVERIFY(app->page().click(start));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/exams/sprechen_teile/2/exercise?timed=false"));
        QCOMPARE(storedConfig(*app), std::optional(SpeakingSessionConfig{QStringLiteral("1"), false}));
    }

    // A finished evaluation is announced with its overall score, clamped; a tap removes the
    // announcement and opens the result, through the exams route inside the exam catalogue.
    void evaluationReadyAnnouncement_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("overall");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no scores") << "/speaking/config?type=1" << 0 << "0"
                                   << "/speaking/evaluation-result?type=2";
        QTest::newRow("130") << "/speaking/config?type=3" << 130 << "100"
                             << "/speaking/evaluation-result?type=2";
        QTest::newRow("in the exam catalogue") << "/exams/sprechen_teile/2/config" << 82 << "82"
                                               << "/exams/sprechen_teile/2/result?type=2";
    }
    void evaluationReadyAnnouncement()
    {
        QFETCH(QString, location);
        QFETCH(int, overall);
        QFETCH(QString, score);
        QFETCH(QString, opened);
        auto app = pages(location);
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QTRY_COMPARE(app->router().currentLocation(), location);
        // Everything the page asks the backend has come back before the test ends.
        QVERIFY(app->page().waitForItem(QStringLiteral("vkModuleConfigStart")));
        QQuickItem *config = app->page().findItem(QStringLiteral("speakingConfigPage"));
        QTRY_VERIFY(!config->property("attemptsLoading").toBool());
        SpeakingPendingEvaluation evaluation;
        evaluation.teilId = QStringLiteral("2");
        evaluation.result.scores.overall = overall;
        SpeakingEvaluationCoordinator::showReadySnackBar(evaluation);
        auto &snackBar = app->container().notifier(snackBarProvider);
        QCOMPARE(snackBar.state().type, static_cast<int>(VkSnackBar::Type::Success));
        QCOMPARE(snackBar.state().message, TextKey(QStringLiteral("speakingEvaluationReadyMessage"), {score}));
        QCOMPARE(qtTrId("speakingEvaluationReadyMessage").arg(score),
            QStringLiteral("Gesamtpunktzahl: %1%\nTippen, um das vollständige Ergebnis zu sehen.").arg(score));
        QCOMPARE(snackBar.state().title, TextKey(QStringLiteral("speakingEvaluationReadyTitle")));
        snackBar.tap(snackBar.state().serial);
        QTRY_COMPARE(app->router().currentLocation(), opened);
        QVERIFY(!snackBar.state().shown());
        QVERIFY(resultHistorySettled(*app));
    }

    // The result page shows the evaluation held in memory only for its own Teil; any other Teil,
    // or no evaluation at all, reads as unavailable.
    void evaluationResultForItsTeilOnly_data()
    {
        QTest::addColumn<QString>("pendingTeil");
        QTest::addColumn<QString>("pageTeil");
        QTest::addColumn<bool>("shown");
        QTest::newRow("its Teil") << "2"
                                  << "2" << true;
        QTest::newRow("Teil 1 opened for Teil 2") << "1"
                                                  << "2" << false;
        QTest::newRow("none") << ""
                              << "2" << false;
    }
    void evaluationResultForItsTeilOnly()
    {
        QFETCH(QString, pendingTeil);
        QFETCH(QString, pageTeil);
        QFETCH(bool, shown);
        auto app = pages(QStringLiteral("/speaking/evaluation-result?type=") + pageTeil);
        if (!pendingTeil.isEmpty())
            app->container().notifier(speakingPendingEvaluationProvider).setState(sampleEvaluation(pendingTeil));
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QVERIFY(resultHistorySettled(*app));
        QCOMPARE(app->shown(QStringLiteral("speakingEvaluationResultView")), shown);
        QCOMPARE(app->shown(QStringLiteral("speakingEvaluationUnavailable")), !shown);
        if (!shown) {
            QCOMPARE(app->text(QStringLiteral("speakingEvaluationUnavailable")),
                QStringLiteral("Bewertungsergebnis nicht verfügbar. Starten Sie eine neue Übung."));
            return;
        }
        QQuickItem *view = app->page().findItem(QStringLiteral("speakingEvaluationResultView"));
        QCOMPARE(view->property("tab").toInt(), 0);
        QCOMPARE(view->property("correctedTextTitle").toString(), QStringLiteral("Bewertung im Detail"));
        QCOMPARE(app->text(QStringLiteral("moduleResultScore")), QStringLiteral("72"));
        QVERIFY(app->shown(QStringLiteral("moduleResultRetry")));
    }

    // Until the Teil's history has attempts (loading, failed or empty) the progress tab charts
    // the one local attempt of the evaluation; a history with attempts replaces it.
    void evaluationResultAttempts_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<QStringList>("whileLoading");
        QTest::addColumn<QStringList>("settled");
        const QStringList local{QStringLiteral("local-pending-2")};
        QTest::newRow("empty") << "empty" << local << local;
        QTest::newRow("failed") << "failed" << local << local;
        QTest::newRow("with attempts") << "attempts" << local
                                       << QStringList{QStringLiteral("a-1"), QStringLiteral("a-2")};
    }
    void evaluationResultAttempts()
    {
        QFETCH(QString, history);
        QFETCH(QStringList, whileLoading);
        QFETCH(QStringList, settled);
        Gate gate;
        auto app = pages(QStringLiteral("/speaking/evaluation-result?type=2"), {1280, 800},
            {override(
                speakingAttemptsProvider, [&gate, history](Ref &, QString) -> QCoro::Task<QList<ExerciseAttempt>> {
                    co_await qCoro(&gate, &Gate::opened);
                    if (history == QLatin1String("failed"))
                        throw std::runtime_error("history unavailable");
                    if (history == QLatin1String("empty"))
                        co_return QList<ExerciseAttempt>();
                    ExerciseAttempt first;
                    first.id = QStringLiteral("a-1");
                    first.score = 40;
                    ExerciseAttempt second;
                    second.id = QStringLiteral("a-2");
                    second.score = 72;
                    co_return QList<ExerciseAttempt>{first, second};
                })});
        app->container().notifier(speakingPendingEvaluationProvider).setState(sampleEvaluation(QStringLiteral("2")));
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QQuickItem *view = app->page().waitForItem(QStringLiteral("speakingEvaluationResultView"));
        QVERIFY(view);
        QCOMPARE(attemptIds(view), whileLoading);
        const QVariant local = view->property("attempts").toList().value(0);
        QCOMPARE(local.value<ExerciseAttempt>().score, 72);
        QCOMPARE(local.value<ExerciseAttempt>().durationSeconds, std::optional(184));
        Q_EMIT gate.opened();
        QTRY_COMPARE(attemptIds(view), settled);
    }

    // Leaving with nothing to go back to leads to the speaking hub; retry opens the Teil's
    // exercise again.
    void evaluationResultWaysOut()
    {
        auto app = pages(QStringLiteral("/speaking/evaluation-result?type=3"), {360, 640});
        app->container().notifier(speakingPendingEvaluationProvider).setState(sampleEvaluation(QStringLiteral("3")));
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QVERIFY(app->page().waitForItem(QStringLiteral("speakingEvaluationResultView")));
        QVERIFY(resultHistorySettled(*app));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_evaluation_result_360"));
        QVERIFY(app->page().click(QStringLiteral("moduleResultLeave")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking"));
        QVERIFY(app->page().waitForItem(QStringLiteral("speakingExerciseTypePage")));
        QVERIFY(!test::awaitTask(app->container().future(speakingExerciseTypesProvider)).isEmpty());

        app->router().go(QStringLiteral("/speaking/evaluation-result?type=3"));
        QVERIFY(app->page().waitForItem(QStringLiteral("moduleResultRetry")));
        QVERIFY(resultHistorySettled(*app));
        QVERIFY(app->page().click(QStringLiteral("moduleResultRetry")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/exercise?type=3"));
    }

    // In the exam catalogue the result offers no retry and leaves to the catalogue.
    void evaluationResultInTheExamCatalogue()
    {
        auto app = pages(QStringLiteral("/exams/sprechen_teile/2/result?type=2"));
        app->container().notifier(speakingPendingEvaluationProvider).setState(sampleEvaluation(QStringLiteral("2")));
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QVERIFY(app->page().waitForItem(QStringLiteral("speakingEvaluationResultView")));
        QVERIFY(resultHistorySettled(*app));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_evaluation_result_1280"));
        QVERIFY(!app->shown(QStringLiteral("moduleResultRetry")));
        QVERIFY(app->page().click(QStringLiteral("moduleResultLeave")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/exams"));
        // The catalogue's requests have come back before the test ends.
        QVERIFY(!test::awaitTask(app->container().future(examsCatalogProvider)).isEmpty());

        // Opened outside the catalogue afterwards, the page offers a retry again.
        app->router().go(QStringLiteral("/speaking/evaluation-result?type=2"));
        QVERIFY(resultHistorySettled(*app));
        QTRY_VERIFY(app->shown(QStringLiteral("moduleResultRetry")));
    }

    // The exam catalogue lists the speaking Teile with their cards.
    void examCatalogueListsSpeaking()
    {
        auto app = pages(QStringLiteral("/speaking"));
        const QList<ExamCatalogItem> items = test::awaitTask(app->container().future(examsCatalogProvider));
        QStringList speaking;
        for (const ExamCatalogItem &item : items) {
            if (item.moduleId == QLatin1String("sprechen_teile") && !speaking.contains(item.teilId))
                speaking << item.teilId;
        }
        speaking.sort();
        QCOMPARE(speaking, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }
};

QTEST_MAIN(TestSpeakingHubPages)
#include "tst_speaking_hub_pages.moc"
