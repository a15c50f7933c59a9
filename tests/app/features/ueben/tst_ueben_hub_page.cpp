// The practice hub over the route table: its six cards in their order in every layout and
// language, the modules' progress on the phone layout's rows, a tap that reports the skill and then
// opens the skill's route, and a tap whose report is still under way when the learner leaves the
// hub.

#include "config/platform/app_platform.h"
#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/localization/l10n/app_localizations.h"
#include "core/network/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/listening/domain/listening_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/ueben/presentation/ueben_hub_controller.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../route_table_pages.h"
#include "support/machine_time.h"
#include "support/page_harness.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <stdexcept>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

const QStringList skillOrder{QStringLiteral("schreiben"), QStringLiteral("hoeren"), QStringLiteral("lesen"),
    QStringLiteral("sprachbausteine"), QStringLiteral("sprechen"), QStringLiteral("enrich")};

// Records the events; while `hold` is set an event waits for release(), and with `fail` it
// throws once it goes on.
class ScriptedAnalytics final : public QObject, public AnalyticsAdapter {
    Q_OBJECT
public:
    bool hold = false;
    bool fail = false;
    QStringList events;

    QCoro::Task<void> logEvent(QString name, AnalyticsParameters parameters) override
    {
        QStringList line{name};
        for (const auto &[key, value] : parameters)
            line << key + QLatin1Char('=') + value.toString();
        events << line.join(QLatin1Char(' '));
        if (hold)
            co_await qCoro(this, &ScriptedAnalytics::released);
        if (fail)
            throw std::runtime_error("analytics client unavailable");
    }
    QCoro::Task<void> logScreenView(QString, QString) override { co_return; }

    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();
};

// The app's route table at "/ueben" (the guard lets everything through), with the analytics
// going to `analytics` under the learner's consent.
class Hub {
public:
    explicit Hub(QSize window, std::vector<Override> overrides = {})
        : m_page({window, {}})
    {
        // The module pages a card opens fail at once.
        const QString apiBase = test::unreachableApiBase();
        overrides.push_back(override(analyticsServiceProvider, [adapter = m_analytics](Ref &ref) {
            return std::make_shared<AnalyticsService>(
                adapter, ref.read(analyticsConsentStorageProvider), ref.read(attributionStorageProvider));
        }));
        overrides.push_back(override(apiHttpClientProvider, [apiBase](Ref &ref) {
            return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(apiBase),
                ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        }));
        m_app.container = createAppContainer(std::move(overrides));
        setAppContainer(m_app.container.get());
        m_app.container->read(analyticsConsentStorageProvider)->setConsent(true);
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        config.initialLocation = QStringLiteral("/ueben");
        m_router = std::make_unique<Router>(std::move(config));
    }
    ~Hub()
    {
        // No report may outlive the container it reads.
        m_analytics->hold = false;
        m_analytics->release();
        (void)test::waitFor([] { return runningDetachedTasks(UebenHubController::selectTaskName) == 0; });
    }
    Hub(const Hub &) = delete;
    Hub &operator=(const Hub &) = delete;

    [[nodiscard]] bool load()
    {
        return m_page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                   {{"router", QVariant::fromValue(m_router.get())}})
            && m_page.waitForItem(QStringLiteral("uebenHubPage"));
    }

    [[nodiscard]] PageHarness &page() { return m_page; }
    [[nodiscard]] Router &router() { return *m_router; }
    [[nodiscard]] ScriptedAnalytics &analytics() { return *m_analytics; }
    [[nodiscard]] ProviderContainer &container() { return *m_app.container; }
    [[nodiscard]] QString routeName() const { return m_router->currentState().name; }

    // The cards or tiles shown, in reading order (row by row, left to right).
    [[nodiscard]] QList<QQuickItem *> shownCards() const
    {
        QList<QQuickItem *> found;
        collect(m_page.rootItem(), found);
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            const QPointF pa = a->mapToScene({0, 0});
            const QPointF pb = b->mapToScene({0, 0});
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return found;
    }

    [[nodiscard]] int uebenBranch() const
    {
        RouterShell *shell = m_router->shell();
        for (int index = 0; shell && index < shell->branchCount(); ++index) {
            if (shell->branch(index)->initialLocation() == QLatin1String("/ueben"))
                return index;
        }
        return -1;
    }

private:
    static void collect(QQuickItem *item, QList<QQuickItem *> &found)
    {
        const QString name = item->objectName();
        if ((name.startsWith(QLatin1String("uebenSkillCard_")) || name.startsWith(QLatin1String("uebenSkillTile_")))
            && item->isVisible())
            found << item;
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            collect(child, found);
    }

    // Destroyed after the page and the router: the app container is let go only once nothing
    // on screen reads it.
    struct AppContainer {
        ~AppContainer() { setAppContainer(nullptr); }
        std::unique_ptr<ProviderContainer> container;
    };

    std::shared_ptr<ScriptedAnalytics> m_analytics = std::make_shared<ScriptedAnalytics>();
    AppContainer m_app;
    std::unique_ptr<Router> m_router;
    PageHarness m_page;
};

QString idOf(const QQuickItem *card)
{
    return card->objectName().section(QLatin1Char('_'), 1);
}

QList<ExerciseType> teileWith(const QList<int> &progress)
{
    QList<ExerciseType> teile;
    for (const int percent : progress) {
        ExerciseType teil;
        teil.id = QString::number(teile.size() + 1);
        teil.progress = percent;
        teile << teil;
    }
    return teile;
}

} // namespace

class TestUebenHubPage : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Phone widths get tiles with a progress row (empty here: no module can be read), wider ones
    // cards of 2 or 4 columns without one; the order and the labels are the same everywhere.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("columns"); // 1: the list of tiles
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fourth");
        QTest::newRow("360 de") << 360 << "de" << 1 << "Üben"
                                << "Sprachbausteine";
        QTest::newRow("800 en") << 800 << "en" << 2 << "Practice"
                                << "Grammar in context";
        QTest::newRow("1280 fr") << 1280 << "fr" << 4 << "S'entraîner"
                                 << "Grammaire en contexte";
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(int, columns);
        QFETCH(QString, title);
        QFETCH(QString, fourth);
        m_translators.apply(language);
        Hub hub(QSize(width, 900));
        QVERIFY2(hub.load(), qPrintable(hub.page().errors()));
        QCOMPARE(hub.page().findObject(QStringLiteral("uebenHubTitle"))->property("text").toString(), title);

        QTRY_COMPARE(hub.shownCards().size(), 6);
        const QList<QQuickItem *> cards = hub.shownCards();
        QStringList ids;
        for (const QQuickItem *card : cards)
            ids << idOf(card);
        QCOMPARE(ids, skillOrder);
        QStringList titles;
        for (const QQuickItem *card : cards)
            titles << card->property("title").toString();
        QCOMPARE(titles, QStringList({"Schreiben", "Hören", "Lesen", fourth, "Sprechen", "Wortschatz & Grammatik"}));

        // Cards per row: how many share the first card's top.
        const qreal firstTop = cards.first()->mapToScene({0, 0}).y();
        const auto inFirstRow = std::count_if(cards.cbegin(), cards.cend(), [&](QQuickItem *card) {
            return card->mapToScene({0, 0}).y() == firstTop;
        });
        QCOMPARE(int(inFirstRow), columns);
        for (const QQuickItem *card : cards) {
            QCOMPARE(card->property("progress").toInt(), 0);
            QCOMPARE(card->property("subtitle").toString(), QString());
            QCOMPARE(card->property("showProgress").toBool(), columns == 1);
            if (columns > 1)
                QCOMPARE(card->height(), card->width() / 0.85);
        }
        // Every card finds its picture (a missing one would show the icon instead).
        for (const QQuickItem *card : cards) {
            const QString picture = QStringLiteral("assets/images/ueben/ueben_%1.jpg").arg(idOf(card));
            QCOMPARE(card->property("imagePath").toString(), picture);
            QVERIFY2(QFile::exists(QLatin1Char(':') + picture), qPrintable(picture));
            // A card loads only the pictures the kit knows as bundled.
            if (columns > 1)
                QCOMPARE(card->property("shownImagePath").toString(), picture);
        }
        QTest::qWait(300);
        hub.page().screenshot(QStringLiteral("ueben_hub_%1_%2").arg(width).arg(language));
    }

    // On a phone each skill's row shows its module's progress: the mean of the Teile its hub
    // shows, a module that cannot be read as 0; a module that changes changes its row. Wider
    // layouts show no progress.
    void moduleProgress_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1280;
    }
    void moduleProgress()
    {
        QFETCH(int, width);
        int writingLoads = 0;
        Hub hub(QSize(width, 900),
            {override(writingExerciseTypesProvider,
                 [&writingLoads](Ref &) -> QCoro::Task<WritingExerciseTypesResult> {
                     co_return WritingExerciseTypesResult{teileWith({84, ++writingLoads == 1 ? 0 : 100})};
                 }),
                override(listeningExerciseTypesProvider,
                    [](Ref &) -> QCoro::Task<ListeningExerciseTypesResult> {
                        co_return ListeningExerciseTypesResult{teileWith({55, 55, 56})};
                    }),
                override(readingExerciseTypesProvider,
                    [](Ref &) -> QCoro::Task<ReadingExerciseTypesResult> {
                        throw std::runtime_error("no reading Teile");
                        co_return ReadingExerciseTypesResult{};
                    }),
                override(sprachbausteineExerciseTypesProvider,
                    [](Ref &) -> QCoro::Task<SprachbausteineExerciseTypesResult> {
                        co_return SprachbausteineExerciseTypesResult{teileWith({40, 61}), nullptr};
                    }),
                override(speakingExerciseTypesProvider, [](Ref &) -> QCoro::Task<QList<SpeakingExerciseType>> {
                    SpeakingExerciseType teil;
                    teil.id = QStringLiteral("1");
                    teil.progress = 130; // shown as its hub shows it: at most 100
                    co_return QList<SpeakingExerciseType>{teil};
                })});
        QVERIFY2(hub.load(), qPrintable(hub.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(hub.shownCards().size(), 6, 5000);
        if (width >= 600) {
            QTest::qWait(100);
            for (const QQuickItem *card : hub.shownCards()) {
                QCOMPARE(card->property("showProgress").toBool(), false);
                QCOMPARE(card->property("progress").toInt(), 0);
            }
            QCOMPARE(writingLoads, 0); // nothing read for what is not shown
            return;
        }
        const auto progressOf = [&](const QString &skill) {
            const QQuickItem *tile = hub.page().findItem(QStringLiteral("uebenSkillTile_") + skill);
            return tile ? tile->property("progress").toInt() : -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(progressOf(QStringLiteral("schreiben")), 42, 5000);
        QCOMPARE(progressOf(QStringLiteral("hoeren")), 55);
        QCOMPARE(progressOf(QStringLiteral("lesen")), 0);
        QCOMPARE(progressOf(QStringLiteral("sprachbausteine")), 51); // 50.5
        QCOMPARE(progressOf(QStringLiteral("sprechen")), 100);
        QCOMPARE(progressOf(QStringLiteral("enrich")), 0);
        QTest::qWait(300);
        hub.page().screenshot(QStringLiteral("ueben_hub_progress_400_de"));

        // The writing module stores an attempt and its Teile load again.
        hub.container().invalidate(writingExerciseTypesProvider);
        QTRY_COMPARE_WITH_TIMEOUT(progressOf(QStringLiteral("schreiben")), 92, 5000);
    }

    // A tap logs the skill's key and then opens its route; key and route differ for four of six.
    void aTapReportsAndOpens_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("width");
        QTest::newRow("Schreiben") << "schreiben"
                                   << "writing" << 1280;
        QTest::newRow("Hören") << "hoeren"
                               << "listening" << 1280;
        QTest::newRow("Lesen") << "lesen"
                               << "reading" << 800;
        QTest::newRow("Sprachbausteine") << "sprachbausteine"
                                         << "sprachbausteine" << 800;
        QTest::newRow("Sprechen") << "sprechen"
                                  << "speaking" << 360;
        QTest::newRow("Wortschatz & Grammatik") << "enrich"
                                                << "enrich" << 360;
    }
    void aTapReportsAndOpens()
    {
        QFETCH(QString, skill);
        QFETCH(QString, route);
        QFETCH(int, width);
        Hub hub(QSize(width, 900));
        QVERIFY2(hub.load(), qPrintable(hub.page().errors()));
        const QString prefix = width < 600 ? QStringLiteral("uebenSkillTile_") : QStringLiteral("uebenSkillCard_");
        QVERIFY(hub.page().waitForItem(prefix + skill));
        QVERIFY(hub.page().click(prefix + skill));
        QTRY_COMPARE(hub.routeName(), route);
        QCOMPARE(hub.router().currentLocation(), hub.router().namedLocation(route));
        QCOMPARE(hub.analytics().events,
            QStringList{QStringLiteral("ueben_skill_card_selected platform=%1 skill=%2")
                            .arg(analyticsPlatformText(currentAppPlatform()), skill)});
        // A replacing navigation: nothing to go back to.
        QVERIFY(!hub.router().canPop());
    }

    // What becomes of a tap whose report ends after the learner moved on, or failed.
    void afterTheReport_data()
    {
        QTest::addColumn<QString>("leave"); // "" stays, "branch" another branch, "gone" the hub dropped
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("route");
        QTest::newRow("still shown: opens the skill") << "" << false << "listening";
        QTest::newRow("left for another branch") << "branch" << false << "prepTipsList";
        QTest::newRow("left and the hub dropped") << "gone" << false << "prepTipsList";
        QTest::newRow("a failed report still opens the skill") << "" << true << "listening";
    }
    void afterTheReport()
    {
        QFETCH(QString, leave);
        QFETCH(bool, fail);
        QFETCH(QString, route);
        Hub hub(QSize(1280, 800));
        QVERIFY2(hub.load(), qPrintable(hub.page().errors()));
        const QPointer<QQuickItem> hubPage = hub.page().findItem(QStringLiteral("uebenHubPage"));
        hub.analytics().hold = true;
        hub.analytics().fail = fail;
        QVERIFY(hub.page().click(QStringLiteral("uebenSkillCard_hoeren")));
        QTRY_COMPARE(hub.analytics().events.size(), 1);
        QCOMPARE(runningDetachedTasks(UebenHubController::selectTaskName), 1);
        QCOMPARE(hub.routeName(), QStringLiteral("ueben")); // the report comes first

        if (!leave.isEmpty()) {
            hub.router().go(QStringLiteral("/prep-tips"));
            QTRY_COMPARE(hub.routeName(), QStringLiteral("prepTipsList"));
        }
        if (leave == QLatin1String("gone")) {
            hub.router().resetBranch(hub.uebenBranch());
            QTRY_VERIFY(hubPage.isNull());
        } else {
            QVERIFY(!hubPage.isNull());
        }

        hub.analytics().release();
        QTRY_COMPARE(runningDetachedTasks(UebenHubController::selectTaskName), 0);
        QTRY_COMPARE(hub.routeName(), route);
        QTest::qWait(100); // a late navigation would land now
        QCOMPARE(hub.routeName(), route);
    }
};

QTEST_MAIN(TestUebenHubPage)
#include "tst_ueben_hub_page.moc"
