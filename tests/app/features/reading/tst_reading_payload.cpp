/*
 * Checks how a reading exercise is read from JSON, written back and shown as text, without any
 * user interface. Rows of small JSON texts go through parseReadingExercisePayload, and slotsOf
 * condenses the result to ids and kinds for comparison. The sample Teile are built in code,
 * serialised and parsed again, and must come back equal. Two forms of JSON run through it: the
 * "teile" list, which leads, and the older keys teil1 to teil3, which are read only when that list
 * is absent, empty or no list.
 */
#include "features/reading/domain/entities/reading_exercise_payload.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

Q_DECLARE_METATYPE(vesk::ReadingTeilKind)

namespace {

// "2:EmailMcq,3:SituationAnnouncement": the slots' ids and kinds, in order.
QString slotsOf(const ReadingExercisePayload &payload)
{
    QStringList described;
    for (const auto &slot : payload.teile) {
        // The last branch takes whatever is neither of the first two kinds, so a further kind
        // would need its own branch here to be told apart.
        const char *kind = slot.kind() == ReadingTeilKind::TextTitle ? "TextTitle"
            : slot.kind() == ReadingTeilKind::EmailMcq               ? "EmailMcq"
                                                                     : "SituationAnnouncement";
        described.append(slot.id + QLatin1Char(':') + QLatin1String(kind));
    }
    return described.join(QLatin1Char(','));
}

// One text linked to the first of two titles, so one title stays without a text. The greeting is
// in the body and the content is left empty.
ReadingTeil1 sampleTeil1()
{
    return ReadingTeil1{
        .label = QStringLiteral("Teil 1"),
        .instruction = QStringLiteral("Welcher Titel passt?"),
        .texts = {ReadingTextItem{QStringLiteral("t1"), QStringLiteral("Anna"), QStringLiteral("Ben"),
            QStringLiteral("Hallo Ben"), QString()}},
        .titles = {ReadingTitleItem{QStringLiteral("a"), QStringLiteral("Ein Gruß")},
            ReadingTitleItem{QStringLiteral("b"), QStringLiteral("Eine Bitte")}},
        .correctMatches = {{QStringLiteral("t1"), QStringLiteral("a")}},
    };
}

// No field is left empty, so a field lost on the way to JSON and back makes the comparison fail.
ReadingTeil2 sampleTeil2()
{
    return ReadingTeil2{
        .label = QStringLiteral("Teil 2"),
        .instruction = QStringLiteral("Lesen Sie die E-Mail."),
        .cautionNote = QStringLiteral("Nur eine Antwort."),
        .sender = QStringLiteral("anna@example.org"),
        .receiver = QStringLiteral("ben@example.org"),
        .date = QStringLiteral("1. März"),
        .subject = QStringLiteral("Besuch"),
        .content = QStringLiteral("Lieber Ben, ..."),
        .quotedThread = QStringLiteral("> Hallo Anna"),
        .questions = {ReadingMcqQuestion{QStringLiteral("q1"), QStringLiteral("Wann?"),
            {{QStringLiteral("a"), QStringLiteral("Montag")}, {QStringLiteral("b"), QStringLiteral("Dienstag")}},
            QStringLiteral("b")}},
    };
}

// One situation and one announcement with different ids, "s1" and "x", so swapping the two sides
// of the match would be noticed.
ReadingTeil3 sampleTeil3()
{
    return ReadingTeil3{
        .label = QStringLiteral("Teil 3"),
        .instruction = QStringLiteral("Welche Anzeige passt?"),
        .situations = {ReadingSituationItem{QStringLiteral("s1"), QStringLiteral("Sie suchen eine Wohnung.")}},
        .announcements
        = {ReadingAnnouncementItem{QStringLiteral("x"), QStringLiteral("Wohnung frei"), QStringLiteral("2 Zimmer")}},
        .correctMatches = {{QStringLiteral("s1"), QStringLiteral("x")}},
    };
}

} // namespace

// The rows write JSON with single quotes to stay readable. Standard JSON doesn't allow these, so
// the texts have to go through test::jsonObject.
class TestReadingPayload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void slotKinds_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty object") << QByteArray("{}") << QString();
        // The legacy slots take their id from the key and not from a running count: with teil2
        // absent, teil3 is still slot 3.
        QTest::newRow("legacy keys when teile is empty") << QByteArray("{'teile': [], 'teil1': {}, 'teil3': {}}")
                                                         << QStringLiteral("1:TextTitle,3:SituationAnnouncement");
        QTest::newRow("legacy key not an object is skipped")
            << QByteArray("{'teil1': [], 'teil2': {}}") << QStringLiteral("2:EmailMcq");
        QTest::newRow("teile not a list uses legacy keys")
            << QByteArray("{'teile': 3, 'teil1': {}}") << QStringLiteral("1:TextTitle");
        QTest::newRow("teile wins over legacy keys")
            << QByteArray("{'teile': [{'kind': 'textTitle'}], 'teil2': {}}") << QStringLiteral("1:TextTitle");
        // The list isn't empty, so the legacy keys stay unread even though none of its elements
        // gives a slot.
        QTest::newRow("teile of numbers gives no slots") << QByteArray("{'teile': [1, 2], 'teil1': {}}") << QString();
        // The 7 gives no slot but still uses up position 1. The object with id "x" is second, and
        // the empty object, third in the list, gets "3" as its id.
        QTest::newRow("position counts skipped elements")
            << QByteArray("{'teile': [7, {'id': 'x'}, {}]}") << QStringLiteral("x:TextTitle,3:TextTitle");
        QTest::newRow("teil_id as number")
            << QByteArray("{'teile': [{'teil_id': 7}]}") << QStringLiteral("7:TextTitle");
        // The id is looked for under "id", then "teilId", then "teil_id"; the first usable one
        // wins.
        QTest::newRow("teilId before teil_id")
            << QByteArray("{'teile': [{'teilId': 'a', 'teil_id': 'b'}]}") << QStringLiteral("a:TextTitle");
        QTest::newRow("null id falls to teilId")
            << QByteArray("{'teile': [{'id': null, 'teilId': 'c'}]}") << QStringLiteral("c:TextTitle");
        // An empty id counts as none, so the second element gets its position, "2".
        QTest::newRow("empty id falls back to position")
            << QByteArray("{'teile': [{}, {'id': ''}]}") << QStringLiteral("1:TextTitle,2:TextTitle");
        // The kind is compared without regard to case or outer blanks, and the short "situation"
        // is accepted beside the full name that serialising writes.
        QTest::newRow("kind with capitals and blanks")
            << QByteArray("{'teile': [{'kind': 'Situation '}]}") << QStringLiteral("1:SituationAnnouncement");
        // The fields present outweigh the stated kind: a "questions" key makes it an e-mail Teil,
        // even with an empty list.
        QTest::newRow("questions key beats situation kind")
            << QByteArray("{'teile': [{'kind': 'situation', 'questions': []}]}") << QStringLiteral("1:EmailMcq");
        QTest::newRow("mcq kind") << QByteArray("{'teile': [{'kind': 'email_mcq'}]}") << QStringLiteral("1:EmailMcq");
        // The key's presence alone decides, so a null value is enough.
        QTest::newRow("situations key") << QByteArray("{'teile': [{'situations': null}]}")
                                        << QStringLiteral("1:SituationAnnouncement");
        QTest::newRow("unknown kind is Teil 1")
            << QByteArray("{'teile': [{'kind': 'quiz'}]}") << QStringLiteral("1:TextTitle");
    }
    void slotKinds()
    {
        QFETCH(QByteArray, json);
        QTEST(slotsOf(parseReadingExercisePayload(test::jsonObject(json.constData()))), "expected");
    }

    // Each row has one value of the wrong type in an otherwise acceptable object. Such a value
    // fails the whole parse; it is neither skipped nor converted.
    void formatErrors_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("revision as number") << QByteArray("{'contentRevision': 1}");
        QTest::newRow("kind as number") << QByteArray("{'teile': [{'kind': 2}]}");
        QTest::newRow("text item id as number") << QByteArray("{'teil1': {'texts': [{'id': 1}]}}");
        // Null is an error as a match's value, while a null option text, tested in
        // missingValuesAreEmpty, just becomes empty.
        QTest::newRow("match value null") << QByteArray("{'teil1': {'correctMatches': {'t1': null}}}");
        QTest::newRow("match value number") << QByteArray("{'teil3': {'correctMatches': {'s1': 1}}}");
        QTest::newRow("matches not an object") << QByteArray("{'teil1': {'correctMatches': []}}");
        QTest::newRow("list not a list") << QByteArray("{'teil2': {'questions': {}}}");
        QTest::newRow("element not an object") << QByteArray("{'teil3': {'announcements': ['x']}}");
        QTest::newRow("boolean for text") << QByteArray("{'teile': [{'questions': [{'content': true}]}]}");
    }
    void formatErrors()
    {
        QFETCH(QByteArray, json);
        // Built outside the lambda, so that only a failure of the parser itself counts as the
        // expected one.
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return parseReadingExercisePayload(object); }).failure, Failure::Json);
    }

    void missingValuesAreEmpty()
    {
        // Covers both ways of having no value: correctOptionId is left out, and the option's
        // content is null. Both end as empty strings.
        const auto payload = parseReadingExercisePayload(
            test::jsonObject("{'teil2': {'questions': [{'id': 'q1', 'options': [{'id': 'a', 'content': null}]}]}}"));
        const auto &teil = std::get<ReadingTeil2>(payload.teile.at(0).data);
        QCOMPARE(teil.questions.at(0).correctOptionId, QString());
        QCOMPARE(teil.questions.at(0).options.at(0).content, QString());
    }

    void serialisation_data()
    {
        QTest::addColumn<ReadingExercisePayload>("payload");
        QTest::addColumn<QStringList>("keys");
        // These three keys are written even for an empty payload. A legacy key is added only for a
        // slot whose id and kind both fit it.
        const QStringList base{QStringLiteral("contentRevision"), QStringLiteral("issuedAt"), QStringLiteral("teile")};
        QTest::newRow("classic three") << ReadingExercisePayload{QStringLiteral("r1"),
            QStringLiteral("2026-01-01T00:00:00Z"),
            {ReadingTeilSlot::textTitle(QStringLiteral("1"), sampleTeil1()),
                ReadingTeilSlot::emailMcq(QStringLiteral("2"), sampleTeil2()),
                ReadingTeilSlot::situationAnnouncement(QStringLiteral("3"), sampleTeil3())}}
                                       << base
                + QStringList{QStringLiteral("teil1"), QStringLiteral("teil2"), QStringLiteral("teil3")};
        // Slot "1" holds an e-mail here. A reader of "teil1" expects texts and titles, so no
        // legacy copy is written.
        QTest::newRow("slot 1 of another kind has no legacy copy") << ReadingExercisePayload{QString(), QString(),
            {ReadingTeilSlot::emailMcq(QStringLiteral("1"), sampleTeil2())}}
                                                                   << base;
        QTest::newRow("no slots") << ReadingExercisePayload{} << base;
        // Both slots with id "7" must survive in this order. Only the e-mail with id "2" matches a
        // legacy key, so "teil2" is the one key added.
        QTest::newRow("free ids and order") << ReadingExercisePayload{QStringLiteral("r2"), QString(),
            {ReadingTeilSlot::situationAnnouncement(QStringLiteral("7"), sampleTeil3()),
                ReadingTeilSlot::textTitle(QStringLiteral("7"), ReadingTeil1{}),
                ReadingTeilSlot::emailMcq(QStringLiteral("2"), ReadingTeil2{})}}
                                            << base + QStringList{QStringLiteral("teil2")};
    }
    void serialisation()
    {
        QFETCH(ReadingExercisePayload, payload);
        QFETCH(QStringList, keys);
        const QJsonObject json = serializeReadingExercisePayload(payload);
        QStringList sortedKeys = keys;
        // QJsonObject::keys() returns its keys sorted, so the expected ones have to be sorted as
        // well.
        sortedKeys.sort();
        QCOMPARE(json.keys(), sortedKeys);
        QCOMPARE(payload.toJson(), json);
        // Equality also shows that the legacy copies aren't read as further slots: "classic three"
        // comes back with three slots, not six.
        QCOMPARE(parseReadingExercisePayload(test::throughText(json)), payload);
    }

    void slotObjectCarriesIdKindAndTeil()
    {
        const ReadingExercisePayload payload{
            QString(), QString(), {ReadingTeilSlot::situationAnnouncement(QStringLiteral("3"), sampleTeil3())}};
        const QJsonObject json = serializeReadingExercisePayload(payload);
        // The slot is one flat object: id and kind stand beside the Teil's own fields, so a Teil
        // must not have fields with those two names. The legacy copy checked below holds the
        // Teil's fields alone.
        const QJsonObject slot = json.value(QStringLiteral("teile")).toArray().at(0).toObject();
        QCOMPARE(slot.value(QStringLiteral("id")).toString(), QStringLiteral("3"));
        QCOMPARE(slot.value(QStringLiteral("kind")).toString(), QStringLiteral("situationAnnouncement"));
        QCOMPARE(json.value(QStringLiteral("teil3")).toObject(), sampleTeil3().toJson());
        for (const auto &key : sampleTeil3().toJson().keys())
            QCOMPARE(slot.value(key), sampleTeil3().toJson().value(key));
    }

    void displayBody_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank body gives the content") << "   "
                                                      << "Hallo"
                                                      << "Hallo";
        // Trimming only decides whether the body is blank; the text itself is returned with its
        // spaces.
        QTest::newRow("body wins, untrimmed") << " Hi "
                                              << "Hallo"
                                              << " Hi ";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
    }
    void displayBody()
    {
        QFETCH(QString, body);
        QFETCH(QString, content);
        const ReadingTextItem text{QStringLiteral("1"), QString(), QString(), body, content};
        QTEST(text.displayBody(), "expected");
    }

    void displayEmailBody_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("thread");
        QTest::addColumn<QString>("expected");
        QTest::newRow("content alone, trimmed") << " Guten Tag "
                                                << ""
                                                << "Guten Tag";
        QTest::newRow("thread alone") << "  "
                                      << "\n> Hallo\n"
                                      << "> Hallo";
        // Both parts are trimmed before they are joined. The line break after "Guten Tag" goes
        // away first, which leaves exactly one blank line between the parts.
        QTest::newRow("both, a blank line between") << "Guten Tag\n"
                                                    << " > Hallo"
                                                    << "Guten Tag\n\n> Hallo";
        QTest::newRow("neither") << " "
                                 << ""
                                 << "";
    }
    void displayEmailBody()
    {
        QFETCH(QString, content);
        QFETCH(QString, thread);
        ReadingTeil2 teil;
        teil.content = content;
        teil.quotedThread = thread;
        QTEST(teil.displayEmailBody(), "expected");
    }

    void classicHasTheThreeKindsInOrder()
    {
        const auto payload = ReadingExercisePayload::classic(sampleTeil1(), sampleTeil2(), sampleTeil3());
        QCOMPARE(slotsOf(payload), QStringLiteral("1:TextTitle,2:EmailMcq,3:SituationAnnouncement"));
        // The revision and the time of issue are fixed texts and not taken from the clock, so two
        // payloads built from the same Teile are equal.
        QCOMPARE(payload.contentRevision, QStringLiteral("product-tour-lesen"));
        QCOMPARE(payload.issuedAt, QStringLiteral("2026-01-01T00:00:00Z"));
        QCOMPARE(std::get<ReadingTeil2>(payload.teile.at(1).data), sampleTeil2());
        QCOMPARE(parseReadingExercisePayload(test::throughText(payload.toJson())), payload);
    }

    void slotById()
    {
        // Two slots share the id "1", so the look-up has to settle on one: the first in the list.
        const ReadingExercisePayload payload{QString(), QString(),
            {ReadingTeilSlot::textTitle(QStringLiteral("1"), sampleTeil1()),
                ReadingTeilSlot::emailMcq(QStringLiteral("1"), sampleTeil2())}};
        QCOMPARE(payload.slotById(QStringLiteral("1"))->kind(), ReadingTeilKind::TextTitle);
        // An unknown id gives an empty result, so callers must test it before using it.
        QVERIFY(!payload.slotById(QStringLiteral("9")));
    }
};

// Runs without a GUI application, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestReadingPayload)
#include "tst_reading_payload.moc"
