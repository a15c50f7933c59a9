// The preparation tips against the stand-in backend: the list is stored after each good answer
// and served from there when a request fails (even an empty stored list); a sheet is always
// asked for, and a sheet the backend does not have is the network layer's not-found error.

#include "core/network/network_error_l10n.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "core/providers/http_client_provider.h"
#include "features/prep_tips/data/prep_tips_repository_impl.h"
#include "features/prep_tips/domain/prep_tips_providers.h"
#include "features/prep_tips/presentation/prep_tips_page_rules.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"

#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

// The scripted rules and the request count both take the path from here, so a rule and the count
// that follows it speak of the same endpoint.
const QString listPath = QStringLiteral("/api/prep-tips");

PrepTipSummary summary(const QString &skill, int teil, const QString &title)
{
    return PrepTipSummary{skill, teil, title};
}

// The copy seeded before a fetch. Neither the sample content (twelve items or more) nor a scripted
// answer equals this one entry with Teil 9, so a result equal to it can only have come from the
// preferences.
const QList<PrepTipSummary> storedList{summary(QStringLiteral("lesen"), 9, QStringLiteral("Gespeichert"))};

QJsonObject answering(const QJsonValue &body, int status = 200)
{
    return {{"method", "GET"}, {"path", listPath}, {"status", status}, {"body", body}, {"times", 1}};
}

} // namespace

class TestPrepTipsRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every sheet of the sample content, in its order, with its title; and what is stored after.
    void listIsServedAndStored()
    {
        test::StandinApi api(QStringLiteral("tst_prep_tips"));
        api.signIn();
        test::FakePreferences preferences;
        PrepTipsLocalStorage storage(&preferences);
        // An older list is stored first, so the comparison after the fetch shows that a good
        // answer replaces what was there and does not only fill an empty store.
        storage.saveTipsList(storedList);
        // The repository gets a storage object of its own over the same preferences. What it
        // writes reaches the test's storage only through them, so the later read checks what was
        // really stored.
        PrepTipsRepositoryImpl repository(api.client(), PrepTipsLocalStorage(&preferences));

        const QList<PrepTipSummary> tips = awaitTask(repository.listTips());
        // A lower bound, not an exact count, so sheets can be added to the sample content without
        // touching the test.
        QVERIFY(tips.size() >= 12);
        QCOMPARE(tips.first(), summary(QStringLiteral("hoeren"), 1, QStringLiteral("Durchsagen verstehen")));
        QVERIFY(tips.contains(summary(QStringLiteral("lesen"), 2, QStringLiteral("E-Mails gezielt lesen"))));
        // List equality compares item by item, so the stored copy must have the order of the
        // answer as well as its items.
        QCOMPARE(storage.readTipsList(), std::optional<QList<PrepTipSummary>>(tips));
        QCOMPARE(api.requestCount(QStringLiteral("GET"), listPath), 1);
    }

    // Each row scripts one answer, says whether a copy is stored beforehand and names the expected
    // outcome. The server error and the two malformed bodies come in pairs: with a copy the fault
    // is hidden by it, without one the same fault comes out as its own kind of exception.
    void failedFetchServesTheStoredList_data()
    {
        QTest::addColumn<QJsonObject>("rule");
        QTest::addColumn<bool>("hasCopy");
        QTest::addColumn<QString>("outcome"); // "copy", "fresh", or the failure's kind
        QTest::newRow("server error: the copy") << answering(QJsonObject{{"statusCode", 500}}, 500) << true << "copy";
        QTest::newRow("server error, nothing stored")
            << answering(QJsonObject{{"statusCode", 500}}, 500) << false << "network";
        // Every try dropped (the client tries a lost connection again).
        QTest::newRow("connection dropped: the copy")
            << QJsonObject{{"method", "GET"}, {"path", listPath}, {"drop", true}} << true << "copy";
        // The request itself succeeds here with status 200. The fallback therefore has to cover a
        // body that cannot be read as well as a failed request.
        QTest::newRow("not an array: the copy") << answering(QJsonObject{{"skill", "lesen"}}) << true << "copy";
        QTest::newRow("not an array, nothing stored") << answering(QJsonObject{{"skill", "lesen"}}) << false << "state";
        // A Teil of "1" is not converted to the number 1. One such item spoils the whole list,
        // unlike an item that is no object, which is only left out.
        QTest::newRow("Teil as text: the copy")
            << answering(QJsonArray{QJsonObject{{"skill", "lesen"}, {"teil", "1"}, {"title", "x"}}}) << true << "copy";
        QTest::newRow("Teil as text, nothing stored")
            << answering(QJsonArray{QJsonObject{{"skill", "lesen"}, {"teil", "1"}, {"title", "x"}}}) << false << "json";
        // Items that are no objects are skipped; the rest is stored.
        QTest::newRow("non-objects skipped")
            << answering(QJsonArray{1, QJsonObject{{"skill", "sprechen"}, {"teil", 3.9}, {"title", "Neu"}}, "x"})
            << true << "fresh";
    }
    void failedFetchServesTheStoredList()
    {
        QFETCH(QJsonObject, rule);
        QFETCH(bool, hasCopy);
        QFETCH(QString, outcome);

        test::StandinApi api(QStringLiteral("tst_prep_tips"));
        api.signIn();
        test::FakePreferences preferences;
        PrepTipsLocalStorage storage(&preferences);
        // Without this call the preferences hold no list at all, which the storage reports as
        // nullopt and not as an empty list.
        if (hasCopy)
            storage.saveTipsList(storedList);
        // The rule has to be in place before listTips sends its request, or the sample content
        // would answer.
        api.script(rule);
        PrepTipsRepositoryImpl repository(api.client(), PrepTipsLocalStorage(&preferences));

        // Stays empty when a list comes back that is neither the copy nor the fresh one, and the
        // comparison below then fails because no row expects an empty outcome. The fresh list also
        // shows how Teil is read: the 3.9 in the answer becomes 3, cut off and not rounded to 4.
        QString got;
        try {
            const auto tips = awaitTask(repository.listTips());
            if (tips == storedList)
                got = QStringLiteral("copy");
            else if (tips == QList<PrepTipSummary>{summary(QStringLiteral("sprechen"), 3, QStringLiteral("Neu"))})
                got = QStringLiteral("fresh");
        } catch (const HttpClientError &) {
            got = QStringLiteral("network");
        } catch (const json::JsonError &) {
            got = QStringLiteral("json");
        } catch (const StateError &error) {
            // The detail is checked as well as the type, so a StateError raised for another reason
            // does not pass as the "not an array" case.
            QCOMPARE(error.detail(), QStringLiteral("Prep tips list: expected JSON array"));
            got = QStringLiteral("state");
        }
        QCOMPARE(got, outcome);
        // Only a good answer replaces what is stored.
        const auto after = storage.readTipsList();
        // The answer had three entries, the number 1, one object and the text "x". Only the object
        // is left, so one item is stored.
        if (outcome == QLatin1String("fresh"))
            QCOMPARE(after->size(), 1);
        else
            QCOMPARE(after, hasCopy ? std::optional<QList<PrepTipSummary>>(storedList) : std::nullopt);
    }

    // An empty list is a list: stored, and served later when the backend cannot be reached.
    void anEmptyListIsStoredAndServed()
    {
        test::StandinApi api(QStringLiteral("tst_prep_tips"));
        api.signIn();
        test::FakePreferences preferences;
        // The answer is a real empty array with status 200, which has to be told apart from having
        // no list.
        api.script(answering(QJsonArray()));
        PrepTipsRepositoryImpl repository(api.client(), PrepTipsLocalStorage(&preferences));
        QCOMPARE(awaitTask(repository.listTips()), QList<PrepTipSummary>());

        // A later run without a server.
        HttpClientOptions nowhere;
        // Port 1 on the loopback address, where no server is expected to listen, so the request
        // fails in the transport without leaving the machine.
        nowhere.baseUrl = QStringLiteral("http://127.0.0.1:1");
        HttpClient gone(nowhere);
        // This repository shares nothing with the first one but the preferences. An empty result
        // proves that the stored empty list was found, because with nothing stored the same
        // failure is thrown to the caller.
        PrepTipsRepositoryImpl later(gone, PrepTipsLocalStorage(&preferences));
        QCOMPARE(awaitTask(later.listTips()), QList<PrepTipSummary>());
    }

    void theServerGoneServesTheStoredList()
    {
        test::FakePreferences preferences;
        PrepTipsLocalStorage(&preferences).saveTipsList(storedList);
        HttpClientOptions nowhere;
        nowhere.baseUrl = QStringLiteral("http://127.0.0.1:1");
        HttpClient gone(nowhere);
        PrepTipsRepositoryImpl repository(gone, PrepTipsLocalStorage(&preferences));
        QCOMPARE(awaitTask(repository.listTips()), storedList);

        // The same dead client with empty preferences: there is nothing to fall back on, so the
        // transport error itself must reach the caller.
        test::FakePreferences empty;
        PrepTipsRepositoryImpl nothingStored(gone, PrepTipsLocalStorage(&empty));
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(nothingStored.listTips()));
    }

    // Reads a sheet as the app does, through prepTipProvider, with the real repository behind it
    // and only the client and its storage replaced. That way the provider's keeping of the result
    // is tested along with the request.
    void aSheet()
    {
        test::StandinApi api(QStringLiteral("tst_prep_tips"));
        api.signIn();
        test::FakePreferences preferences;
        // The overrides hold the address of the client and references to the locals above. The
        // container is declared after them and so is destroyed before them; keep that order.
        ProviderContainer container({override(httpClientProvider, &api.client()),
            override(prepTipsRepositoryProvider, [&](Ref &) -> std::shared_ptr<PrepTipsRepository> {
                return std::make_shared<PrepTipsRepositoryImpl>(api.client(), PrepTipsLocalStorage(&preferences));
            })});
        // The provider is keyed by skill and Teil, and the key becomes the end of the path: lesen
        // and 2 ask for /api/prep-tips/lesen/2.
        const PrepTip tip = awaitTask(container.future(prepTipProvider({QStringLiteral("lesen"), 2})));
        QCOMPARE(tip.skill, QStringLiteral("lesen"));
        QCOMPARE(tip.teil, 2);
        QCOMPARE(tip.title, QStringLiteral("E-Mails gezielt lesen"));
        QVERIFY(!tip.strategy.isEmpty());
        QCOMPARE(api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/prep-tips/lesen/2")), 1);
        // Kept for the run: a second read asks nothing.
        (void)awaitTask(container.future(prepTipProvider({QStringLiteral("lesen"), 2})));
        QCOMPARE(api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/prep-tips/lesen/2")), 1);
        // Sheets are never stored.
        QVERIFY(preferences.keys().isEmpty());
    }

    void anUnknownSheetIsNotFound()
    {
        test::StandinApi api(QStringLiteral("tst_prep_tips"));
        api.signIn();
        PrepTipsRepositoryImpl repository(api.client(), PrepTipsLocalStorage());
        // A try block and not QVERIFY_THROWS_EXCEPTION, because the caught error is examined
        // further. QFAIL leaves the test when the call returns normally.
        try {
            (void)awaitTask(repository.getTip(QStringLiteral("schreiben"), 7));
            QFAIL("a sheet that does not exist");
        } catch (const HttpClientError &error) {
            // The cast gives null for any other kind of network exception, so this checks that the
            // answer was classed as not found and not merely as failed.
            QVERIFY(dynamic_cast<const NotFoundException *>(error.networkException().get()));
            const TextKey shown = networkErrorToL10n(error);
            QCOMPARE(shown.id, QStringLiteral("networkErrorNotFound"));
            // The detail page picks its title from the id of the error text, so a missing sheet
            // gets its own title while other failures share a general one.
            QCOMPARE(prepTipDetailErrorTitle(shown.id), QStringLiteral("prepTipDetailNotFound"));
        }
    }

    // Two answers with status 200 that hold no sheet. The rows carry only the answer part; the
    // test adds the method, path and limit that are the same for both.
    void aSheetWithoutBodyFails_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("detail");
        QTest::newRow("empty body") << QJsonObject{{"status", 200}, {"text", ""}, {"contentType", "application/json"}}
                                    << "Prep tip: empty response body";
        QTest::newRow("a list") << QJsonObject{{"status", 200}, {"body", QJsonArray{1}}}
                                << "Prep tip: expected JSON object";
    }
    void aSheetWithoutBodyFails()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, detail);
        test::StandinApi api(QStringLiteral("tst_prep_tips"));
        api.signIn();
        // Completes the row into a full rule. The row "a list" becomes a GET of
        // /api/prep-tips/lesen/1, answered once with status 200 and the body [1].
        QJsonObject rule = answer;
        rule.insert("method", "GET");
        rule.insert("path", "/api/prep-tips/lesen/1");
        rule.insert("times", 1);
        api.script(rule);
        PrepTipsRepositoryImpl repository(api.client(), PrepTipsLocalStorage());
        try {
            (void)awaitTask(repository.getTip(QStringLiteral("lesen"), 1));
            QFAIL("no sheet in the answer");
        } catch (const StateError &error) {
            QCOMPARE(error.detail(), detail);
            // A malformed answer is not "not found": it has to lead to the general title, or the
            // learner would be told that an existing sheet is missing.
            QCOMPARE(prepTipDetailErrorTitle(networkErrorToL10n(error).id), QStringLiteral("prepTipsUnavailable"));
        }
    }
};

// The tests need an event loop for the network but no window, so a core application is enough. The
// moc include below is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPrepTipsRepository)
#include "tst_prep_tips_repository.moc"
