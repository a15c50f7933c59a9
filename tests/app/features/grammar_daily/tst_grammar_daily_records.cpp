/*
 * Checks how the grammar records are written to JSON and read back, with no pages and no network.
 * Samples with telling values go through a writer and its reader and must come back equal, while
 * hand-written objects show what the readers do with missing, null or mistyped values. Some of
 * those get a default or are skipped, others have to end in a JSON failure, and the tests fix
 * which is which. The freshness tests then decide from date, language and topic or difficulty
 * whether a cached record may still be used. Tables of rows share one test body where just the
 * input changes.
 */
#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"

#include "../json_test_support.h"
#include "grammar_metatypes.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

namespace {

// A topic with both rules, notes, an example and progress filled in. The values differ from what
// an empty topic would read as, so a field lost in writing or reading breaks the equality.
GrammarDailyTopic sampleTopic()
{
    GrammarDailyTopic topic;
    topic.id = QStringLiteral("g12");
    topic.indexInEpoch = 40;
    topic.title = QStringLiteral("Das Perfekt");
    topic.ruleFr = QStringLiteral("**haben** ou **sein**");
    topic.ruleDe = QStringLiteral("**haben** oder **sein**");
    topic.notes = QStringLiteral("Bewegung: sein");
    topic.examples = {GrammarExample{QStringLiteral("Ich bin gegangen."), QStringLiteral("Je suis allé.")}};
    topic.lessonCompleted = true;
    topic.nextExerciseIndex = 3;
    return topic;
}

// An exercise that is completed and has options. Its status differs from the fallbacks passed to
// the readers, so it can come back only if it was really written.
GrammarDailyExercise sampleExercise()
{
    GrammarDailyExercise exercise;
    exercise.id = QStringLiteral("e1");
    exercise.prompt = QStringLiteral("Ich ___ gegangen.");
    exercise.promptDe = QStringLiteral("Ich ___ gegangen.");
    exercise.options = QStringList{QStringLiteral("bin"), QStringLiteral("habe")};
    exercise.answer = QStringLiteral("bin");
    exercise.explanationFr = QStringLiteral("Mouvement");
    exercise.status = GrammarExerciseStatus::Completed;
    exercise.kind = GrammarExerciseKind::Mcq;
    exercise.difficulty = QStringLiteral("easy");
    // Zero is a real position and differs from no index at all, so a round trip that treated 0 as
    // missing would fail.
    exercise.index = 0;
    return exercise;
}

} // namespace

// The tests are independent of each other and share no members, just the two samples above.
class TestGrammarDailyRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The missingStatus column is the caller's fallback for an exercise without a status, and
    // status is what should come out. The kind is expected to follow from the named kind or,
    // failing that, from the options.
    void exerciseCacheForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<GrammarExerciseStatus>("missingStatus");
        QTest::addColumn<GrammarExerciseStatus>("status");
        QTest::addColumn<GrammarExerciseKind>("kind");
        QTest::newRow("no status in topic cache") << QByteArray("{}") << GrammarExerciseStatus::Locked
                                                  << GrammarExerciseStatus::Locked << GrammarExerciseKind::Cloze;
        // The same empty object as in the row above gives another status, because the practice
        // cache passes another fallback.
        QTest::newRow("no status in practice cache") << QByteArray("{}") << GrammarExerciseStatus::Unlocked
                                                     << GrammarExerciseStatus::Unlocked << GrammarExerciseKind::Cloze;
        // The fallback is for a missing status only. Here it is unlocked on purpose, so that the
        // locked result can come just from the unknown word.
        QTest::newRow("unknown status is locked") << QByteArray("{'status': 'open'}") << GrammarExerciseStatus::Unlocked
                                                  << GrammarExerciseStatus::Locked << GrammarExerciseKind::Cloze;
        QTest::newRow("completed") << QByteArray("{'status': 'completed'}") << GrammarExerciseStatus::Locked
                                   << GrammarExerciseStatus::Completed << GrammarExerciseKind::Cloze;
        QTest::newRow("options make an mcq") << QByteArray("{'options': ['a']}") << GrammarExerciseStatus::Locked
                                             << GrammarExerciseStatus::Locked << GrammarExerciseKind::Mcq;
        // Having the list is what counts, not its length, so an empty one still makes an mcq.
        QTest::newRow("empty options make an mcq") << QByteArray("{'options': []}") << GrammarExerciseStatus::Locked
                                                   << GrammarExerciseStatus::Locked << GrammarExerciseKind::Mcq;
        // A known kind wins over the options, which alone would make this an mcq, and capitals do
        // not matter.
        QTest::newRow("kind in capitals")
            << QByteArray("{'kind': 'CLOZE', 'options': ['a']}") << GrammarExerciseStatus::Locked
            << GrammarExerciseStatus::Locked << GrammarExerciseKind::Cloze;
        // An unknown kind is treated as if none were given, so the missing options decide and give
        // a cloze.
        QTest::newRow("unknown kind without options")
            << QByteArray("{'kind': 'match'}") << GrammarExerciseStatus::Locked << GrammarExerciseStatus::Locked
            << GrammarExerciseKind::Cloze;
        // The named kind is kept even though there is nothing to choose from.
        QTest::newRow("mcq without options") << QByteArray("{'kind': 'mcq'}") << GrammarExerciseStatus::Locked
                                             << GrammarExerciseStatus::Locked << GrammarExerciseKind::Mcq;
    }
    // The JSON in the rows is written with single quotes and turned into an object by the test
    // helper. QTEST compares each result with the column of that name.
    void exerciseCacheForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(GrammarExerciseStatus, missingStatus);
        const auto exercise = GrammarDailyExercise::fromCacheJson(test::jsonObject(json.constData()), missingStatus);
        QTEST(exercise.status, "status");
        QTEST(exercise.kind, "kind");
    }

    // Covers the loose side of the exercise reader, where values of another type become text or
    // whole numbers, and the index, where text is refused.
    void exerciseTexts()
    {
        const auto exercise = GrammarDailyExercise::fromCacheJson(
            test::jsonObject("{'id': 5, 'options': ['a', null, 3], 'explanationFr': 'fr', 'explanation': 'x', "
                             "'promptDe': null, 'index': 2.7}"),
            GrammarExerciseStatus::Locked);
        QCOMPARE(exercise.id, QStringLiteral("5"));
        // A null option becomes an empty string and is not dropped, so the later options keep
        // their positions. The number 3 becomes its text.
        QCOMPARE(exercise.options,
            std::optional<QStringList>(QStringList{QStringLiteral("a"), QString(), QStringLiteral("3")}));
        // With both keys present, explanation wins over explanationFr; the check further down
        // shows that the latter is used when it stands alone.
        QCOMPARE(exercise.explanationFr, QStringLiteral("x"));
        QVERIFY(!exercise.promptDe);
        // The fraction is cut off, not rounded: 2.7 gives 2.
        QCOMPARE(exercise.index, std::optional<int>(2));
        QCOMPARE(GrammarDailyExercise::fromCacheJson(
                     test::jsonObject("{'explanationFr': 'fr'}"), GrammarExerciseStatus::Locked)
                     .explanationFr,
            QStringLiteral("fr"));
        // A number given as text is an error here and is not converted, although the id above does
        // turn from a number into text.
        QCOMPARE(test::outcomeOf([] {
            return GrammarDailyExercise::fromCacheJson(
                test::jsonObject("{'index': '2'}"), GrammarExerciseStatus::Locked);
        }).failure,
            Failure::Json);
    }

    // Fixes the written form and then reads it back. A cloze with just a prompt shows what the
    // writer does with the fields left at their defaults.
    void exerciseWriter()
    {
        GrammarDailyExercise cloze;
        cloze.prompt = QStringLiteral("Er ___ gekommen.");
        // Optional values that are not set are written as null and not left out, so the key is
        // always in the stored object.
        QCOMPARE(cloze.toCacheJson(),
            test::jsonObject(
                "{'id': '', 'prompt': 'Er ___ gekommen.', 'promptDe': null, 'options': null, 'answer': '',"
                " 'explanationFr': '', 'status': 'locked', 'kind': 'cloze', 'difficulty': null, 'index': null}"));
        QCOMPARE(GrammarDailyExercise::fromCacheJson(
                     test::throughText(sampleExercise().toCacheJson()), GrammarExerciseStatus::Locked),
            sampleExercise());
        // The fallback is unlocked while the cloze is locked by default, so equality shows that
        // the written status wins over the fallback.
        QCOMPARE(GrammarDailyExercise::fromCacheJson(
                     test::throughText(cloze.toCacheJson()), GrammarExerciseStatus::Unlocked),
            cloze);
    }

    // The topic's indexInEpoch is stored under the key day, and each example under its two
    // language codes. Changing one of these keys would make topics already stored on a device
    // unreadable to this reader.
    void topicCacheForm()
    {
        const QJsonObject json = sampleTopic().toCacheJson();
        QCOMPARE(json.value(QStringLiteral("day")).toInt(), 40);
        QCOMPARE(json.value(QStringLiteral("examples")).toArray().at(0).toObject(),
            test::jsonObject("{'de': 'Ich bin gegangen.', 'fr': 'Je suis allé.'}"));
        QCOMPARE(GrammarDailyTopic::fromCacheJson(test::throughText(json)), sampleTopic());

        // Four lenient readings in one object: empty notes become none, the entry 3 is skipped
        // while the example without a French text is kept, the text 'true' does not count as
        // completed, and day 4.9 is cut to 4.
        const auto read = GrammarDailyTopic::fromCacheJson(
            test::jsonObject("{'notes': '', 'examples': [{'de': 'a'}, 3], 'lessonCompleted': 'true', 'day': 4.9}"));
        QVERIFY(!read.notes);
        QCOMPARE(read.examples, (QList<GrammarExample>{{QStringLiteral("a"), QString()}}));
        QVERIFY(!read.lessonCompleted);
        QCOMPARE(read.indexInEpoch, 4);
        // The sample is completed, so a false result shows that the flag can be cleared as well as
        // set.
        QVERIFY(!sampleTopic().withLessonCompleted(false).lessonCompleted);
    }

    // Checks a full round trip first, then the values filled in when the outer keys are missing,
    // then the inputs that must fail.
    void ofTheDayCache()
    {
        GrammarDailyOfTheDayCache cache;
        cache.calendarDate = QStringLiteral("2026-03-01");
        cache.topicId = QStringLiteral("g12");
        cache.day = 40;
        cache.lang = QStringLiteral("de");
        cache.topic = sampleTopic();
        cache.exercises = {sampleExercise()};
        cache.exercisesLoaded = true;
        QCOMPARE(GrammarDailyOfTheDayCache::fromJson(test::throughText(cache.toJson())), cache);

        // Without topicId and day at the top level, both are taken from the topic inside, t9 and
        // 17. The language falls back to fr, the entry 1 is skipped, and the empty exercise is
        // kept as locked.
        const auto fallback = GrammarDailyOfTheDayCache::fromJson(
            test::jsonObject("{'topic': {'id': 't9', 'day': 17}, 'exercises': [{}, 1]}"));
        QCOMPARE(fallback.topicId, QStringLiteral("t9"));
        QCOMPARE(fallback.day, 17);
        QCOMPARE(fallback.lang, QStringLiteral("fr"));
        QCOMPARE(fallback.exercises.size(), 1);
        QCOMPARE(fallback.exercises.at(0).status, GrammarExerciseStatus::Locked);

        // A topic that is a list fails the whole read; it is not taken as an empty topic.
        QCOMPARE(test::outcomeOf([] {
            return GrammarDailyOfTheDayCache::fromJson(test::jsonObject("{'topic': []}"));
        }).failure,
            Failure::Json);
        // A day of the wrong type fails. The fallback to the topic's day is for a missing value,
        // not for a mistyped one.
        QCOMPARE(test::outcomeOf([] {
            return GrammarDailyOfTheDayCache::fromJson(test::jsonObject("{'topic': {}, 'day': 'x'}"));
        }).failure,
            Failure::Json);
        // An error inside the topic passes out through the cache's reader, so a damaged topic is
        // not kept with defaults in its place.
        QCOMPARE(test::outcomeOf([] {
            return GrammarDailyOfTheDayCache::fromJson(test::jsonObject("{'topic': {'nextExerciseIndex': 'x'}}"));
        }).failure,
            Failure::Json);
    }

    // The cache in the test is for 2026-03-01, French and topic g12. Each stale row changes one of
    // these three, so a single ignored condition shows up as one failing row.
    void ofTheDayFreshness_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expectedTopic"); // empty: none given
        QTest::addColumn<bool>("fresh");
        QTest::newRow("same day and language")
            << QStringLiteral("2026-03-01") << QStringLiteral("fr") << QString() << true;
        QTest::newRow("expected topic matches")
            << QStringLiteral("2026-03-01") << QStringLiteral("fr") << QStringLiteral("g12") << true;
        QTest::newRow("other topic") << QStringLiteral("2026-03-01") << QStringLiteral("fr") << QStringLiteral("g13")
                                     << false;
        QTest::newRow("other day") << QStringLiteral("2026-03-02") << QStringLiteral("fr") << QString() << false;
        QTest::newRow("other language") << QStringLiteral("2026-03-01") << QStringLiteral("en") << QString() << false;
    }
    // Sets just the fields that the freshness check compares; the topic itself and the exercises
    // stay at their defaults.
    void ofTheDayFreshness()
    {
        QFETCH(QString, date);
        QFETCH(QString, lang);
        QFETCH(QString, expectedTopic);
        GrammarDailyOfTheDayCache cache;
        cache.calendarDate = QStringLiteral("2026-03-01");
        cache.lang = QStringLiteral("fr");
        cache.topicId = QStringLiteral("g12");
        // The column cannot hold a missing value directly, so an empty string is turned into no
        // expectation. Passed on as it is, it would mean expecting a topic with an empty id.
        QTEST(cache.isFreshFor(
                  date, lang, expectedTopic.isEmpty() ? std::nullopt : std::optional<QString>(expectedTopic)),
            "fresh");
        // A cache without a topic id is never fresh. The first three rows prove this, as their
        // date and language match; in the other two the cache would be stale anyway.
        cache.topicId.clear();
        QVERIFY(!cache.isFreshFor(date, lang));
    }

    void practiceCache()
    {
        // The order differs between the two uses: the record lists date, language and difficulty,
        // while isFreshFor takes date, difficulty and language. Both are strings, so swapping them
        // would compile.
        GrammarDailyPracticeCache cache{
            QStringLiteral("2026-03-01"), QStringLiteral("en"), QStringLiteral("hard"), {sampleExercise()}};
        QCOMPARE(GrammarDailyPracticeCache::fromJson(test::throughText(cache.toJson())), cache);
        QVERIFY(cache.isFreshFor(QStringLiteral("2026-03-01"), QStringLiteral("hard"), QStringLiteral("en")));
        QVERIFY(!cache.isFreshFor(QStringLiteral("2026-03-01"), QStringLiteral("easy"), QStringLiteral("en")));

        // An exercise without a status is unlocked here, where the of-the-day cache makes it
        // locked. The missing language becomes fr in both.
        const auto read
            = GrammarDailyPracticeCache::fromJson(test::jsonObject("{'difficulty': 'easy', 'exercises': [{}]}"));
        QCOMPARE(read.lang, QStringLiteral("fr"));
        QCOMPARE(read.exercises.at(0).status, GrammarExerciseStatus::Unlocked);
        // The difficulty has no default: an empty text fails here just as a missing key does
        // below.
        QCOMPARE(test::outcomeOf([] {
            return GrammarDailyPracticeCache::fromJson(test::jsonObject("{'difficulty': ''}"));
        }).failure,
            Failure::Json);
        QCOMPARE(test::outcomeOf([] { return GrammarDailyPracticeCache::fromJson(test::jsonObject("{}")); }).failure,
            Failure::Json);
    }

    // Writes a result of the qcm track with one correction and reads it back, then does the same
    // with a result left at its defaults.
    void resultArgsRoundTrip()
    {
        GrammarDailyResultArgs args;
        // The score is stored as given and fits the counts below: 2 of 3 is 66.7 percent, rounded
        // to 67.
        args.scorePercent = 67;
        args.correctCount = 2;
        args.totalQuestions = 3;
        args.durationSeconds = 95;
        args.remark = QStringLiteral("Gut!");
        args.corrections = {GrammarCorrectionItem{
            QStringLiteral("Ich ___ gegangen."), QStringLiteral("habe"), QStringLiteral("bin"), false}};
        args.track = GrammarDailyResultTrack::Qcm;
        args.qcmLevelId = QStringLiteral("2");
        const QJsonObject json = args.toJson();
        QCOMPARE(json.value(QStringLiteral("track")).toString(), QStringLiteral("qcm"));
        QCOMPARE(GrammarDailyResultArgs::fromJson(test::throughText(json)), args);

        GrammarDailyResultArgs heute;
        // For a missing key Qt returns an undefined value, which is not null, so this also checks
        // that the key is written.
        QVERIFY(heute.toJson().value(QStringLiteral("qcmLevelId")).isNull());
        QCOMPARE(GrammarDailyResultArgs::fromJson(test::throughText(heute.toJson())), heute);
    }

    // The first row shows what is required, the score and the two counts. The others each add or
    // change one thing, so the expected failure can be traced to it.
    void resultArgsReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("minimal") << QByteArray("{'scorePercent': 50, 'correctCount': 1, 'totalQuestions': 2}")
                                 << Failure::None;
        QTest::newRow("missing total") << QByteArray("{'scorePercent': 50, 'correctCount': 1}") << Failure::Json;
        // Numbers given as text are refused and not converted.
        QTest::newRow("score as text") << QByteArray("{'scorePercent': '50', 'correctCount': 1, 'totalQuestions': 2}")
                                       << Failure::Json;
        QTest::newRow("remark a number") << QByteArray(
            "{'scorePercent': 50, 'correctCount': 1, 'totalQuestions': 2, 'remark': 3}")
                                         << Failure::Json;
        QTest::newRow("corrections not a list")
            << QByteArray("{'scorePercent': 50, 'correctCount': 1, 'totalQuestions': 2, 'corrections': {}}")
            << Failure::Json;
        // An entry that is an object has to be complete; one missing field fails the whole read.
        QTest::newRow("correction without isCorrect") << QByteArray(
            "{'scorePercent': 50, 'correctCount': 1, 'totalQuestions': 2, 'corrections': [{'prompt': 'p', 'selected': "
            "'s', 'correctAnswer': 'c'}]}") << Failure::Json;
        QTest::newRow("correction with null text")
            << QByteArray("{'scorePercent': 50, 'correctCount': 1, 'totalQuestions': 2, 'corrections': [{'prompt': "
                          "null, 'selected': 's', 'correctAnswer': 'c', 'isCorrect': true}]}")
            << Failure::Json;
        // Entries that are not objects at all are dropped without an error, unlike incomplete
        // ones.
        QTest::newRow("non-object corrections skipped")
            << QByteArray("{'scorePercent': 50, 'correctCount': 1, 'totalQuestions': 2, 'corrections': [1, 'x']}")
            << Failure::None;
        // The level has to be text, so the number 2 fails where the text '2' in the round trip
        // above is accepted.
        QTest::newRow("level a number") << QByteArray(
            "{'scorePercent': 50, 'correctCount': 1, 'totalQuestions': 2, 'qcmLevelId': 2}")
                                        << Failure::Json;
    }
    void resultArgsReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        // Parsed outside the lambda, so a mistake in a row's own JSON is not counted as the
        // failure that the row expects.
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return GrammarDailyResultArgs::fromJson(object); }).failure, failure);
    }

    // The name has to match exactly: capitals or a number do not fail the read but give heute.
    void resultArgsTrack_data()
    {
        // The column holds a piece of raw JSON, with its quotes, so that a row can also pass a
        // bare number.
        QTest::addColumn<QByteArray>("track");
        QTest::addColumn<QString>("name");
        QTest::newRow("qcm") << QByteArray("'qcm'") << QStringLiteral("qcm");
        QTest::newRow("heute") << QByteArray("'heute'") << QStringLiteral("heute");
        QTest::newRow("capitals") << QByteArray("'QCM'") << QStringLiteral("heute");
        QTest::newRow("number") << QByteArray("1") << QStringLiteral("heute");
    }
    void resultArgsTrack()
    {
        QFETCH(QByteArray, track);
        // The three required numbers are present as zeros, so nothing but the track can influence
        // the outcome.
        const QByteArray json = "{'scorePercent': 0, 'correctCount': 0, 'totalQuestions': 0, 'track': " + track + "}";
        // The track is compared through its name, so this checks the naming function together with
        // the reader.
        QTEST(grammarDailyResultTrackName(GrammarDailyResultArgs::fromJson(test::jsonObject(json.constData())).track),
            "name");
    }
};

// The records need no window or graphics, so the tests run with a core application only.
QTEST_GUILESS_MAIN(TestGrammarDailyRecords)
#include "tst_grammar_daily_records.moc"
