#include "config/env/api_base_url_resolver.h"
#include "config/env/environment.h"
#include "firebase_options.h"

#include <QTest>

using namespace vesk;

class TestEnvironment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void apiBaseUrl_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        const QString fallback = QStringLiteral("https://default.example");
        QTest::newRow("empty gives the default") << QString() << fallback;
        QTest::newRow("blanks only give the default") << QStringLiteral("  \t \n") << fallback;
        QTest::newRow("surrounding blanks removed")
            << QStringLiteral("  http://127.0.0.1:8787 ") << QStringLiteral("http://127.0.0.1:8787");
        QTest::newRow("trailing slash kept")
            << QStringLiteral("https://api.test/") << QStringLiteral("https://api.test/");
    }
    void apiBaseUrl()
    {
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        QCOMPARE(Environment::resolveApiBaseUrl(setting, QStringLiteral("https://default.example")), expected);
    }

    void webAppUrl_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        const QString fallback = QStringLiteral("https://web.default.example");
        QTest::newRow("empty gives the default") << QString() << fallback;
        QTest::newRow("blanks give the default") << QStringLiteral("   ") << fallback;
        QTest::newRow("three trailing slashes removed")
            << QStringLiteral("https://app.test///") << QStringLiteral("https://app.test");
        QTest::newRow("blanks then slashes")
            << QStringLiteral(" https://app.test/join/ ") << QStringLiteral("https://app.test/join");
        QTest::newRow("inner slashes kept")
            << QStringLiteral("https://app.test/a/b") << QStringLiteral("https://app.test/a/b");
    }
    void webAppUrl()
    {
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        QCOMPARE(Environment::resolveWebAppUrl(setting, QStringLiteral("https://web.default.example")), expected);
    }

    // The getters apply the same rules to what the build was configured with.
    void gettersUseTheBuildSettings()
    {
        QVERIFY(!Environment::apiBaseUrl().isEmpty());
        QVERIFY(!Environment::apiBaseUrl().trimmed().isEmpty());
        QVERIFY(!Environment::webAppUrl().endsWith(QLatin1Char('/')));
        QVERIFY(QUrl(Environment::apiBaseUrl()).isValid());
    }

    void htmlApiResponse_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<bool>("expected");
        QTest::newRow("api path, html in capitals with charset")
            << QStringLiteral("/api/progress/me") << QStringLiteral("TEXT/HTML; charset=utf-8") << true;
        QTest::newRow("api path, json") << QStringLiteral("/api/progress/me") << QStringLiteral("application/json")
                                        << false;
        QTest::newRow("html outside /api/") << QStringLiteral("/progress/me") << QStringLiteral("text/html") << false;
        QTest::newRow("no content type") << QStringLiteral("/api/progress/me") << QString() << false;
        QTest::newRow("full url with /api/")
            << QStringLiteral("https://host.test/api/auth/login") << QStringLiteral("text/html") << true;
    }
    void htmlApiResponse()
    {
        QFETCH(QString, path);
        QFETCH(QString, contentType);
        QFETCH(bool, expected);
        QCOMPARE(isHtmlApiResponse(path, contentType), expected);
    }

    void analyticsOptions_data()
    {
        QTest::addColumn<QString>("apiKey");
        QTest::addColumn<QString>("appId");
        QTest::addColumn<bool>("configured");
        QTest::newRow("shipped placeholders") << QStringLiteral("REPLACE_ME") << QStringLiteral("REPLACE_ME") << false;
        QTest::newRow("key still a placeholder")
            << QStringLiteral("REPLACE_KEY") << QStringLiteral("1:42:macos:ab") << false;
        QTest::newRow("app id still a placeholder") << QStringLiteral("AIzaKey") << QStringLiteral("REPLACE") << false;
        QTest::newRow("both real") << QStringLiteral("AIzaKey") << QStringLiteral("1:42:macos:ab") << true;
    }
    void analyticsOptions()
    {
        QFETCH(QString, apiKey);
        QFETCH(QString, appId);
        QFETCH(bool, configured);
        auto options = DefaultFirebaseOptions::macos();
        options.apiKey = apiKey;
        options.appId = appId;
        QCOMPARE(DefaultFirebaseOptions::isConfigured(options), configured);
    }

    void shippedBuildKeepsAnalyticsOff()
    {
        QCOMPARE(DefaultFirebaseOptions::macos().apiKey, QStringLiteral("REPLACE_ME"));
        QVERIFY(!DefaultFirebaseOptions::isConfigured());
    }
};

QTEST_GUILESS_MAIN(TestEnvironment)
#include "tst_environment.moc"
