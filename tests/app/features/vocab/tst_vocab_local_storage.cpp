/*
 * Checks how the vocabulary store turns the week, the progress and pending statuses and the quiz
 * attempts into JSON texts, each under its own preferences key, and back. Some tests write through
 * the store and look at the raw text; others plant a raw text and read it through the store.
 * Unreadable maps and attempts must read as empty or be skipped, and the next write must keep them
 * under an aside key. The fake preferences also count writes and record what the store told them
 * about a change, which shows when nothing was written or a text was edited in place.
 */
#include "features/vocab/data/local/vocab_local_storage.h"

#include "core/storage/local_store_support.h"

#include "support/await_task.h"
#include "support/fake_preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace vesk;

namespace {

// The keys are spelled out here instead of being taken from the store, so a key changed there
// fails the tests that plant or read raw texts. Data already stored under the old key would no
// longer be found.
const QString weekKey = QStringLiteral("vesk_vocab_of_the_week_v1");
const QString progressKey = QStringLiteral("vesk_vocab_progress_v1");
const QString pendingKey = QStringLiteral("vesk_vocab_progress_pending_v1");
const QString attemptsKey = QStringLiteral("vesk_vocab_quiz_attempts_v1");

// Lets JSON be written without escaped quotes: {'a':2} becomes {"a":2}. Each apostrophe is
// replaced, so a value cannot contain one. The bytes are read as UTF-8, which the rows with
// umlauts rely on.
QString stored(const char *singleQuoted)
{
    return QString::fromUtf8(singleQuoted).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// The members not set here keep their defaults, and quizAttemptsNewestFirst expects them as null
// in the stored text.
ExerciseAttempt attempt(const QString &id, int score)
{
    ExerciseAttempt attempt;
    attempt.id = id;
    attempt.score = score;
    attempt.feedback = QStringLiteral("Quiz");
    return attempt;
}

using Map = QMap<QString, QString>;

} // namespace

class TestVocabLocalStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void weekRoundTrip()
    {
        test::FakePreferences preferences;
        VocabLocalStorage store(&preferences);
        // The payload has none of the word lists of a real week. readWeek must hand back the JSON
        // as it was saved, whatever it contains.
        const QJsonObject payload{{"weekId", "2026-W10"}, {"entries", QJsonArray{QJsonObject{{"id", "a"}}}}};
        // The 250 milliseconds are there to show that the stored time is not cut to whole seconds.
        const QDateTime fetchedAt(QDate(2026, 3, 2), QTime(9, 15, 30, 250));
        store.saveWeek(payload, fetchedAt, QStringLiteral("en"));
        const auto week = store.readWeek();
        QVERIFY(week);
        QCOMPARE(week->fetchedAt, fetchedAt);
        QCOMPARE(week->lang, QStringLiteral("en"));
        QCOMPARE(week->payload, payload);
        // The local time is written without a zone.
        const auto object = QJsonDocument::fromJson(preferences.getString(weekKey)->toUtf8()).object();
        QCOMPARE(object.value("fetchedAt").toString(), QStringLiteral("2026-03-02T09:15:30.250"));
    }

    // The language is the one member that may be absent: such a text reads as French. Without a
    // readable fetchedAt or an object as payload there is no week at all.
    void storedWeek_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang"); // empty: reads as nothing
        QTest::newRow("without lang") << stored("{'fetchedAt':'2026-03-02T09:00:00','payload':{}}") << "fr";
        QTest::newRow("with lang") << stored("{'fetchedAt':'2026-03-02T09:00:00','lang':'de','payload':{}}") << "de";
        QTest::newRow("without fetchedAt") << stored("{'payload':{}}") << "";
        QTest::newRow("unparseable fetchedAt") << stored("{'fetchedAt':'Montag','payload':{}}") << "";
        QTest::newRow("payload not an object") << stored("{'fetchedAt':'2026-03-02T09:00:00','payload':[]}") << "";
        QTest::newRow("not an object") << stored("[]") << "";
        QTest::newRow("empty text") << QStringLiteral("") << "";
        QTest::newRow("undecodable") << QStringLiteral("{") << "";
    }
    void storedWeek()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        test::FakePreferences preferences;
        preferences.setString(weekKey, text);
        const auto week = VocabLocalStorage(&preferences).readWeek();
        // The language column does double duty: an empty one means that no week is expected, so it
        // is not compared in that case.
        QCOMPARE(week.has_value(), !lang.isEmpty());
        if (week)
            QCOMPARE(week->lang, lang);
    }

    // A text that is not a JSON object gives an empty map and is set aside by the next write. The
    // empty text gives an empty map too, but holds nothing worth keeping.
    void storedMaps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Map>("map");
        QTest::addColumn<bool>("setAside"); // by the next write, as no map could be read
        QTest::newRow("texts") << stored("{'a':'known','b':'learning'}") << Map{{"a", "known"}, {"b", "learning"}}
                               << false;
        QTest::newRow("number value read as text") << stored("{'a':2}") << Map{{"a", "2"}} << false;
        QTest::newRow("not an object") << stored("['a']") << Map{} << true;
        QTest::newRow("undecodable") << QStringLiteral("{'a'") << Map{} << true;
        QTest::newRow("empty text") << QStringLiteral("") << Map{} << false;
    }
    void storedMaps()
    {
        QFETCH(QString, text);
        QFETCH(Map, map);
        QFETCH(bool, setAside);
        test::FakePreferences preferences;
        // The same text goes under both keys, because progress and pending changes have to follow
        // the same reading rules.
        preferences.setString(progressKey, text);
        preferences.setString(pendingKey, text);
        VocabLocalStorage store(&preferences);
        QCOMPARE(store.readProgress(), map);
        QCOMPARE(store.readPending(), map);

        // The learner's changes not yet sent are never simply overwritten.
        store.setPending(QStringLiteral("z"), QStringLiteral("known"));
        store.setProgress(QStringLiteral("z"), QStringLiteral("known"));
        // The new pair joins whatever could be read. From {'a':2} the result is a with the text
        // "2" and z with "known"; from an unreadable text it is z alone.
        Map withZ = map;
        withZ.insert(QStringLiteral("z"), QStringLiteral("known"));
        QCOMPARE(store.readPending(), withZ);
        QCOMPARE(store.readProgress(), withZ);
        // The text is kept exactly as it was, as one element of a list. Each key has its own aside
        // list, so the two writes above do not mix their leftovers.
        const QStringList expectedAside = setAside ? QStringList{text} : QStringList();
        QCOMPARE(preferences.getStringList(store_json::asideKey(pendingKey)).value_or(QStringList()), expectedAside);
        QCOMPARE(preferences.getStringList(store_json::asideKey(progressKey)).value_or(QStringList()), expectedAside);
    }

    // Each set call changes one id and leaves the rest: a is written twice and ends as learning,
    // while b keeps its own status. In the pending map too, the last status for an id replaces the
    // earlier one.
    void setKeepsTheOtherEntries()
    {
        test::FakePreferences preferences;
        VocabLocalStorage store(&preferences);
        store.setProgress(QStringLiteral("a"), QStringLiteral("known"));
        store.setProgress(QStringLiteral("b"), QStringLiteral("learning"));
        store.setProgress(QStringLiteral("a"), QStringLiteral("learning"));
        QCOMPARE(store.readProgress(), (Map{{"a", "learning"}, {"b", "learning"}}));
        store.setPending(QStringLiteral("a"), QStringLiteral("known"));
        store.setPending(QStringLiteral("a"), QStringLiteral("learning"));
        QCOMPARE(store.readPending(), (Map{{"a", "learning"}}));
    }

    // A status set or removed is written into its place in the map's text: the text is the one
    // writing the whole map gives, and the store is told which ends stayed. A map in another
    // form (spaced out, keys out of order, a value that is no text) is written whole.
    void pairsWrittenInPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("status"); // empty: the pending pair removed
        QTest::addColumn<bool>("inPlace");
        // The keys stand in code unit order, as QJsonObject writes them: capital V before small v,
        // v-1 before the longer v-10, and ä after all ASCII letters. A new v-11 therefore belongs
        // between v-10 and v-2, and ö after ä.
        const QString map = stored("{'V-1':'known','v-1':'learning','v-10':'known','v-2':'known','ä':'learning'}");
        QTest::newRow("new first") << map << "A"
                                   << "known" << true;
        QTest::newRow("new between") << map << "v-11"
                                     << "known" << true;
        QTest::newRow("new before a longer key") << map << "v-0"
                                                 << "learning" << true;
        QTest::newRow("new last") << map << "ö"
                                  << "known" << true;
        QTest::newRow("changed") << map << "v-10"
                                 << "learning" << true;
        QTest::newRow("removed first") << map << "V-1"
                                       << "" << true;
        QTest::newRow("removed between") << map << "v-10"
                                         << "" << true;
        QTest::newRow("removed last") << map << "ä"
                                      << "" << true;
        // Removing the last pair must leave an empty object, with no comma or key behind; the row
        // after it goes the other way, from {} to one pair.
        QTest::newRow("only one removed") << stored("{'v-1':'known'}") << "v-1"
                                          << "" << true;
        QTest::newRow("into an empty map") << stored("{}") << "v-1"
                                           << "known" << true;
        // In this row and the next the expected text differs from the old one beyond the new pair:
        // the spaces go, and the number 5 becomes the text "5". Inserting a pair alone could not
        // give that.
        QTest::newRow("spaced out") << stored("{ 'v-1' : 'known' }") << "v-2"
                                    << "known" << false;
        QTest::newRow("value that is no text") << stored("{'v-1':5}") << "v-2"
                                               << "known" << false;
    }
    void pairsWrittenInPlace()
    {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QFETCH(QString, status);
        QFETCH(bool, inPlace);
        test::FakePreferences preferences;
        preferences.setString(pendingKey, text);
        VocabLocalStorage store(&preferences);
        // Read before the change and then altered in the same way as the store, so it serves as
        // the model for the comparisons below.
        Map expected = store.readPending();
        if (status.isEmpty()) {
            // removePending needs the status currently recorded, so it is looked up while the
            // model still has the entry.
            store.removePending(entry, expected.value(entry));
            expected.remove(entry);
        } else {
            store.setPending(entry, status);
            expected.insert(entry, status);
        }
        // Encoding the whole model gives the reference text. The store's text must equal it
        // character for character, whichever way it was written.
        QJsonObject object;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            object.insert(it.key(), it.value());
        QCOMPARE(preferences.getString(pendingKey), std::optional(store_json::encode(object)));
        // True just when the preferences were told about the ends of the text and those ends held.
        // A whole write gives false, whether nothing was told or the ends did not hold.
        QCOMPARE(preferences.toldEnds().has_value() && preferences.toldEnds()->held, inPlace);
        QCOMPARE(store.readPending(), expected);
        // Fresh preferences get nothing but the text, so this reading cannot lean on anything the
        // first store or its preferences remember.
        test::FakePreferences copy;
        copy.setString(pendingKey, QString(*preferences.getString(pendingKey)));
        QCOMPARE(VocabLocalStorage(&copy).readPending(), expected);
        // The next change goes into its place too.
        store.setPending(QStringLiteral("v-5"), QStringLiteral("known"));
        expected.insert(QStringLiteral("v-5"), QStringLiteral("known"));
        QVERIFY(preferences.toldEnds() && preferences.toldEnds()->held);
        QCOMPARE(VocabLocalStorage(&preferences).readPending(), expected);
    }

    // The pack read on a worker is kept only where the stored text is still the one it read.
    void packReadAheadKeepsOnlyTheTextItRead()
    {
        // The title repeats the lemma, so a look at the title is enough to tell which pack was
        // decoded.
        test::FakePreferences preferences;
        VocabLocalStorage store(&preferences);
        const auto pack = [](const QString &lemma) {
            return QJsonObject{{"title", lemma},
                {"nouns", QJsonArray{QJsonObject{{"id", "v-" + lemma}, {"lemma", lemma}, {"pos", "noun"}}}}};
        };
        // The packs saved below share this time, and the first two the language as well, so
        // neither can serve to tell a replaced text from the one that was read.
        const QDateTime fetchedAt(QDate(2026, 3, 2), QTime(9, 0));
        store.saveWeek(pack(QStringLiteral("Stelle")), fetchedAt, QStringLiteral("fr"));
        test::awaitTask(store.decodeWeekAhead());
        auto read = store.readDecodedWeek();
        QVERIFY(read && read->week);
        QCOMPARE(read->week->title, QStringLiteral("Stelle"));
        QCOMPARE(read->week->all().size(), 1);

        // Another pack stored while the worker reads the first.
        store.saveWeek(pack(QStringLiteral("Vertrag")), fetchedAt, QStringLiteral("fr"));
        // The task is started but not awaited until the next pack is saved, so its result belongs
        // to Vertrag while the stored text is already Termin.
        auto reading = store.decodeWeekAhead();
        store.saveWeek(pack(QStringLiteral("Termin")), fetchedAt, QStringLiteral("de"));
        test::awaitTask(std::move(reading));
        // The outdated result must not be handed out. The language is compared too, because the
        // week and the details stored with it have to come from the same pack.
        read = store.readDecodedWeek();
        QVERIFY(read && read->week);
        QCOMPARE(read->week->title, QStringLiteral("Termin"));
        QCOMPARE(read->cache.lang, QStringLiteral("de"));

        // A payload that does not read as a week: the pack is there, its week is not.
        preferences.setString(
            weekKey, stored("{'fetchedAt':'2026-03-02T09:00:00.000','lang':'fr','payload':{'modelltestNumber':true}}"));
        test::awaitTask(store.decodeWeekAhead());
        // The two levels are told apart here: the outer value is there because the pack has a time
        // and an object as payload, and the inner week is absent because modelltestNumber is a
        // boolean.
        read = store.readDecodedWeek();
        QVERIFY(read && !read->week);
        // readWeek returns the payload as raw JSON without decoding the week, so the same text
        // still reads here.
        QVERIFY(store.readWeek());
    }

    void removePendingOnlyWhileUnchanged()
    {
        test::FakePreferences preferences;
        VocabLocalStorage store(&preferences);
        // Marked known, then learning before the first send was accepted.
        store.setPending(QStringLiteral("a"), QStringLiteral("known"));
        store.setPending(QStringLiteral("a"), QStringLiteral("learning"));
        store.setPending(QStringLiteral("b"), QStringLiteral("known"));
        // Counted after the setup, so a difference later can come from nothing but the two
        // removals that must do nothing.
        const int writes = preferences.writeCount();
        // Stands for the acceptance of the first send, which carried known. The entry now says
        // learning, a change still to be sent, so it has to stay. The id c in the next call has no
        // entry at all.
        store.removePending(QStringLiteral("a"), QStringLiteral("known"));
        store.removePending(QStringLiteral("c"), QStringLiteral("known"));
        QCOMPARE(preferences.writeCount(), writes);
        QCOMPARE(store.readPending(), (Map{{"a", "learning"}, {"b", "known"}}));
        // With the status that is recorded the entry goes, and b is left as it was.
        store.removePending(QStringLiteral("a"), QStringLiteral("learning"));
        QCOMPARE(store.readPending(), (Map{{"b", "known"}}));
    }

    void mergeRemoteProgress_data()
    {
        QTest::addColumn<Map>("local");
        QTest::addColumn<Map>("pending");
        QTest::addColumn<Map>("remote");
        QTest::addColumn<Map>("merged");
        QTest::addColumn<bool>("written");
        // A change waiting to be sent outranks the server's status, so a stays learning although
        // the server says known.
        QTest::newRow("pending entry left alone") << Map{{"a", "learning"}} << Map{{"a", "learning"}}
                                                  << Map{{"a", "known"}} << Map{{"a", "learning"}} << false;
        QTest::newRow("same status writes nothing")
            << Map{{"a", "known"}} << Map{} << Map{{"a", "known"}} << Map{{"a", "known"}} << false;
        // An id the server does not name keeps its local status; an empty answer is no order to
        // delete.
        QTest::newRow("empty server map") << Map{{"a", "known"}} << Map{} << Map{} << Map{{"a", "known"}} << false;
        // Four cases in one: a changes from learning to known, b is not named by the server and
        // stays, c is pending so the server's learning is not taken and c does not appear, and d
        // is new and is added.
        QTest::newRow("changed and new statuses taken")
            << Map{{"a", "learning"}, {"b", "known"}} << Map{{"c", "known"}}
            << Map{{"a", "known"}, {"c", "learning"}, {"d", "learning"}}
            << Map{{"a", "known"}, {"b", "known"}, {"d", "learning"}} << true;
    }
    void mergeRemoteProgress()
    {
        QFETCH(Map, local);
        QFETCH(Map, pending);
        QFETCH(Map, remote);
        QFETCH(Map, merged);
        QFETCH(bool, written);
        test::FakePreferences preferences;
        VocabLocalStorage store(&preferences);
        for (auto it = local.begin(); it != local.end(); ++it)
            store.setProgress(it.key(), it.value());
        for (auto it = pending.begin(); it != pending.end(); ++it)
            store.setPending(it.key(), it.value());
        // Taken after local and pending have been filled through the store, so just the writes of
        // the merge count.
        const int writes = preferences.writeCount();
        store.mergeRemoteProgress(remote);
        QCOMPARE(store.readProgress(), merged);
        // The check is whether anything was written, not how often, so the merge is free in how it
        // writes. When it changes nothing it must not write at all.
        QCOMPARE(preferences.writeCount() > writes, written);
        QCOMPARE(store.readPending(), pending);
    }

    void quizAttemptsNewestFirst()
    {
        test::FakePreferences preferences;
        VocabLocalStorage store(&preferences);
        // The call returns an attempt equal to the one given. Nothing is stored yet, so this also
        // covers the first append to an absent list.
        QCOMPARE(store.appendQuizAttempt(attempt(QStringLiteral("q1"), 40)), attempt(QStringLiteral("q1"), 40));
        store.appendQuizAttempt(attempt(QStringLiteral("q2"), 90));
        // q2 was added last and is read first. In the stored text q1 is therefore the final
        // element, which is why the check below looks at the end of the text.
        QCOMPARE(store.readQuizAttempts(),
            (QList<ExerciseAttempt>{attempt(QStringLiteral("q2"), 90), attempt(QStringLiteral("q1"), 40)}));
        // Each attempt with its members in their fixed order.
        QVERIFY(preferences.getString(attemptsKey)
                    ->endsWith(stored("{'id':'q1','date':null,'dateLabel':null,'score':40,'feedback':'Quiz',"
                                      "'durationSeconds':null}]")));
    }

    // One attempt that cannot be read costs none of the others; the next append sets it aside.
    void storedQuizAttempts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("setAside"); // empty: nothing
        // When the text is a list, just the elements that could not be read are set aside, as a
        // list of their own. From three elements two attempts are read and [1] is kept.
        QTest::newRow("elements that are no objects skipped")
            << stored("[{'id':'q1'},1,{'id':'q2'}]") << 2 << QStringLiteral("[1]");
        // The score is a text where the reader wants a number. That costs this one attempt, and q1
        // is still read.
        QTest::newRow("an attempt the reader refuses")
            << stored("[{'id':'q1'},{'id':'q2','score':'9'}]") << 1 << stored("[{'id':'q2','score':'9'}]");
        // Without a list there are no elements to pick from, so the text is set aside whole, just
        // as it was stored. The undecodable row below is treated in the same way.
        QTest::newRow("not a list") << stored("{'id':'q1'}") << 0 << stored("{'id':'q1'}");
        QTest::newRow("undecodable") << QStringLiteral("[") << 0 << QStringLiteral("[");
        QTest::newRow("sound") << stored("[{'id':'q1'}]") << 1 << QString();
    }
    void storedQuizAttempts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, setAside);
        test::FakePreferences preferences;
        preferences.setString(attemptsKey, text);
        VocabLocalStorage store(&preferences);
        QCOMPARE(store.readQuizAttempts().size(), count);
        store.appendQuizAttempt(attempt(QStringLiteral("q9"), 10));
        // The attempts that could be read survive the append, so the count goes up by exactly one,
        // even from 0 after a text that could not be read.
        QCOMPARE(store.readQuizAttempts().size(), count + 1);
        QCOMPARE(preferences.getStringList(store_json::asideKey(attemptsKey)).value_or(QStringList()),
            setAside.isEmpty() ? QStringList() : QStringList{setAside});
        // Clearing has to take the aside lists as well; one left behind would show up among the
        // keys.
        store.clearAll();
        QVERIFY(preferences.keys().isEmpty());
    }

    void clearAllRemovesTheFourEntries()
    {
        test::FakePreferences preferences;
        VocabLocalStorage store(&preferences);
        // An empty payload is enough, since this test is about which keys exist and not about what
        // they hold.
        store.saveWeek({}, QDateTime::currentDateTime(), QStringLiteral("fr"));
        store.setProgress(QStringLiteral("a"), QStringLiteral("known"));
        store.setPending(QStringLiteral("a"), QStringLiteral("known"));
        store.appendQuizAttempt(attempt(QStringLiteral("q1"), 40));
        // This key does not belong to the store. It must outlive clearAll, so the store may remove
        // its own keys but not empty the preferences.
        preferences.setString(QStringLiteral("selected_locale"), QStringLiteral("de"));
        store.clearAll();
        QCOMPARE(preferences.keys(), QStringList{"selected_locale"});
    }
};

// Nothing here draws, so a core application without a GUI is enough; it still provides the event
// loop that waiting for the worker's task can use.
QTEST_GUILESS_MAIN(TestVocabLocalStorage)
#include "tst_vocab_local_storage.moc"
