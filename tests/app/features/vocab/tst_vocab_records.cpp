/*
 * Checks how vocabulary JSON becomes entries, weeks and cached packs, working purely on in-memory
 * values. JSON literals go through the mapper or the cache reader, and the resulting fields are
 * compared with the normalised text, order and fallbacks expected. The cases separate input that
 * is tolerated, such as a string where an object belongs, from input that makes the whole read
 * fail. The last tests turn a cache into JSON and back, including under a fixed time zone, to pin
 * the written form of the fetch time.
 */
#include "features/vocab/data/mappers/vocab_json_mapper.h"
#include "features/vocab/domain/entities/vocab_week_cache.h"
#include "features/vocab/utils/vocab_text.h"

#include "../../scoped_time_zone.h"
#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

namespace {

// Keeps the order of the entries, so comparing the result checks sorting as well as content.
QStringList lemmasRecords(const QList<VocabEntry> &entries)
{
    QStringList list;
    for (const auto &entry : entries)
        list.append(entry.lemma);
    return list;
}

// A table is a sequence of person and form pairs. Returning the keys in sequence lets a test check
// both the normalised key names and their order.
QStringList personKeys(const VocabConjugation::Table &table)
{
    QStringList keys;
    for (const auto &pair : table)
        keys.append(pair.first);
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot it is named after. The class lives in a .cpp file, so the .moc include at the end
// is needed for its meta-object code.
class TestVocabRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entryTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("lemma");
        QTest::addColumn<QString>("article"); // "-": none
        QTest::addColumn<QString>("pos");
        QTest::newRow("noun lemma capitalised")
            << QByteArray("{'pos': 'noun', 'lemma': '  tisch ', 'article': 'der'}") << QStringLiteral("Tisch")
            << QStringLiteral("der") << QStringLiteral("noun");
        // Capitalisation follows the part of speech: a noun gets a capital, a verb loses it. The
        // article is dropped here although the JSON gives one, because the entry is not a noun.
        QTest::newRow("verb lemma lower-cased")
            << QByteArray("{'pos': 'verb', 'lemma': 'Gehen', 'article': 'das'}") << QStringLiteral("gehen")
            << QStringLiteral("-") << QStringLiteral("verb");
        QTest::newRow("article from gender code")
            << QByteArray("{'pos': 'noun', 'lemma': 'Lampe', 'gender': 'f'}") << QStringLiteral("Lampe")
            << QStringLiteral("die") << QStringLiteral("noun");
        QTest::newRow("article trimmed and lower-cased")
            << QByteArray("{'pos': 'noun', 'lemma': 'Hund', 'article': 'DER '}") << QStringLiteral("Hund")
            << QStringLiteral("der") << QStringLiteral("noun");
        // An article outside der, die and das is still trimmed and lower-cased but not rejected,
        // so both genders of the word survive.
        QTest::newRow("unusual article kept")
            << QByteArray("{'pos': 'noun', 'lemma': 'Jogurt', 'article': 'Der/Das'}") << QStringLiteral("Jogurt")
            << QStringLiteral("der/das") << QStringLiteral("noun");
        QTest::newRow("unknown gender") << QByteArray("{'pos': 'noun', 'lemma': 'Ding', 'gender': 'x'}")
                                        << QStringLiteral("Ding") << QStringLiteral("-") << QStringLiteral("noun");
        // The part of speech is matched case-sensitively. 'Noun' falls to other, and the lemma
        // then loses its capital as well: Haus becomes haus.
        QTest::newRow("pos in capitals is other")
            << QByteArray("{'pos': 'Noun', 'lemma': 'Haus'}") << QStringLiteral("haus") << QStringLiteral("-")
            << QStringLiteral("other");
        QTest::newRow("inner blanks collapsed")
            << QByteArray("{'pos': 'adv', 'lemma': 'Ab   und  zu'}") << QStringLiteral("ab und zu")
            << QStringLiteral("-") << QStringLiteral("adv");
    }
    void entryTexts()
    {
        QFETCH(QByteArray, json);
        const auto entry = VocabJsonMapper::entryFromJson(test::jsonObject(json.constData()));
        QTEST(entry.lemma, "lemma");
        // The dash stands in for a missing article, so a row can tell "no value" from a value in a
        // plain string column.
        QTEST(entry.article.value_or(QStringLiteral("-")), "article");
        QTEST(vocabPosId(entry.pos), "pos");
    }

    void entryFields()
    {
        const auto entry = VocabJsonMapper::entryFromJson(
            test::jsonObject("{'id': ' e1 ', 'pos': 'verb', 'lemma': 'fahren', 'gender': ' m ', 'plural': 'x', "
                             "'cefrLevel': ' b1', 'auxiliary': 'SEIN',"
                             " 'separable': null, 'partizipIi': 'Gefahren', 'comparative': '', 'governsCase': 'AKK', "
                             "'progressStatus': 'known'}"));
        // The id is kept exactly, blanks included, while the text fields below are trimmed and put
        // into their own letter case.
        QCOMPARE(entry.id, QStringLiteral(" e1 "));
        QCOMPARE(entry.gender, std::optional<QString>(QStringLiteral("m")));
        QCOMPARE(entry.plural, std::optional<QString>(QStringLiteral("X")));
        QCOMPARE(entry.cefrLevel, std::optional<QString>(QStringLiteral("B1")));
        QCOMPARE(entry.auxiliary, std::optional<QString>(QStringLiteral("sein")));
        // A null counts as absent here; text in the same field is a format error, as formatErrors
        // shows.
        QVERIFY(!entry.separable);
        QCOMPARE(entry.partizipIi, std::optional<QString>(QStringLiteral("gefahren")));
        // Empty text reads as no value rather than as an empty string.
        QVERIFY(!entry.comparative);
        QCOMPARE(entry.governsCase, std::optional<QString>(QStringLiteral("akk")));
        QCOMPARE(entry.progressStatus, std::optional<VocabStatus>(VocabStatus::Known));
        // The gender m would give der for a noun, but this entry is a verb.
        QVERIFY(!entry.article);

        const auto empty = VocabJsonMapper::entryFromJson({});
        // QString equality does not distinguish null from empty, so this holds for either.
        QCOMPARE(empty.id, QString());
        QCOMPARE(empty.pos, VocabPos::Other);
        QVERIFY(!empty.progressStatus);
        QVERIFY(!empty.primaryExampleDe());
        // Status ids are case-sensitive too. An unknown one leaves the status unset instead of
        // failing the entry.
        QVERIFY(!VocabJsonMapper::entryFromJson(test::jsonObject("{'progressStatus': 'Known'}")).progressStatus);
    }

    // Booleans and numbers given as text are refused, unlike a wrongly shaped list or period,
    // which week() shows being read as empty. The first two rows put the fault inside an entry or
    // one of its senses, and it still fails the whole week.
    void formatErrors_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("separable as text") << QByteArray("{'nouns': [{'separable': 'ja'}]}");
        QTest::newRow("sortOrder as text") << QByteArray("{'verbs': [{'senses': [{'sortOrder': '1'}]}]}");
        QTest::newRow("modelltestNumber as text") << QByteArray("{'modelltestNumber': '2'}");
    }
    void formatErrors()
    {
        QFETCH(QByteArray, json);
        const QJsonObject object = test::jsonObject(json.constData());
        // The JSON literal is parsed before the lambda, so the expected failure has to come from
        // the mapper and not from a mistake in the row.
        QCOMPARE(test::outcomeOf([&] { return VocabJsonMapper::weekFromJson(object); }).failure, Failure::Json);
    }

    void senses()
    {
        const auto entry = VocabJsonMapper::entryFromJson(
            test::jsonObject("{'senses': [{'sortOrder': 2, 'meaningFr': 'b'}, {'sortOrder': 1, 'meaningFr': 'a', "
                             "'exampleDe': ' ich  fahre. '},"
                             " {'sortOrder': 1, 'meaningFr': 'c', 'meaningEn': '  '}, 'x']}"));
        // Four items give three senses, as the bare 'x' is skipped. They are sorted by sortOrder
        // and ties keep their input order: b(2), a(1), c(1) becomes A, C, B.
        QCOMPARE(entry.senses.size(), 3);
        QCOMPARE(entry.senses.at(0).meaningFr, QStringLiteral("A"));
        QCOMPARE(entry.senses.at(1).meaningFr, QStringLiteral("C"));
        QCOMPARE(entry.senses.at(2).meaningFr, QStringLiteral("B"));
        QCOMPARE(entry.primaryExampleDe(), std::optional<QString>(QStringLiteral("Ich fahre.")));
        QVERIFY(!entry.senses.at(1).meaningEn);
        // The blank English meaning was read as absent, so the request for English falls back to
        // the French one.
        QCOMPARE(entry.senses.at(1).meaningFor(QStringLiteral("en")), QStringLiteral("C"));

        const auto localized = VocabJsonMapper::entryFromJson(
            test::jsonObject("{'senses': [{'meaning': null, 'meaningFr': 'x', 'exampleGloss': 'g'}]}"));
        // The presence of the key 'meaning' makes a sense localized, even with a null value. Its
        // meaning is then empty, and meaningFr 'x' is not used as a fallback.
        QVERIFY(localized.senses.at(0).localized);
        QCOMPARE(localized.senses.at(0).meaningFor(QStringLiteral("fr")), QString());
        // A localized sense carries one gloss, which is returned for whichever language is
        // requested here.
        QCOMPARE(localized.senses.at(0).exampleTranslationFor(QStringLiteral("en")),
            std::optional<QString>(QStringLiteral("G")));

        const auto perLanguage = VocabJsonMapper::entryFromJson(test::jsonObject(
            "{'senses': [{'meaningFr': 'voiture', 'meaningEn': 'car', 'noteFr': 'n', 'exampleEn': ''}]}"));
        const VocabSense &sense = perLanguage.senses.at(0);
        QVERIFY(!sense.localized);
        QCOMPARE(sense.meaningFor(QStringLiteral("en")), QStringLiteral("Car"));
        // There is no German meaning, so French is the fallback, as it is for the English note
        // below.
        QCOMPARE(sense.meaningFor(QStringLiteral("de")), QStringLiteral("Voiture"));
        QCOMPARE(sense.noteFor(QStringLiteral("en")), std::optional<QString>(QStringLiteral("N")));
        // The English example is empty and there is no French one to fall back to, so the result
        // is no value rather than empty text.
        QVERIFY(!sense.exampleTranslationFor(QStringLiteral("en")));
    }

    void conjugation()
    {
        const auto table = VocabJsonMapper::conjugationFromJson(
            test::jsonObject("{'praesens': {'Sie': 'fahren', 'ich': ' Fahre ', 'wir': 'fahren'}, 'perfekt': {'er / sie "
                             "/ es': 'ist gefahren',"
                             " 'sie/Sie': 'sind gefahren', 'SIE': 'x', 'du': 'bist gefahren'}, 'imperativ': 'fahr'}"));
        // JSON objects carry no order, so the mapper has to sort the persons itself: Sie is
        // written first but comes last.
        QCOMPARE(personKeys(table.praesens),
            (QStringList{QStringLiteral("ich"), QStringLiteral("wir"), QStringLiteral("Sie")}));
        QCOMPARE(table.praesens.at(0).second, QStringLiteral("fahre"));
        // Separators and the blanks around them become underscores, so 'er / sie / es' gives
        // er_sie_es. In sie_Sie the capital is kept because it tells the two persons apart,
        // whereas 'SIE' ends up as plain sie, placed last.
        QCOMPARE(personKeys(table.perfekt),
            (QStringList{
                QStringLiteral("du"), QStringLiteral("er_sie_es"), QStringLiteral("sie_Sie"), QStringLiteral("sie")}));
        // A tense that is text instead of an object gives an empty table, without spoiling the
        // other tenses.
        QVERIFY(table.imperativ.isEmpty());
        QVERIFY(!table.isEmpty());
        QVERIFY(VocabJsonMapper::conjugationFromJson({}).isEmpty());
        // The JSON key is in snake case, unlike the camel-case keys of the entry fields.
        QVERIFY(VocabJsonMapper::entryFromJson(test::jsonObject("{'conjugation': {'konjunktiv_ii': {'ich': 'führe'}}}"))
                    .conjugation->konjunktivIi.size()
            == 1);
    }

    void week()
    {
        const auto week = VocabJsonMapper::weekFromJson(test::jsonObject(
            "{'modelltestNumber': 2.9, 'title': 'Woche 10', 'period': {'start': '2026-03-02T00:00:00Z'},"
            " 'nouns': [{'id': 'n1', 'pos': 'noun', 'lemma': 'Zug'}, {'id': 'n2', 'pos': 'noun', 'lemma': 'Ärger'},"
            " {'id': 'n3', 'pos': 'verb', 'lemma': 'Backen'}, 'x'], 'verbs': {}, 'adverbs': [{'id': 'a1', 'lemma': "
            "'oft'}]}"));
        // A fractional number is cut, not rounded: 2.9 gives 2.
        QCOMPARE(week.modelltestNumber, 2);
        QCOMPARE(week.title, QStringLiteral("Woche 10"));
        QVERIFY(week.periodStart);
        QVERIFY(!week.periodEnd);
        // Sorting ignores the umlaut, so Ärger precedes backen; by raw character code it would
        // follow Zug. The stray 'x' is dropped.
        QCOMPARE(lemmasRecords(week.nouns),
            (QStringList{QStringLiteral("Ärger"), QStringLiteral("backen"), QStringLiteral("Zug")}));
        // An entry stays in the list it arrived in, even when its own part of speech says
        // otherwise.
        QCOMPARE(week.nouns.at(1).pos, VocabPos::Verb);
        QVERIFY(week.verbs.isEmpty());
        // The lists are joined one after another and not sorted again, which is why oft follows
        // Zug.
        QCOMPARE(lemmasRecords(week.all()),
            (QStringList{
                QStringLiteral("Ärger"), QStringLiteral("backen"), QStringLiteral("Zug"), QStringLiteral("oft")}));

        // Statuses are matched by entry id, and an entry without a match stays unmarked. Index 0
        // below is n2, since sorting moved Ärger to the front.
        const auto marked = week.withProgress(
            {{QStringLiteral("n2"), VocabStatus::Learning}, {QStringLiteral("a1"), VocabStatus::Known}});
        QCOMPARE(marked.nouns.at(0).progressStatus, std::optional<VocabStatus>(VocabStatus::Learning));
        QVERIFY(!marked.nouns.at(2).progressStatus);
        QCOMPARE(marked.adverbs.at(0).progressStatus, std::optional<VocabStatus>(VocabStatus::Known));
        // Passing no status keeps the existing one, so this call cannot be used to clear a mark.
        QCOMPARE(marked.adverbs.at(0).withProgressStatus(std::nullopt).progressStatus,
            std::optional<VocabStatus>(VocabStatus::Known));

        const auto noPeriod = VocabJsonMapper::weekFromJson(test::jsonObject("{'period': 'März', 'title': null}"));
        QVERIFY(!noPeriod.periodStart);
        QCOMPARE(noPeriod.title, QString());
    }

    void textHelpers()
    {
        // The sort key folds case, turns ß into ss and reduces umlauts to their base letter, so
        // spelling variants sort together.
        QCOMPARE(VocabText::sortKey(QStringLiteral("Straße")), VocabText::sortKey(QStringLiteral("strasse")));
        QCOMPARE(VocabText::sortKey(QStringLiteral("Äpfel")), QStringLiteral("apfel"));
        QCOMPARE(
            VocabText::article(std::nullopt, QStringLiteral(" Neutr ")), std::optional<QString>(QStringLiteral("das")));
        // A blank article counts as missing, and the gender decides instead.
        QCOMPARE(VocabText::article(QStringLiteral("  "), QStringLiteral("masculine")),
            std::optional<QString>(QStringLiteral("der")));
        QCOMPARE(VocabText::personRank(QStringLiteral("Sie")), 7);
        QCOMPARE(VocabText::personRank(QStringLiteral("man")), 8);
        QCOMPARE(vocabGenderFromArticle(QStringLiteral(" Die")), std::optional<VocabGender>(VocabGender::Feminine));
    }

    // Ids go into JSON and come back from it, so each value has to survive the trip. A new enum
    // value must be added to these lists to be covered.
    void statusIdsBothWays()
    {
        for (auto status : {VocabStatus::Learning, VocabStatus::Known})
            QCOMPARE(vocabStatusFromId(vocabStatusId(status)), std::optional<VocabStatus>(status));
        for (auto pos : {VocabPos::Noun, VocabPos::Verb, VocabPos::Adj, VocabPos::Adv, VocabPos::Prep, VocabPos::Other})
            QCOMPARE(vocabPosFromId(vocabPosId(pos)), pos);
        QCOMPARE(vocabPosId(VocabPos::Adj), QStringLiteral("adj"));
    }

    void weekCache_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("lang");
        QTest::newRow("complete") << QByteArray(
            "{'fetchedAt': '2026-03-02T08:00:00.000', 'lang': 'en', 'payload': {'title': 'W'}}")
                                  << true << QStringLiteral("en");
        QTest::newRow("no language is French")
            << QByteArray("{'fetchedAt': '2026-03-02T08:00:00', 'payload': {}}") << true << QStringLiteral("fr");
        // The refused rows leave the language empty; it is not compared, because there is no cache
        // to take it from.
        QTest::newRow("no fetchedAt") << QByteArray("{'payload': {}}") << false << QString();
        QTest::newRow("bad fetchedAt") << QByteArray("{'fetchedAt': 'gestern', 'payload': {}}") << false << QString();
        QTest::newRow("payload not an object")
            << QByteArray("{'fetchedAt': '2026-03-02T08:00:00', 'payload': []}") << false << QString();
    }
    void weekCache()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        const auto cache = VocabWeekCache::fromJson(test::jsonObject(json.constData()));
        QCOMPARE(cache.has_value(), read);
        if (cache)
            QTEST(cache->lang, "lang");
    }

    void weekCacheRoundTrip()
    {
        // No time spec means local time, so the written digits match these in whatever zone the
        // test runs. The 250 milliseconds check that the fraction is kept.
        const VocabWeekCache cache{QDateTime(QDate(2026, 3, 2), QTime(8, 30, 0, 250)), QStringLiteral("de"),
            test::jsonObject("{'modelltestNumber': 1, 'nouns': []}")};
        const QJsonObject json = cache.toJson();
        QCOMPARE(json.value(QStringLiteral("fetchedAt")).toString(), QStringLiteral("2026-03-02T08:30:00.250"));
        QCOMPARE(VocabWeekCache::fromJson(test::throughText(json)), std::optional<VocabWeekCache>(cache));
    }

    // The fetch time is written as local time without a zone designator, whatever zone the
    // clock gave it in, and read back as the same instant.
    void weekCacheFetchTimeIsLocal_data()
    {
        QTest::addColumn<QDateTime>("fetchedAt");
        QTest::addColumn<QString>("written");
        // Rows are built before the test function sets its zone, so each time states UTC or an
        // offset explicitly. The expected text assumes one hour ahead of UTC in winter and two in
        // summer: 23:30 UTC in July becomes 01:30 the next day, and 09:00 at four hours behind is
        // 13:00 UTC, hence 15:00.
        QTest::newRow("UTC, winter") << QDateTime(QDate(2026, 3, 2), QTime(8, 30, 0, 250), Qt::UTC)
                                     << QStringLiteral("2026-03-02T09:30:00.250");
        QTest::newRow("UTC, summer") << QDateTime(QDate(2026, 7, 2), QTime(23, 30), Qt::UTC)
                                     << QStringLiteral("2026-07-03T01:30:00.000");
        QTest::newRow("offset") << QDateTime(QDate(2026, 7, 2), QTime(9, 0), Qt::OffsetFromUTC, -4 * 3600)
                                << QStringLiteral("2026-07-02T15:00:00.000");
    }
    void weekCacheFetchTimeIsLocal()
    {
        // Must stay a named object created before the conversions: the zone applies for its
        // lifetime, and without it the written text would depend on the machine.
        const test::ScopedTimeZone zone(test::berlin);
        QFETCH(QDateTime, fetchedAt);
        const VocabWeekCache cache{fetchedAt, QStringLiteral("fr"), {}};
        const QJsonObject json = cache.toJson();
        QTEST(json.value(QStringLiteral("fetchedAt")).toString(), "written");
        const auto read = VocabWeekCache::fromJson(test::throughText(json));
        QVERIFY(read);
        QCOMPARE(read->fetchedAt.toUTC(), fetchedAt.toUTC());
        // QDateTime equality compares instants and ignores the time spec, so the spec needs its
        // own check.
        QCOMPARE(read->fetchedAt.timeSpec(), Qt::LocalTime);
    }
};

QTEST_GUILESS_MAIN(TestVocabRecords)
#include "tst_vocab_records.moc"
