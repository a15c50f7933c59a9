// The consent banner at the bottom of every page: shown while no choice is stored, gone at once
// after one, and still gone after a restart.

#include "core/analytics/analytics_storage.h"
#include "main/app_main.h"

#include "support/fake_preferences.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;

class TestConsentBanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { setAppContainer(nullptr); }

    void choice_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("width");
        QTest::newRow("accept, German") << "de"
                                        << "analyticsConsentAccept" << true << 1280;
        QTest::newRow("decline, English, narrow") << "en"
                                                  << "analyticsConsentDecline" << false << 360;
        QTest::newRow("accept, French, narrow") << "fr"
                                                << "analyticsConsentAccept" << true << 360;
    }
    void choice()
    {
        QFETCH(QString, language);
        QFETCH(QString, button);
        QFETCH(bool, stored);
        QFETCH(int, width);
        std::optional<bool> choice;
        {
            std::unique_ptr<ProviderContainer> container;
            test::PageHarness::Options options;
            options.windowSize = QSize(width, width < 500 ? 720 : 800);
            options.engineSetup = [&](QQmlEngine &) {
                container = createAppContainer();
                setAppContainer(container.get());
            };
            test::PageHarness page(options);
            page.plugins().fakePreferences().setString(QStringLiteral("selected_locale"), language);
            QVERIFY2(
                page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
            QQuickItem *banner = page.waitForItem(QStringLiteral("analyticsConsentBanner"));
            QVERIFY(banner);
            QTRY_VERIFY(banner->isVisible());
            QVERIFY(banner->height() > 0);
            // The buttons stay on screen, whatever the width.
            QQuickItem *decline = page.findItem(QStringLiteral("analyticsConsentDecline"));
            QVERIFY(decline);
            QVERIFY(decline->mapToScene(QPointF(0, decline->height())).y() <= page.window().height());
            QTRY_COMPARE(page.findItem(QStringLiteral("analyticsConsentTitle"))->property("text").toString(),
                language == QLatin1String("de")       ? QStringLiteral("Helfen Sie uns, Kolvani zu verbessern")
                    : language == QLatin1String("en") ? QStringLiteral("Help us improve Kolvani")
                                                      : QStringLiteral("Aidez-nous à améliorer Kolvani"));
            page.screenshot(QStringLiteral("consent_banner_%1_%2").arg(language).arg(width));

            QVERIFY(page.click(button));
            QTRY_VERIFY(!banner->isVisible());
            QCOMPARE(banner->height(), 0.0);
            choice = page.plugins().fakePreferences().getBool(AnalyticsConsentStorage::consentKey);
            page.screenshot(QStringLiteral("consent_banner_after_") + language);
            setAppContainer(nullptr);
        }
        QCOMPARE(choice, std::optional<bool>(stored));

        // The next start with that choice stored: no banner, not even for a moment.
        std::unique_ptr<ProviderContainer> container;
        test::PageHarness::Options options;
        options.engineSetup = [&](QQmlEngine &) {
            container = createAppContainer();
            setAppContainer(container.get());
        };
        test::PageHarness page(options);
        page.plugins().fakePreferences().setBool(AnalyticsConsentStorage::consentKey, stored);
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        QQuickItem *banner = page.findItem(QStringLiteral("analyticsConsentBanner"));
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        QCOMPARE(banner->height(), 0.0);
    }
};

QTEST_MAIN(TestConsentBanner)
#include "tst_consent_banner.moc"
