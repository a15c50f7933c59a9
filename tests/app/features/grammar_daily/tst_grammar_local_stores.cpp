/*
 * Checks the grammar stores that keep the day's topic, practice exercises, QCM progress, QCM
 * history and daily attempts as texts in a preferences store. A test puts a store on a
 * FakePreferences, either saves through the store or plants a raw text under its key, then
 * compares what the store reads back and what text is left. Planting raw text is how damaged and
 * foreign forms are reached, and reading raw text back is how member order and byte-exact writes
 * are checked. The later tests also cover saves that change part of a text and read-aheads on the
 * global thread pool, whose results arrive as posted events and must be pumped by hand.
 */
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"

#include "core/storage/local_store_support.h"
#include "core/storage/ordered_json_object.h"
#include "shared/utils/json_errors.h"

#include "support/fake_preferences.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThreadPool>

#include <deque>
#include <tuple>

using namespace vesk;

namespace {

// These keys have to equal the ones the stores use. With a different key a planted text would not
// reach the store, and a test expecting an empty read would pass for the wrong reason.
const QString cacheKey = QStringLiteral("vesk_grammar_of_the_day_cache_v1");
const QString scopeKey = QStringLiteral("vesk_grammar_of_the_day_scope_v1");
const QString practiceKey = QStringLiteral("vesk_grammar_practice_cache_v1");
const QString historyKey = QStringLiteral("vesk_grammar_qcm_history_v1");
const QString attemptsKey = QStringLiteral("vesk_grammar_daily_attempts_v1");

// Lets JSON be written in C++ literals without escaping: {'2':4} becomes {"2":4}. Each apostrophe
// is replaced, also inside a value, so a text passed here cannot contain one as content.
QString stored(const char *singleQuoted)
{
    return QString::fromUtf8(singleQuoted).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// The id and the day vary while the rest stays fixed, so two topics built with the same arguments
// compare equal, as the cache tests need when they compare a whole topic after a round trip.
GrammarDailyTopic topic(const QString &id, int day)
{
    GrammarDailyTopic topic;
    topic.id = id;
    topic.indexInEpoch = day;
    topic.title = QStringLiteral("Das Perfekt");
    topic.ruleDe = QStringLiteral("**haben** oder **sein**");
    topic.examples = {GrammarExample{QStringLiteral("Ich bin gegangen."), QStringLiteral("Je suis allé.")}};
    return topic;
}

// Status and kind are set explicitly because the stores fill them in when they are missing, see
// cachesDefaultTheStatusTheirOwnWay. Two exercises built with the same id are equal, which lets
// tests compare whole lists.
GrammarDailyExercise exerciseLocalStores(const QString &id)
{
    GrammarDailyExercise exercise;
    exercise.id = id;
    exercise.prompt = QStringLiteral("Ich ___ gegangen.");
    exercise.options = QStringList{QStringLiteral("bin"), QStringLiteral("habe")};
    exercise.answer = QStringLiteral("bin");
    exercise.status = GrammarExerciseStatus::Unlocked;
    exercise.kind = GrammarExerciseKind::Mcq;
    exercise.index = 0;
    return exercise;
}

// The fields not set here keep their defaults. A round trip through a store must give back an
// equal attempt, so those defaults have to survive being written and read too.
ExerciseAttempt attemptLocalStores(const QString &id, int score)
{
    ExerciseAttempt attempt;
    attempt.id = id;
    attempt.date = QStringLiteral("2026-03-02T10:00:00.000Z");
    attempt.score = score;
    attempt.feedback = QStringLiteral("Gut");
    return attempt;
}

// The member keys, in stored order, of the object at `path` (member names, or array indexes)
// in the JSON text `json`.
QStringList keysAt(QByteArray json, const QStringList &path)
{
    // Each step narrows the text to the raw JSON of one member or element and parses that again.
    // The path exercises, 0 on the topic cache first takes the array's text, then its first
    // object's text.
    for (const auto &step : path) {
        if (const auto members = ordered_json::parseObject(json)) {
            const auto *member = ordered_json::find(*members, step);
            json = member ? member->json : QByteArray();
        } else if (const auto elements = ordered_json::parseArray(json)) {
            // A step that is no number converts to 0 and so names the first element. An index past
            // the end gives an empty text instead of an assertion.
            json = elements->value(step.toInt());
        } else {
            return {};
        }
    }
    QStringList keys;
    if (const auto members = ordered_json::parseObject(json)) {
        for (const auto &member : *members)
            keys.append(member.key);
    }
    // The list is also empty when the path ends on something that is not an object, so a wrong
    // path shows up as a mismatch with the expected keys and not as a crash.
    return keys;
}

// The counts stay at 4 of 5 whatever the score, so they need not agree with it. Two results differ
// exactly when their scores do, which is enough to tell which save a stored result came from.
GrammarDailyResultArgs resultArgs(int score)
{
    GrammarDailyResultArgs args;
    args.scorePercent = score;
    args.correctCount = 4;
    args.totalQuestions = 5;
    args.track = GrammarDailyResultTrack::Qcm;
    args.qcmLevelId = QStringLiteral("2");
    return args;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies rows, and the
// slot of the same name without the ending runs once per row, fetching the columns by name. Tests
// build their own preferences, so they do not depend on the order they run in.
class TestGrammarLocalStores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The scope is one text joined from topic id, day and language, here g12|40|fr. ensureScope
    // compares it with the stored one, and a difference drops the cached topic.
    void scopeEmptiesTheCacheOnlyWhenItChanges()
    {
        test::FakePreferences preferences;
        GrammarDailyOfTheDayLocalStorage store(&preferences);
        store.save(QStringLiteral("2026-03-02"), QStringLiteral("fr"), topic(QStringLiteral("g12"), 40),
            {exerciseLocalStores(QStringLiteral("e1"))});

        // A first scope keeps the cache that is already there.
        store.ensureScope(QStringLiteral("g12"), 40, QStringLiteral("fr"));
        QCOMPARE(preferences.getString(scopeKey), QStringLiteral("g12|40|fr"));
        QVERIFY(store.read());
        // The same scope again must be harmless, since a caller may ensure it repeatedly without
        // losing the cache.
        store.ensureScope(QStringLiteral("g12"), 40, QStringLiteral("fr"));
        QVERIFY(store.read());

        // Another day number is another scope.
        store.ensureScope(QStringLiteral("g12"), 41, QStringLiteral("fr"));
        QCOMPARE(preferences.getString(scopeKey), QStringLiteral("g12|41|fr"));
        // Both are checked because a damaged text also reads as nothing: the key itself must be
        // gone, not merely hold something unreadable.
        QVERIFY(!store.read());
        QVERIFY(!preferences.contains(cacheKey));
    }

    // The first row matches the cached topic in id, day and language; the other three differ from
    // it in exactly one of them, so each part is shown to matter by itself.
    void saveTopicKeepsExercisesOfTheSameTopic_data()
    {
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same topic, day and language") << "g12" << 40 << "fr" << true;
        QTest::newRow("same topic, another day") << "g12" << 41 << "fr" << false;
        QTest::newRow("same topic, another language") << "g12" << 40 << "de" << false;
        QTest::newRow("another topic") << "g13" << 40 << "fr" << false;
    }
    // saveTopic replaces the topic and must decide whether the exercises cached beside it still
    // belong to it. They stay when id, day and language all match; otherwise the list is emptied
    // and marked as not loaded.
    void saveTopicKeepsExercisesOfTheSameTopic()
    {
        QFETCH(QString, topicId);
        QFETCH(int, day);
        QFETCH(QString, lang);
        QFETCH(bool, kept);
        test::FakePreferences preferences;
        GrammarDailyOfTheDayLocalStorage store(&preferences);
        // The starting cache is topic g12 of day 40 in fr with two exercises. The rows are
        // measured against these values, so changing one here changes what the rows mean.
        store.save(QStringLiteral("2026-03-01"), QStringLiteral("fr"), topic(QStringLiteral("g12"), 40),
            {exerciseLocalStores(QStringLiteral("e1")), exerciseLocalStores(QStringLiteral("e2"))});

        // The stored date plays no part.
        auto next = topic(topicId, day).withLessonCompleted(true);
        store.saveTopic(QStringLiteral("2026-03-02"), lang, next);
        const auto cache = store.read();
        QVERIFY(cache);
        QCOMPARE(cache->calendarDate, QStringLiteral("2026-03-02"));
        QCOMPARE(cache->lang, lang);
        QCOMPARE(cache->topicId, topicId);
        QCOMPARE(cache->day, day);
        QCOMPARE(cache->topic, next);
        QCOMPARE(cache->exercisesLoaded, kept);
        QCOMPARE(cache->exercises.size(), kept ? 2 : 0);
        // The cache counts as fresh for the new date, language and topic even where the exercises
        // were dropped, so freshness does not tell whether exercises are there. That is what
        // exercisesLoaded is for.
        QVERIFY(cache->isFreshFor(QStringLiteral("2026-03-02"), lang, topicId));
    }

    // With nothing cached there are no exercises to carry over, and the topic is still stored. The
    // flag stays false, so an empty list here means not loaded yet.
    void saveTopicWithoutCache()
    {
        test::FakePreferences preferences;
        GrammarDailyOfTheDayLocalStorage store(&preferences);
        store.saveTopic(QStringLiteral("2026-03-02"), QStringLiteral("en"), topic(QStringLiteral("g1"), 1));
        QCOMPARE(store.read()->exercisesLoaded, false);
        QVERIFY(store.read()->exercises.isEmpty());
    }

    // The reader takes the cache whole or not at all. One field of the wrong type, even the index
    // of a single exercise, makes the entire cache read as nothing, and no exception reaches the
    // caller.
    void damagedTopicCacheReadsAsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty text") << QStringLiteral("");
        QTest::newRow("undecodable") << QStringLiteral("{'topic'");
        QTest::newRow("not an object") << stored("[{'topic':{}}]");
        QTest::newRow("topic not an object") << stored("{'topic':'g12','topicId':'g12'}");
        // A number given as text is refused here, unlike in the QCM progress, where '4' is
        // accepted as 4.
        QTest::newRow("day as text") << stored("{'topic':{'id':'g12'},'day':'40'}");
        QTest::newRow("exercise index as text") << stored("{'topic':{'id':'g12'},'exercises':[{'index':'1'}]}");
    }
    void damagedTopicCacheReadsAsNothing()
    {
        QFETCH(QString, text);
        test::FakePreferences preferences;
        preferences.setString(cacheKey, text);
        QVERIFY(!GrammarDailyOfTheDayLocalStorage(&preferences).read());
    }

    // Fields missing from a cached text are filled in, and the two caches differ on the status: an
    // exercise without one is locked in the day's cache and unlocked in the practice cache.
    void cachesDefaultTheStatusTheirOwnWay()
    {
        test::FakePreferences preferences;
        // The bare 5 among the exercises is no object and is skipped, so two of three elements
        // remain. Compare an exercise object with a wrongly typed field, which spoils the whole
        // cache.
        preferences.setString(cacheKey,
            stored("{'topic':{'id':'g12','day':40},'exercises':[{'id':'e1'},5,"
                   "{'id':'e2','options':['a','b']}]}"));
        preferences.setString(practiceKey, stored("{'easy':{'difficulty':'easy','exercises':[{'id':'p1'}]}}"));
        const auto cache = GrammarDailyOfTheDayLocalStorage(&preferences).read();
        QVERIFY(cache);
        // The text has no topicId or day at its top level. Both are taken from the topic object
        // inside it, and the missing language becomes fr.
        QCOMPARE(cache->topicId, QStringLiteral("g12"));
        QCOMPARE(cache->day, 40);
        QCOMPARE(cache->lang, QStringLiteral("fr"));
        QCOMPARE(cache->exercises.size(), 2);
        QCOMPARE(cache->exercises.at(0).status, GrammarExerciseStatus::Locked);
        // Without a stored kind the options decide: e1 has none and reads as a cloze exercise, e2
        // has two and reads as multiple choice.
        QCOMPARE(cache->exercises.at(0).kind, GrammarExerciseKind::Cloze);
        QCOMPARE(cache->exercises.at(1).kind, GrammarExerciseKind::Mcq);
        const auto practice = GrammarDailyPracticeLocalStorage(&preferences).read(QStringLiteral("easy"));
        QVERIFY(practice);
        QCOMPARE(practice->exercises.at(0).status, GrammarExerciseStatus::Unlocked);
    }

    // The practice cache is one map with an entry per difficulty. Saving easy a second time
    // replaces that entry whole, date included, and leaves hard untouched.
    void practiceEntriesPerDifficulty()
    {
        test::FakePreferences preferences;
        GrammarDailyPracticeLocalStorage store(&preferences);
        store.save(QStringLiteral("2026-03-02"), QStringLiteral("easy"), {exerciseLocalStores(QStringLiteral("p1"))},
            QStringLiteral("de"));
        store.save(QStringLiteral("2026-03-02"), QStringLiteral("hard"), {exerciseLocalStores(QStringLiteral("p9"))},
            QStringLiteral("de"));
        store.save(QStringLiteral("2026-03-03"), QStringLiteral("easy"), {exerciseLocalStores(QStringLiteral("p2"))},
            QStringLiteral("de"));
        const auto easy = store.read(QStringLiteral("easy"));
        QVERIFY(easy);
        QVERIFY(easy->isFreshFor(QStringLiteral("2026-03-03"), QStringLiteral("easy"), QStringLiteral("de")));
        QCOMPARE(easy->exercises, QList<GrammarDailyExercise>{exerciseLocalStores(QStringLiteral("p2"))});
        QCOMPARE(store.read(QStringLiteral("hard"))->exercises.at(0).id, QStringLiteral("p9"));
        // A difficulty that was not saved reads as nothing, even though the map exists and holds
        // others.
        QVERIFY(!store.read(QStringLiteral("medium")));
        store.clearAll();
        QVERIFY(preferences.keys().isEmpty());
    }

    // Separates damage inside one entry from damage to the map. A bad entry is unreadable but
    // stays in the map when another difficulty is saved, whereas a text that is no map at all
    // gives way to a new one.
    void damagedPracticeEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keptEntries"); // entries left beside the new one after a save
        QTest::newRow("empty difficulty") << stored("{'easy':{'difficulty':'','exercises':[]}}") << 1;
        QTest::newRow("missing difficulty") << stored("{'easy':{'lang':'fr'}}") << 1;
        QTest::newRow("entry not an object") << stored("{'easy':[]}") << 1;
        QTest::newRow("map not an object") << stored("['easy']") << 0;
        QTest::newRow("undecodable") << QStringLiteral("{") << 0;
    }
    void damagedPracticeEntries()
    {
        QFETCH(QString, text);
        QFETCH(int, keptEntries);
        test::FakePreferences preferences;
        preferences.setString(practiceKey, text);
        GrammarDailyPracticeLocalStorage store(&preferences);
        QVERIFY(!store.read(QStringLiteral("easy")));
        // The exercise list is empty on purpose: an entry without exercises is still an entry and
        // must be readable afterwards.
        store.save(QStringLiteral("2026-03-02"), QStringLiteral("hard"), {}, QStringLiteral("fr"));
        QVERIFY(store.read(QStringLiteral("hard")));
        // The raw map is counted because the store does not show entries it cannot read. A damaged
        // easy entry beside the new hard one makes 1 + 1 = 2; an undecodable text leaves 0 + 1 =
        // 1.
        const auto map = QJsonDocument::fromJson(preferences.getString(practiceKey)->toUtf8()).object();
        QCOMPARE(map.size(), keptEntries + 1);
    }

    // The percentage is rounded and held at 100 at most: 3 of 7 is 42.86 and gives 43, 1 of 8 is
    // 12.5 and gives 13, 9 of 7 would be 129 and gives 100. A total of zero or less gives 0, so
    // there is no division by it.
    void progressPercent_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("3 of 7") << 3 << 7 << 43;
        QTest::newRow("total 0") << 2 << 0 << 0;
        QTest::newRow("negative total") << 2 << -3 << 0;
        QTest::newRow("beyond the total") << 9 << 7 << 100;
        QTest::newRow("at the total") << 7 << 7 << 100;
        QTest::newRow("half rounds up") << 1 << 8 << 13;
        QTest::newRow("nothing done") << 0 << 5 << 0;
    }
    void progressPercent()
    {
        QFETCH(int, index);
        QFETCH(int, total);
        QFETCH(int, percent);
        test::FakePreferences preferences;
        GrammarQcmProgressLocalStorage store(&preferences);
        // Level 1 gets a value found in no row, so that a mix-up between levels would show both in
        // the percentage of level 2 and in the last check.
        store.setNextIndex(QStringLiteral("1"), 99);
        store.setNextIndex(QStringLiteral("2"), index);
        QCOMPARE(store.progressPercent(QStringLiteral("2"), total), percent);
        QCOMPARE(store.nextIndex(QStringLiteral("1")), 99);
    }

    // Progress is read leniently: whatever cannot be understood counts as index 0, so the level
    // starts over and no error is raised. Digits in a text are accepted, and a fraction is cut,
    // not rounded, so 4.9 gives 4.
    void storedIndexes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("number") << stored("{'2':4}") << 4;
        QTest::newRow("number as text") << stored("{'2':'4'}") << 4;
        QTest::newRow("text that is no number") << stored("{'2':'x'}") << 0;
        QTest::newRow("fraction") << stored("{'2':4.9}") << 4;
        QTest::newRow("level missing") << stored("{'1':4}") << 0;
        QTest::newRow("not an object") << stored("[4]") << 0;
        QTest::newRow("undecodable") << QStringLiteral("{'2'") << 0;
    }
    void storedIndexes()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        test::FakePreferences preferences;
        preferences.setString(QStringLiteral("vesk_grammar_qcm_progress_v1"), text);
        QCOMPARE(GrammarQcmProgressLocalStorage(&preferences).nextIndex(QStringLiteral("2")), index);
    }

    void completedLevelsOnceEach()
    {
        test::FakePreferences preferences;
        GrammarQcmProgressLocalStorage store(&preferences);
        store.markLevelCompleted(QStringLiteral("2"));
        store.markLevelCompleted(QStringLiteral("1"));
        // Completing a level again neither adds it twice nor moves it to the end: 2, 1, 2 leaves
        // 2, 1.
        store.markLevelCompleted(QStringLiteral("2"));
        QCOMPARE(store.completedLevelIds(), (QStringList{"2", "1"}));
        // Kept as the preferences' own list of texts.
        QCOMPARE(
            preferences.getStringList(QStringLiteral("vesk_grammar_qcm_completed_levels_v1")), (QStringList{"2", "1"}));
        // Gives clearAll two things to remove, the index map and the completed levels. The check
        // on the keys fails if either is left behind.
        store.setNextIndex(QStringLiteral("2"), 3);
        store.clearAll();
        QVERIFY(preferences.keys().isEmpty());
    }

    // The history maps an exercise id to its latest attempt and result. A later save under the
    // same id replaces both, here 80 by 90, so no older score is kept.
    void historyKeepsItsOrder()
    {
        test::FakePreferences preferences;
        GrammarQcmHistoryLocalStorage store(&preferences);
        QVERIFY(store.attempts().isEmpty());
        store.save(attemptLocalStores(QStringLiteral("q2"), 80), resultArgs(80));
        store.save(attemptLocalStores(QStringLiteral("q1"), 60), resultArgs(60));
        store.save(attemptLocalStores(QStringLiteral("q2"), 90), resultArgs(90));

        // The replaced entry keeps its place; ids are not sorted.
        QCOMPARE(store.attempts(),
            (QList<ExerciseAttempt>{
                attemptLocalStores(QStringLiteral("q2"), 90), attemptLocalStores(QStringLiteral("q1"), 60)}));
        QCOMPARE(store.result(QStringLiteral("q2")), std::optional(resultArgs(90)));
        QCOMPARE(store.result(QStringLiteral("q1")), std::optional(resultArgs(60)));
        // An id that is not in a sound history gives an empty result, which differs from the
        // exceptions that damaged entries cause in historyDamage.
        QVERIFY(!store.result(QStringLiteral("q3")));
        store.clear();
        QVERIFY(!preferences.contains(historyKey));
    }

    // A save writes its session into its place and leaves the rest of the stored text as it
    // stands (the text a whole rewrite gives, the store told which ends stayed); a history
    // written before, and one read afresh, reads the same.
    void historySavesWriteInPlace_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("replaces the first") << "q2";
        QTest::newRow("replaces the last") << "q3";
        QTest::newRow("adds one") << "q4";
        // The quote and the backslash must be escaped inside a JSON member name, and the ü takes
        // two bytes in UTF-8 but one character in a QString. A save that mixed up byte and
        // character lengths would cut the text in the wrong place.
        QTest::newRow("id with escapes") << "q\"ü\\";
    }
    void historySavesWriteInPlace()
    {
        QFETCH(QString, id);
        test::FakePreferences preferences;
        GrammarQcmHistoryLocalStorage store(&preferences);
        // The stored form as it was written before.
        preferences.setString(historyKey,
            stored(
                "{'q2':{'attempt':{'id':'q2','date':null,'dateLabel':null,'score':80,'feedback':'','durationSeconds':"
                "null},'result':{'scorePercent':80,'correctCount':8,'totalQuestions':10,'durationSeconds':0,"
                "'remark':'','track':'heute','qcmLevelId':null,'corrections':[]}},"
                "'q1':{'attempt':{'id':'q1','score':60},'result':{'scorePercent':60,'correctCount':6,"
                "'totalQuestions':10}},'q3':{'attempt':{'id':'q3','score':70},'result':{'scorePercent':70,"
                "'correctCount':7,'totalQuestions':10}}}"));
        const QString before = *preferences.getString(historyKey);
        // Reading before the save supplies the list to compare with later, and it shows that
        // entries with missing optional members are readable.
        QList<ExerciseAttempt> expected = store.attempts();
        QCOMPARE(expected.size(), 3);
        QCOMPARE(store.result(QStringLiteral("q1"))->scorePercent, 60);

        const ExerciseAttempt attempt = attemptLocalStores(id, 95);
        store.save(attempt, resultArgs(95));
        // The fake preferences record what the store said about the last write: how many
        // characters at the head and tail are the same as before. The flag held must be true as
        // well, so that the claim counts and not just its size.
        const auto told = preferences.toldEnds();
        QVERIFY(told && told->held);
        const QString now = *preferences.getString(historyKey);
        // Up to 400 characters of the old text may lie outside the two ends, which leaves room for
        // the one session being replaced. Claiming nothing, or much less, would fail here.
        QVERIFY(told->head + told->tail >= before.size() - 400);

        // Builds the wanted text independently: the old members as they stood, with just this id's
        // value taken from the new text. Comparing bytes then proves that no other session changed
        // its spelling or its place.
        auto members = *ordered_json::parseObject(before.toUtf8());
        const auto written = *ordered_json::parseObject(now.toUtf8());
        ordered_json::put(members, id, ordered_json::find(written, id)->json);
        QCOMPARE(now.toUtf8(), ordered_json::objectText(members));

        bool replaced = false;
        for (ExerciseAttempt &stored : expected) {
            if (stored.id == id) {
                stored = attempt;
                replaced = true;
            }
        }
        // An id that was not there before goes to the end, as with q4, so the expected list grows
        // from three to four.
        if (!replaced)
            expected.append(attempt);
        QCOMPARE(store.attempts(), expected);
        QCOMPARE(store.result(id), std::optional(resultArgs(95)));
        // The second preferences store gets the text as a fresh copy of the characters, sharing no
        // buffer with the first. The history is therefore read from the text alone and not from
        // anything kept since the save.
        test::FakePreferences copy;
        copy.setString(historyKey, QString(now.constData(), now.size()));
        GrammarQcmHistoryLocalStorage fresh(&copy);
        QCOMPARE(fresh.attempts(), expected);
        QCOMPARE(fresh.result(QStringLiteral("q1"))->scorePercent, 60);
        QCOMPARE(fresh.result(id), std::optional(resultArgs(95)));
    }

    // Attempts and results are judged separately. A session whose result is missing or refused can
    // still be listed, and one whose attempt is missing can still give its result; only the part
    // that needs the damaged piece throws.
    void historyDamage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("attemptsThrow");
        QTest::addColumn<int>("attemptCount");
        QTest::addColumn<QString>("resultOfA"); // "throws", "none" or "read"
        // One sound session shared with the first row, where a stray member that is no object
        // stands before it. The stray one is skipped, so the count is 1 and the session still
        // reads.
        const char *good = "{'attempt':{'id':'a','score':70},'result':{'scorePercent':70,'correctCount':7,"
                           "'totalQuestions':10}}";
        // The joined bytes are a temporary that lives until the end of the statement. That is long
        // enough, because stored copies them into a QString.
        QTest::newRow("entry that is no object")
            << stored((QByteArray("{'x':5,'a':") + good + "}").constData()) << false << 1 << "read";
        QTest::newRow("entry without its result") << stored("{'a':{'attempt':{'id':'a'}}}") << false << 1 << "throws";
        QTest::newRow("entry without its attempt")
            << stored("{'a':{'result':{'scorePercent':1,'correctCount':1,'totalQuestions':1}}}") << true << 0 << "read";
        QTest::newRow("result the reader refuses")
            << stored("{'a':{'attempt':{'id':'a'},'result':{'scorePercent':'70'}}}") << false << 1 << "throws";
        // Both halves are refused here: the score is a text, and the empty result lacks its
        // numbers.
        QTest::newRow("attempt the reader refuses")
            << stored("{'a':{'attempt':{'id':'a','score':'70'},'result':{}}}") << true << 0 << "throws";
        QTest::newRow("undecodable") << QStringLiteral("{'a'") << true << 0 << "throws";
        QTest::newRow("not an object") << stored("[1]") << true << 0 << "throws";
    }
    void historyDamage()
    {
        QFETCH(QString, text);
        QFETCH(bool, attemptsThrow);
        QFETCH(int, attemptCount);
        QFETCH(QString, resultOfA);
        test::FakePreferences preferences;
        preferences.setString(historyKey, text);
        GrammarQcmHistoryLocalStorage store(&preferences);
        bool threw = false;
        try {
            // In the rows where listing throws, control leaves before the comparison, so their
            // count of 0 is not checked.
            QCOMPARE(store.attempts().size(), attemptCount);
        } catch (const std::exception &) {
            threw = true;
        }
        QCOMPARE(threw, attemptsThrow);
        QString read;
        try {
            // Turns three outcomes into a word: a result, no such id, or an exception. Keeping the
            // last two apart matters, since an unreadable session must not look like one that was
            // not taken.
            read = store.result(QStringLiteral("a")) ? QStringLiteral("read") : QStringLiteral("none");
        } catch (const std::exception &) {
            read = QStringLiteral("throws");
        }
        QCOMPARE(read, resultOfA);
    }

    // A damaged history or attempt list is reported to readers, but the next save sets it
    // aside and starts anew instead of failing: a new session must not be lost, nor the old text.
    void savingOverADamagedHistoryKeepsTheNewSession()
    {
        test::FakePreferences preferences;
        // Both texts break off in the middle, so they cannot be decoded and nothing in them can be
        // kept in place.
        preferences.setString(historyKey, QStringLiteral("{\"a\": {"));
        preferences.setString(attemptsKey, QStringLiteral("[{"));
        GrammarQcmHistoryLocalStorage history(&preferences);
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)history.attempts());
        history.save(attemptLocalStores(QStringLiteral("q1"), 80), GrammarDailyResultArgs());
        QCOMPARE(history.attempts().size(), 1);
        QVERIFY(history.result(QStringLiteral("q1")).has_value());
        // The old text goes unchanged into a list of texts under a key derived from the history's
        // own, where it can still be found after the new history has been written.
        QCOMPARE(preferences.getStringList(store_json::asideKey(historyKey)), std::optional(QStringList{"{\"a\": {"}));
        // Clearing the history removes the set-aside texts with it. The daily attempts, still
        // damaged at this point, are not touched.
        history.clear();
        QVERIFY(preferences.keys() == QStringList{attemptsKey});

        GrammarDailyAttemptsLocalStorage attempts(&preferences);
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)attempts.load());
        attempts.append(attemptLocalStores(QStringLiteral("d1"), 50));
        QCOMPARE(attempts.load(), QList<ExerciseAttempt>{attemptLocalStores(QStringLiteral("d1"), 50)});

        // A list that still decodes is never overwritten: its good attempts stay.
        const QString readable = stored("[{'id':'d0','score':60},{'id':'bad','score':'50'}]");
        preferences.setString(attemptsKey, readable);
        // The second record has a score given as text, so the list decodes but a reader refuses
        // it. The append throws and leaves the text as it was, because starting anew would drop
        // the sound attempt d0 as well.
        QVERIFY_THROWS_EXCEPTION(std::exception, attempts.append(attemptLocalStores(QStringLiteral("d2"), 70)));
        QCOMPARE(preferences.getString(attemptsKey), std::optional<QString>(readable));
    }

    // What an append does with the old text depends on how much of it is usable. A text that is no
    // list is set aside whole; in a list, the elements that are no objects are taken out and the
    // others stay.
    void appendSetsAsideWhatItCannotKeep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kept"); // after the new attempt "n"
        QTest::addColumn<QString>("setAside"); // empty: nothing
        QTest::newRow("undecodable") << QStringLiteral("[{") << QStringList{} << QStringLiteral("[{");
        QTest::newRow("not a list") << stored("{'id':'d1'}") << QStringList{} << stored("{'id':'d1'}");
        // The removed elements are set aside as a list of their own in compact form, so the spaces
        // around the 3 are gone.
        QTest::newRow("elements that are no objects")
            << stored("[{'id':'d1'}, 3 ,'x']") << QStringList{"d1"} << stored("[3,'x']");
        QTest::newRow("sound") << stored("[{'id':'d1'}]") << QStringList{"d1"} << QString();
    }

    void appendSetsAsideWhatItCannotKeep()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, kept);
        QFETCH(QString, setAside);
        test::FakePreferences preferences;
        preferences.setString(attemptsKey, text);
        GrammarDailyAttemptsLocalStorage store(&preferences);
        store.append(attemptLocalStores(QStringLiteral("n"), 50));
        QStringList ids;
        for (const auto &stored : store.load())
            ids.append(stored.id);
        // The new attempt comes first and the kept ones follow in their old order.
        QCOMPARE(ids, QStringList{"n"} + kept);
        const QString aside = store_json::asideKey(attemptsKey);
        // A missing list and an empty one are treated alike, so the sound row passes when nothing
        // was ever written under the aside key.
        QCOMPARE(preferences.getStringList(aside).value_or(QStringList()),
            setAside.isEmpty() ? QStringList() : QStringList{setAside});
        store.clear();
        QVERIFY(preferences.keys().isEmpty());
    }

    // The records are stored with their members in a fixed order.
    void storedRecordsKeepTheirMemberOrder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("expected");
        // The topic cache and the practice cache share this list, so an exercise must be written
        // the same way in both.
        const QStringList exerciseKeys{
            "id", "prompt", "promptDe", "options", "answer", "explanationFr", "status", "kind", "difficulty", "index"};
        const QStringList attemptKeys{"id", "date", "dateLabel", "score", "feedback", "durationSeconds"};
        QTest::newRow("topic cache") << cacheKey << QStringList{}
                                     << QStringList{"calendarDate", "lang", "topicId", "day", "topic", "exercises",
                                            "exercisesLoaded"};
        QTest::newRow("topic") << cacheKey << QStringList{"topic"}
                               << QStringList{"id", "day", "title", "ruleFr", "ruleDe", "notes", "examples",
                                      "lessonCompleted", "nextExerciseIndex"};
        QTest::newRow("cached exercise") << cacheKey << QStringList{"exercises", "0"} << exerciseKeys;
        QTest::newRow("practice entry") << practiceKey << QStringList{"medium"}
                                        << QStringList{"calendarDate", "lang", "difficulty", "exercises"};
        QTest::newRow("practice exercise") << practiceKey << QStringList{"medium", "exercises", "0"} << exerciseKeys;
        QTest::newRow("history attempt") << historyKey << QStringList{"q1", "attempt"} << attemptKeys;
        QTest::newRow("history result") << historyKey << QStringList{"q1", "result"}
                                        << QStringList{"scorePercent", "correctCount", "totalQuestions",
                                               "durationSeconds", "remark", "track", "qcmLevelId", "corrections"};
        QTest::newRow("history correction") << historyKey << QStringList{"q1", "result", "corrections", "0"}
                                            << QStringList{"prompt", "selected", "correctAnswer", "isCorrect"};
        QTest::newRow("daily attempt") << attemptsKey << QStringList{"0"} << attemptKeys;
    }

    void storedRecordsKeepTheirMemberOrder()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, path);
        QFETCH(QStringList, expected);
        // All four stores write into the same preferences under different keys. Every row does the
        // whole set-up and then looks at one key.
        test::FakePreferences preferences;
        GrammarDailyOfTheDayLocalStorage(&preferences)
            .save(QStringLiteral("2026-03-02"), QStringLiteral("fr"), topic(QStringLiteral("g1"), 1),
                {exerciseLocalStores(QStringLiteral("e1"))});
        GrammarDailyPracticeLocalStorage(&preferences)
            .save(QStringLiteral("2026-03-02"), QStringLiteral("medium"), {exerciseLocalStores(QStringLiteral("p1"))},
                QStringLiteral("fr"));
        auto result = resultArgs(80);
        // The history result needs one correction, or the path to corrections, 0 would lead
        // nowhere and that row would find no members.
        GrammarCorrectionItem row;
        row.prompt = QStringLiteral("Ich ___ gegangen.");
        row.selected = QStringLiteral("habe");
        row.correctAnswer = QStringLiteral("bin");
        result.corrections = {row};
        GrammarQcmHistoryLocalStorage(&preferences).save(attemptLocalStores(QStringLiteral("q1"), 80), result);
        GrammarDailyAttemptsLocalStorage(&preferences).append(attemptLocalStores(QStringLiteral("d1"), 50));

        QCOMPARE(keysAt(preferences.getString(key).value_or(QString()).toUtf8(), path), expected);
    }

    // An append puts the new attempt in front of the stored text as it stands (the text a whole
    // write gives, the store told which ends stayed), from attempts stored before on.
    void dailyAppendsWriteInFront()
    {
        test::FakePreferences preferences;
        // These attempts carry all six members in the order the store writes them. Otherwise the
        // later comparison with a whole write would differ in the old part.
        preferences.setString(attemptsKey,
            stored("[{'id':'d2','date':null,'dateLabel':null,'score':70,'feedback':'','durationSeconds':null},"
                   "{'id':'d1','date':'2026-03-01T10:00:00.000Z','dateLabel':null,'score':50,'feedback':'ok',"
                   "'durationSeconds':30}]"));
        GrammarDailyAttemptsLocalStorage store(&preferences);
        QList<ExerciseAttempt> expected = store.load();
        QCOMPARE(expected.size(), 2);
        // The first round appends to a text planted by the test, the second to one the store has
        // just written itself. Both must take the same short way.
        for (const QString &id : {QStringLiteral("d3"), QStringLiteral("d4")}) {
            const QString before = *preferences.getString(attemptsKey);
            store.append(attemptLocalStores(id, 90));
            expected.prepend(attemptLocalStores(id, 90));
            QVERIFY(preferences.toldEnds() && preferences.toldEnds()->held);
            // Everything but the opening bracket stays. For a list [A] of 3 characters the new
            // text is [N,A], and its last 2 characters, A], are the old ones: 3 - 1 = 2.
            QCOMPARE(preferences.toldEnds()->tail, before.size() - 1);
            QCOMPARE(store.load(), expected);
            test::FakePreferences copy;
            copy.setString(attemptsKey, QString(*preferences.getString(attemptsKey)));
            QCOMPARE(GrammarDailyAttemptsLocalStorage(&copy).load(), expected);
            // Writing the whole list afresh must give the very text that the append produced, so a
            // later reader cannot tell which way was taken.
            GrammarDailyAttemptsLocalStorage(&copy).save(expected);
            QCOMPARE(copy.getString(attemptsKey), preferences.getString(attemptsKey));
        }
    }

    // The QCM history and the daily attempts read ahead (as the module's pages open): what was
    // read is taken by the next call where the stored text is still the one read, and dropped
    // where another writer or a save came meanwhile. Either way each call gives and stores what
    // it gives and stores in a store that never read ahead, a history that cannot be read still
    // throws, and a read ahead whose preferences store is gone before it ends touches nothing of it.
    void readAheadFollowsTheStoredText_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("taken"); // whether the next call finds the text read: "yes", "no", "" any
        const QString sessions = stored("{'q1':{'attempt':{'id':'q1','score':60},'result':{'scorePercent':60,"
                                        "'correctCount':6,'totalQuestions':10}},'q2':{'attempt':{'id':'q2','date':"
                                        "'2026-03-02T10:00:00.000Z','score':80},'result':{'scorePercent':80,"
                                        "'correctCount':8,'totalQuestions':10}}}");
        // A score given as text makes listing this history throw. Reading ahead must not swallow
        // that, and the text still counts as read, as the yes in its row demands.
        const QString refused = stored("{'q1':{'attempt':{'id':'q1','score':'60'},'result':{}}}");
        // The store itself writes this text, so it has exactly the spelling an append expects to
        // find. The spaced text below holds the same ids and scores in a form the store would not
        // write.
        test::FakePreferences written;
        GrammarDailyAttemptsLocalStorage(&written).save(
            {attemptLocalStores(QStringLiteral("d2"), 70), attemptLocalStores(QStringLiteral("d1"), 50)});
        const QString daily = *written.getString(attemptsKey);
        const QString spaced = stored("[ {'id':'d2','score':70}, {'id':'d1','score':50} ]");
        // Each text is combined with three things that can happen before the read-ahead is handed
        // back: nothing, a foreign write, or a save through the store. That makes twelve rows.
        const std::tuple<const char *, bool, QString> texts[]{{"history", true, sessions},
            {"history that cannot be listed", true, refused}, {"daily attempts as written", false, daily},
            {"daily attempts of another writer", false, spaced}};
        for (const auto &[name, history, text] : texts) {
            QTest::addRow("%s, nothing meanwhile", name) << history << text << "nothing"
                                                         << "yes";
            QTest::addRow("%s, another writer", name) << history << text << "another writer"
                                                      << "no";
            QTest::addRow("%s, a save", name) << history << text << "a save"
                                              << "";
        }
    }
    void readAheadFollowsTheStoredText()
    {
        QFETCH(bool, history);
        QFETCH(QString, text);
        QFETCH(QString, meanwhile);
        QFETCH(QString, taken);
        const QString key = history ? historyKey : attemptsKey;
        // What the stores know is kept per preferences store: each row has stores of its own.
        static std::deque<test::FakePreferences> rowStores;
        // The deque is static, so the stores of finished rows stay alive and no later one can take
        // over the address of an earlier one. Adding to the end of a deque leaves references
        // valid, which this one needs when the next store is added.
        test::FakePreferences &preferences = rowStores.emplace_back();
        // This twin goes through the same writes without a read-ahead, so it shows what the right
        // answer is in each row without spelling it out.
        test::FakePreferences &alone = rowStores.emplace_back(); // never read ahead
        preferences.setString(key, text);
        alone.setString(key, text);
        // A new store object is made for every call. What was read ahead must therefore be found
        // through the preferences store and not through the object that started the reading.
        const auto knows = [&] {
            return history ? GrammarQcmHistoryLocalStorage(&preferences).knowsStoredText()
                           : GrammarDailyAttemptsLocalStorage(&preferences).knowsStoredText();
        };
        const auto save = [&](platform::PreferencesPlugin *into, const QString &id) {
            if (history)
                GrammarQcmHistoryLocalStorage(into).save(attemptLocalStores(id, 90), resultArgs(90));
            else
                GrammarDailyAttemptsLocalStorage(into).append(attemptLocalStores(id, 90));
        };
        // What a read gives: the attempts, or that it throws.
        const auto read = [&](platform::PreferencesPlugin *from) -> std::optional<QList<ExerciseAttempt>> {
            // An exception becomes an empty optional, so two stores that both throw compare equal,
            // while one that throws and one that gives an empty list do not.
            try {
                return history ? GrammarQcmHistoryLocalStorage(from).attempts()
                               : GrammarDailyAttemptsLocalStorage(from).load();
            } catch (const std::exception &) {
                return std::nullopt;
            }
        };
        // Nothing may be known beforehand, or the yes further down would prove nothing about the
        // read-ahead.
        QVERIFY(!knows());
        if (history)
            GrammarQcmHistoryLocalStorage(&preferences).readAhead();
        else
            GrammarDailyAttemptsLocalStorage(&preferences).readAhead();
        // The change comes after the read-ahead has started and before its result is delivered. No
        // events are handled in between, so this order holds however fast the worker is. The twin
        // gets the same change to stay comparable.
        for (test::FakePreferences *each : {&preferences, &alone}) {
            if (meanwhile == QLatin1String("another writer"))
                each->setString(key,
                    history ? stored("{'q9':{'attempt':{'id':'q9','score':10},'result':{}}}")
                            : stored("[{'id':'d9','score':10}]"));
            else if (meanwhile == QLatin1String("a save"))
                save(each, QStringLiteral("s1"));
        }
        // The worker's result handed back on this thread.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!taken.isEmpty())
            QCOMPARE(knows(), taken == QLatin1String("yes"));

        // Reading is compared first, then a save, then reading again, since text that is wrongly
        // taken as known could show up in any of the three.
        QCOMPARE(read(&preferences), read(&alone));
        save(&preferences, QStringLiteral("s2"));
        save(&alone, QStringLiteral("s2"));
        QCOMPARE(preferences.getString(key), alone.getString(key));
        // The set-aside texts must agree as well, so that a read-ahead does not change what a save
        // finds damaged.
        QCOMPARE(preferences.getStringList(store_json::asideKey(key)), alone.getStringList(store_json::asideKey(key)));
        QCOMPARE(read(&preferences), read(&alone));
        if (history)
            QCOMPARE(GrammarQcmHistoryLocalStorage(&preferences).result(QStringLiteral("s2")),
                std::optional(resultArgs(90)));

        {
            // This store is destroyed at the end of the block, perhaps while the workers are still
            // reading. Both read-aheads are started on it, although only the row's own key holds a
            // text.
            test::FakePreferences gone;
            gone.setString(key, text);
            GrammarQcmHistoryLocalStorage(&gone).readAhead();
            GrammarDailyAttemptsLocalStorage(&gone).readAhead();
        }
        // Waiting and delivering once more makes the late results arrive after their store is
        // gone, which is the moment when a use of it would do harm.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    void dailyAttemptsNewestFirst()
    {
        test::FakePreferences preferences;
        GrammarDailyAttemptsLocalStorage store(&preferences);
        // append hands back the attempt it stored, so a caller can go on with that value.
        QCOMPARE(
            store.append(attemptLocalStores(QStringLiteral("d1"), 50)), attemptLocalStores(QStringLiteral("d1"), 50));
        // The raw text is looked at once to show that the attempts are a plain JSON array, not a
        // map by id like the history.
        QCOMPARE(QJsonDocument::fromJson(preferences.getString(attemptsKey)->toUtf8()).array().size(), 1);
        store.append(attemptLocalStores(QStringLiteral("d2"), 70));
        QCOMPARE(store.load(),
            (QList<ExerciseAttempt>{
                attemptLocalStores(QStringLiteral("d2"), 70), attemptLocalStores(QStringLiteral("d1"), 50)}));
        // save writes the list as given.
        store.save({attemptLocalStores(QStringLiteral("d1"), 50), attemptLocalStores(QStringLiteral("d2"), 70)});
        QCOMPARE(store.load().at(0).id, QStringLiteral("d1"));
        store.clear();
        QVERIFY(store.load().isEmpty());
    }

    // Reading is lenient about shape and strict about content. An empty text or one that is no
    // list gives no attempts and stray elements are skipped, but a text that cannot be decoded, or
    // an attempt with a wrongly typed score, throws.
    void storedDailyAttempts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -1: throws
        QTest::newRow("empty text") << QStringLiteral("") << 0;
        QTest::newRow("not a list") << stored("{'id':'d1'}") << 0;
        QTest::newRow("elements that are no objects are skipped") << stored("[{'id':'d1'},3,'x']") << 1;
        QTest::newRow("undecodable") << QStringLiteral("[{") << -1;
        QTest::newRow("attempt the reader refuses") << stored("[{'id':'d1','score':'50'}]") << -1;
    }
    void storedDailyAttempts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        test::FakePreferences preferences;
        preferences.setString(attemptsKey, text);
        GrammarDailyAttemptsLocalStorage store(&preferences);
        if (count < 0)
            QVERIFY_THROWS_EXCEPTION(std::exception, (void)store.load());
        else
            QCOMPARE(store.load().size(), count);
    }

    // clearAll removes the cache before the scope. If the scope went first and the cache removal
    // then failed, a cache would remain without its scope, and the next ensureScope would keep it
    // as if it were a first one.
    void clearAllRemovesCacheThenScope()
    {
        test::FakePreferences preferences;
        GrammarDailyOfTheDayLocalStorage store(&preferences);
        store.save(QStringLiteral("2026-03-02"), QStringLiteral("fr"), topic(QStringLiteral("g1"), 1), {});
        store.ensureScope(QStringLiteral("g1"), 1, QStringLiteral("fr"));
        // Armed after the set-up writes, so that the failure hits the first removal in clearAll.
        preferences.failNextWrite();
        // The cache removal fails first: the scope stays with it, nothing is half cleared.
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, store.clearAll());
        QVERIFY(preferences.contains(scopeKey));
        // The failure was for one write, so the same call now succeeds: a clear that failed can
        // simply be repeated.
        store.clearAll();
        QVERIFY(preferences.keys().isEmpty());
    }
};

// Creates a QCoreApplication without a GUI, which the posted events of the read-ahead test rely
// on. The moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestGrammarLocalStores)
#include "tst_grammar_local_stores.moc"
