#include "core/localization/l10n/app_localizations.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_connectivity_scope.h"
#include "support/manual_clock.h"

#include "support/fake_connectivity.h"
#include "support/page_harness.h"

#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

const QByteArray scopePage = "import QtQuick\nimport Vesk\n"
                             "VkConnectivityScope {\n"
                             "    Rectangle { objectName: \"body\"; anchors.fill: parent; color: \"white\" }\n"
                             "}\n";

// The app's container with isOnlineProvider driven by the test.
class Connectivity {
public:
    Connectivity()
        : m_container({override(isOnlineProvider, [this](Ref &, StreamSink<bool> sink) { m_sink = sink; })})
    {
        (void)m_container.read(isOnlineProvider);
        setAppContainer(&m_container);
    }
    ~Connectivity() { setAppContainer(nullptr); }

    void report(bool online) { m_sink->add(online); }
    void fail() { m_sink->addError(std::make_exception_ptr(std::runtime_error("probe failed"))); }
    [[nodiscard]] ProviderContainer &container() { return m_container; }

private:
    std::optional<StreamSink<bool>> m_sink;
    ProviderContainer m_container;
};

} // namespace

class TestVkStateBodies : public QObject {
    Q_OBJECT
private:
    ManualClock m_clock;
    LanguageTranslators m_translators;

    // Loads a connectivity scope over the app's container, its banner driven by the test's clock.
    VkConnectivityBanner *loadScope(PageHarness &harness)
    {
        if (!harness.loadInline(scopePage))
            return nullptr;
        auto *banner = harness.find<VkConnectivityBanner>(QStringLiteral("vkConnectivityBanner"));
        if (banner)
            banner->setTimerSource(&m_clock);
        return banner;
    }

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    void startingOfflineShowsTheBannerAtOnce()
    {
        Connectivity connectivity;
        PageHarness harness;
        connectivity.report(false);
        QVERIFY(connectivity.container().read(isOfflineProvider));
        auto *banner = loadScope(harness);
        QVERIFY2(banner, qPrintable(harness.errors()));
        QCOMPARE(banner->banner(), VkConnectivityBanner::Offline);
        auto *text = harness.findItem(QStringLiteral("vkConnectivityBannerText"));
        QCOMPARE(text->property("text").toString(),
            QStringLiteral("Du bist offline – deine Antworten bleiben gespeichert und werden gesendet, sobald die "
                           "Verbindung zurück ist."));
        // The body moves below the opened banner.
        QTRY_VERIFY(harness.findItem(QStringLiteral("body"))->mapToScene(QPointF(0, 0)).y() > 20);
    }

    void bannerTransitions()
    {
        Connectivity connectivity;
        PageHarness harness;
        auto *banner = loadScope(harness);
        QVERIFY2(banner, qPrintable(harness.errors()));
        QCOMPARE(banner->banner(), VkConnectivityBanner::None);

        // The first report of online after loading is no return.
        connectivity.report(true);
        QCOMPARE(banner->banner(), VkConnectivityBanner::None);
        connectivity.report(false);
        QCOMPARE(banner->banner(), VkConnectivityBanner::Offline);
        connectivity.report(true);
        QCOMPARE(banner->banner(), VkConnectivityBanner::BackOnline);
        QCOMPARE(harness.findItem(QStringLiteral("vkConnectivityBannerText"))->property("text").toString(),
            QStringLiteral("Wieder online – dein Fortschritt wird synchronisiert …"));
        m_clock.advance(2999);
        QCOMPARE(banner->banner(), VkConnectivityBanner::BackOnline);
        m_clock.advance(1);
        QCOMPARE(banner->banner(), VkConnectivityBanner::None);
        QTRY_COMPARE(harness.findItem(QStringLiteral("vkConnectivityBannerArea"))->height(), 0.0);
    }

    // A failed check is no report: it neither shows nor hides a banner, and counts as online.
    void failedCheckChangesNothing()
    {
        Connectivity connectivity;
        PageHarness harness;
        auto *banner = loadScope(harness);
        QVERIFY2(banner, qPrintable(harness.errors()));
        connectivity.fail();
        QVERIFY(!connectivity.container().read(isOfflineProvider));
        QCOMPARE(banner->banner(), VkConnectivityBanner::None);
        connectivity.report(false);
        QCOMPARE(banner->banner(), VkConnectivityBanner::Offline);
        connectivity.fail();
        QCOMPARE(banner->banner(), VkConnectivityBanner::Offline);
    }

    // Offline, online and offline again within 3 s ends offline: the earlier timer is gone.
    void offlineAgainBeforeTheTimerEndsOffline()
    {
        Connectivity connectivity;
        PageHarness harness;
        connectivity.report(true);
        auto *banner = loadScope(harness);
        QVERIFY2(banner, qPrintable(harness.errors()));
        connectivity.report(false);
        connectivity.report(true);
        m_clock.advance(1000);
        connectivity.report(false);
        QCOMPARE(banner->banner(), VkConnectivityBanner::Offline);
        QCOMPARE(m_clock.pendingTimerCount(), 0);
        m_clock.advance(10000);
        QCOMPARE(banner->banner(), VkConnectivityBanner::Offline);

        // Online again: a fresh 3 s.
        connectivity.report(true);
        m_clock.advance(2000);
        connectivity.report(false);
        connectivity.report(true);
        m_clock.advance(2000);
        QCOMPARE(banner->banner(), VkConnectivityBanner::BackOnline);
        m_clock.advance(1000);
        QCOMPARE(banner->banner(), VkConnectivityBanner::None);
    }

    // The app's own providers over the connectivity plugin (the harness's fake): reachable
    // shows no banner, a network change that finds the internet gone shows it.
    void followsTheAppsConnectivityChecker()
    {
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness harness;
        auto &plugin = harness.plugins().fakeConnectivity();
        auto *banner = loadScope(harness);
        QVERIFY2(banner, qPrintable(harness.errors()));
        QTRY_COMPARE(container.read(isOnlineProvider).value(), std::optional(true));
        QVERIFY(!container.read(isOfflineProvider));
        QCOMPARE(banner->banner(), VkConnectivityBanner::None);

        plugin.setReachable(false);
        plugin.emitNetworkChanged();
        QTRY_COMPARE(banner->banner(), VkConnectivityBanner::Offline);
        QVERIFY(container.read(isOfflineProvider));
        setAppContainer(nullptr);
    }

    void emptyStateTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("retry");
        QTest::newRow("de no data") << "de"
                                    << "NoData"
                                    << "inbox"
                                    << "Wir bereiten Ihre Übungen vor. Kommen Sie gleich wieder oder ziehen Sie zum "
                                       "Aktualisieren."
                                    << "Wiederholen";
        QTest::newRow("en no connection") << "en"
                                          << "NoConnection"
                                          << "wifi_off"
                                          << "No connection. Check your network and try again."
                                          << "Retry";
        QTest::newRow("fr load failed") << "fr"
                                        << "LoadFailed"
                                        << "error_outline"
                                        << "Une erreur est survenue. Réessayez."
                                        << "Réessayer";
        QTest::newRow("es shows German") << "es"
                                         << "LoadFailed"
                                         << "error_outline"
                                         << "Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut."
                                         << "Wiederholen";
    }
    void emptyStateTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QFETCH(QString, icon);
        QFETCH(QString, message);
        QFETCH(QString, retry);
        m_translators.apply(language);
        PageHarness harness;
        const QByteArray qml = "import QtQuick\nimport Vesk\nItem {\n    property int retries: 0\n"
                               "    VkEmptyStateBody { objectName: \"body\"; anchors.fill: parent; retryable: true;\n"
                               "        reason: EmptyStateReason."
            + reason.toLatin1() + "; onRetry: parent.retries++ }\n}\n";
        QVERIFY2(harness.loadInline(qml), qPrintable(harness.errors()));
        QCOMPARE(harness.findItem(QStringLiteral("vkEmptyStateIcon"))->property("icon").toString(), icon);
        QCOMPARE(harness.findItem(QStringLiteral("vkEmptyStateMessage"))->property("text").toString(), message);
        auto *button = harness.findItem(QStringLiteral("vkEmptyStateRetry"));
        QVERIFY(button->isVisible());
        QCOMPARE(button->property("label").toString(), retry);
        QVERIFY(harness.click(button));
        QCOMPARE(harness.rootItem()->property("retries").toInt(), 1);
    }

    void emptyStateWithoutRetryHasNoButton()
    {
        PageHarness harness;
        QVERIFY2(harness.loadInline(
                     "import QtQuick\nimport Vesk\nVkEmptyStateBody { reason: EmptyStateReason.NoConnection }"),
            qPrintable(harness.errors()));
        QVERIFY(!harness.findItem(QStringLiteral("vkEmptyStateRetry"))->isVisible());
    }

    void asyncBodyChoosesItsComponent()
    {
        PageHarness harness;
        const QByteArray qml = "import QtQuick\nimport Vesk\n"
                               "VkAsyncStateBody {\n"
                               "    id: body\n"
                               "    property int retries: 0\n"
                               "    onRetry: retries++\n"
                               "    loadingComponent: Item { objectName: \"loadingView\" }\n"
                               "    emptyComponent: Item { objectName: \"emptyView\"; signal retry() }\n"
                               "    errorComponent: Item { objectName: \"errorView\"; property string error }\n"
                               "    dataComponent: Item { objectName: \"dataView\"; property var items: [] }\n"
                               "}\n";
        QVERIFY2(harness.loadInline(qml), qPrintable(harness.errors()));
        QObject *body = harness.rootItem();
        const auto shown = [&] {
            auto *loader = harness.findItem(QStringLiteral("vkAsyncStateLoader"));
            auto *item = loader->property("item").value<QQuickItem *>();
            return item ? item->objectName() : QString();
        };

        body->setProperty("loading", true);
        QCOMPARE(shown(), QStringLiteral("loadingView"));

        body->setProperty("loading", false);
        body->setProperty("hasError", true);
        body->setProperty("errorKey", QStringLiteral("networkErrorTimeout"));
        QCOMPARE(shown(), QStringLiteral("errorView"));
        // The shown item gets the error's text, in the language shown.
        QCOMPARE(harness.findObject(QStringLiteral("errorView"))->property("error").toString(),
            qtTrId("networkErrorTimeout"));
        QVERIFY(qtTrId("networkErrorTimeout") != QLatin1String("networkErrorTimeout"));
        body->setProperty("errorKey", QString());
        body->setProperty("errorArguments", QStringList{QStringLiteral("Der Text ist zu kurz")});
        QCOMPARE(harness.findObject(QStringLiteral("errorView"))->property("error").toString(),
            QStringLiteral("Der Text ist zu kurz"));

        body->setProperty("hasError", false);
        body->setProperty("value", QVariantList{});
        QCOMPARE(shown(), QStringLiteral("emptyView"));
        QVERIFY(QMetaObject::invokeMethod(harness.findObject(QStringLiteral("emptyView")), "retry"));
        QCOMPARE(body->property("retries").toInt(), 1);

        body->setProperty("value", QVariantList{QStringLiteral("Teil 1"), QStringLiteral("Teil 2")});
        QCOMPARE(shown(), QStringLiteral("dataView"));
        QCOMPARE(harness.findObject(QStringLiteral("dataView"))->property("items").toList().size(), 2);

        // A reload that keeps the value keeps showing it.
        body->setProperty("loading", true);
        QCOMPARE(shown(), QStringLiteral("dataView"));
    }

    void countdownRing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("share");
        QTest::newRow("0: empty ring") << 0 << 0.0;
        QTest::newRow("1: a third") << 1 << 1.0 / 3;
        QTest::newRow("2: two thirds") << 2 << 2.0 / 3;
        QTest::newRow("3: full") << 3 << 1.0;
        QTest::newRow("5: full") << 5 << 1.0;
    }
    void countdownRing()
    {
        QFETCH(int, count);
        QFETCH(double, share);
        PageHarness harness;
        QVERIFY2(harness.loadInline(
                     "import QtQuick\nimport Vesk\nItem { VkNumericCountdownDisplay { objectName: \"countdown\" } }"),
            qPrintable(harness.errors()));
        auto *countdown = harness.findItem(QStringLiteral("countdown"));
        countdown->setProperty("count", count);
        QCOMPARE(countdown->size(), QSizeF(160, 160));
        QCOMPARE(countdown->property("share").toDouble(), share);
        QCOMPARE(harness.findItem(QStringLiteral("vkCountdownRing"))->isVisible(), share > 0);
        QCOMPARE(
            harness.findItem(QStringLiteral("vkCountdownText"))->property("text").toString(), QString::number(count));
    }
};

QTEST_MAIN(TestVkStateBodies)
#include "tst_vk_state_bodies.moc"
