// Client attempt ids, the persisted offline submit queue, and the merge of queued attempts
// into attempt histories (with the server's session records).

#include "core/sync/attempt_id.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/pending_attempts_merge.h"
#include "core/sync/queued_attempt_record.h"
#include "core/sync/session_attempt_mapper.h"
#include "main/app_entry.h"
#include "shared/utils/json_values.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace vesk;

namespace {

// Builds a queue item whose endpoint follows from the module and whose body holds just the attempt
// id. The time is fixed by default rather than taken from the clock, so two calls with the same
// arguments give the same JSON text; the tests that compare the stored entry byte for byte build
// on that.
OfflineSubmitQueueItem item(const QString &attemptId, const QString &module = QStringLiteral("reading"),
    std::optional<QString> teilId = std::nullopt, std::optional<int> localScore = std::nullopt,
    const QString &queuedAt = QStringLiteral("2024-03-01T10:00:00.000Z"))
{
    OfflineSubmitQueueItem queued;
    queued.attemptId = attemptId;
    queued.module = module;
    queued.endpoint = QStringLiteral("/api/") + module + QStringLiteral("/submit");
    queued.body = QJsonObject{{QStringLiteral("attemptId"), attemptId}};
    queued.queuedAtIso = queuedAt;
    queued.teilId = std::move(teilId);
    queued.localScore = localScore;
    return queued;
}

// The feedback is set to a text other than "pending", so a merge that puts the queued copy in
// place of this entry shows in that field.
ExerciseAttempt queuedAttempt(const QString &id, std::optional<QString> date, int score = 50)
{
    ExerciseAttempt result;
    result.id = id;
    result.date = std::move(date);
    result.score = score;
    result.feedback = QStringLiteral("ok");
    return result;
}

// Keeps the order of the list, so one comparison against the result checks both which attempts are
// there and how they are sorted.
QStringList ids(const QList<ExerciseAttempt> &attempts)
{
    QStringList result;
    for (const auto &a : attempts)
        result << a.id;
    return result;
}

// The same for queue items, where the order is the one they were enqueued in.
QStringList ids(const QList<OfflineSubmitQueueItem> &items)
{
    QStringList result;
    for (const auto &i : items)
        result << i.attemptId;
    return result;
}

// Text that does not parse, or is no object, comes back as an empty object without an error. A
// typing mistake in a test's literal therefore looks like a record with no members.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// The tests share one fake preferences store, reached through the plugin registry that is set once
// for the whole run. Queues are built without arguments and find the store by themselves, so
// several queues in one test work on the same entry. The tests look at the result from both sides:
// through the queue's own calls and through the raw text in the store.
class TestOfflineSubmitQueue : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;
    test::FakePreferences &prefs() { return m_plugins.fakePreferences(); }
    // The raw text of the queue's entry. A missing entry also reads as empty text here, so tests
    // that must tell the two apart ask prefs().contains() instead.
    QString stored() { return prefs().getString(OfflineSubmitQueue::storageKey).value_or(QString()); }

private Q_SLOTS:
    // The registry gets a pointer to a member of this object, so it has to be set before the first
    // queue is used and taken back in cleanupTestCase, before the member goes away.
    void initTestCase() { setPluginRegistry(&m_plugins); }
    void cleanupTestCase() { setPluginRegistry(nullptr); }
    // Qt Test runs this before each test function and again before each data row. All four entries
    // have to go: a list of damaged texts or an account name left by one row would change what the
    // next one compares.
    void init()
    {
        prefs().remove(OfflineSubmitQueue::storageKey);
        prefs().remove(store_json::asideKey(OfflineSubmitQueue::storageKey));
        prefs().remove(OfflineSubmitQueue::keptForKey);
        prefs().remove(OfflineSubmitQueue::accountKey);
    }

    void attemptIdsAreRandomVersion4Uuids()
    {
        // Besides the lengths of the groups, the pattern fixes two digits: the third group starts
        // with 4 (the version) and the fourth with 8, 9, a or b (the variant).
        static const QRegularExpression form(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        // A set drops duplicates, so a single repeated id would leave fewer than 500 entries at
        // the end.
        QSet<QString> seen;
        for (int i = 0; i < 500; ++i) {
            const QString id = newAttemptId();
            QCOMPARE(id.size(), 36);
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 500);

        // The version and variant bits are forced whatever the bytes; leading zeros stay.
        std::array<std::uint8_t, 16> ones{};
        // All bits set shows that the forced bits are also cleared where needed: byte 6 goes from
        // ff to 4f and byte 8 from ff to bf. The all-zero input below shows the other direction,
        // 00 to 40 and 00 to 80.
        ones.fill(0xFF);
        QCOMPARE(attemptIdFromBytes(ones), QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff"));
        QCOMPARE(attemptIdFromBytes({}), QStringLiteral("00000000-0000-4000-8000-000000000000"));
        // With mixed bytes the rest of the id must come through unchanged: byte 6 turns from cd
        // into 4d and byte 8 from 01 into 81, while the neighbouring digits stay as given.
        QCOMPARE(attemptIdFromBytes(
                     {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}),
            QStringLiteral("01234567-89ab-4def-8123-456789abcdef"));
    }

    void itemJsonForm()
    {
        // Stored with the members in their fixed order, the optional ones last and only when set.
        const auto plain = item(QStringLiteral("a1"));
        // Compared as text because a parsed object would hide the member order: QJsonObject sorts
        // its keys, so this order has to come from toJsonText itself.
        QCOMPARE(plain.toJsonText(),
            QByteArray("{\"attemptId\":\"a1\",\"module\":\"reading\",\"endpoint\":\"/api/reading/submit\","
                       "\"body\":{\"attemptId\":\"a1\"},\"queuedAtIso\":\"2024-03-01T10:00:00.000Z\"}"));
        // The score 140 lies above 100 on purpose. The item stores it as it is; the limit to
        // 0..100 is applied later, when the item is turned into a pending attempt.
        const auto full = item(QStringLiteral("a2"), QStringLiteral("reading"), QStringLiteral("3"), 140);
        QVERIFY(full.toJsonText().endsWith("\"queuedAtIso\":\"2024-03-01T10:00:00.000Z\",\"teilId\":\"3\","
                                           "\"localScore\":140}"));
        QCOMPARE(full.toJson().value("teilId").toString(), QStringLiteral("3"));
        QCOMPARE(full.toJson().value("localScore").toInt(), 140);
        QCOMPARE(OfflineSubmitQueueItem::fromJson(full.toJson()), full);
        // What the device keeps of the attempt goes last; it is never part of the body.
        auto recorded = full;
        recorded.localRecord = QJsonObject{{"bucket", "account_exams"}, {"attempt", QJsonObject{{"id", "a2"}}}};
        // Only the item's own members have a fixed order. The record inside is a plain
        // QJsonObject, so its keys come out sorted: "attempt" stands before "bucket" although it
        // was put in second.
        QVERIFY(recorded.toJsonText().endsWith("\"localScore\":140,\"localRecord\":{\"attempt\":{\"id\":\"a2\"},"
                                               "\"bucket\":\"account_exams\"}}"));
        QCOMPARE(OfflineSubmitQueueItem::fromJson(recorded.toJson()), recorded);

        // Reading forgives some members and not others. A body that is no object becomes an empty
        // one, a fraction is cut off (80.9 gives 80, not 81), a missing module reads as empty text
        // and a record that is no object counts as absent. A score given as text, by contrast,
        // makes the whole item unreadable, as the damaged rows further down show.
        const auto read = OfflineSubmitQueueItem::fromJson(
            object("{\"attemptId\":\"a\",\"endpoint\":\"/e\",\"body\":[1],\"localScore\":80.9,\"localRecord\":\"x\"}"));
        QCOMPARE(read.body, QJsonObject());
        QCOMPARE(read.localScore, std::optional<int>(80));
        QCOMPARE(read.module, QString());
        QCOMPARE(read.teilId, std::nullopt);
        QCOMPARE(read.localRecord, std::nullopt);

        OfflineSubmitQueue queue;
        queue.enqueue(plain);
        queue.enqueue(full);
        // The entry is the items' texts joined by commas inside brackets, with no spaces, in the
        // order they were enqueued.
        QCOMPARE(stored(), QString::fromUtf8("[" + plain.toJsonText() + "," + full.toJsonText() + "]"));
    }

    void enqueueKeepsTheFirstItemOfAnAttemptId()
    {
        OfflineSubmitQueue queue;
        queue.enqueue(item(QStringLiteral("a")));
        queue.enqueue(item(QStringLiteral("b")));
        const QString before = stored();
        // The same id with another Teil, score and time. The id alone decides, so none of the new
        // values may reach the stored item, and the entry's text must stay identical.
        queue.enqueue(item(QStringLiteral("a"), QStringLiteral("reading"), QStringLiteral("9"), 10,
            QStringLiteral("2024-03-02T00:00:00.000Z")));
        QCOMPARE(stored(), before);
        const auto items = queue.loadAll();
        QCOMPARE(ids(items), (QStringList{"a", "b"}));
        QCOMPARE(items.first().queuedAtIso, QStringLiteral("2024-03-01T10:00:00.000Z"));

        queue.removeByAttemptId(QStringLiteral("a"));
        QCOMPARE(ids(queue.loadAll()), (QStringList{"b"}));
        queue.clear();
        // Clearing removes the entry itself; it does not leave an empty array behind.
        QVERIFY(!prefs().contains(OfflineSubmitQueue::storageKey));
        QVERIFY(queue.loadAll().isEmpty());
    }

    // Whose the items are once a session ended unasked, and whether the next sign-in takes them:
    // the account of the session they were queued in holds even when the id cannot be read at the
    // end; a queue stored without that account (as written before it was named) reads as it did.
    void whoseKeptItemsAreThey_data()
    {
        QTest::addColumn<QString>("queuedIn"); // "-": no account named when they were queued
        QTest::addColumn<QString>("readAtEnd"); // "": the account id could not be read
        QTest::addColumn<QString>("storedAccount"); // the stored session's account at the sign-in
        QTest::addColumn<QString>("signingIn");
        QTest::addColumn<QString>("keptFor");
        QTest::addColumn<bool>("adopted");
        const QString mira = QStringLiteral("learner-1");
        const QString jonas = QStringLiteral("learner-2");
        QTest::newRow("queued in her session, unreadable at the end, she signs in") << mira << ""
                                                                                    << "" << mira << mira << true;
        QTest::newRow("queued in her session, unreadable at the end, another signs in") << mira << ""
                                                                                        << "" << jonas << mira << false;
        QTest::newRow("queued in her session, read at the end, she signs in")
            << mira << mira << "" << mira << mira << true;
        QTest::newRow("no account named, unreadable at the end, nothing stored") << "-"
                                                                                 << ""
                                                                                 << "" << mira << "" << false;
        // Without an account named in the queue or read at the end, the stored session's account
        // is what can still tell whose the items are. It matches the one signing in here, so they
        // are adopted; in the row above nothing is stored, and they are not.
        QTest::newRow("no account named, unreadable at the end, her session stored")
            << "-"
            << "" << mira << mira << "" << true;
        QTest::newRow("no account named, read at the end, another signs in")
            << "-" << mira << "" << jonas << mira << false;
    }
    void whoseKeptItemsAreThey()
    {
        QFETCH(QString, queuedIn);
        QFETCH(QString, readAtEnd);
        QFETCH(QString, storedAccount);
        QFETCH(QString, signingIn);
        QFETCH(QString, keptFor);
        QFETCH(bool, adopted);
        OfflineSubmitQueue queue;
        if (queuedIn != QLatin1String("-"))
            queue.queueFor(queuedIn);
        queue.enqueue(item(QStringLiteral("a")));
        const QString before = stored();

        // An account read at the end is recorded as the owner; when it is empty, the account given
        // to queueFor is used instead. If neither is known, the mark is still set, but with empty
        // text.
        queue.keepFor(readAtEnd);
        queue.keepFor(QString()); // a second end of the same session changes nothing
        // An optional holding empty text differs from no value: the first means the items are kept
        // for an unknown account, the second that they are not being kept at all.
        QCOMPARE(queue.keptFor(), std::optional<QString>(keptFor));
        QCOMPARE(stored(), before);

        // Adopting lifts the mark, refusing leaves it in place. Neither touches the items, so a
        // caller that gets false has to clear the queue before the new account uses it.
        QCOMPARE(queue.adoptFor(signingIn, storedAccount), adopted);
        QCOMPARE(queue.keptFor().has_value(), !adopted);
        QCOMPARE(ids(queue.loadAll()), QStringList{"a"}); // the caller wipes what is not adopted
        // Clearing also takes the kept mark and the account name, so items queued afterwards do
        // not inherit the earlier owner.
        queue.clear();
        QVERIFY(!prefs().contains(OfflineSubmitQueue::keptForKey));
        QVERIFY(!prefs().contains(OfflineSubmitQueue::accountKey));
    }

    // Several items leave in one change; the others stay in their order and stored form, and an
    // id that is not queued changes nothing.
    void severalItemsLeaveTogether()
    {
        OfflineSubmitQueue queue;
        for (const auto *id : {"a", "b", "c", "d", "e"})
            queue.enqueue(item(QString::fromLatin1(id)));
        // The id "x" is not queued. It must not stop the removal of the other two.
        queue.removeByAttemptIds({QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("x")});
        QCOMPARE(ids(queue.loadAll()), (QStringList{"b", "d", "e"}));
        QCOMPARE(stored(),
            QString::fromUtf8("[" + item(QStringLiteral("b")).toJsonText() + ","
                + item(QStringLiteral("d")).toJsonText() + "," + item(QStringLiteral("e")).toJsonText() + "]"));
        const QString before = stored();
        queue.removeByAttemptIds({QStringLiteral("x")});
        QCOMPARE(stored(), before);
        // A newly built queue has nothing decoded yet, so this reads the store and proves that the
        // removal was written, not just applied in memory.
        QCOMPARE(ids(OfflineSubmitQueue().loadAll()), (QStringList{"b", "d", "e"}));
        // Enqueued again once gone: it is a new item.
        queue.enqueue(item(QStringLiteral("a")));
        // The item goes to the end; its former first place is not remembered.
        QCOMPARE(ids(queue.loadAll()), (QStringList{"b", "d", "e", "a"}));
    }

    // One damaged item must not cost the others: the readable ones are served, and the next
    // write first sets the damaged text aside under a key of its own.
    void damagedItemsAreSetAside_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QString>("setAside"); // empty: nothing

        QTest::newRow("a field of the wrong kind")
            << "[{\"attemptId\":\"a\",\"endpoint\":\"/e\"},{\"attemptId\":\"b\",\"endpoint\":\"/e\",\"localScore\":"
               "\"80\"},{\"attemptId\":\"c\",\"endpoint\":\"/e\"}]"
            << QStringList{"a", "c"} << "[{\"attemptId\":\"b\",\"endpoint\":\"/e\",\"localScore\":\"80\"}]";
        QTest::newRow("an id of the wrong kind")
            << "[{\"attemptId\":\"a\",\"endpoint\":\"/e\"},{\"attemptId\":5,\"endpoint\":\"/e\"}]" << QStringList{"a"}
            << "[{\"attemptId\":5,\"endpoint\":\"/e\"}]";
        // Both an id and an endpoint are required, a module is not: the item "c" has no module and
        // is still served, while "a" has one but lacks the endpoint. The two refused items go
        // aside together in one array, in their original order.
        QTest::newRow("no id or no endpoint")
            << "[{\"attemptId\":\"a\",\"module\":\"reading\"},{\"attemptId\":\"\",\"endpoint\":\"/e\"},"
               "{\"attemptId\":\"c\",\"endpoint\":\"/api/reading/submit\"}]"
            << QStringList{"c"}
            << "[{\"attemptId\":\"a\",\"module\":\"reading\"},{\"attemptId\":\"\",\"endpoint\":\"/e\"}]";
        // Each unreadable element is kept, but the spacing between elements is not, and the
        // readable object is left out: four elements give one item to serve and an array of three
        // to set aside.
        QTest::newRow("elements that are no objects, kept as written")
            << "[ 1 , {\"endpoint\":\"/e\", \"attemptId\":\"a\"},\"x\" ,null]" << QStringList{"a"} << "[1,\"x\",null]";
        // Text that cannot be split into array elements offers nothing to rescue, so it goes aside
        // whole and unchanged, as does valid JSON that is no array in the next row.
        QTest::newRow("not JSON") << "[{\"attemptId\":" << QStringList{} << "[{\"attemptId\":";
        QTest::newRow("no array") << "{\"attemptId\":\"a\"}" << QStringList{} << "{\"attemptId\":\"a\"}";
        QTest::newRow("empty text") << "" << QStringList{} << "";
        QTest::newRow("empty array") << "[]" << QStringList{} << "";
    }

    void damagedItemsAreSetAside()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, readable);
        QFETCH(QString, setAside);
        const QString aside = store_json::asideKey(OfflineSubmitQueue::storageKey);
        // The key is spelled out so that a change to the storage key or to the way the second key
        // is formed fails here; texts already set aside on a device lie under this name.
        QCOMPARE(aside, QStringLiteral("vesk_offline_submit_queue_v1_damaged"));
        prefs().setString(OfflineSubmitQueue::storageKey, text);
        OfflineSubmitQueue queue;
        QCOMPARE(ids(queue.loadAll()), readable);
        QVERIFY(!prefs().contains(aside)); // reading changes nothing

        queue.enqueue(item(QStringLiteral("n")));
        // The new item is added after the readable ones, so the write that sets the damage aside
        // does not cost them their place.
        QCOMPARE(ids(queue.loadAll()), readable + QStringList{"n"});
        // Even where the old text was not JSON, the entry is a valid array after the write.
        QVERIFY(QJsonDocument::fromJson(stored().toUtf8()).isArray());
        const QStringList expectedAside = setAside.isEmpty() ? QStringList() : QStringList{setAside};
        // The second entry is a list of texts, one for each time damage was set aside. Comparing
        // the whole list also shows that the later removal adds no second copy.
        QCOMPARE(prefs().getStringList(aside).value_or(QStringList()), expectedAside);

        // Later writes find nothing more to set aside; the clear of the queue takes both.
        queue.removeByAttemptId(QStringLiteral("n"));
        QCOMPARE(ids(queue.loadAll()), readable);
        QCOMPARE(prefs().getStringList(aside).value_or(QStringList()), expectedAside);
        queue.clear();
        QVERIFY(!prefs().contains(OfflineSubmitQueue::storageKey));
        QVERIFY(!prefs().contains(aside));
    }

    // An entry of another kind than text (a number, a list) serves nothing, and goes aside whole
    // before the next write replaces it.
    void anEntryOfAnotherKindIsSetAside_data()
    {
        // Chooses the setter in the test below: 0 stores an integer, 1 a list of texts, any other
        // value a flag.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("setAside");
        QTest::newRow("a number") << 0 << "7";
        QTest::newRow("a list of texts") << 1 << "[\"a\",\"b\"]";
        QTest::newRow("a flag") << 2 << "true";
    }
    void anEntryOfAnotherKindIsSetAside()
    {
        QFETCH(int, kind);
        QFETCH(QString, setAside);
        if (kind == 0)
            prefs().setInt(OfflineSubmitQueue::storageKey, 7);
        else if (kind == 1)
            prefs().setStringList(OfflineSubmitQueue::storageKey, {QStringLiteral("a"), QStringLiteral("b")});
        else
            prefs().setBool(OfflineSubmitQueue::storageKey, true);
        OfflineSubmitQueue queue;
        // The entry exists but is not text. Reading it must give an empty queue and not an
        // exception.
        QVERIFY(queue.loadAll().isEmpty());

        queue.enqueue(item(QStringLiteral("n")));
        QCOMPARE(ids(queue.loadAll()), QStringList{"n"});
        // The value is set aside in its JSON form, so the number 7 becomes the text "7" and the
        // list becomes an array in text form.
        QCOMPARE(prefs().getStringList(store_json::asideKey(OfflineSubmitQueue::storageKey)),
            std::optional<QStringList>(QStringList{setAside}));
    }

    // The queue keeps its items decoded between calls; whatever another queue, or anyone,
    // writes to the entry is what it serves and builds on next.
    void queuesFollowTheEntry()
    {
        OfflineSubmitQueue first;
        OfflineSubmitQueue second;
        first.enqueue(item(QStringLiteral("a")));
        second.enqueue(item(QStringLiteral("b")));
        QCOMPARE(ids(first.loadAll()), (QStringList{"a", "b"}));
        // The check for duplicates has to run against the entry as it now stands, since "b" was
        // put there by the other queue and not by this one.
        first.enqueue(item(QStringLiteral("b"))); // queued by the other one: not again
        QCOMPARE(ids(second.loadAll()), (QStringList{"a", "b"}));

        // Written from outside, members in another order: read anew, and written back in the
        // items' fixed member order.
        prefs().setString(OfflineSubmitQueue::storageKey,
            QStringLiteral("[{\"endpoint\":\"/e\",\"attemptId\":\"c\",\"module\":\"reading\"}]"));
        QCOMPARE(ids(first.loadAll()), (QStringList{"c"}));
        first.enqueue(item(QStringLiteral("a")));
        // Rewriting fills in what the outside text left out: "c" gains an empty body and an empty
        // queue time. The optional members stay absent because they have no value.
        QCOMPARE(stored(),
            QString::fromUtf8("[{\"attemptId\":\"c\",\"module\":\"reading\",\"endpoint\":\"/e\","
                              "\"body\":{},\"queuedAtIso\":\"\"},"
                + item(QStringLiteral("a")).toJsonText() + "]"));
        QCOMPARE(ids(second.loadAll()), (QStringList{"c", "a"}));

        second.removeByAttemptId(QStringLiteral("c"));
        QCOMPARE(ids(first.loadAll()), (QStringList{"a"}));
        prefs().remove(OfflineSubmitQueue::storageKey);
        // A removed entry means an empty queue, even for a queue that had items decoded. The
        // enqueue of "a" that follows must therefore succeed and not be taken for a duplicate of
        // the item that is gone.
        QVERIFY(first.loadAll().isEmpty());
        first.enqueue(item(QStringLiteral("a")));
        QCOMPARE(ids(second.loadAll()), (QStringList{"a"}));
    }

    // The order of the two writes is what counts: the damaged part is set aside first, then the
    // entry is replaced. The failing write is the first one, so the exception leaves the entry as
    // it was. Were the order reversed, a failure between the two would lose the damaged text.
    void damageIsKeptWhenItCannotBeSetAside()
    {
        const QString damaged = QStringLiteral("[{\"attemptId\":\"a\",\"endpoint\":\"/e\"},{\"attemptId\":5}]");
        prefs().setString(OfflineSubmitQueue::storageKey, damaged);
        OfflineSubmitQueue queue;
        prefs().failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, queue.enqueue(item(QStringLiteral("b"))));
        QCOMPARE(stored(), damaged);
        QVERIFY(!prefs().contains(store_json::asideKey(OfflineSubmitQueue::storageKey)));
    }

    // Nothing is damaged here, so the write that fails is that of the entry itself. The queue must
    // not go on serving "b" from memory when the store does not have it.
    void aFailingWriteReachesTheCaller()
    {
        OfflineSubmitQueue queue;
        queue.enqueue(item(QStringLiteral("a")));
        prefs().failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, queue.enqueue(item(QStringLiteral("b"))));
        QCOMPARE(ids(queue.loadAll()), (QStringList{"a"}));
    }

    void pendingAttemptsOfAModuleAndTeil()
    {
        // The first and last items name no Teil and so count for each Teil asked about in their
        // module. The scores cover one above the range, one below it and one missing.
        const QList<OfflineSubmitQueueItem> items{
            item(QStringLiteral("r-any"), QStringLiteral("reading"), std::nullopt, 140),
            item(QStringLiteral("r-2"), QStringLiteral("reading"), QStringLiteral("2"), -5),
            item(QStringLiteral("r-1"), QStringLiteral("reading"), QStringLiteral("1")),
            item(QStringLiteral("l-any"), QStringLiteral("listening")),
        };
        const auto teil1 = pendingAttemptsFromQueue(QStringLiteral("reading"), items, QStringLiteral("1"));
        // Attempts come in queue order and are not sorted here: "r-any" matches through its
        // missing Teil, "r-1" through its own, and "r-2" is left out.
        QCOMPARE(ids(teil1), (QStringList{"r-any", "r-1"}));
        // 140 is limited to 100. The item without a score, at index 1, gets 0.
        QCOMPARE(teil1[0].score, 100);
        QCOMPARE(teil1[0].feedback, QStringLiteral("pending"));
        QCOMPARE(teil1[0].date, std::optional<QString>(QStringLiteral("2024-03-01T10:00:00.000Z")));
        QCOMPARE(teil1[0].dateLabel, std::nullopt);
        QCOMPARE(teil1[0].durationSeconds, std::nullopt);
        QCOMPARE(teil1[1].score, 0);
        // For Teil 2 the list is "r-any", "r-2", so index 1 is the item queued with -5, which is
        // raised to 0.
        QCOMPARE(pendingAttemptsFromQueue(QStringLiteral("reading"), items, QStringLiteral("2"))[1].score, 0);
        QCOMPARE(ids(pendingAttemptsFromQueue(QStringLiteral("listening"), items, QStringLiteral("7"))),
            (QStringList{"l-any"}));
        QVERIFY(pendingAttemptsFromQueue(QStringLiteral("writing"), items, QStringLiteral("1")).isEmpty());
    }

    // A queued save's record is found by its module, Teil and attempt id, under the id it was
    // queued with (a taken id is replaced before the save is queued); an item without a readable
    // record has none.
    void queuedAttemptRecords_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<QString>("attemptId");
        QTest::addColumn<QString>("found"); // the record's bucket, or "" for none
        QTest::newRow("its own") << "reading"
                                 << "1"
                                 << "queued-id"
                                 << "account_exams";
        QTest::newRow("another module's") << "sprachbausteine"
                                          << "1"
                                          << "queued-id"
                                          << "";
        QTest::newRow("another Teil's") << "reading"
                                        << "2"
                                        << "queued-id"
                                        << "";
        QTest::newRow("the id it was drawn with") << "reading"
                                                  << "1"
                                                  << "drawn-id"
                                                  << "";
        QTest::newRow("queued without a record") << "reading"
                                                 << "1"
                                                 << "plain"
                                                 << "";
        QTest::newRow("a bucket that cannot be read") << "reading"
                                                      << "1"
                                                      << "odd-bucket"
                                                      << "";
    }
    void queuedAttemptRecords()
    {
        QFETCH(QString, module);
        QFETCH(QString, teilId);
        QFETCH(QString, attemptId);
        QFETCH(QString, found);
        const PracticeStorageBucket exams{PracticeExperienceMode::account, PracticeContext::exams};
        OfflineSubmitQueue queue;
        auto recorded = item(QStringLiteral("queued-id"), QStringLiteral("reading"), QStringLiteral("1"));
        // The record is made while the attempt still has the id "drawn-id", but the item is queued
        // as "queued-id". This gap is what the lookup has to bridge.
        recorded.localRecord = queuedAttemptRecordJson(exams, QJsonObject{{"id", "drawn-id"}, {"score", 40}});
        queue.enqueue(recorded);
        queue.enqueue(item(QStringLiteral("plain"), QStringLiteral("reading"), QStringLiteral("1")));
        auto odd = item(QStringLiteral("odd-bucket"), QStringLiteral("reading"), QStringLiteral("1"));
        // The record has the right shape, but its bucket name is not one that can be read back, so
        // the lookup must treat the item as having no record and must not throw.
        odd.localRecord = QJsonObject{{"bucket", "account_elsewhere"}, {"attempt", QJsonObject{{"score", 40}}}};
        queue.enqueue(odd);

        const auto record = findQueuedAttemptRecord(queue, module, teilId, attemptId);
        // No record shows as empty text, which is how the rows that expect none are written.
        QCOMPARE(record ? record->bucket.name() : QString(), found);
        if (record)
            QCOMPARE(record->attempt, (QJsonObject{{"id", attemptId}, {"score", 40}}));
    }

    void mergeLaysQueuedAttemptsOverTheHistory()
    {
        OfflineSubmitQueue queue;
        const QList<ExerciseAttempt> history{
            queuedAttempt(QStringLiteral("old"), QStringLiteral("2024-01-01T00:00:00Z")),
            queuedAttempt(QStringLiteral("new"), QStringLiteral("2024-05-01T00:00:00Z")),
            queuedAttempt(QStringLiteral("same"), QStringLiteral("2024-02-01T00:00:00Z"), 90)};
        queue.enqueue(item(QStringLiteral("other-module"), QStringLiteral("listening")));
        // Nothing queued for reading: the list itself, even unsorted.
        QCOMPARE(withPendingQueueAttempts(history, QStringLiteral("reading"), queue, QStringLiteral("1")), history);

        queue.enqueue(item(QStringLiteral("same"), QStringLiteral("reading"), QStringLiteral("1"), 140,
            QStringLiteral("2024-03-01T10:00:00.000Z")));
        const auto merged = withPendingQueueAttempts(history, QStringLiteral("reading"), queue, QStringLiteral("1"));
        // The queued "same" replaces the stored one and does not stand beside it, so there are
        // three entries, not four. By date they run May, March, January.
        QCOMPARE(ids(merged), (QStringList{"new", "same", "old"}));
        QCOMPARE(merged[1].feedback, QStringLiteral("pending"));
        QCOMPARE(merged[1].score, 100);
    }

    void sessionRecords_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("date"); // "<null>" for none
        QTest::addColumn<int>("duration"); // -1 for none
        QTest::addColumn<QString>("feedback");

        QTest::newRow("empty") << "{}"
                               << "" << 0 << "<null>" << -1 << "";
        // Shows which key wins when several are present: "attemptId" goes before "id". Fractions
        // are cut off, so 99.7 becomes 99 and 61.9 becomes 61.
        QTest::newRow("primary keys") << "{\"attemptId\":\"a\",\"id\":\"b\",\"score\":99.7,\"completedAt\":\"2024-01-"
                                         "02\",\"durationSeconds\":61.9,\"feedback\":\"Gut\"}"
                                      << "a" << 99 << "2024-01-02" << 61 << "Gut";
        QTest::newRow("alternative keys") << "{\"sessionId\":\"s\",\"overallScore\":-5,\"tested_at\":\"2024-03-04\","
                                             "\"duration_seconds\":30,\"remark\":\"Weiter so\"}"
                                          << "s" << 0 << "2024-03-04" << 30 << "Weiter so";
        // A null counts as missing, so the next key is tried: the id comes from "id" and the score
        // from "scorePercent", where 250 is limited to 100.
        QTest::newRow("null falls through") << "{\"attemptId\":null,\"id\":\"i\",\"score\":null,\"scorePercent\":250,"
                                               "\"completedAt\":null,\"testedAt\":\"t\"}"
                                            << "i" << 100 << "t" << -1 << "";
        QTest::newRow("empty text counts as present") << "{\"attemptId\":\"\",\"id\":\"i\",\"date\":\"d\"}"
                                                      << "" << 0 << "d" << -1 << "";
        // The status overrides the feedback sent along with it, so the result carries the same
        // marker as an attempt taken from the queue.
        QTest::newRow("pending status wins") << "{\"id\":\"p\",\"status\":\"pending\",\"feedback\":\"Good\"}"
                                             << "p" << 0 << "<null>" << -1 << "pending";
    }

    void sessionRecords()
    {
        QFETCH(QString, json);
        QFETCH(QString, id);
        QFETCH(int, score);
        QFETCH(QString, date);
        QFETCH(int, duration);
        QFETCH(QString, feedback);
        const auto read = exerciseAttemptFromSessionJson(QJsonDocument::fromJson(json.toUtf8()).object());
        QCOMPARE(read.id, id);
        QCOMPARE(read.score, score);
        // The table cannot hold optionals in these columns, so "<null>" and, below, a negative
        // duration stand for no value.
        QCOMPARE(read.date, date == QLatin1String("<null>") ? std::nullopt : std::optional<QString>(date));
        QCOMPARE(read.durationSeconds, duration < 0 ? std::nullopt : std::optional<int>(duration));
        QCOMPARE(read.feedback, feedback);
        QCOMPARE(read.dateLabel, std::nullopt);
    }

    // A value of the wrong kind throws, unlike null, which moves on to the next key. One bad
    // member refuses the whole record, so callers have to expect json::JsonError.
    void sessionRecordsOfTheWrongKindAreRefused()
    {
        QVERIFY_THROWS_EXCEPTION(json::JsonError, exerciseAttemptFromSessionJson(object("{\"attemptId\":5}")));
        QVERIFY_THROWS_EXCEPTION(json::JsonError, exerciseAttemptFromSessionJson(object("{\"score\":\"80\"}")));
        QVERIFY_THROWS_EXCEPTION(json::JsonError, exerciseAttemptFromSessionJson(object("{\"testedAt\":1}")));
    }

    void lastScores_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("expected"); // -1 for none
        // Text in place of a number gives no score here and does not throw, which differs from the
        // session records above.
        QTest::newRow("text") << "{\"lastScore\":\"80\"}" << -1;
        QTest::newRow("snake case, clamped") << "{\"last_score\":250}" << 100;
        // Null in the first key lets the second one speak, and 45.9 is cut to 45. When both hold
        // numbers, as in the next row, the first wins even if it is lower.
        QTest::newRow("null falls back") << "{\"lastScore\":null,\"last_score\":45.9}" << 45;
        QTest::newRow("camel case wins") << "{\"lastScore\":10,\"last_score\":90}" << 10;
        QTest::newRow("negative") << "{\"lastScore\":-3}" << 0;
        QTest::newRow("none") << "{}" << -1;
    }

    void lastScores()
    {
        QFETCH(QString, json);
        QFETCH(int, expected);
        QCOMPARE(lastScoreFromTeilJson(QJsonDocument::fromJson(json.toUtf8()).object()),
            expected < 0 ? std::nullopt : std::optional<int>(expected));
    }

    void sortingPutsAttemptsWithoutADateLast()
    {
        const QList<ExerciseAttempt> attempts{queuedAttempt(QStringLiteral("none"), std::nullopt),
            queuedAttempt(QStringLiteral("jan"), QStringLiteral("2024-01-01")),
            queuedAttempt(QStringLiteral("mar"), QStringLiteral("2024-03-01"))};
        QCOMPARE(ids(sortAttemptsNewestFirst(attempts)), (QStringList{"mar", "jan", "none"}));
        // Sorting returns a new list and leaves the one passed in as it was, so a caller has to
        // use the result.
        QCOMPARE(ids(attempts), (QStringList{"none", "jan", "mar"}));
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOfflineSubmitQueue)
#include "tst_offline_submit_queue.moc"
