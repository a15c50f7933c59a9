#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "main/app_entry.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QTest>

using namespace vesk;

class TestLocaleProvider : public QObject {
    Q_OBJECT
private:
    test::FakePluginRegistry *m_registry = nullptr;

private Q_SLOTS:
    void init()
    {
        m_registry = new test::FakePluginRegistry;
        setPluginRegistry(m_registry);
    }
    void cleanup()
    {
        setPluginRegistry(nullptr);
        delete m_registry;
    }

    void startUp_data()
    {
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first start is German") << ""
                                               << "de"
                                               << "de";
        QTest::newRow("stored English") << "en"
                                        << "en"
                                        << "en";
        QTest::newRow("stored French") << "fr"
                                       << "fr"
                                       << "fr";
        QTest::newRow("stored Spanish shows German") << "es"
                                                     << "es"
                                                     << "de";
    }
    void startUp()
    {
        QFETCH(QString, stored);
        QFETCH(QString, state);
        QFETCH(QString, shown);
        if (!stored.isEmpty())
            m_registry->fakePreferences().setString(QStringLiteral("selected_locale"), stored);
        ProviderContainer container;
        QTRY_COMPARE(container.read(localeProvider), state);
        QCOMPARE(AppLocalizations::resolveLanguage(container.read(localeProvider)), shown);
    }

    void changeIsImmediateAndStored()
    {
        ProviderContainer container;
        QCOMPARE(container.read(localeProvider), QStringLiteral("de"));
        QStringList seen;
        auto subscription = container.listen(localeProvider, [&](const auto &, const QString &next) { seen << next; });
        container.notifier(localeProvider).changeLocale(QStringLiteral("fr"));
        QCOMPARE(container.read(localeProvider), QStringLiteral("fr"));
        QCOMPARE(seen, QStringList{QStringLiteral("fr")});
        QTRY_COMPARE(m_registry->fakePreferences().getString(QStringLiteral("selected_locale")),
            std::optional<QString>(QStringLiteral("fr")));
    }

    void failedSaveKeepsTheNewLanguage()
    {
        ProviderContainer container;
        (void)container.read(localeProvider);
        m_registry->fakePreferences().failNextWrite();
        container.notifier(localeProvider).changeLocale(QStringLiteral("en"));
        QTest::qWait(20);
        QCOMPARE(container.read(localeProvider), QStringLiteral("en"));
        QVERIFY(!m_registry->fakePreferences().contains(QStringLiteral("selected_locale")));
    }
};

QTEST_GUILESS_MAIN(TestLocaleProvider)
#include "tst_locale_provider.moc"
