// The module attempt stores: bucket keys, saving and refreshing histories with their details,
// reading damaged entries, module progress and the wipe of all buckets.

#include "core/storage/listening_attempts_local_storage.h"
#include "core/storage/practice_storage_bucket.h"
#include "core/storage/reading_attempts_local_storage.h"
#include "core/storage/speaking_attempts_local_storage.h"
#include "core/storage/sprachbausteine_attempts_local_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/utils/exercise_module_progress.h"
#include "main/app_entry.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace vesk;

namespace {

const PracticeStorageBucket accountModule{PracticeExperienceMode::account, PracticeContext::module};
const PracticeStorageBucket accountExams{PracticeExperienceMode::account, PracticeContext::exams};

ExerciseAttempt attempt(const QString &id, const QString &date, int score = 50)
{
    ExerciseAttempt result;
    result.id = id;
    result.date = date;
    result.score = score;
    result.feedback = QStringLiteral("remark");
    result.durationSeconds = 120;
    return result;
}

QStringList ids(const QList<ExerciseAttempt> &attempts)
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
            .appendAttempt(QStringLiteral("1"), attempt(QStringLiteral("e"), "2024-01-01"), {}, {}, 1, 2, false);
        QVERIFY(ReadingAttemptsLocalStorage(accountModule).getAttempts(QStringLiteral("1")).isEmpty());
        QCOMPARE(ids(ReadingAttemptsLocalStorage(accountExams).getAttempts(QStringLiteral("1"))), (QStringList{"e"}));
    }

    void listeningSavingTwiceKeepsPlaceAndDetails()
    {
        ListeningAttemptsLocalStorage store;
        store.upsertAttempt(
            QStringLiteral("1"), attempt(QStringLiteral("a"), "2024-01-01", 40), answers, key, 1, 2, true);
        store.upsertAttempt(QStringLiteral("1"), attempt(QStringLiteral("b"), "2024-02-01", 60), {}, {}, 1, 2, false);
        // Saved again without answers, key or timed flag, with a new score.
        store.upsertAttempt(QStringLiteral("1"), attempt(QStringLiteral("a"), "2024-01-01", 50), {}, {}, 2, 2, false);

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
            QStringLiteral("1"), attempt(QStringLiteral("listed"), "2024-01-01"), answers, key, 1, 2, true);
        store.upsertAttempt(
            QStringLiteral("1"), attempt(QStringLiteral("local-full"), "2024-01-02"), answers, key, 1, 2, false);
        store.upsertAttempt(
            QStringLiteral("1"), attempt(QStringLiteral("local-no-key"), "2024-01-03"), answers, {}, 1, 2, false);
        store.upsertAttempt(
            QStringLiteral("2"), attempt(QStringLiteral("other-teil"), "2024-01-04"), {}, {}, 0, 2, false);

        store.replaceAttempts(QStringLiteral("1"),
            {attempt(QStringLiteral("server"), "2024-02-01", 70), attempt(QStringLiteral("listed"), "2024-01-01", 80)});

        const QJsonArray stored = storedEntry(store.entryKey()).value("1").toArray();
        QStringList order;
        for (const auto &value : stored)
            order << value.toObject().value("id").toString();
        QCOMPARE(order, (QStringList{"server", "listed", "local-full"}));
        const auto listed = store.getAttemptDetail(QStringLiteral("1"), QStringLiteral("listed"));
        QCOMPARE(listed->attempt.score, 80);
        QCOMPARE(listed->answerKey, key);
        QVERIFY(listed->timed);
        QCOMPARE(ids(store.getAttempts(QStringLiteral("2"))), (QStringList{"other-teil"}));
    }

    // A refresh from the server must not drop what only the device knows: the answers and
    // correction rows of an attempt the server lists again.
    void readingRefreshKeepsStoredCorrections()
    {
        ReadingAttemptsLocalStorage store;
        store.appendAttempt(
            QStringLiteral("1"), attempt(QStringLiteral("a"), "2024-01-01", 50), answers, readingRows(), 1, 2, true);
        store.appendAttempt(
            QStringLiteral("1"), attempt(QStringLiteral("local"), "2024-01-02"), answers, readingRows(), 1, 2, false);

        store.replaceAttempts(QStringLiteral("1"),
            {attempt(QStringLiteral("a"), "2024-01-01", 55), attempt(QStringLiteral("s"), "2024-03-01", 90)});

        QCOMPARE(ids(store.getAttempts(QStringLiteral("1"))), (QStringList{"s", "a"}));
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

    void gapTextRefreshKeepsStoredCorrections()
    {
        SprachbausteineAttemptsLocalStorage store;
        store.appendAttempt(
            QStringLiteral("2"), attempt(QStringLiteral("g"), "2024-01-01", 50), answers, gapRows(), 1, 10, false);
        store.replaceAttempts(QStringLiteral("2"), {attempt(QStringLiteral("g"), "2024-01-01", 60)});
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
            QStringLiteral("1"), attempt(QStringLiteral("a"), "2024-01-01", 10), {}, readingRows(), 1, 2, false);
        store.appendAttempt(QStringLiteral("1"), attempt(QStringLiteral("a"), "2024-01-01", 20), {}, {}, 2, 2, false);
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
        QCOMPARE(ids(store.getAttempts(QStringLiteral("1"))), (QStringList{"a"}));

        // A write keeps the readable Teile; the member that was no array is gone.
        store.appendAttempt(QStringLiteral("3"), attempt(QStringLiteral("c"), "2024-01-01"), {}, {}, 0, 1, false);
        QCOMPARE(storedEntry(store.entryKey()).keys(), (QStringList{"1", "3"}));
    }

    void damagedEntries()
    {
        // Listening turns a non-object element into an empty object: an attempt without id.
        prefs().setString(ListeningAttemptsLocalStorage::baseKey, QStringLiteral("{\"1\":[5,{\"id\":\"a\"}]}"));
        QCOMPARE(ids(ListeningAttemptsLocalStorage().getAttempts(QStringLiteral("1"))), (QStringList{"", "a"}));
        // Writing and speaking read one bad element as no attempts at all, in every Teil.
        prefs().setString(SpeakingAttemptsLocalStorage::baseKey,
            QStringLiteral("{\"1\":[{\"id\":\"a\",\"score\":10}],\"2\":[{\"id\":\"b\"},5]}"));
        QVERIFY(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("1")).isEmpty());
        prefs().setString(
            WritingAttemptsLocalStorage::baseKey, QStringLiteral("{\"1\":[{\"id\":\"a\",\"score\":\"10\"}]}"));
        QVERIFY(WritingAttemptsLocalStorage().getAttempts(QStringLiteral("1")).isEmpty());
        // A field of the wrong kind reaches the caller of the detailed stores.
        prefs().setString(
            ReadingAttemptsLocalStorage::baseKey, QStringLiteral("{\"1\":[{\"id\":\"a\",\"score\":\"10\"}]}"));
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)ReadingAttemptsLocalStorage().getAttempts(QStringLiteral("1")));
        // Text that is not JSON reads as empty, and the next write replaces it.
        prefs().setString(SprachbausteineAttemptsLocalStorage::baseKey, QStringLiteral("{oops"));
        SprachbausteineAttemptsLocalStorage gaps;
        QVERIFY(gaps.getAttempts(QStringLiteral("1")).isEmpty());
        gaps.appendAttempt(QStringLiteral("1"), attempt(QStringLiteral("n"), "2024-01-01"), {}, {}, 0, 1, false);
        QCOMPARE(ids(gaps.getAttempts(QStringLiteral("1"))), (QStringList{"n"}));
    }

    void writingAndSpeakingHistories()
    {
        WritingAttemptsLocalStorage writing(accountExams);
        writing.appendAttempt(QStringLiteral("1"), attempt(QStringLiteral("w1"), "2024-01-01", 30));
        writing.appendAttempt(QStringLiteral("1"), attempt(QStringLiteral("w2"), "2024-02-01", 130));
        QCOMPARE(ids(writing.getAttempts(QStringLiteral("1"))), (QStringList{"w2", "w1"}));
        QCOMPARE(writing.getLatestProgressPercent(QStringLiteral("1")), 100);
        writing.registerAttemptTeil(QStringLiteral("w1"), QStringLiteral("1"));
        writing.registerAttemptTeil(QStringLiteral(""), QStringLiteral("2"));
        QCOMPARE(
            storedEntry(QStringLiteral("vesk_writing_attempt_teil_v1__account_exams")), (QJsonObject{{"w1", "1"}}));
        writing.replaceAttempts(QStringLiteral("1"), {attempt(QStringLiteral("s"), "2024-03-01", 70)});
        QCOMPARE(ids(writing.getAttempts(QStringLiteral("1"))), (QStringList{"s"}));

        SpeakingAttemptsLocalStorage speaking;
        speaking.appendAttempt(QStringLiteral("2"), attempt(QStringLiteral("p"), "2024-01-01", -4));
        QCOMPARE(speaking.getLatestProgressPercent(QStringLiteral("2")), 0);
        QCOMPARE(speaking.getLatestProgressPercent(QStringLiteral("9")), 0);
    }

    void moduleProgress()
    {
        QCOMPARE(averageLatestTeilProgress({}, [](const QString &) { return 100; }), 0);
        ListeningAttemptsLocalStorage listening;
        listening.upsertAttempt(
            QStringLiteral("1"), attempt(QStringLiteral("a"), "2024-01-01", 33), {}, {}, 0, 0, false);
        listening.upsertAttempt(
            QStringLiteral("2"), attempt(QStringLiteral("b"), "2024-01-01", 34), {}, {}, 0, 0, false);
        listening.upsertAttempt(
            QStringLiteral("3"), attempt(QStringLiteral("c"), "2024-01-01", 100), {}, {}, 0, 0, false);
        QCOMPARE(listening.getModuleProgressPercent({QStringLiteral("1"), QStringLiteral("2")}), 34);
        QCOMPARE(listening.getModuleProgressPercent({QStringLiteral("3"), QStringLiteral("4")}), 50);
        QCOMPARE(listening.getModuleProgressPercent({}), 0);

        SprachbausteineAttemptsLocalStorage gaps;
        gaps.appendAttempt(QStringLiteral("1"), attempt(QStringLiteral("a"), "2024-01-01", 80), {}, {}, 0, 0, false);
        gaps.appendAttempt(QStringLiteral("3"), attempt(QStringLiteral("b"), "2024-01-01", 100), {}, {}, 0, 0, false);
        QCOMPARE(gaps.getModuleProgressPercent(), 40);
    }

    void clearingAllBucketsRemovesExactlyTheHistories()
    {
        const QString unrelated = QStringLiteral("vesk_reading_exercise_payload_v1_1");
        prefs().setString(unrelated, QStringLiteral("{}"));
        for (const auto &bucket : PracticeStorageBucket::all()) {
            ListeningAttemptsLocalStorage(bucket).upsertAttempt(
                QStringLiteral("1"), attempt("l", "d"), {}, {}, 0, 0, false);
            ReadingAttemptsLocalStorage(bucket).appendAttempt(
                QStringLiteral("1"), attempt("r", "d"), {}, {}, 0, 0, false);
            SprachbausteineAttemptsLocalStorage(bucket).appendAttempt(
                QStringLiteral("1"), attempt("s", "d"), {}, {}, 0, 0, false);
            WritingAttemptsLocalStorage(bucket).appendAttempt(QStringLiteral("1"), attempt("w", "d"));
            WritingAttemptsLocalStorage(bucket).registerAttemptTeil(QStringLiteral("w"), QStringLiteral("1"));
            SpeakingAttemptsLocalStorage(bucket).appendAttempt(QStringLiteral("1"), attempt("p", "d"));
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
