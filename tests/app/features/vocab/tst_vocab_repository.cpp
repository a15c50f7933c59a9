// The vocabulary repository, its providers and the reconnect binder against the stand-in
// backend: the pack's device copy (fresh, another language, failed fetches, empty packs), one
// shared fetch, progress laid over what is returned, entries the pack lacks, search online and
// from the copy, and the pending progress queue with what each answer does to it.

#include "core/network/transport/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/utils/run_detached.h"
#include "features/vocab/data/repositories/vocab_repository_impl.h"
#include "features/vocab/domain/vocab_providers.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/utils/state_error.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"
#include "support/source_paths.h"

#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

const QString weekRepositoryPath = QStringLiteral("/api/vocab/of-the-week");
const QString searchRepositoryPath = QStringLiteral("/api/vocab/search");
using RepositoryMap = QMap<QString, QString>;

QJsonObject sampleRepositoryWeek()
{
    QFile file(test::sourceRoot() + QStringLiteral("/standin/content/vocab/week.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no sample week");
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A week as another fetch stored it: its title tells it apart.
QJsonObject storedWeek(const QString &title)
{
    QJsonObject week = sampleRepositoryWeek();
    week.insert(QStringLiteral("title"), title);
    return week;
}

QJsonObject rule(const QString &method, const QString &path, int status, int times = 1)
{
    return {{"method", method}, {"path", path}, {"status", status}, {"times", times}};
}

HttpClient &nowhere()
{
    static HttpClient client([] {
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:1");
        return options;
    }());
    return client;
}

VocabEntry entryIn(const VocabOfTheWeek &week, const QString &id)
{
    for (const auto &entry : week.all()) {
        if (entry.id == id)
            return entry;
    }
    return {};
}

struct RepositoryFixture {
    explicit RepositoryFixture(const QString &lang = QStringLiteral("fr"))
        : api(QStringLiteral("tst_vocab"))
    {
        api.signIn();
        repository = make(api.client(), lang);
    }

    std::shared_ptr<VocabRepositoryImpl> make(HttpClient &client, const QString &lang)
    {
        return std::make_shared<VocabRepositoryImpl>(
            client, VocabLocalStorage(&preferences), clock, [lang] { return lang; });
    }

    VocabLocalStorage storage() { return VocabLocalStorage(&preferences); }

    // Detached flushes started by a pack load end before the test looks at the log.
    void settle()
    {
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("vocabulary progress flush")), 0, 5000);
    }

    test::StandinApi api;
    test::FakePreferences preferences;
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::shared_ptr<VocabRepositoryImpl> repository;
};

} // namespace

class TestVocabRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The pack of the stand-in, read, stored with the fetch's language and time.
    void fetchesAndStoresThePack()
    {
        RepositoryFixture f(QStringLiteral("en"));
        const VocabOfTheWeek week = awaitTask(f.repository->getOfTheWeek());
        QCOMPARE(week.title, QStringLiteral("Beruf und Alltag"));
        QCOMPARE(entryIn(week, QStringLiteral("v-miete")).article, std::optional<QString>(QStringLiteral("die")));
        const auto cache = f.storage().readWeek();
        QVERIFY(cache);
        QCOMPARE(cache->lang, QStringLiteral("en"));
        QCOMPARE(cache->fetchedAt.toUTC(), f.clock.nowUtc());
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), weekRepositoryPath), 1);
        QCOMPARE(f.api.requests().last().toObject().value("query").toObject().value("lang").toString(),
            QStringLiteral("en"));

        // Fresh in its language: served from the device.
        QCOMPARE(awaitTask(f.repository->getOfTheWeek()).title, QStringLiteral("Beruf und Alltag"));
        f.settle();
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), weekRepositoryPath), 1);
    }

    void twoLoadsAtOnceMakeOneRequest()
    {
        RepositoryFixture f;
        auto first = f.repository->getOfTheWeek();
        auto second = f.repository->getOfTheWeek();
        QCOMPARE(awaitTask(std::move(first)).title, QStringLiteral("Beruf und Alltag"));
        QCOMPARE(awaitTask(std::move(second)).title, QStringLiteral("Beruf und Alltag"));
        f.settle();
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), weekRepositoryPath), 1);
    }

    // When the stored pack is used, and what a failed fetch falls back to.
    void storedPack_data()
    {
        QTest::addColumn<QString>("storedLang");
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("withPeriodEnded");
        QTest::addColumn<bool>("fetchFails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("requests");
        const QString stored = QStringLiteral("Gespeichert");
        const QString fetched = QStringLiteral("Beruf und Alltag");
        QTest::newRow("fresh, no period") << "fr" << qint64(5 * 3600) << false << false << stored << 0;
        QTest::newRow("six hours old") << "fr" << qint64(6 * 3600) << false << false << fetched << 1;
        QTest::newRow("English copy for French") << "en" << qint64(60) << false << false << fetched << 1;
        QTest::newRow("English copy when the fetch fails") << "en" << qint64(60) << false << true << stored << 1;
        QTest::newRow("period over") << "fr" << qint64(60) << true << false << fetched << 1;
        QTest::newRow("period over, fetch fails") << "fr" << qint64(60) << true << true << stored << 1;
    }
    void storedPack()
    {
        QFETCH(QString, storedLang);
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, withPeriodEnded);
        QFETCH(bool, fetchFails);
        QFETCH(QString, title);
        QFETCH(int, requests);
        RepositoryFixture f;
        QJsonObject week = storedWeek(QStringLiteral("Gespeichert"));
        if (withPeriodEnded)
            week.insert("period", QJsonObject{{"start", "2020-01-06T00:00:00Z"}, {"end", "2020-01-13T00:00:00Z"}});
        f.storage().saveWeek(week, f.clock.nowUtc().addSecs(-ageSeconds).toLocalTime(), storedLang);
        if (fetchFails)
            f.api.script(rule(QStringLiteral("GET"), weekRepositoryPath, 500));
        QCOMPARE(awaitTask(f.repository->getOfTheWeek()).title, title);
        f.settle();
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), weekRepositoryPath), requests);
        // A failed fetch keeps the copy as it was.
        if (fetchFails)
            QCOMPARE(f.storage().readWeek()->lang, storedLang);
    }

    void firstStartOfflineFails()
    {
        test::FakePreferences preferences;
        ManualClock clock;
        auto repository = std::make_shared<VocabRepositoryImpl>(
            nowhere(), VocabLocalStorage(&preferences), clock, [] { return QStringLiteral("fr"); });
        QVERIFY_THROWS_EXCEPTION(HttpClientError, awaitTask(repository->getOfTheWeek()));
        QVERIFY_THROWS_EXCEPTION(HttpClientError, awaitTask(repository->search(QStringLiteral("stelle"))));
    }

    // An empty pack is shown but does not replace the copy; an absent body is a failure.
    void emptyAnswers()
    {
        RepositoryFixture f;
        f.storage().saveWeek(storedWeek(QStringLiteral("Gespeichert")), f.clock.nowUtc().addDays(-2).toLocalTime(),
            QStringLiteral("fr"));
        f.api.script({{"method", "GET"}, {"path", weekRepositoryPath}, {"status", 200},
            {"body", QJsonObject{{"title", "Leer"}, {"nouns", QJsonArray()}}}, {"times", 1}});
        const VocabOfTheWeek empty = awaitTask(f.repository->getOfTheWeek());
        QCOMPARE(empty.title, QStringLiteral("Leer"));
        QVERIFY(empty.all().isEmpty());
        QCOMPARE(f.storage().readWeek()->payload.value("title").toString(), QStringLiteral("Gespeichert"));

        RepositoryFixture bare;
        bare.api.script({{"method", "GET"}, {"path", weekRepositoryPath}, {"status", 204}, {"times", 1}});
        try {
            (void)awaitTask(bare.repository->getOfTheWeek());
            QFAIL("an absent body was accepted");
        } catch (const StateError &error) {
            QCOMPARE(error.detail(), QStringLiteral("vocab of-the-week: empty body"));
        }
    }

    // The server's statuses are taken unless a change is pending; local progress wins in what
    // is returned.
    void progressOverlay()
    {
        RepositoryFixture f;
        QVERIFY(awaitTask(f.api.client().put(
                              QStringLiteral("/api/vocab/entries/v-stelle/progress"), QJsonObject{{"status", "known"}}))
                    .statusCode
            < 300);
        (void)awaitTask(f.api.client().put(
            QStringLiteral("/api/vocab/entries/v-teuer/progress"), QJsonObject{{"status", "known"}}));
        // A pending "learning" that the next flush cannot send yet.
        f.storage().setProgress(QStringLiteral("v-teuer"), QStringLiteral("learning"));
        f.storage().setPending(QStringLiteral("v-teuer"), QStringLiteral("learning"));
        f.api.script(rule(QStringLiteral("PUT"), QStringLiteral("/api/vocab/entries/v-teuer/progress"), 503));
        f.storage().setProgress(QStringLiteral("v-urlaub"), QStringLiteral("learning"));

        const VocabOfTheWeek week = awaitTask(f.repository->getOfTheWeek());
        QCOMPARE(entryIn(week, "v-stelle").progressStatus, std::optional(VocabStatus::Known));
        QCOMPARE(entryIn(week, "v-teuer").progressStatus, std::optional(VocabStatus::Learning));
        QCOMPARE(entryIn(week, "v-urlaub").progressStatus, std::optional(VocabStatus::Learning));
        QVERIFY(!entryIn(week, "v-miete").progressStatus);
        QCOMPARE(f.storage().readProgress().value("v-stelle"), QStringLiteral("known"));
        QCOMPARE(f.storage().readProgress().value("v-teuer"), QStringLiteral("learning"));
        f.settle();
    }

    // An entry of the pack with senses comes from it; one without senses, or one the pack lacks,
    // from the entry endpoint (its id percent-encoded), with the local status laid over it.
    void entries()
    {
        RepositoryFixture f(QStringLiteral("en"));
        f.storage().setProgress(QStringLiteral("v-sofort"), QStringLiteral("known"));
        const VocabEntry stelle = awaitTask(f.repository->getEntry(QStringLiteral("v-stelle")));
        QCOMPARE(stelle.senses.size(), 5);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/vocab/entries/v-stelle")), 0);

        const VocabEntry sofort = awaitTask(f.repository->getEntry(QStringLiteral("v-sofort")));
        QCOMPARE(sofort.senses.size(), 1);
        QCOMPARE(sofort.senses.at(0).meaningFor(QStringLiteral("en")), QStringLiteral("Immediately"));
        QCOMPARE(sofort.progressStatus, std::optional(VocabStatus::Known));
        const VocabEntry extra = awaitTask(f.repository->getEntry(QStringLiteral("v-kuendigung")));
        QCOMPARE(extra.lemma, QStringLiteral("Kündigung"));

        QVERIFY_THROWS_EXCEPTION(HttpClientError, awaitTask(f.repository->getEntry(QStringLiteral("v x/../y"))));
        f.settle();
        bool encoded = false;
        for (const auto &request : f.api.requests())
            encoded
                |= request.toObject().value("path").toString() == QStringLiteral("/api/vocab/entries/v%20x%2F..%2Fy");
        QVERIFY(encoded);
    }

    // Without the pack there is no entry either.
    void entryFailsWithThePack()
    {
        test::FakePreferences preferences;
        ManualClock clock;
        auto repository = std::make_shared<VocabRepositoryImpl>(
            nowhere(), VocabLocalStorage(&preferences), clock, [] { return QStringLiteral("fr"); });
        QVERIFY_THROWS_EXCEPTION(HttpClientError, awaitTask(repository->getEntry(QStringLiteral("v-stelle"))));
    }

    void search()
    {
        RepositoryFixture f;
        f.storage().setProgress(QStringLiteral("v-vertrag"), QStringLiteral("learning"));
        const auto found = awaitTask(f.repository->search(QStringLiteral("  vertr ")));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).progressStatus, std::optional(VocabStatus::Learning));
        const QJsonObject query = f.api.requests().last().toObject().value("query").toObject();
        QCOMPARE(query.value("q").toString(), QStringLiteral("vertr"));
        QCOMPARE(query.value("limit").toString(), QStringLiteral("20"));

        // A server error is not a reason to search the copy.
        f.storage().saveWeek(sampleRepositoryWeek(), f.clock.nowUtc().toLocalTime(), QStringLiteral("fr"));
        f.api.script(rule(QStringLiteral("GET"), searchRepositoryPath, 500));
        QVERIFY_THROWS_EXCEPTION(HttpClientError, awaitTask(f.repository->search(QStringLiteral("vertr"))));

        // Without an answer: the stored pack, by lemma or meaning, in its order, with progress.
        auto offline = f.make(nowhere(), QStringLiteral("fr"));
        const auto byLemma = awaitTask(offline->search(QStringLiteral("VERTRAG")));
        QCOMPARE(byLemma.size(), 1);
        QCOMPARE(byLemma.at(0).progressStatus, std::optional(VocabStatus::Learning));
        const auto byMeaning = awaitTask(offline->search(QStringLiteral("salaire")));
        QVERIFY(byMeaning.isEmpty());
        const auto english = awaitTask(offline->search(QStringLiteral("rent")));
        QCOMPARE(english.size(), 1);
        QCOMPARE(english.at(0).id, QStringLiteral("v-miete"));
    }

    // A blank query makes no request and gives nothing.
    void blankSearchAsksNobody()
    {
        RepositoryFixture f;
        ProviderContainer container({override(httpClientProvider, &f.api.client())});
        const auto settled = [&](const QString &query) {
            (void)test::waitFor([&] { return !container.read(vocabSearchProvider(query)).isLoading(); }, 5000);
            return container.read(vocabSearchProvider(query));
        };
        QCOMPARE(settled(QStringLiteral("   ")).value(), std::optional(QList<VocabEntry>()));
        QCOMPARE(settled(QString()).value(), std::optional(QList<VocabEntry>()));
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), searchRepositoryPath), 0);
    }

    // Accepted and refused-for-good changes leave the queue; the first change that cannot be
    // sent now stops the flush and keeps itself and the rest.
    void flushOutcomes_data()
    {
        QTest::addColumn<int>("status"); // 0: no scripted answer
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("puts");
        const QStringList all{"v-miete", "v-stelle", "v-zeugnis"};
        QTest::newRow("accepted") << 0 << QStringList() << 3;
        QTest::newRow("404 drops the pair") << 404 << QStringList() << 3;
        QTest::newRow("400 drops the pair") << 400 << QStringList() << 3;
        QTest::newRow("408 stops") << 408 << all << 1;
        QTest::newRow("429 stops") << 429 << all << 1;
        QTest::newRow("500 stops") << 500 << all << 1;
        QTest::newRow("503 stops") << 503 << all << 1;
    }
    void flushOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QStringList, left);
        QFETCH(int, puts);
        RepositoryFixture f;
        // An id that can be no path segment is dropped rather than holding up the others.
        f.storage().setPending(QString(), QStringLiteral("known"));
        for (const char *id : {"v-miete", "v-stelle", "v-zeugnis"}) {
            f.storage().setProgress(QString::fromLatin1(id), QStringLiteral("known"));
            f.storage().setPending(QString::fromLatin1(id), QStringLiteral("known"));
        }
        if (status != 0)
            f.api.script(rule(QStringLiteral("PUT"), QStringLiteral("/api/vocab/entries/v-miete/progress"), status));
        awaitTask(f.repository->flushPending());
        QCOMPARE(f.storage().readPending().keys(), left);
        int sent = 0;
        for (const auto &request : f.api.requests())
            sent += request.toObject().value("method").toString() == QLatin1String("PUT") ? 1 : 0;
        QCOMPARE(sent, puts);
        // The learner's own status stays as set, whatever the server said.
        QCOMPARE(f.storage().readProgress().value("v-miete"), QStringLiteral("known"));
    }

    // A change made while its earlier value is being sent stays pending for the next flush.
    void changeDuringFlushStaysPending()
    {
        RepositoryFixture f;
        f.storage().setPending(QStringLiteral("v-stelle"), QStringLiteral("known"));
        f.api.script(
            {{"method", "PUT"}, {"path", "/api/vocab/entries/v-stelle/progress"}, {"delayMs", 300}, {"times", 1}});
        auto flush = f.repository->flushPending();
        // Shared: a second caller joins the same flush.
        auto joined = f.repository->flushPending();
        f.storage().setPending(QStringLiteral("v-stelle"), QStringLiteral("learning"));
        awaitTask(std::move(flush));
        awaitTask(std::move(joined));
        QCOMPARE(f.storage().readPending(), (RepositoryMap{{"v-stelle", "learning"}}));
        QCOMPARE(f.api.requestCount(QStringLiteral("PUT"), QStringLiteral("/api/vocab/entries/v-stelle/progress")), 1);
    }

    // Two changes at once both reach the device: no write undoes the other's.
    void concurrentChangesKeepEachOther()
    {
        RepositoryFixture f;
        auto a = f.repository->updateProgress(QStringLiteral("v-stelle"), VocabStatus::Known);
        auto b = f.repository->updateProgress(QStringLiteral("v-miete"), VocabStatus::Learning);
        awaitTask(std::move(a));
        awaitTask(std::move(b));
        QCOMPARE(f.storage().readProgress(), (RepositoryMap{{"v-miete", "learning"}, {"v-stelle", "known"}}));
        // The second change came while the first one's flush ran: it waits for the next flush.
        QCOMPARE(f.storage().readPending(), (RepositoryMap{{"v-miete", "learning"}}));
        awaitTask(f.repository->flushPending());
        QCOMPARE(f.storage().readPending(), RepositoryMap());
    }

    // A mark made offline is kept and pending; the binder sends it when the connection returns.
    void offlineMarkIsSentOnReconnect()
    {
        RepositoryFixture f;
        auto offline = f.make(nowhere(), QStringLiteral("fr"));
        awaitTask(offline->updateProgress(QStringLiteral("v-bewerben"), VocabStatus::Known));
        QCOMPARE(f.storage().readProgress(), (RepositoryMap{{"v-bewerben", "known"}}));
        QCOMPARE(f.storage().readPending(), (RepositoryMap{{"v-bewerben", "known"}}));

        std::optional<StreamSink<bool>> online;
        ProviderContainer container(
            {override(vocabRepositoryProvider, [&](Ref &) -> std::shared_ptr<VocabRepository> { return f.repository; }),
                override(isOnlineProvider, [&](Ref &, StreamSink<bool> sink) { online = sink; })});
        (void)container.read(vocabReconnectBinderProvider);
        QVERIFY(online);
        // Only a change from offline to online sends: the first value and online again do not.
        online->add(true);
        online->add(true);
        QTest::qWait(100);
        QCOMPARE(
            f.api.requestCount(QStringLiteral("PUT"), QStringLiteral("/api/vocab/entries/v-bewerben/progress")), 0);
        // A failed check in between keeps the value before it: offline, then online again.
        online->add(false);
        online->addError(std::make_exception_ptr(std::runtime_error("probe failed")));
        online->add(true);
        QTRY_COMPARE(f.storage().readPending(), RepositoryMap());
        QCOMPARE(
            f.api.requestCount(QStringLiteral("PUT"), QStringLiteral("/api/vocab/entries/v-bewerben/progress")), 1);
        const VocabOfTheWeek week = awaitTask(f.repository->getOfTheWeek());
        QCOMPARE(entryIn(week, "v-bewerben").progressStatus, std::optional(VocabStatus::Known));
        f.settle();
    }

    // A mark through the controller reloads the pack and the entry; a failing store reloads
    // nothing and reaches the caller.
    void controllerReloads()
    {
        RepositoryFixture f;
        ProviderContainer container({override(
            vocabRepositoryProvider, [&](Ref &) -> std::shared_ptr<VocabRepository> { return f.repository; })});
        const auto entry = vocabEntryProvider(QStringLiteral("v-stelle"));
        (void)test::waitFor([&] { return container.read(entry).hasValue(); }, 5000);
        QVERIFY(!container.read(entry).value()->progressStatus);
        awaitTask(
            container.notifier(vocabProgressControllerProvider).mark(QStringLiteral("v-stelle"), VocabStatus::Known));
        QTRY_COMPARE(container.read(entry).value()->progressStatus, std::optional(VocabStatus::Known));

        f.preferences.failNextWrite();
        QVERIFY_THROWS_EXCEPTION(std::exception,
            awaitTask(container.notifier(vocabProgressControllerProvider)
                          .mark(QStringLiteral("v-stelle"), VocabStatus::Learning)));
        QCOMPARE(container.read(entry).value()->progressStatus, std::optional(VocabStatus::Known));
        QVERIFY(!container.read(entry).isLoading());
        f.settle();
    }

    void quizAttempts()
    {
        RepositoryFixture f;
        f.clock.setNowUtc(QDateTime(QDate(2026, 3, 2), QTime(9, 15, 30, 123), Qt::UTC));
        const ExerciseAttempt saved = awaitTask(f.repository->saveQuizAttempt(95, QStringLiteral("Gut"), 80));
        QCOMPARE(saved.id, QStringLiteral("vocab_quiz_") + QString::number(f.clock.nowUtc().toMSecsSinceEpoch()));
        QCOMPARE(saved.date, std::optional<QString>(QStringLiteral("2026-03-02T09:15:30.123Z")));
        QVERIFY(!saved.dateLabel);
        QCOMPARE(saved.durationSeconds, std::optional(95));
        f.clock.setNowUtc(f.clock.nowUtc().addSecs(60));
        (void)awaitTask(f.repository->saveQuizAttempt(10, QStringLiteral("Weiter"), 40));
        const auto attempts = awaitTask(f.repository->getQuizAttempts());
        QCOMPARE(attempts.size(), 2);
        QCOMPARE(attempts.at(0).feedback, QStringLiteral("Weiter"));
        QCOMPARE(attempts.at(1), saved);
        // Quiz attempts stay on the device.
        for (const auto &request : f.api.requests())
            QVERIFY(!request.toObject().value("path").toString().startsWith(QStringLiteral("/api/vocab")));
    }
};

QTEST_MAIN(TestVocabRepository)
#include "tst_vocab_repository.moc"
