// The module attempt stores: bucket keys, saving and refreshing histories with their details,
// reading damaged entries, module progress and the wipe of all buckets.

#include "core/storage/local_store_support.h"
#include "core/storage/practice_storage_bucket.h"
#include "core/storage/speaking_attempts_local_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/module_attempt_history.h"
#include "core/sync/queued_attempt_record.h"
#include "core/utils/exercise_module_progress.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "main/app_entry.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

using namespace vesk;

namespace {

const PracticeStorageBucket accountModule{PracticeExperienceMode::account, PracticeContext::module};
const PracticeStorageBucket accountExams{PracticeExperienceMode::account, PracticeContext::exams};

ExerciseAttempt storedAttempt(const QString &id, const QString &date, int score = 50)
{
    ExerciseAttempt result;
    result.id = id;
    result.date = date;
    result.score = score;
    result.feedback = QStringLiteral("remark");
    result.durationSeconds = 120;
    return result;
}

QStringList attemptIds(const QList<ExerciseAttempt> &attempts)
{
    QStringList result;
    for (const auto &a : attempts)
        result << a.id;
    return result;
}

QList<ReadingCorrectionItem> readingRows()
{
    return {{QStringLiteral("Text 1"), QStringLiteral("B"), QStringLiteral("C"), false},
        {QStringLiteral("Text 2"), QStringLiteral("A"), QStringLiteral("A"), true}};
}

QList<SprachbausteineCorrectionItem> gapRows()
{
    return {{QStringLiteral("Lücke 21"), QStringLiteral("weil"), QStringLiteral("weil"), true}};
}

const QMap<QString, QString> answers{
    {QStringLiteral("q1"), QStringLiteral("+")}, {QStringLiteral("q2"), QStringLiteral("b")}};
const QMap<QString, QString> key{
    {QStringLiteral("q1"), QStringLiteral("+")}, {QStringLiteral("q2"), QStringLiteral("c")}};

enum class Store { listening, reading, sprachbausteine, writing, speaking };

QString entryKeyOf(Store store)
{
    switch (store) {
    case Store::listening:
        return ListeningAttemptsLocalStorage::baseKey;
    case Store::reading:
        return ReadingAttemptsLocalStorage::baseKey;
    case Store::sprachbausteine:
        return SprachbausteineAttemptsLocalStorage::baseKey;
    case Store::writing:
        return WritingAttemptsLocalStorage::baseKey;
    case Store::speaking:
        return SpeakingAttemptsLocalStorage::baseKey;
    }
    return {};
}

QList<ExerciseAttempt> attemptsOf(Store store, const QString &teilId)
{
    switch (store) {
    case Store::listening:
        return ListeningAttemptsLocalStorage().getAttempts(teilId);
    case Store::reading:
        return ReadingAttemptsLocalStorage().getAttempts(teilId);
    case Store::sprachbausteine:
        return SprachbausteineAttemptsLocalStorage().getAttempts(teilId);
    case Store::writing:
        return WritingAttemptsLocalStorage().getAttempts(teilId);
    case Store::speaking:
        return SpeakingAttemptsLocalStorage().getAttempts(teilId);
    }
    return {};
}

void appendAttempt(Store store, const QString &teilId, const ExerciseAttempt &attempt)
{
    switch (store) {
    case Store::listening:
        ListeningAttemptsLocalStorage().upsertAttempt(teilId, attempt, {}, {}, 0, 1, false);
        break;
    case Store::reading:
        ReadingAttemptsLocalStorage().appendAttempt(teilId, attempt, {}, {}, 0, 1, false);
        break;
    case Store::sprachbausteine:
        SprachbausteineAttemptsLocalStorage().appendAttempt(teilId, attempt, {}, {}, 0, 1, false);
        break;
    case Store::writing:
        WritingAttemptsLocalStorage().appendAttempt(teilId, attempt);
        break;
    case Store::speaking:
        SpeakingAttemptsLocalStorage().appendAttempt(teilId, attempt);
        break;
    }
}

// The stores that keep details with each attempt, one row each (column "store").
void detailedStoreRows()
{
    QTest::addColumn<int>("store");
    QTest::newRow("listening") << int(Store::listening);
    QTest::newRow("reading") << int(Store::reading);
    QTest::newRow("Sprachbausteine") << int(Store::sprachbausteine);
}

// A refresh of one Teil from the server, in one of the stores that keep details.
void refreshDetailed(Store store, const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    if (store == Store::listening)
        ListeningAttemptsLocalStorage().replaceAttempts(teilId, attempts);
    else if (store == Store::reading)
        ReadingAttemptsLocalStorage().replaceAttempts(teilId, attempts);
    else
        SprachbausteineAttemptsLocalStorage().replaceAttempts(teilId, attempts);
}

void clearStore(Store store)
{
    switch (store) {
    case Store::listening:
        ListeningAttemptsLocalStorage().clearAll();
        break;
    case Store::reading:
        ReadingAttemptsLocalStorage().clearAll();
        break;
    case Store::sprachbausteine:
        SprachbausteineAttemptsLocalStorage().clearAll();
        break;
    case Store::writing:
        WritingAttemptsLocalStorage().clearAll();
        break;
    case Store::speaking:
        SpeakingAttemptsLocalStorage().clearAll();
        break;
    }
}

// Calls `use` with a store of that kind over `preferences`.
template <typename Use> void withStore(Store store, platform::PreferencesPlugin *preferences, Use &&use)
{
    switch (store) {
    case Store::listening: {
        ListeningAttemptsLocalStorage listening({}, preferences);
        use(listening);
        break;
    }
    case Store::reading: {
        ReadingAttemptsLocalStorage reading({}, preferences);
        use(reading);
        break;
    }
    case Store::sprachbausteine: {
        SprachbausteineAttemptsLocalStorage gaps({}, preferences);
        use(gaps);
        break;
    }
    case Store::writing: {
        WritingAttemptsLocalStorage writing({}, preferences);
        use(writing);
        break;
    }
    case Store::speaking: {
        SpeakingAttemptsLocalStorage speaking({}, preferences);
        use(speaking);
        break;
    }
    }
}

// Two Teile as another writer left them: valid, but not as this program lays attempts out.
QString foreignHistory(const QString &lastId)
{
    return QStringLiteral("{\"1\": [ {\"id\": \"a1\", \"date\": \"2024-01-01\", \"score\": 40, \"answers\": {\"q1\": "
                          "\"b\"}}, {\"id\": \"a2\", \"date\": \"2024-01-02\", \"score\": 50} ], \"2\": [ {\"id\": "
                          "\"%1\", \"date\": \"2024-01-03\", \"score\": 60} ]}")
        .arg(lastId);
}

// What a refresh of Teil 1 stores: one new attempt, one stored, one stored no longer listed.
const QList<ExerciseAttempt> serverHistory{storedAttempt(QStringLiteral("n"), QStringLiteral("2024-03-01"), 70),
    storedAttempt(QStringLiteral("a1"), "2024-01-01", 40)};

// A save kept for later, of attempt "a" of Teil 1 made in the exams bucket, as its queued item
// carries it, and the detail the same save stored at once reads as.
template <typename Store, typename Row>
std::pair<OfflineSubmitQueueItem, std::optional<decltype(Store().detailOf(QJsonObject()))>> keptSave(
    const QList<Row> &rows)
{
    const ExerciseAttempt made = storedAttempt(QStringLiteral("a"), "2024-01-01", 40);
    OfflineSubmitQueueItem item;
    item.attemptId = made.id;
    item.module = QStringLiteral("module");
    item.endpoint = QStringLiteral("/api/module/submit");
    item.teilId = QStringLiteral("1");
    item.localRecord
        = queuedAttemptRecordJson(accountExams, Store(accountExams).storedForm(made, answers, rows, 1, 2, true, 3));
    // The same save gone through at once, into a bucket of its own.
    Store(accountModule).appendAttempt(QStringLiteral("1"), made, answers, rows, 1, 2, true, 3);
    return {item, Store(accountModule).getAttemptDetail(QStringLiteral("1"), made.id)};
}

} // namespace

class TestAttemptStores : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;
    test::FakePreferences &prefs() { return m_plugins.fakePreferences(); }

    QJsonObject storedEntry(const QString &key)
    {
        return QJsonDocument::fromJson(prefs().getString(key).value_or(QString()).toUtf8()).object();
    }

    template <typename Store, typename Row>
    void checkDeliveredSave(const QList<Row> &rows, bool listedFirst, bool keptTwice)
    {
        const auto [item, atOnce] = keptSave<Store>(rows);
        QVERIFY(atOnce);
        const QString teil = QStringLiteral("1");
        Store exams(accountExams);
        if (listedFirst)
            exams.replaceAttempts(teil, {storedAttempt(QStringLiteral("a"), "2024-01-01", 40)});

        keepDeliveredAttempt<Store>(item);
        const int writes = prefs().writeCount();
        if (keptTwice)
            keepDeliveredAttempt<Store>(item);
        QCOMPARE(prefs().writeCount(), writes);

        QCOMPARE(exams.getAttempts(teil).size(), 1);
        const auto kept = exams.getAttemptDetail(teil, QStringLiteral("a"));
        QVERIFY(kept);
        QCOMPARE(*kept, *atOnce);
        QCOMPARE(kept->corrections, rows);
        QCOMPARE(kept->timed, true);
    }

private Q_SLOTS:
    void initTestCase() { setPluginRegistry(&m_plugins); }
    void cleanupTestCase() { setPluginRegistry(nullptr); }
    void init()
    {
        for (const auto &k : prefs().keys())
            prefs().remove(k);
    }

    void bucketKeys_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("account module") << 0 << "vesk_reading_attempts_v1"
                                        << "PracticeStorageBucket(account_module)";
        QTest::newRow("account exams") << 1 << "vesk_reading_attempts_v1__account_exams"
                                       << "PracticeStorageBucket(account_exams)";
        QTest::newRow("demo module") << 2 << "vesk_reading_attempts_v1__demo_module"
                                     << "PracticeStorageBucket(demo_module)";
        QTest::newRow("demo exams") << 3 << "vesk_reading_attempts_v1__demo_exams"
                                    << "PracticeStorageBucket(demo_exams)";
    }

    void bucketKeys()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, text);
        const auto bucket = PracticeStorageBucket::all().at(index);
        QCOMPARE(bucket.prefsKey(ReadingAttemptsLocalStorage::baseKey), key);
        QCOMPARE(bucket.toString(), text);
        QCOMPARE(ReadingAttemptsLocalStorage(bucket).entryKey(), key);
    }

    void bucketsKeepTheirOwnHistories()
    {
        ReadingAttemptsLocalStorage(accountExams)
            .appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("e"), "2024-01-01"), {}, {}, 1, 2, false);
        QVERIFY(ReadingAttemptsLocalStorage(accountModule).getAttempts(QStringLiteral("1")).isEmpty());
        QCOMPARE(
            attemptIds(ReadingAttemptsLocalStorage(accountExams).getAttempts(QStringLiteral("1"))), (QStringList{"e"}));
    }

    void listeningSavingTwiceKeepsPlaceAndDetails()
    {
        ListeningAttemptsLocalStorage store;
        store.upsertAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01", 40), answers, key, 1, 2, true);
        store.upsertAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("b"), "2024-02-01", 60), {}, {}, 1, 2, false);
        // Saved again without answers, key or timed flag, with a new score.
        store.upsertAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01", 50), {}, {}, 2, 2, false);

        const QJsonArray stored = storedEntry(store.entryKey()).value("1").toArray();
        QCOMPARE(stored.size(), 2);
        const QJsonObject first = stored.at(0).toObject();
        QCOMPARE(first.value("id").toString(), QStringLiteral("a"));
        QCOMPARE(first.value("score").toInt(), 50);
        QCOMPARE(first.value("correctCount").toInt(), 2);
        QCOMPARE(first.value("timed"), QJsonValue(true));
        QVERIFY(!stored.at(1).toObject().contains("timed"));
        QVERIFY(!stored.at(1).toObject().contains("answers"));

        const auto detail = store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("a"));
        QVERIFY(detail);
        QCOMPARE(detail->answers, answers);
        QCOMPARE(detail->answerKey, key);
        QVERIFY(detail->timed);
        QVERIFY(detail->hasCorrige());
        QVERIFY(!store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("b"))->hasCorrige());
        QCOMPARE(store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("zz")), std::nullopt);
    }

    void listeningRefreshKeepsLocalDetails()
    {
        ListeningAttemptsLocalStorage store;
        store.upsertAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("listed"), "2024-01-01"), answers, key, 1, 2, true);
        store.upsertAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("local-full"), "2024-01-02"), answers, key, 1, 2, false);
        store.upsertAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("local-no-key"), "2024-01-03"), answers, {}, 1, 2, false);
        store.upsertAttempt(
            QStringLiteral("2"), storedAttempt(QStringLiteral("other-teil"), "2024-01-04"), {}, {}, 0, 2, false);

        store.replaceAttempts(QStringLiteral("1"),
            {storedAttempt(QStringLiteral("server"), "2024-02-01", 70),
                storedAttempt(QStringLiteral("listed"), "2024-01-01", 80)});

        const QJsonArray stored = storedEntry(store.entryKey()).value("1").toArray();
        QStringList order;
        for (const auto &value : stored)
            order << value.toObject().value("id").toString();
        QCOMPARE(order, (QStringList{"server", "listed", "local-full"}));
        const auto listed = store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("listed"));
        QCOMPARE(listed->attempt.score, 80);
        QCOMPARE(listed->answerKey, key);
        QVERIFY(listed->timed);
        QCOMPARE(attemptIds(store.getAttempts(QStringLiteral("2"))), (QStringList{"other-teil"}));
    }

    // A refresh from the server must not drop what only the device knows: the answers and
    // correction rows of an attempt the server lists again.
    void readingRefreshKeepsStoredCorrections()
    {
        ReadingAttemptsLocalStorage store;
        store.appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01", 50), answers,
            readingRows(), 1, 2, true);
        store.appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("local"), "2024-01-02"), answers,
            readingRows(), 1, 2, false);

        store.replaceAttempts(QStringLiteral("1"),
            {storedAttempt(QStringLiteral("a"), "2024-01-01", 55),
                storedAttempt(QStringLiteral("s"), "2024-03-01", 90)});

        QCOMPARE(attemptIds(store.getAttempts(QStringLiteral("1"))), (QStringList{"s", "a"}));
        const auto detail = store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("a"));
        QVERIFY(detail);
        QCOMPARE(detail->attempt.score, 55);
        QCOMPARE(detail->corrections, readingRows());
        QCOMPARE(detail->answers, answers);
        QCOMPARE(detail->correctCount, std::optional<int>(1));
        QCOMPARE(detail->totalQuestions, std::optional<int>(2));
        QVERIFY(detail->timed);
        const auto fromServer = store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("s"));
        QVERIFY(!fromServer->hasCorrige());
        QCOMPARE(fromServer->correctCount, std::nullopt);
    }

    // A refresh stores the server's attempt with the stored details, and nothing else of the
    // stored object (a member another program wrote goes); an attempt stored just so stays as it
    // is, and a refresh that gives it back writes nothing.
    void refreshStoresTheServersAttemptWithTheStoredDetails_data() { detailedStoreRows(); }
    void refreshStoresTheServersAttemptWithTheStoredDetails()
    {
        QFETCH(int, store);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        const ExerciseAttempt server = storedAttempt(QStringLiteral("a"), "2024-01-01", 50);
        QJsonObject stored = server.toJson();
        stored.insert(QStringLiteral("correctCount"), 1);
        stored.insert(QStringLiteral("note"), QStringLiteral("another program's"));
        prefs().setString(key,
            QString::fromUtf8(QJsonDocument(QJsonObject{{"1", QJsonArray{stored}}}).toJson(QJsonDocument::Compact)));
        const auto refresh = [which, &server] { refreshDetailed(which, QStringLiteral("1"), {server}); };
        const auto storedObject = [this, &key] {
            const auto value = store_json::decode(prefs().getString(key));
            return value ? value->toObject().value(QStringLiteral("1")).toArray().first().toObject() : QJsonObject();
        };

        refresh();
        QJsonObject expected = server.toJson();
        expected.insert(QStringLiteral("correctCount"), 1);
        QCOMPARE(storedObject(), expected);

        const int writes = prefs().writeCount();
        refresh();
        QCOMPARE(prefs().writeCount(), writes);
        QCOMPARE(storedObject(), expected);
    }

    // A save kept for later and delivered by the queue is stored in the bucket it was made in as
    // it would have been stored had it gone through at once; where a refresh stored the server's
    // listing of it first, that entry takes the details; keeping it again writes nothing.
    void aDeliveredSaveIsStoredAsASaveThatWentThroughAtOnce_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("listedFirst");
        QTest::addColumn<bool>("keptTwice");
        for (const Store store : {Store::reading, Store::sprachbausteine}) {
            const char *name = store == Store::reading ? "reading" : "gap texts";
            QTest::addRow("%s: nothing stored", name) << int(store) << false << false;
            QTest::addRow("%s: the server's listing stored first", name) << int(store) << true << false;
            QTest::addRow("%s: delivered twice", name) << int(store) << false << true;
        }
    }
    void aDeliveredSaveIsStoredAsASaveThatWentThroughAtOnce()
    {
        QFETCH(int, store);
        QFETCH(bool, listedFirst);
        QFETCH(bool, keptTwice);
        if (static_cast<Store>(store) == Store::reading)
            checkDeliveredSave<ReadingAttemptsLocalStorage>(readingRows(), listedFirst, keptTwice);
        else
            checkDeliveredSave<SprachbausteineAttemptsLocalStorage>(gapRows(), listedFirst, keptTwice);
    }

    void gapTextRefreshKeepsStoredCorrections()
    {
        SprachbausteineAttemptsLocalStorage store;
        store.appendAttempt(QStringLiteral("2"), storedAttempt(QStringLiteral("g"), "2024-01-01", 50), answers,
            gapRows(), 1, 10, false);
        store.replaceAttempts(QStringLiteral("2"), {storedAttempt(QStringLiteral("g"), "2024-01-01", 60)});
        const auto detail = store.getAttemptDetail(QStringLiteral("2"), QStringLiteral("g"));
        QVERIFY(detail);
        QCOMPARE(detail->attempt.score, 60);
        QCOMPARE(detail->corrections, gapRows());
        QCOMPARE(detail->totalGaps, std::optional<int>(10));
        QVERIFY(!storedEntry(store.entryKey()).value("2").toArray().at(0).toObject().contains("totalQuestions"));
    }

    void readingAppendsDoNotDeduplicate()
    {
        ReadingAttemptsLocalStorage store;
        store.appendAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01", 10), {}, readingRows(), 1, 2, false);
        store.appendAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01", 20), {}, {}, 2, 2, false);
        QCOMPARE(store.getAttempts(QStringLiteral("1")).size(), 2);
        const auto detail = store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("a"));
        QCOMPARE(detail->attempt.score, 10);
        QCOMPARE(detail->corrections.size(), 2);
    }

    void storedDetailsAreReadTolerantly()
    {
        prefs().setString(ReadingAttemptsLocalStorage::baseKey,
            QStringLiteral("{\"1\":[\"not an object\",{\"id\":\"a\",\"score\":40,"
                           "\"answers\":{\"q1\":3,\"q2\":\"b\",\"q3\":true},"
                           "\"corrections\":[{\"prompt\":3,\"userAnswerLabel\":null,\"isCorrect\":\"true\"},7,"
                           "{\"prompt\":\"P\",\"expectedAnswerLabel\":\"E\",\"isCorrect\":true}],"
                           "\"correctCount\":7.9,\"totalQuestions\":\"5\",\"timed\":\"true\"}],"
                           "\"2\":\"not an array\"}"));
        ReadingAttemptsLocalStorage store;
        const auto detail = store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("a"));
        QVERIFY(detail);
        QCOMPARE(detail->answers, (QMap<QString, QString>{{"q1", "3"}, {"q2", "b"}, {"q3", "true"}}));
        QCOMPARE(detail->corrections.size(), 2);
        QCOMPARE(detail->corrections[0], (ReadingCorrectionItem{"3", "", "", false}));
        QCOMPARE(detail->corrections[1], (ReadingCorrectionItem{"P", "", "E", true}));
        QCOMPARE(detail->correctCount, std::optional<int>(7));
        QCOMPARE(detail->totalQuestions, std::nullopt);
        QVERIFY(!detail->timed);
        QCOMPARE(attemptIds(store.getAttempts(QStringLiteral("1"))), (QStringList{"a"}));

        // A write keeps the readable Teile; the member that was no array is gone.
        store.appendAttempt(QStringLiteral("3"), storedAttempt(QStringLiteral("c"), "2024-01-01"), {}, {}, 0, 1, false);
        QCOMPARE(storedEntry(store.entryKey()).keys(), (QStringList{"1", "3"}));
    }

    // One damaged attempt must not cost the history: reads serve what can be read, and the
    // next write sets the rest aside under a key of its own before it replaces the entry.
    void damagedPartsAreSetAside_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("readable"); // Teil "1", newest first
        QTest::addColumn<QString>("setAside"); // empty: nothing

        QTest::newRow("speaking, an element that is no object")
            << int(Store::speaking) << "{\"1\":[{\"id\":\"a\",\"score\":10}],\"2\":[{\"id\":\"b\"},5]}"
            << QStringList{"a"} << "{\"2\":[5]}";
        QTest::newRow("writing, a field of the wrong kind")
            << int(Store::writing)
            << "{\"1\":[{\"id\":\"a\",\"score\":\"10\"},{\"id\":\"b\",\"date\":\"2024-01-02\",\"score\":20}]}"
            << QStringList{"b"} << "{\"1\":[{\"id\":\"a\",\"score\":\"10\"}]}";
        QTest::newRow("writing, a Teil that is no array")
            << int(Store::writing) << "{\"1\":[{\"id\":\"a\"}],\"2\":\"oops\"}" << QStringList{"a"}
            << "{\"2\":\"oops\"}";
        QTest::newRow("reading, no object and no array")
            << int(Store::reading) << "{\"1\":[\"not an object\", {\"id\":\"a\"}],\"2\":\"not an array\"}"
            << QStringList{"a"} << "{\"1\":[\"not an object\"],\"2\":\"not an array\"}";
        // Listening reads an element that is no object as an empty attempt, and keeps its text.
        QTest::newRow("listening, an element that is no object")
            << int(Store::listening) << "{\"1\":[5,{\"id\":\"a\"}]}" << QStringList{"", "a"} << "{\"1\":[5]}";
        QTest::newRow("Sprachbausteine, not JSON")
            << int(Store::sprachbausteine) << "{oops" << QStringList{} << "{oops";
        QTest::newRow("speaking, no object") << int(Store::speaking) << "[1,2]" << QStringList{} << "[1,2]";
        QTest::newRow("reading, sound") << int(Store::reading) << "{\"1\":[{\"id\":\"a\"}]}" << QStringList{"a"} << "";
    }

    void damagedPartsAreSetAside()
    {
        QFETCH(int, store);
        QFETCH(QString, text);
        QFETCH(QStringList, readable);
        QFETCH(QString, setAside);
        const auto which = static_cast<Store>(store);
        const QString entry = entryKeyOf(which);
        const QString aside = store_json::asideKey(entry);
        prefs().setString(entry, text);

        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("1"))), readable);
        QVERIFY(!prefs().contains(aside));

        appendAttempt(which, QStringLiteral("9"), storedAttempt(QStringLiteral("n"), "2024-05-01"));
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("1"))), readable);
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("9"))), QStringList{"n"});
        const QStringList expectedAside = setAside.isEmpty() ? QStringList() : QStringList{setAside};
        QCOMPARE(prefs().getStringList(aside).value_or(QStringList()), expectedAside);

        // Nothing is set aside twice; clearing the store removes what was set aside too.
        appendAttempt(which, QStringLiteral("9"), storedAttempt(QStringLiteral("m"), "2024-05-02"));
        QCOMPARE(prefs().getStringList(aside).value_or(QStringList()), expectedAside);
        clearStore(which);
        QVERIFY(!prefs().contains(entry));
        QVERIFY(!prefs().contains(aside));
    }

    // What was set aside is offered to the history again: an attempt that reads now (set aside
    // by a reader that refused it) goes back into its Teil, one already there is not doubled, and
    // what still cannot be read stays aside; the learner is told of that once, and again only
    // when more is set aside.
    void setAsideAttemptsAreOfferedAgain()
    {
        const QString entry = entryKeyOf(Store::writing);
        const QString aside = store_json::asideKey(entry);
        WritingAttemptsLocalStorage store;
        store.appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01"));
        const QString unreadable = QStringLiteral(R"({"1":[{"id":"x","score":"10"}]})");
        prefs().setStringList(aside,
            {QStringLiteral(R"({"1":[{"id":"b","date":"2024-01-02","score":20},{"id":"x","score":"10"}]})"),
                QStringLiteral(R"({"1":[{"id":"a","date":"2024-01-01","score":50}]})")});

        QVERIFY(store.recoverSetAside());
        QCOMPARE(attemptIds(attemptsOf(Store::writing, QStringLiteral("1"))), (QStringList{"b", "a"}));
        QCOMPARE(prefs().getStringList(aside), std::optional(QStringList{unreadable}));
        QVERIFY(!store.recoverSetAside());
        QCOMPARE(attemptIds(attemptsOf(Store::writing, QStringLiteral("1"))), (QStringList{"b", "a"}));

        prefs().setStringList(aside, {unreadable, QStringLiteral("{oops")});
        QVERIFY(store.recoverSetAside());
        QVERIFY(!store.recoverSetAside());

        // Once all of it reads, nothing stays aside and the note of what was told goes too.
        prefs().setStringList(aside, {QStringLiteral(R"({"2":[{"id":"c","date":"2024-01-03","score":30}]})")});
        QVERIFY(!store.recoverSetAside());
        QCOMPARE(attemptIds(attemptsOf(Store::writing, QStringLiteral("2"))), QStringList{"c"});
        QVERIFY(!prefs().contains(aside));
        QVERIFY(!prefs().contains(store_json::toldKey(entry)));
    }

    // An entry of another kind than text goes aside whole before a write replaces it.
    void anEntryOfAnotherKindIsSetAside()
    {
        const QString entry = entryKeyOf(Store::writing);
        prefs().setInt(entry, 42);
        QVERIFY(attemptsOf(Store::writing, QStringLiteral("1")).isEmpty());
        appendAttempt(Store::writing, QStringLiteral("9"), storedAttempt(QStringLiteral("n"), "2024-05-01"));
        QCOMPARE(attemptIds(attemptsOf(Store::writing, QStringLiteral("9"))), QStringList{"n"});
        QCOMPARE(prefs().getStringList(store_json::asideKey(entry)), std::optional(QStringList{"42"}));

        const QString teils = QStringLiteral("vesk_writing_attempt_teil_v1");
        prefs().setStringList(teils, {QStringLiteral("w0")});
        WritingAttemptsLocalStorage().registerAttemptTeil(QStringLiteral("w1"), QStringLiteral("1"));
        QCOMPARE(storedEntry(teils), (QJsonObject{{"w1", "1"}}));
        QCOMPARE(prefs().getStringList(store_json::asideKey(teils)), std::optional(QStringList{"[\"w0\"]"}));
    }

    void detailedStoresKeepRefusedAttempts()
    {
        // A field of the wrong kind reaches the caller of the detailed stores, and their writes
        // keep the object in its place.
        const QString refused = QStringLiteral("{\"id\":\"a\",\"score\":\"10\"}");
        prefs().setString(ReadingAttemptsLocalStorage::baseKey, QStringLiteral("{\"1\":[%1]}").arg(refused));
        ReadingAttemptsLocalStorage reading;
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)reading.getAttempts(QStringLiteral("1")));
        reading.appendAttempt(
            QStringLiteral("2"), storedAttempt(QStringLiteral("c"), "2024-01-01"), {}, {}, 0, 1, false);
        QCOMPARE(storedEntry(reading.entryKey()).value("1").toArray(),
            QJsonArray{QJsonDocument::fromJson(refused.toUtf8()).object()});
        QVERIFY(!prefs().contains(store_json::asideKey(reading.entryKey())));
    }

    void writingAttemptTeilsAreSetAsideWhenUnreadable()
    {
        const QString key = QStringLiteral("vesk_writing_attempt_teil_v1");
        prefs().setString(key, QStringLiteral("[\"w0\"]"));
        WritingAttemptsLocalStorage writing;
        writing.registerAttemptTeil(QStringLiteral("w1"), QStringLiteral("1"));
        QCOMPARE(storedEntry(key), (QJsonObject{{"w1", "1"}}));
        QCOMPARE(prefs().getStringList(store_json::asideKey(key)), std::optional(QStringList{"[\"w0\"]"}));
        writing.clearAll();
        QVERIFY(!prefs().contains(store_json::asideKey(key)));
    }

    // A refresh records the Teil of all its attempts in one write, and writes nothing when each
    // has that Teil already; a value of another kind is written as a text again.
    void writingAttemptTeileAreRecordedInOneWrite()
    {
        const QString key = QStringLiteral("vesk_writing_attempt_teil_v1");
        prefs().setString(key, QStringLiteral("{\"w0\":\"2\",\"w1\":1}"));
        WritingAttemptsLocalStorage writing;
        int writes = prefs().writeCount();
        writing.registerAttemptTeile({QStringLiteral("w1"), QString(), QStringLiteral("w2")}, QStringLiteral("1"));
        QCOMPARE(prefs().writeCount(), writes + 1);
        QCOMPARE(storedEntry(key), (QJsonObject{{"w0", "2"}, {"w1", "1"}, {"w2", "1"}}));

        writes = prefs().writeCount();
        writing.registerAttemptTeile({QStringLiteral("w2"), QStringLiteral("w1")}, QStringLiteral("1"));
        writing.registerAttemptTeil(QStringLiteral("w0"), QStringLiteral("2"));
        writing.registerAttemptTeile({QString()}, QStringLiteral("1"));
        writing.registerAttemptTeile({QStringLiteral("w3")}, QString());
        QCOMPARE(prefs().writeCount(), writes);

        writing.registerAttemptTeile({QStringLiteral("w0"), QStringLiteral("w3")}, QStringLiteral("1"));
        QCOMPARE(storedEntry(key), (QJsonObject{{"w0", "1"}, {"w1", "1"}, {"w2", "1"}, {"w3", "1"}}));
        QVERIFY(!prefs().contains(store_json::asideKey(key)));
    }

    // The model test an attempt was made on is kept with its details: through a later save that
    // does not give it (listening saves twice) and through a refresh from the server. Attempts
    // stored before it was recorded read without one.
    void modelltestIsKeptWithTheDetail_data() { detailedStoreRows(); }
    void modelltestIsKeptWithTheDetail()
    {
        QFETCH(int, store);
        const auto which = static_cast<Store>(store);
        const QString teil = QStringLiteral("1");
        const auto made = storedAttempt(QStringLiteral("a"), "2024-01-01", 40);
        const auto older = storedAttempt(QStringLiteral("old"), "2023-01-01", 30);
        std::function<std::optional<int>(const QString &)> modelltestOf;
        switch (which) {
        case Store::listening: {
            ListeningAttemptsLocalStorage listening;
            listening.upsertAttempt(teil, older, answers, key, 1, 2, false);
            listening.upsertAttempt(teil, made, answers, key, 1, 2, false, 2);
            listening.upsertAttempt(teil, storedAttempt(QStringLiteral("a"), "2024-01-01", 50), {}, {}, 1, 2, false);
            listening.replaceAttempts(teil, {made, older});
            modelltestOf = [=](const QString &id) { return listening.getAttemptDetail(teil, id)->modelltestNumber; };
            break;
        }
        case Store::reading: {
            ReadingAttemptsLocalStorage reading;
            reading.appendAttempt(teil, older, answers, readingRows(), 1, 2, false);
            reading.appendAttempt(teil, made, answers, readingRows(), 1, 2, false, 2);
            reading.replaceAttempts(teil, {made, older});
            modelltestOf = [=](const QString &id) { return reading.getAttemptDetail(teil, id)->modelltestNumber; };
            break;
        }
        default: {
            SprachbausteineAttemptsLocalStorage gaps;
            gaps.appendAttempt(teil, older, answers, gapRows(), 1, 2, false);
            gaps.appendAttempt(teil, made, answers, gapRows(), 1, 2, false, 2);
            gaps.replaceAttempts(teil, {made, older});
            modelltestOf = [=](const QString &id) { return gaps.getAttemptDetail(teil, id)->modelltestNumber; };
            break;
        }
        }
        QCOMPARE(modelltestOf(QStringLiteral("a")), std::optional<int>(2));
        QCOMPARE(modelltestOf(QStringLiteral("old")), std::nullopt);
        const QJsonObject stored = storedEntry(entryKeyOf(which)).value(teil).toArray().at(0).toObject();
        QCOMPARE(stored.value(QStringLiteral("modelltestNumber")), QJsonValue(2));
    }

    // The attempt objects are written with their members in a fixed order: the attempt's own,
    // then the module's details.
    void attemptsAreStoredInTheirMemberOrder_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("expected");
        const QString attemptText = QStringLiteral(
            "\"id\":\"a\",\"date\":\"2024-01-01\",\"dateLabel\":null,\"score\":50,\"feedback\":\"remark\","
            "\"durationSeconds\":120");
        const QString answersText = QStringLiteral("\"answers\":{\"q1\":\"+\",\"q2\":\"b\"}");
        const QString rowText = QStringLiteral(
            "{\"prompt\":\"Text 1\",\"userAnswerLabel\":\"B\",\"expectedAnswerLabel\":\"C\",\"isCorrect\":false}");
        QTest::newRow("listening") << int(Store::listening)
                                   << "{\"1\":[{" + attemptText + "," + answersText
                + ",\"answerKey\":{\"q1\":\"+\",\"q2\":\"c\"},\"correctCount\":1,\"totalQuestions\":2,\"timed\":true}]"
                  "}";
        QTest::newRow("reading") << int(Store::reading)
                                 << "{\"1\":[{" + attemptText + "," + answersText + ",\"corrections\":[" + rowText
                + "],\"correctCount\":1,\"totalQuestions\":2,\"timed\":true}]}";
        QTest::newRow("Sprachbausteine") << int(Store::sprachbausteine)
                                         << "{\"1\":[{" + attemptText + "," + answersText + ",\"corrections\":["
                + rowText + "],\"correctCount\":1,\"totalGaps\":2,\"timed\":true}]}";
        QTest::newRow("writing") << int(Store::writing) << "{\"1\":[{" + attemptText + "}]}";
        QTest::newRow("speaking") << int(Store::speaking) << "{\"1\":[{" + attemptText + "}]}";
    }

    void attemptsAreStoredInTheirMemberOrder()
    {
        QFETCH(int, store);
        QFETCH(QString, expected);
        const auto which = static_cast<Store>(store);
        const QList<ReadingCorrectionItem> rows{readingRows().first()};
        const QList<SprachbausteineCorrectionItem> gaps{
            {QStringLiteral("Text 1"), QStringLiteral("B"), QStringLiteral("C"), false}};
        const auto saved = storedAttempt(QStringLiteral("a"), "2024-01-01");
        switch (which) {
        case Store::listening:
            ListeningAttemptsLocalStorage().upsertAttempt(QStringLiteral("1"), saved, answers, key, 1, 2, true);
            break;
        case Store::reading:
            ReadingAttemptsLocalStorage().appendAttempt(QStringLiteral("1"), saved, answers, rows, 1, 2, true);
            break;
        case Store::sprachbausteine:
            SprachbausteineAttemptsLocalStorage().appendAttempt(QStringLiteral("1"), saved, answers, gaps, 1, 2, true);
            break;
        case Store::writing:
        case Store::speaking:
            appendAttempt(which, QStringLiteral("1"), saved);
            break;
        }
        QCOMPARE(prefs().getString(entryKeyOf(which)), std::optional(expected));
    }

    // A save lays out only its own attempt: in the stores that keep the stored objects, the
    // others keep their stored text as it stands (the writing and speaking stores write every
    // attempt as they read it). A refresh that changes nothing stores nothing; a text stored by
    // another writer is read afresh before the next save.
    // After a save of this process, a writing or speaking save leaves the other attempts as they
    // stand (the store told so) and stores what laying every attempt out again stores.
    void typedSavesLeaveTheOthersAsTheyStand_data()
    {
        QTest::addColumn<int>("store");
        QTest::newRow("writing") << int(Store::writing);
        QTest::newRow("speaking") << int(Store::speaking);
    }
    void typedSavesLeaveTheOthersAsTheyStand()
    {
        QFETCH(int, store);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        for (int n = 0; n < 30; ++n)
            appendAttempt(which, QString::number(n % 3 + 1),
                storedAttempt(QStringLiteral("a%1").arg(n), QStringLiteral("2024-01-%1").arg(n % 28 + 1), n));
        for (int n = 0; n < 3; ++n) {
            const QString before = prefs().getString(key).value_or(QString());
            const ExerciseAttempt added = storedAttempt(QStringLiteral("b%1").arg(n), "2024-03-01", 90);
            appendAttempt(which, QString::number(n + 1), added);
            const auto told = prefs().toldEnds();
            QVERIFY(told && told->held);
            QVERIFY(told->head + told->tail >= before.size() - 10);

            // The same save over a copy of the text, which the store lays out anew.
            test::FakePreferences copy;
            copy.setString(key, QString(before.constData(), before.size()));
            if (which == Store::writing)
                WritingAttemptsLocalStorage(PracticeStorageBucket{}, &copy)
                    .appendAttempt(QString::number(n + 1), added);
            else
                SpeakingAttemptsLocalStorage(PracticeStorageBucket{}, &copy)
                    .appendAttempt(QString::number(n + 1), added);
            QCOMPARE(prefs().getString(key), copy.getString(key));
        }
        QCOMPARE(attemptsOf(which, QStringLiteral("1")).size(), 11);
    }

    void savesKeepTheOtherAttemptsText_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("keepsStoredObjects");
        QTest::newRow("listening") << int(Store::listening) << true;
        QTest::newRow("reading") << int(Store::reading) << true;
        QTest::newRow("Sprachbausteine") << int(Store::sprachbausteine) << true;
        QTest::newRow("writing") << int(Store::writing) << false;
        QTest::newRow("speaking") << int(Store::speaking) << false;
    }
    void savesKeepTheOtherAttemptsText()
    {
        QFETCH(int, store);
        QFETCH(bool, keepsStoredObjects);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        // Valid, readable, but not as this program lays attempts out (spaces, member order).
        const QString foreign = QStringLiteral(
            "{\"1\": [ {\"score\": 40, \"id\": \"old\", \"date\": \"2024-01-01\", \"feedback\": \"f\"} ]}");
        prefs().setString(key, foreign);
        appendAttempt(which, QStringLiteral("1"), storedAttempt(QStringLiteral("new"), "2024-02-01"));
        const QString afterSave = prefs().getString(key).value_or(QString());
        const QString keptText = QStringLiteral(
            "{\"1\":[{\"score\": 40, \"id\": \"old\", \"date\": \"2024-01-01\", \"feedback\": \"f\"},{");
        QCOMPARE(afterSave.startsWith(keptText), keepsStoredObjects);
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("1"))), (QStringList{"new", "old"}));

        // The server's history, twice: the second refresh has nothing to store.
        const QList<ExerciseAttempt> same = attemptsOf(which, QStringLiteral("1"));
        const QList<ExerciseAttempt> serverOrder{same.at(1), same.at(0)};
        const auto refresh = [&] {
            switch (which) {
            case Store::listening:
                ListeningAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), serverOrder);
                break;
            case Store::reading:
                ReadingAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), serverOrder);
                break;
            case Store::sprachbausteine:
                SprachbausteineAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), serverOrder);
                break;
            case Store::writing:
                WritingAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), serverOrder);
                break;
            case Store::speaking:
                SpeakingAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), serverOrder);
                break;
            }
        };
        refresh();
        const QString afterRefresh = prefs().getString(key).value_or(QString());
        const int writes = prefs().writeCount();
        refresh();
        QCOMPARE(prefs().writeCount(), writes);
        QCOMPARE(prefs().getString(key), std::optional(afterRefresh));
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("1"))), (QStringList{"new", "old"}));

        // Another writer's text is what the next save builds on.
        prefs().setString(key, QStringLiteral("{\"2\":[{\"id\":\"x\",\"score\":10}]}"));
        appendAttempt(which, QStringLiteral("1"), storedAttempt(QStringLiteral("third"), "2024-03-01"));
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("1"))), (QStringList{"third"}));
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("2"))), (QStringList{"x"}));
    }

    // Saves spread over several Teile and refreshes that reorder one, one after another: each
    // stored text is JSON holding every attempt where it was saved, and what the store reads
    // back without parsing it again is what the text holds. Each save tells the preferences
    // store which ends of the text it left as they were (so that the store need not compare
    // them): true ends, and all of the text but the Teil saved into.
    void manySavesReadBackAsStored_data() { detailedStoreRows(); }
    void manySavesReadBackAsStored()
    {
        QFETCH(int, store);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        const auto refresh = [which](const QString &teil, const QList<ExerciseAttempt> &attempts) {
            refreshDetailed(which, teil, attempts);
        };
        QMap<QString, QStringList> expected; // newest first
        for (int n = 0; n < 30; ++n) {
            // Teile "1", "4", "7", "10": stored in Qt's key order, "10" before "4".
            const QString teil = QString::number(n % 4 * 3 + 1);
            const QString id = QStringLiteral("a%1").arg(n);
            const qsizetype sizeBefore = prefs().getString(key).value_or(QString()).size();
            appendAttempt(
                which, teil, storedAttempt(id, QStringLiteral("2024-02-%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'))));
            expected[teil].prepend(id);
            const auto told = prefs().toldEnds();
            QVERIFY(told && told->held);
            QCOMPARE(told->replacedSize, sizeBefore);
            // Between the two ends: the Teil's closing bracket, and its name where it is new.
            QVERIFY2(told->head + told->tail >= sizeBefore - 8,
                qPrintable(
                    QStringLiteral("save %1: %2 + %3 of %4").arg(n).arg(told->head).arg(told->tail).arg(sizeBefore)));
            if (n % 7 == 6) {
                QList<ExerciseAttempt> oldestFirst = attemptsOf(which, teil);
                std::reverse(oldestFirst.begin(), oldestFirst.end());
                refresh(teil, oldestFirst);
            }
            const QString text = prefs().getString(key).value_or(QString());
            QJsonParseError error{};
            const QJsonDocument parsed = QJsonDocument::fromJson(text.toUtf8(), &error);
            QVERIFY2(parsed.isObject(), qPrintable(error.errorString()));
            QCOMPARE(store_json::decode(text), std::optional<QJsonValue>(parsed.object()));
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                QStringList stored;
                for (const auto &element : parsed.object().value(it.key()).toArray())
                    stored.prepend(element.toObject().value(QStringLiteral("id")).toString());
                QCOMPARE(QSet<QString>(stored.cbegin(), stored.cend()), QSet<QString>(it->cbegin(), it->cend()));
                QCOMPARE(ids(attemptsOf(which, it.key())).size(), it->size());
            }
        }
    }

    // What a store read is kept decoded beside its text, and never served once the stored text
    // is another: after the store's own write, after another writer stored a text of the same
    // length, and after the entry was wiped (a sign-out).
    void readsFollowTheStoredText_data()
    {
        QTest::addColumn<int>("store");
        QTest::newRow("listening") << int(Store::listening);
        QTest::newRow("reading") << int(Store::reading);
        QTest::newRow("Sprachbausteine") << int(Store::sprachbausteine);
        QTest::newRow("writing") << int(Store::writing);
        QTest::newRow("speaking") << int(Store::speaking);
    }
    void readsFollowTheStoredText()
    {
        QFETCH(int, store);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        const QString teil = QStringLiteral("1");
        appendAttempt(which, teil, storedAttempt(QStringLiteral("a"), "2024-01-01", 40));
        QCOMPARE(attemptsOf(which, teil).value(0).score, 40);

        appendAttempt(which, teil, storedAttempt(QStringLiteral("b"), "2024-02-01", 60));
        QCOMPARE(attemptIds(attemptsOf(which, teil)), (QStringList{"b", "a"}));

        // Another writer: the same text but for one digit, so of the same length.
        const QString stored = prefs().getString(key).value_or(QString());
        QString edited = stored;
        edited.replace(QStringLiteral("\"score\":60"), QStringLiteral("\"score\":70"));
        QVERIFY(edited != stored && edited.size() == stored.size());
        prefs().setString(key, edited);
        QCOMPARE(attemptsOf(which, teil).value(0).score, 70);
        // The store builds its next write on that text, not on what it read before.
        appendAttempt(which, teil, storedAttempt(QStringLiteral("c"), "2024-03-01", 80));
        const QList<ExerciseAttempt> afterWrite = attemptsOf(which, teil);
        QCOMPARE(attemptIds(afterWrite), (QStringList{"c", "b", "a"}));
        QCOMPARE(afterWrite.value(1).score, 70);

        clearStore(which);
        QVERIFY(!prefs().contains(key));
        QVERIFY(attemptsOf(which, teil).isEmpty());
        appendAttempt(which, teil, storedAttempt(QStringLiteral("d"), "2024-04-01"));
        QCOMPARE(attemptIds(attemptsOf(which, teil)), (QStringList{"d"}));
    }

    // A Teil's read is kept for the next read only while the Teil's list is the one stored: a
    // refresh that changes an attempt where it stands (same id, same place) reads back changed,
    // and a write into another Teil leaves the first Teil's read as it was.
    void readsFollowChangesInPlace_data() { detailedStoreRows(); }
    void readsFollowChangesInPlace()
    {
        QFETCH(int, store);
        const auto which = static_cast<Store>(store);
        const auto refresh = [which](const QString &teil, const QList<ExerciseAttempt> &attempts) {
            refreshDetailed(which, teil, attempts);
        };
        const auto scores = [which](const QString &teil) {
            QList<int> result;
            for (const auto &attempt : attemptsOf(which, teil))
                result << attempt.score;
            return result;
        };
        const QString one = QStringLiteral("1");
        const QString two = QStringLiteral("2");
        appendAttempt(which, one, storedAttempt(QStringLiteral("a"), "2024-01-01", 40));
        appendAttempt(which, one, storedAttempt(QStringLiteral("b"), "2024-01-02", 50));
        appendAttempt(which, two, storedAttempt(QStringLiteral("c"), "2024-01-03", 60));
        QCOMPARE(scores(one), (QList<int>{50, 40}));
        QCOMPARE(scores(two), (QList<int>{60}));

        refresh(one,
            {storedAttempt(QStringLiteral("a"), "2024-01-01", 45),
                storedAttempt(QStringLiteral("b"), "2024-01-02", 50)});
        QCOMPARE(scores(one), (QList<int>{50, 45}));
        QCOMPARE(scores(two), (QList<int>{60}));

        appendAttempt(which, two, storedAttempt(QStringLiteral("d"), "2024-01-04", 70));
        QCOMPARE(scores(two), (QList<int>{70, 60}));
        QCOMPARE(scores(one), (QList<int>{50, 45}));
    }

    // The first read and the first write of an entry can be prepared on a worker beforehand.
    // What was worked out is used only while the stored text is the one it was worked out from:
    // after another writer, a wipe or the store's own write, reads give the stored text and the
    // next write stores exactly what it stores without it.
    void backgroundLayOutFollowsTheStoredText_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("meanwhile");
        const std::pair<const char *, Store> stores[]{{"listening", Store::listening}, {"reading", Store::reading},
            {"writing", Store::writing}, {"speaking", Store::speaking}};
        for (const auto &[name, store] : stores) {
            for (const char *meanwhile : {"nothing", "another writer", "a wipe", "its own write"})
                QTest::addRow("%s, %s", name, meanwhile) << int(store) << QString::fromLatin1(meanwhile);
        }
    }
    void backgroundLayOutFollowsTheStoredText()
    {
        QFETCH(int, store);
        QFETCH(QString, meanwhile);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        prefs().setString(key, foreignHistory(QStringLiteral("b1")));
        bool laidOut = true;
        std::optional<QCoro::Task<void>> layOut;
        std::optional<QCoro::Task<void>> decode;
        withStore(which, &prefs(), [&](auto &history) {
            laidOut = history.laidOutForWrite();
            // Both under way on a worker until awaited.
            layOut.emplace(history.layOutForWrite());
            decode.emplace(history.decodeAhead());
        });
        QVERIFY(!laidOut);
        if (meanwhile == QLatin1String("another writer"))
            prefs().setString(key, foreignHistory(QStringLiteral("b2")));
        else if (meanwhile == QLatin1String("a wipe"))
            clearStore(which);
        else if (meanwhile == QLatin1String("its own write"))
            appendAttempt(which, QStringLiteral("2"), storedAttempt(QStringLiteral("c"), "2024-02-01"));
        test::awaitTask(std::move(*layOut));
        test::awaitTask(std::move(*decode));
        const QStringList teil2 = meanwhile == QLatin1String("another writer") ? QStringList{"b2"}
            : meanwhile == QLatin1String("a wipe")                             ? QStringList{}
            : meanwhile == QLatin1String("its own write")                      ? QStringList{"c", "b1"}
                                                                               : QStringList{"b1"};
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("2"))), teil2);
        withStore(which, &prefs(), [&](auto &history) { laidOut = history.laidOutForWrite(); });
        // Taken where the text is the one laid out; another writer's text is not laid out.
        QCOMPARE(laidOut, meanwhile != QLatin1String("another writer"));

        // The same write into the same text, by a store that never laid anything out.
        test::FakePreferences fresh;
        if (const auto now = prefs().getString(key))
            fresh.setString(key, *now);
        withStore(which, &prefs(), [](auto &history) { history.replaceAttempts(QStringLiteral("1"), serverHistory); });
        withStore(which, &fresh, [](auto &history) { history.replaceAttempts(QStringLiteral("1"), serverHistory); });
        QCOMPARE(prefs().getString(key), fresh.getString(key));
        QCOMPARE(attemptIds(attemptsOf(which, QStringLiteral("1"))), (QStringList{"n", "a1"}));
    }

    // A writing or speaking save into a history read from the database (laid out on a worker
    // first, as the repositories do) stores what converting every stored attempt to its record
    // and back stores: where each stored attempt is its record's object already, the others stand
    // as they are; where one holds what its record drops or lacks what it writes, all are
    // converted, as before.
    void saveIntoAHistoryOfAnotherStart_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("form");
        const std::pair<const char *, Store> stores[]{{"writing", Store::writing}, {"speaking", Store::speaking}};
        for (const auto &[name, store] : stores) {
            for (const char *form : {"as records write them", "a whole number written as a fraction",
                     "a fraction records cut", "a member records drop", "records' members missing"})
                QTest::addRow("%s, %s", name, form) << int(store) << QString::fromLatin1(form);
        }
    }
    void saveIntoAHistoryOfAnotherStart()
    {
        QFETCH(int, store);
        QFETCH(QString, form);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        // A writing or a speaking store over `preferences`.
        const auto withHistory = [which](platform::PreferencesPlugin *preferences, auto &&use) {
            if (which == Store::writing) {
                WritingAttemptsLocalStorage history({}, preferences);
                use(history);
            } else {
                SpeakingAttemptsLocalStorage history({}, preferences);
                use(history);
            }
        };
        // The stored text as another start of the program finds it.
        test::FakePreferences written;
        withHistory(&written, [](auto &history) {
            history.appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("a1"), "2024-01-01", 40));
            history.appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("a2"), "2024-01-02", 50));
            history.appendAttempt(QStringLiteral("2"), storedAttempt(QStringLiteral("b1"), "2024-01-03", 60));
        });
        QString text = written.getString(key).value_or(QString());
        if (form == QLatin1String("a whole number written as a fraction"))
            text.replace(QStringLiteral("\"score\":50"), QStringLiteral("\"score\":50.0"));
        else if (form == QLatin1String("a fraction records cut"))
            text.replace(QStringLiteral("\"score\":50"), QStringLiteral("\"score\":50.5"));
        else if (form == QLatin1String("a member records drop"))
            text.replace(QStringLiteral("\"score\":60"), QStringLiteral("\"score\":60,\"answers\":{\"q1\":\"b\"}"));
        else if (form == QLatin1String("records' members missing"))
            text = foreignHistory(QStringLiteral("b1"));
        QCOMPARE(text == written.getString(key), form == QLatin1String("as records write them"));
        test::FakePreferences started;
        started.setString(key, QString(text.constData(), text.size()));
        test::FakePreferences converted;
        converted.setString(key, QString(text.constData(), text.size()));

        const ExerciseAttempt added = storedAttempt(QStringLiteral("n"), "2024-03-01", 70);
        withHistory(&started, [&](auto &history) {
            test::awaitTask(history.layOutForWrite());
            QVERIFY(history.laidOutForWrite());
            history.appendAttempt(QStringLiteral("1"), added);
        });
        withHistory(&converted, [&](auto &history) {
            QList<ExerciseAttempt> teil = history.getAttempts(QStringLiteral("1")); // newest first
            std::reverse(teil.begin(), teil.end());
            history.replaceAttempts(QStringLiteral("1"), teil << added);
        });
        QCOMPARE(started.getString(key), converted.getString(key));
        QCOMPARE(started.getStringList(store_json::asideKey(key)), converted.getStringList(store_json::asideKey(key)));
        withHistory(&started, [&](auto &history) {
            QCOMPARE(attemptIds(history.getAttempts(QStringLiteral("1"))), (QStringList{"n", "a2", "a1"}));
        });
    }

    // A write worked out in one turn and stored in another, its new attempts laid out on a worker
    // in between, stores exactly what the store's own write stores; one worked out before another
    // writer or a wipe stores nothing.
    void preparedWritesStoreWhatAWholeWriteStores_data()
    {
        QTest::addColumn<int>("store");
        // A long note makes the history long enough for the worker to make the write's buffer
        // (each longer than the one before: a spare buffer an earlier row left would serve).
        QTest::addColumn<int>("longNote");
        QTest::newRow("listening") << int(Store::listening) << 0;
        QTest::newRow("reading") << int(Store::reading) << 0;
        QTest::newRow("Sprachbausteine") << int(Store::sprachbausteine) << 0;
        QTest::newRow("writing") << int(Store::writing) << 0;
        QTest::newRow("speaking") << int(Store::speaking) << 0;
        QTest::newRow("listening, long history") << int(Store::listening) << 300000;
        QTest::newRow("reading, long history") << int(Store::reading) << 900000;
    }
    void preparedWritesStoreWhatAWholeWriteStores()
    {
        QFETCH(int, store);
        QFETCH(int, longNote);
        const auto which = static_cast<Store>(store);
        const QString key = entryKeyOf(which);
        QString storedText = foreignHistory(QStringLiteral("b1"));
        if (longNote > 0) {
            storedText.replace(QStringLiteral("\"score\": 60}"),
                QStringLiteral("\"score\": 60, \"note\": \"%1\"}").arg(QString(longNote, u'x')));
        }
        prefs().setString(key, storedText);
        appendAttempt(which, QStringLiteral("1"), storedAttempt(QStringLiteral("a3"), "2024-01-05"));
        test::FakePreferences whole;
        whole.setString(key, prefs().getString(key).value_or(QString()));

        // New attempts laid out ahead on a worker, into an entry and into an empty one.
        bool stored = false;
        withStore(which, &prefs(), [&](auto &history) {
            auto write = test::awaitTask(
                history.layOutNewAttempts(history.prepareReplace(QStringLiteral("1"), serverHistory)));
            QVERIFY(!write.freshTexts.value(QStringLiteral("1")).isEmpty());
            QCOMPARE(write.buffer.capacity() > write.text.size(), longNote > 0);
            stored = history.writePrepared(std::move(write));
        });
        QVERIFY(stored);
        withStore(which, &whole, [](auto &history) { history.replaceAttempts(QStringLiteral("1"), serverHistory); });
        QCOMPARE(prefs().getString(key), whole.getString(key));
        test::FakePreferences empty;
        test::FakePreferences emptyWhole;
        withStore(which, &empty, [&](auto &history) {
            stored = history.writePrepared(
                test::awaitTask(history.layOutNewAttempts(history.prepareReplace(QStringLiteral("3"), serverHistory))));
        });
        QVERIFY(stored);
        withStore(
            which, &emptyWhole, [](auto &history) { history.replaceAttempts(QStringLiteral("3"), serverHistory); });
        QCOMPARE(empty.getString(key), emptyWhole.getString(key));

        for (const bool wipe : {false, true}) {
            std::optional<AttemptsStoreBase::PreparedWrite> write;
            withStore(which, &prefs(),
                [&](auto &history) { write.emplace(history.prepareReplace(QStringLiteral("2"), serverHistory)); });
            if (wipe)
                clearStore(which);
            else
                prefs().setString(key, foreignHistory(QStringLiteral("b2")));
            const auto now = prefs().getString(key);
            const int writes = prefs().writeCount();
            withStore(which, &prefs(), [&](auto &history) { stored = history.writePrepared(std::move(*write)); });
            QVERIFY(!stored);
            QCOMPARE(prefs().getString(key), now);
            QCOMPARE(prefs().writeCount(), writes);
        }

        // Joined into its text, then the entry changes before the store step (a save, a wipe):
        // the joined text is not stored over it.
        for (const bool wipe : {false, true}) {
            std::shared_ptr<AttemptsStoreBase::JoinedWrite> joined;
            withStore(which, &prefs(), [&](auto &history) {
                joined = history.joinPrepared(history.prepareReplace(QStringLiteral("2"), serverHistory));
            });
            QVERIFY(joined);
            if (wipe)
                clearStore(which);
            else
                appendAttempt(which, QStringLiteral("2"), storedAttempt(QStringLiteral("s"), "2024-04-01"));
            const auto now = prefs().getString(key);
            const int writes = prefs().writeCount();
            withStore(which, &prefs(), [&](auto &history) { stored = history.storeJoined(std::move(joined)); });
            QVERIFY(!stored);
            QCOMPARE(prefs().getString(key), now);
            QCOMPARE(prefs().writeCount(), writes);
        }
    }

    // Readers that prepared their histories ahead and are resumed together (by workers that
    // finish together, or by one answer when there was nothing to prepare) read in turns of the
    // event loop of their own, not all in one.
    void readersPreparedAheadReadInTurnsOfTheirOwn_data()
    {
        QTest::addColumn<bool>("decodedBefore");
        QTest::newRow("decoded on workers") << false;
        QTest::newRow("nothing left to decode") << true;
    }
    void readersPreparedAheadReadInTurnsOfTheirOwn()
    {
        QFETCH(bool, decodedBefore);
        const Store stores[]{Store::listening, Store::reading, Store::speaking};
        for (const Store which : stores)
            prefs().setString(entryKeyOf(which), foreignHistory(QStringLiteral("b1")));
        const auto decodeAll = [&] {
            std::vector<QCoro::Task<void>> reads;
            for (const Store which : stores)
                withStore(which, &prefs(), [&](auto &history) { reads.push_back(history.decodeAhead()); });
            return reads;
        };
        if (decodedBefore) {
            for (auto &read : decodeAll())
                test::awaitTask(std::move(read));
        }

        // A zero timer fires once in each turn of the event loop.
        int turn = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&turn] { ++turn; });
        turns.start();
        QList<int> readIn;
        const auto readAfter = [&readIn, &turn](QCoro::Task<void> ahead) -> QCoro::Task<void> {
            co_await std::move(ahead);
            readIn.append(turn);
        };
        std::vector<QCoro::Task<void>> readers;
        for (auto &ahead : decodeAll())
            readers.push_back(readAfter(std::move(ahead)));
        for (auto &reader : readers)
            test::awaitTask(std::move(reader));
        QCOMPARE(readIn.size(), 3);
        QVERIFY2(readIn.at(0) < readIn.at(1) && readIn.at(1) < readIn.at(2),
            qPrintable(
                QStringLiteral("read in turns %1, %2, %3").arg(readIn.at(0)).arg(readIn.at(1)).arg(readIn.at(2))));
        QCOMPARE(attemptIds(attemptsOf(Store::speaking, QStringLiteral("2"))), (QStringList{"b1"}));
    }

    // A refresh works out what to store in a turn after the one in which it read the history: an
    // attempt saved in between is kept, as it is by a refresh that reads and writes in one go.
    void aRefreshKeepsWhatIsSavedWhileItWaitsForItsTurn_data()
    {
        QTest::addColumn<int>("store");
        QTest::newRow("listening") << int(Store::listening);
        QTest::newRow("reading") << int(Store::reading);
        QTest::newRow("Sprachbausteine") << int(Store::sprachbausteine);
        QTest::newRow("writing") << int(Store::writing);
        QTest::newRow("speaking") << int(Store::speaking);
    }
    void aRefreshKeepsWhatIsSavedWhileItWaitsForItsTurn()
    {
        QFETCH(int, store);
        const auto which = static_cast<Store>(store);
        const QString teil = QStringLiteral("1");
        // Saved by this program: the entry's texts are known, so the refresh needs no lay-out.
        appendAttempt(which, teil, storedAttempt(QStringLiteral("a1"), "2024-01-01", 40));
        const QSet<QString> storedBefore{QStringLiteral("a1")};
        std::optional<QCoro::Task<void>> refresh;
        bool refreshed = false;
        withStore(which, &prefs(), [&](auto &history) {
            using History = std::decay_t<decltype(history)>;
            refresh.emplace(attempt_history::writeRefreshed<History>([] { return History(); }, teil,
                [storedBefore](const QList<ExerciseAttempt> &storedNow) {
                    return attempt_history::refreshedHistory(serverHistory, storedNow, storedBefore);
                },
                false, [&refreshed](History &, const QList<ExerciseAttempt> &) { refreshed = true; }));
        });
        // The refresh waits for the turn in which it works out its write.
        QVERIFY(!refreshed);
        QCOMPARE(attemptIds(attemptsOf(which, teil)), (QStringList{"a1"}));
        appendAttempt(which, teil, storedAttempt(QStringLiteral("c"), "2024-02-01", 60));
        test::awaitTask(std::move(*refresh));
        QVERIFY(refreshed);
        QCOMPARE(attemptIds(attemptsOf(which, teil)), (QStringList{"n", "c", "a1"}));
    }

    void writingAndSpeakingHistories()
    {
        WritingAttemptsLocalStorage writing(accountExams);
        writing.appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("w1"), "2024-01-01", 30));
        writing.appendAttempt(QStringLiteral("1"), storedAttempt(QStringLiteral("w2"), "2024-02-01", 130));
        QCOMPARE(attemptIds(writing.getAttempts(QStringLiteral("1"))), (QStringList{"w2", "w1"}));
        QCOMPARE(writing.getLatestProgressPercent(QStringLiteral("1")), 100);
        writing.registerAttemptTeil(QStringLiteral("w1"), QStringLiteral("1"));
        writing.registerAttemptTeil(QStringLiteral(""), QStringLiteral("2"));
        QCOMPARE(
            storedEntry(QStringLiteral("vesk_writing_attempt_teil_v1__account_exams")), (QJsonObject{{"w1", "1"}}));
        writing.replaceAttempts(QStringLiteral("1"), {storedAttempt(QStringLiteral("s"), "2024-03-01", 70)});
        QCOMPARE(attemptIds(writing.getAttempts(QStringLiteral("1"))), (QStringList{"s"}));

        SpeakingAttemptsLocalStorage speaking;
        speaking.appendAttempt(QStringLiteral("2"), storedAttempt(QStringLiteral("p"), "2024-01-01", -4));
        QCOMPARE(speaking.getLatestProgressPercent(QStringLiteral("2")), 0);
        QCOMPARE(speaking.getLatestProgressPercent(QStringLiteral("9")), 0);
    }

    void moduleProgress()
    {
        QCOMPARE(averageLatestTeilProgress({}, [](const QString &) { return 100; }), 0);
        ListeningAttemptsLocalStorage listening;
        listening.upsertAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01", 33), {}, {}, 0, 0, false);
        listening.upsertAttempt(
            QStringLiteral("2"), storedAttempt(QStringLiteral("b"), "2024-01-01", 34), {}, {}, 0, 0, false);
        listening.upsertAttempt(
            QStringLiteral("3"), storedAttempt(QStringLiteral("c"), "2024-01-01", 100), {}, {}, 0, 0, false);
        QCOMPARE(listening.getModuleProgressPercent({QStringLiteral("1"), QStringLiteral("2")}), 34);
        QCOMPARE(listening.getModuleProgressPercent({QStringLiteral("3"), QStringLiteral("4")}), 50);
        QCOMPARE(listening.getModuleProgressPercent({}), 0);

        SprachbausteineAttemptsLocalStorage gaps;
        gaps.appendAttempt(
            QStringLiteral("1"), storedAttempt(QStringLiteral("a"), "2024-01-01", 80), {}, {}, 0, 0, false);
        gaps.appendAttempt(
            QStringLiteral("3"), storedAttempt(QStringLiteral("b"), "2024-01-01", 100), {}, {}, 0, 0, false);
        QCOMPARE(gaps.getModuleProgressPercent(), 40);
    }

    void clearingAllBucketsRemovesExactlyTheHistories()
    {
        const QString unrelated = QStringLiteral("vesk_reading_exercise_payload_v1_1");
        prefs().setString(unrelated, QStringLiteral("{}"));
        for (const auto &bucket : PracticeStorageBucket::all()) {
            ListeningAttemptsLocalStorage(bucket).upsertAttempt(
                QStringLiteral("1"), storedAttempt("l", "d"), {}, {}, 0, 0, false);
            ReadingAttemptsLocalStorage(bucket).appendAttempt(
                QStringLiteral("1"), storedAttempt("r", "d"), {}, {}, 0, 0, false);
            SprachbausteineAttemptsLocalStorage(bucket).appendAttempt(
                QStringLiteral("1"), storedAttempt("s", "d"), {}, {}, 0, 0, false);
            WritingAttemptsLocalStorage(bucket).appendAttempt(QStringLiteral("1"), storedAttempt("w", "d"));
            WritingAttemptsLocalStorage(bucket).registerAttemptTeil(QStringLiteral("w"), QStringLiteral("1"));
            SpeakingAttemptsLocalStorage(bucket).appendAttempt(QStringLiteral("1"), storedAttempt("p", "d"));
        }
        QCOMPARE(prefs().keys().size(), 1 + 6 * 4);

        ListeningAttemptsLocalStorage::clearAllBuckets(&prefs());
        ReadingAttemptsLocalStorage::clearAllBuckets(&prefs());
        SprachbausteineAttemptsLocalStorage::clearAllBuckets(&prefs());
        SpeakingAttemptsLocalStorage::clearAllBuckets(&prefs());
        QCOMPARE(prefs().keys().size(), 1 + 2 * 4);
        WritingAttemptsLocalStorage::clearAllBuckets(&prefs());
        QCOMPARE(prefs().keys(), QStringList{unrelated});
    }
};

QTEST_GUILESS_MAIN(TestAttemptStores)
#include "tst_attempt_stores.moc"
