// Home's progress against the stand-in backend: a good answer replaces the stored copy, and
// every failure (refused request, time-out, an empty answer, one the reader refuses) falls back
// to the last good copy, or reaches the dashboard when there is none.

#include "core/providers/http_client_provider.h"
#include "features/home/domain/home_providers.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"

#include <QtTest>

using namespace vesk;
using namespace std::chrono_literals;
using test::awaitTask;

namespace {

const QString progressRepositoryPath = QStringLiteral("/api/progress/me");

QJsonObject stored()
{
    return {{"streakDays", 1}, {"skills", QJsonObject{{"lesen", 10}}}};
}

} // namespace

class TestHomeRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fetchesAndFallsBack_data()
    {
        QTest::addColumn<bool>("hasCopy");
        QTest::addColumn<QJsonObject>("rule"); // empty: the stand-in's sample answer
        QTest::addColumn<QString>("outcome"); // "sample", "copy", or the failure's type
        QTest::addColumn<QString>("copyAfter"); // "sample", "copy" or "none"
        const auto answering = [](const QJsonValue &body, int status = 200) {
            return QJsonObject{
                {"method", "GET"}, {"path", progressRepositoryPath}, {"status", status}, {"body", body}, {"times", 1}};
        };
        QTest::newRow("served and stored") << false << QJsonObject() << "sample"
                                           << "sample";
        QTest::newRow("a new answer replaces the copy") << true << QJsonObject() << "sample"
                                                        << "sample";
        QTest::newRow("server error: the copy") << true << answering(QJsonObject{{"statusCode", 500}}, 500) << "copy"
                                                << "copy";
        QTest::newRow("server error, no copy") << false << answering(QJsonObject{{"statusCode", 500}}, 500) << "network"
                                               << "none";
        QTest::newRow("{} is a failure: the copy") << true << answering(QJsonObject()) << "copy"
                                                   << "copy";
        QTest::newRow("{} without a copy") << false << answering(QJsonObject()) << "state"
                                           << "none";
        QTest::newRow("a list: the copy") << true << answering(QJsonArray{1}) << "copy"
                                          << "copy";
        QTest::newRow("refused answer keeps the copy") << true << answering(QJsonObject{{"streakDays", "4"}}) << "copy"
                                                       << "copy";
        QTest::newRow("refused answer, no copy") << false << answering(QJsonObject{{"streakDays", "4"}}) << "json"
                                                 << "none";
    }
    void fetchesAndFallsBack()
    {
        QFETCH(bool, hasCopy);
        QFETCH(QJsonObject, rule);
        QFETCH(QString, outcome);
        QFETCH(QString, copyAfter);

        test::StandinApi api(QStringLiteral("tst_home"));
        api.signIn();
        test::FakePreferences preferences;
        if (hasCopy)
            preferences.setString(HomeRepositoryImpl::cacheKey, QString::fromUtf8(QJsonDocument(stored()).toJson()));
        if (!rule.isEmpty())
            api.script(rule);

        ProviderContainer container({override(httpClientProvider, &api.client()),
            override(homeRepositoryProvider, [&](Ref &) -> std::shared_ptr<HomeRepository> {
                return std::make_shared<HomeRepositoryImpl>(api.client(), &preferences);
            })});
        QString got;
        try {
            const HomeData data = awaitTask(container.future(homeDataProvider));
            got = data.streakDays == 4 ? QStringLiteral("sample") : data.streakDays == 1 ? QStringLiteral("copy") : "?";
            if (got == QLatin1String("sample")) {
                QCOMPARE(data.readinessScore, std::optional<int>(72));
                QCOMPARE(data.sessionOfDay.moduleId, QStringLiteral("horen"));
                QCOMPARE(data.averageSkillPercent, 60); // 80, 65, 55, 40: Sprechen not scored
            }
        } catch (const HttpClientError &) {
            got = QStringLiteral("network");
        } catch (const json::JsonError &) {
            got = QStringLiteral("json");
        } catch (const StateError &error) {
            QCOMPARE(error.detail(), QStringLiteral("Empty progress/me response"));
            got = QStringLiteral("state");
        }
        QCOMPARE(got, outcome);

        const auto copy = preferences.getString(HomeRepositoryImpl::cacheKey);
        QString after = QStringLiteral("none");
        if (copy) {
            const QJsonObject object = QJsonDocument::fromJson(copy->toUtf8()).object();
            after = object.value(QStringLiteral("streakDays")).toInt() == 4 ? QStringLiteral("sample")
                                                                            : QStringLiteral("copy");
        }
        QCOMPARE(after, copyAfter);
    }

    void aTimeOutServesTheCopy()
    {
        test::StandinApi api(QStringLiteral("tst_home"), 300ms);
        api.signIn();
        test::FakePreferences preferences;
        preferences.setString(HomeRepositoryImpl::cacheKey, QString::fromUtf8(QJsonDocument(stored()).toJson()));
        api.script({{"method", "GET"}, {"path", progressRepositoryPath}, {"delayMs", 1500}, {"times", 1}});
        HomeRepositoryImpl repository(api.client(), &preferences);
        QCOMPARE(awaitTask(repository.getHomeData()), stored());
    }

    // The copy is the answer as received; it is read as progress again when it stands in.
    void aDamagedCopyCountsAsNone()
    {
        test::StandinApi api(QStringLiteral("tst_home"));
        api.signIn();
        test::FakePreferences preferences;
        preferences.setString(HomeRepositoryImpl::cacheKey, QStringLiteral("{not json"));
        api.script({{"method", "GET"}, {"path", progressRepositoryPath}, {"status", 503}, {"times", 1}});
        HomeRepositoryImpl repository(api.client(), &preferences);
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(repository.getHomeData()));
    }
};

QTEST_GUILESS_MAIN(TestHomeRepository)
#include "tst_home_repository.moc"
