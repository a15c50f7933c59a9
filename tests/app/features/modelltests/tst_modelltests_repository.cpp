// The model test of the week against the stand-in backend: the stored copy stands in for a
// failed request, an answer the record refuses never replaces the last good copy, and a failed
// week is asked again by a later reader and when the connection returns.

#include "core/providers/http_client_provider.h"
#include "features/modelltests/data/local/modelltests_local_storage.h"
#include "features/modelltests/data/repositories/modelltests_repository_impl.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "shared/providers/connectivity_provider.h"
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

const QString weekPath = QStringLiteral("/api/modelltests/of-the-week");

QJsonObject week(int number)
{
    return {{"number", number}, {"id", QStringLiteral("mt-%1").arg(number)}, {"title", "Modelltest"},
        {"periodStart", "2026-12-14"}, {"periodEnd", "2026-12-20T23:59:59Z"}};
}

QJsonObject answer(const QJsonValue &body, int status = 200)
{
    return {{"method", "GET"}, {"path", weekPath}, {"status", status}, {"body", body}, {"times", 1}};
}

// What a module's provider does: reads the number through the helper.
const FutureProvider<int> moduleReaderProvider{
    "testModuleReader", [](Ref &ref) -> QCoro::Task<int> { co_return co_await activeModelltestNumber(ref); }};

enum class Outcome { Number, NetworkFailure, JsonFailure, StateFailure };

struct Result {
    Outcome outcome = Outcome::Number;
    int number = 0;
    QString detail;
};

Result resultOf(QCoro::Task<ModelltestOfTheWeek> call)
{
    try {
        return {Outcome::Number, awaitTask(std::move(call)).number, {}};
    } catch (const HttpClientError &) {
        return {Outcome::NetworkFailure, 0, {}};
    } catch (const json::JsonError &error) {
        return {Outcome::JsonFailure, 0, error.detail()};
    } catch (const StateError &error) {
        return {Outcome::StateFailure, 0, error.detail()};
    }
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestModelltestsRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A stored good week, then one answer from the server: which number the learner trains on
    // and what stays stored for next time.
    void answersAndFallsBack_data()
    {
        QTest::addColumn<bool>("stored"); // week 1 stored before
        QTest::addColumn<QJsonObject>("rule"); // empty: the stand-in's own answer (week 1)
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("storedAfter"); // 0: nothing stored
        QTest::newRow("served and stored") << false << QJsonObject() << Outcome::Number << 1 << "" << 1;
        QTest::newRow("week 2 replaces week 1") << true << answer(week(2)) << Outcome::Number << 2 << "" << 2;
        QTest::newRow("2.9 is week 2") << false
                                       << answer(QJsonObject{{"number", 2.9}, {"periodStart", "2026-12-14"},
                                              {"periodEnd", "2026-12-20"}})
                                       << Outcome::Number << 2 << "" << 2;
        QTest::newRow("server error with a stored copy")
            << true << answer(QJsonObject{{"statusCode", 503}}, 503) << Outcome::Number << 1 << "" << 1;
        QTest::newRow("server error, nothing stored")
            << false << answer(QJsonObject{{"statusCode", 503}}, 503) << Outcome::NetworkFailure << 0 << "" << 0;
        QTest::newRow("refused answer keeps the good copy")
            << true << answer(QJsonObject{{"number", 0}}) << Outcome::Number << 1 << "" << 1;
        QTest::newRow("refused answer, nothing stored")
            << false << answer(QJsonObject{{"number", "2"}, {"periodStart", "2026-12-14"}, {"periodEnd", "2026-12-20"}})
            << Outcome::JsonFailure << 0 << "" << 0;
        QTest::newRow("empty start reported first")
            << false << answer(QJsonObject{{"number", 1}, {"periodStart", ""}, {"periodEnd", "bad"}})
            << Outcome::JsonFailure << 0 << "ModelltestOfTheWeek: invalid periodStart" << 0;
        QTest::newRow("a list is no week, the copy stands in")
            << true << answer(QJsonArray{week(2)}) << Outcome::Number << 1 << "" << 1;
    }
    void answersAndFallsBack()
    {
        QFETCH(bool, stored);
        QFETCH(QJsonObject, rule);
        QFETCH(Outcome, outcome);
        QFETCH(int, number);
        QFETCH(QString, detail);
        QFETCH(int, storedAfter);

        test::StandinApi api(QStringLiteral("tst_modelltests"));
        api.signIn();
        test::FakePreferences preferences;
        ModelltestsLocalStorage storage(&preferences);
        if (stored)
            storage.saveOfTheWeek(week(1));
        if (!rule.isEmpty())
            api.script(rule);

        ModelltestsRepositoryImpl repository(api.client(), ModelltestsLocalStorage(&preferences));
        const Result result = resultOf(repository.getOfTheWeek());
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.number, number);
        if (!detail.isEmpty())
            QCOMPARE(result.detail, detail);
        QCOMPARE(storage.readOfTheWeek().value_or(ModelltestOfTheWeek{0}).number, storedAfter);
    }

    void anEmptyBodyIsAStateError()
    {
        test::StandinApi api(QStringLiteral("tst_modelltests"));
        api.signIn();
        api.script({{"method", "GET"}, {"path", weekPath}, {"status", 200}, {"text", ""},
            {"contentType", "application/json"}, {"times", 1}});
        test::FakePreferences preferences;
        ModelltestsRepositoryImpl repository(api.client(), ModelltestsLocalStorage(&preferences));
        const Result result = resultOf(repository.getOfTheWeek());
        QCOMPARE(result.outcome, Outcome::StateFailure);
        QCOMPARE(result.detail, QStringLiteral("Modelltests of-the-week: empty response body"));
    }

    void aTimeOutServesTheStoredWeek_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("nothing stored") << false;
    }
    void aTimeOutServesTheStoredWeek()
    {
        QFETCH(bool, stored);
        test::StandinApi api(QStringLiteral("tst_modelltests"), 300ms);
        api.signIn();
        test::FakePreferences preferences;
        if (stored)
            ModelltestsLocalStorage(&preferences).saveOfTheWeek(week(2));
        api.script({{"method", "GET"}, {"path", weekPath}, {"delayMs", 1500}, {"times", 1}});

        ModelltestsRepositoryImpl repository(api.client(), ModelltestsLocalStorage(&preferences));
        const Result result = resultOf(repository.getOfTheWeek());
        QCOMPARE(result.outcome, stored ? Outcome::Number : Outcome::NetworkFailure);
        QCOMPARE(result.number, stored ? 2 : 0);
    }

    // Offline at the first start: the failure is not kept for ever.
    void aFailedWeekIsAskedAgain_data()
    {
        QTest::addColumn<bool>("byReconnect"); // else by a later reader
        QTest::newRow("when the connection returns") << true;
        QTest::newRow("when a module reads again") << false;
    }
    void aFailedWeekIsAskedAgain()
    {
        QFETCH(bool, byReconnect);
        // Only the first request is held past the client's time-out; the time-out leaves the
        // retry room to be answered on a machine loaded with other tests.
        test::StandinApi api(QStringLiteral("tst_modelltests"), 3s);
        api.signIn();
        test::FakePreferences preferences;
        api.script({{"method", "GET"}, {"path", weekPath}, {"delayMs", 10000}, {"times", 1}});

        std::optional<StreamSink<bool>> online;
        ProviderContainer container({
            override(httpClientProvider, &api.client()),
            override(modelltestsRepositoryProvider,
                [&](Ref &) -> std::shared_ptr<ModelltestsRepository> {
                    return std::make_shared<ModelltestsRepositoryImpl>(
                        api.client(), ModelltestsLocalStorage(&preferences));
                }),
            override(isOnlineProvider, [&online](Ref &, StreamSink<bool> sink) { online = sink; }),
        });

        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(container.future(moduleReaderProvider)));
        QVERIFY(container.read(activeTrainingModelltestNumberProvider).hasError());
        // The client gave up after its time-out; on a loaded machine its request may reach the
        // stand-in only after that.
        QTRY_COMPARE_WITH_TIMEOUT(api.requestCount(QStringLiteral("GET"), weekPath), 1, 5000);

        if (byReconnect) {
            QVERIFY(online);
            online->add(false);
            online->add(true);
            QTRY_VERIFY_WITH_TIMEOUT(container.read(activeTrainingModelltestNumberProvider).hasValue(), 10000);
            QCOMPARE(*container.read(activeTrainingModelltestNumberProvider).value(), 1);
            // The module that showed the failure is rebuilt with the number.
            QCOMPARE(awaitTask(container.future(moduleReaderProvider)), 1);
        } else {
            container.invalidate(moduleReaderProvider); // the module's retry
            QCOMPARE(awaitTask(container.future(moduleReaderProvider)), 1);
        }
        QCOMPARE(api.requestCount(QStringLiteral("GET"), weekPath), 2);
        QCOMPARE(ModelltestsLocalStorage(&preferences).readOfTheWeek()->number, 1);
    }

    // A good week is kept: readers do not ask again.
    void aGoodWeekIsAskedOnce()
    {
        test::StandinApi api(QStringLiteral("tst_modelltests"));
        api.signIn();
        test::FakePreferences preferences;
        ProviderContainer container({
            override(httpClientProvider, &api.client()),
            override(modelltestsRepositoryProvider,
                [&](Ref &) -> std::shared_ptr<ModelltestsRepository> {
                    return std::make_shared<ModelltestsRepositoryImpl>(
                        api.client(), ModelltestsLocalStorage(&preferences));
                }),
        });
        QCOMPARE(awaitTask(container.future(moduleReaderProvider)), 1);
        container.invalidate(moduleReaderProvider);
        QCOMPARE(awaitTask(container.future(moduleReaderProvider)), 1);
        QCOMPARE(api.requestCount(QStringLiteral("GET"), weekPath), 1);
    }
};

QTEST_GUILESS_MAIN(TestModelltestsRepository)
#include "tst_modelltests_repository.moc"
