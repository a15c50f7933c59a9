/*
 * Tests the SQLite preferences store: exact round trips by kind, long values kept in parts,
 * several connections and processes on one database, the move from the former settings file, and
 * recovery after a kill. The store's files are deleted before each test row, and a newly
 * constructed store stands for a restart. Some helpers read the database directly, past the store,
 * to see rows and integrity. The same executable also serves as the worker process: main looks at
 * environment variables first and runs a writer or a child in place of the tests.
 */
#include "plugin_test_support.h"
#include "plugins/preferences_plugin.h"

#include "core/storage/local_store_support.h"
#include "core/storage/practice_storage_bucket.h"
#include "core/sync/offline_submit_queue.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "support/machine_time.h"
#include "support/sanitizer_build.h"
#include "support/test_selection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <cmath>
#include <limits>

using vesk::host::SqlitePreferencesPlugin;
using vesk::test::scaledMs;

namespace {

// The kind an entry is written as, and so the one getter that may answer it. The data tables carry
// it as an int. None stands for an entry that is listed but that no getter answers.
enum class Kind { String, Bool, Int, Double, List, None };

// Turns a table row into the matching setter call, so that one test body serves the rows of all
// kinds. None writes nothing; it is used by the settings file rows, whose values come in through
// the move.
void write(SqlitePreferencesPlugin &preferences, const QString &key, Kind kind, const QVariant &value)
{
    switch (kind) {
    case Kind::String:
        preferences.setString(key, value.toString());
        break;
    case Kind::Bool:
        preferences.setBool(key, value.toBool());
        break;
    case Kind::Int:
        preferences.setInt(key, value.toLongLong());
        break;
    case Kind::Double:
        preferences.setDouble(key, value.toDouble());
        break;
    case Kind::List:
        preferences.setStringList(key, value.toStringList());
        break;
    case Kind::None:
        break;
    }
}

// The getter of the stored kind answers the value; every other getter answers nothing.
void verifyHolds(const SqlitePreferencesPlugin &preferences, const QString &key, Kind type, const QVariant &value)
{
    QVERIFY(preferences.contains(key));
    // Each getter is compared with either the value or nullopt. For a string "12", getString must
    // give "12" while getInt must give nullopt, which shows that the stored kind decides and not
    // the look of the text. For Kind::None all the getters must answer nothing although contains
    // is true. A failed check returns from this helper alone; the caller goes on, but the test is
    // marked as failed.
    QCOMPARE(preferences.getString(key), type == Kind::String ? std::optional(value.toString()) : std::nullopt);
    QCOMPARE(preferences.getBool(key), type == Kind::Bool ? std::optional(value.toBool()) : std::nullopt);
    QCOMPARE(preferences.getInt(key), type == Kind::Int ? std::optional(value.toLongLong()) : std::nullopt);
    QCOMPARE(preferences.getStringList(key), type == Kind::List ? std::optional(value.toStringList()) : std::nullopt);
    const auto number = preferences.getDouble(key);
    // The double has a branch of its own because it is dereferenced and checked in two ways.
    if (type == Kind::Double) {
        QVERIFY(number.has_value());
        QCOMPARE(*number, value.toDouble()); // exact, not fuzzy: the shortest text is exact
        // Comparing values cannot tell -0.0 from 0.0, so the sign bit is compared separately.
        QCOMPARE(std::signbit(*number), std::signbit(value.toDouble()));
    } else {
        QVERIFY(!number.has_value());
    }
}

QString databaseFile()
{
    return SqlitePreferencesPlugin::defaultDatabasePath();
}

// Where the preferences were kept before they moved into the database.
QString settingsFile()
{
    return QSettings().fileName();
}

// Clears the way for a test that starts from nothing. The log and shared-memory files belong to
// the database and must go with it, or a new database would meet the log of the old one. The
// settings file goes too, since the next store to open would move its entries in. Files that do
// not exist are passed over. Stores on this database should be closed by then.
void removeStore()
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(databaseFile() + suffix);
    QFile::remove(settingsFile());
}

// Gives the first line of SQLite's integrity check, which is "ok" for a sound database. If the
// file cannot be opened or the check cannot run, the result stays empty, so a comparison with "ok"
// fails in that case too.
QString integrityOf(const QString &path)
{
    QString verdict;
    {
        // The inner block makes the database handle and the query go out of scope before
        // removeDatabase is called. Qt warns that the connection is still in use when a handle or
        // query outlives that call. The other helpers that open a named connection are built the
        // same way.
        auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                verdict = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return verdict;
}

// The stored parts of `key`: number and text, in order, read straight from the database.
QList<QPair<qint64, QString>> storedParts(const QString &key)
{
    // The list shows how a value is laid out, which the store's getters do not reveal. Part
    // numbers are returned as stored and need not follow one another without gaps. An unreadable
    // database gives an empty list, the same as a key that is not there.
    QList<QPair<qint64, QString>> parts;
    {
        auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("parts"));
        database.setDatabaseName(databaseFile());
        if (database.open()) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("SELECT part, value FROM preferences WHERE key = ? ORDER BY part"));
            query.addBindValue(key);
            if (query.exec()) {
                while (query.next())
                    parts.append({query.value(0).toLongLong(), query.value(1).toString()});
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("parts"));
    return parts;
}

// Stores `text` under `key` as earlier versions laid it out: parts of 16 K characters numbered
// 0, 1, 2, ...
void storeInConsecutiveParts(const QString &key, const QString &text)
{
    (void)SqlitePreferencesPlugin(); // the tables
    {
        // The temporary store above has created the tables and is already destroyed here, so this
        // connection can write rows by hand.
        auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("parts"));
        database.setDatabaseName(databaseFile());
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("DELETE FROM preferences WHERE key = '%1'").arg(key)));
        QVERIFY(query.prepare(
            QStringLiteral("INSERT INTO preferences (key, part, kind, value) VALUES (?, ?, 'string', ?)")));
        // A text of 120000 characters gives parts 0 to 7: part 7 starts at 114688 and holds the
        // last 5312 characters, and part 8 would start at 131072, past the end. An empty text
        // would store no row at all. Binding starts again at the first placeholder after each
        // exec, so the one prepared statement serves for all parts.
        for (qsizetype part = 0; part * 16384 < text.size(); ++part) {
            query.addBindValue(key);
            query.addBindValue(part);
            query.addBindValue(text.mid(part * 16384, 16384));
            QVERIFY(query.exec());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("parts"));
}

// Text of `size` characters that differs from place to place, so a misplaced part shows.
QString variedText(qsizetype size, quint32 seed)
{
    // Builds records of a random eight-digit hex id and the text length so far, then cuts the
    // result to the exact size, even in the middle of a record. The first record has 28
    // characters, so the second says score 28. The generator is seeded, so the same size and seed
    // give the same text in every run, and a size of 0 gives an empty text.
    QString text;
    text.reserve(size);
    QRandomGenerator random(seed);
    while (text.size() < size)
        text += QStringLiteral("{\"id\":\"%1\",\"score\":%2},")
                    .arg(random.generate(), 8, 16, QLatin1Char('0'))
                    .arg(text.size());
    text.truncate(size);
    return text;
}

// Its mere presence in the environment makes main run the endless writer; the value is not looked
// at.
constexpr auto writerVariable = "VESK_PREFERENCES_WRITER";
// Shared by the writer and the test that checks it: round n writes entry n % 16, and the check
// walks the same 16 entries.
constexpr int writerEntries = 16;

// What the writer stores under entry `slot` in round `counter`: long enough that a write
// replaces several parts of the value, and checkable whole.
QString writerText(int slot, qint64 counter)
{
    // Slot 3 in round 19 gives "3/19:" followed by 32991 letters t, as 30000 + 3 * 997 = 32991 and
    // 19 % 26 = 19 counts from a to t. The length depends on the slot and the letter on the round,
    // so parts of two rounds or two slots do not fit together unnoticed.
    return QStringLiteral("%1/%2:").arg(slot).arg(counter)
        + QString(30000 + slot * 997, QChar(static_cast<char16_t>(u'a' + counter % 26)));
}

// Reads the round from the head of the text, builds the text of that slot and round again and
// compares the whole. A wrong slot, a missing colon, a round that is not a number or a single
// differing letter makes it false.
bool isWriterText(int slot, const QString &text)
{
    const QString head = QStringLiteral("%1/").arg(slot);
    const qsizetype colon = text.indexOf(u':');
    if (!text.startsWith(head) || colon < 0)
        return false;
    bool ok = false;
    const qint64 counter = text.mid(head.size(), colon - head.size()).toLongLong(&ok);
    return ok && text == writerText(slot, counter);
}

// The child process of survivesKillDuringWrites: writes for ever, and says on its output which
// counter has been written, until it is killed.
int runWriter(int argc, char **argv)
{
    // The parent checks this process's work through its own default store, so both have to arrive
    // at the same database; hence the same two names as in initTestCase.
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KolvaniTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_preferences_plugin"));
    SqlitePreferencesPlugin preferences;
    QTextStream out(stdout);
    // Starts one past the counter found in the database, or at 1 in an empty one. A writer started
    // after a kill therefore goes on with new numbers, and the parent can demand that they rise
    // from round to round.
    for (qint64 counter = preferences.getInt(QStringLiteral("counter")).value_or(0) + 1;; ++counter) {
        const int slot = static_cast<int>(counter % writerEntries);
        // The order matters to the parent: the entry first, then any removal, then the counter,
        // and the output last. A counter that was printed was therefore stored before, and so was
        // the entry written in its round.
        preferences.setString(QStringLiteral("entry%1").arg(slot), writerText(slot, counter));
        // In every fifth round another entry goes as well: round 5 writes entry 5 and removes
        // entry 8, round 15 writes entry 15 and removes entry 2. A kill can thus also fall into a
        // removal, and the parent has to accept missing entries.
        if (counter % 5 == 0)
            preferences.remove(QStringLiteral("entry%1").arg((slot + 3) % writerEntries));
        preferences.setInt(QStringLiteral("counter"), counter);
        // Qt::endl flushes the stream. Without that the lines would wait in a buffer and be lost
        // with the kill, and the parent would wait in vain for the first one.
        out << counter << Qt::endl;
    }
}

// Names the work of a child process: "counter" adds to the shared counter, and another value gets
// the queue work. The next two variables carry the prefix of its item ids and the number of its
// changes.
constexpr auto childVariable = "VESK_PREFERENCES_CHILD";
constexpr auto childIdVariable = "VESK_PREFERENCES_CHILD_ID";
constexpr auto childCountVariable = "VESK_PREFERENCES_CHILD_COUNT";
const QString counterKey = QStringLiteral("shared_counter");

// The counter's text: its number repeated over three parts of the value, so that a read made of
// parts of two versions shows.
QString counterText(qint64 value)
{
    // For 7 the unit "7|" is repeated 20000 times, for 10 the unit "10|" 13334 times, which gives
    // 40002 characters. The text ends with a whole unit and is not cut to length, so counterOf can
    // build it again from the number alone.
    const QString unit = QString::number(value) + u'|';
    QString text;
    while (text.size() < 40000)
        text += unit;
    return text;
}

// The counter a text holds, or -1 when its parts disagree (a torn read).
qint64 counterOf(const QString &text)
{
    // Takes the number before the first bar and compares the text with the full text for that
    // number. Parts of 41 and 42 mixed together match neither and give -1. A text without a bar,
    // or with a bar at the start, is turned down at once. Real counters start at 1, so -1 cannot
    // be mistaken for one.
    const qsizetype bar = text.indexOf(u'|');
    if (bar <= 0)
        return -1;
    bool ok = false;
    const qint64 value = text.left(bar).toLongLong(&ok);
    return ok && text == counterText(value) ? value : -1;
}

// Everything but the id is fixed or derived from the id, the time included. The parent can
// therefore build the item again from its id alone and compare all of it with what it finds in the
// queue.
vesk::OfflineSubmitQueueItem queueItem(const QString &id)
{
    vesk::OfflineSubmitQueueItem item;
    item.attemptId = id;
    item.module = QStringLiteral("reading");
    item.endpoint = QStringLiteral("/api/reading/submit");
    item.body = QJsonObject{{QStringLiteral("attemptId"), id}};
    item.queuedAtIso = QStringLiteral("2026-12-15T03:00:00.000Z");
    return item;
}

// Another process may hold the database for longer than a write waits for it (a loaded machine
// running the sanitizer build): such a write stored nothing and reported nothing, and is tried
// again. Any other failure ends the child.
template <typename Write> void untilNotLocked(Write &&write)
{
    // There is no limit to the tries here; the parent bounds the time by how long it waits for the
    // child or by killing it. The callable may run several times, so it has to be one that can be
    // repeated after a failed write.
    for (;;) {
        try {
            write();
            return;
        } catch (const vesk::platform::PreferencesError &error) {
            // The lock is recognised by SQLite's message text within the error, so a change to the
            // wording passed on by the store would turn a retry into a failure.
            if (!QByteArray(error.what()).contains("database is locked"))
                throw;
            QThread::msleep(10);
        }
    }
}

// The children of the tests of several processes on one database. "counter": adds one to the
// shared counter `count` times, reading it whole between its writes; prints the torn reads it
// saw. "queue": adds its items to the offline queue and removes every other one, printing each
// change once it is stored, until it is done or killed.
int runChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KolvaniTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_preferences_plugin"));
    // One store serves the whole life of the child, so its held values have to follow what the
    // other processes commit in between.
    SqlitePreferencesPlugin preferences;
    const QString id = qEnvironmentVariable(childIdVariable);
    const int count = qEnvironmentVariableIntValue(childCountVariable);
    QTextStream out(stdout);
    if (qEnvironmentVariable(childVariable) == QLatin1String("counter")) {
        int torn = 0;
        for (int i = 0; i < count; ++i) {
            untilNotLocked([&] {
                // updateString hands over the current text and stores what the callback returns. A
                // missing entry counts as 0, so the first change writes 1. A torn text gives -1,
                // which is counted and then raised to 0, so the counter would start again at 1 and
                // the total at the end would be wrong as well.
                preferences.updateString(counterKey, [&torn](const std::optional<QString> &current) {
                    const qint64 value = current ? counterOf(*current) : 0;
                    if (value < 0)
                        ++torn;
                    return std::optional<QString>(counterText(std::max<qint64>(value, 0) + 1));
                });
            });
            // This read lies outside the change, so another process may commit at any point around
            // it. It has to give one whole version, whichever that is.
            if (const auto seen = preferences.getString(counterKey); seen && counterOf(*seen) < 0)
                ++torn;
        }
        // The parent compares this line literally with "torn 0".
        out << "torn " << torn << Qt::endl;
        return 0;
    }
    // The queue goes through the same store, so its additions and removals are changes to one long
    // shared entry, made by two processes at once.
    vesk::OfflineSubmitQueue queue(&preferences);
    for (int i = 0; i < count; ++i) {
        const QString item = QStringLiteral("%1-%2").arg(id).arg(i);
        untilNotLocked([&] { queue.enqueue(queueItem(item)); });
        // Printed after enqueue has returned, so the parent may insist that an item reported here
        // is in the database. An item stored just before the kill may go unreported.
        out << "added " << item << Qt::endl;
        // Items with an odd number are taken out again at once, those with an even number stay.
        // The queue thus grows by one item for every two added.
        if (i % 2 == 1) {
            // Announced before the removal starts: if the kill comes before "removed" is printed,
            // the parent knows that the item may be there or not.
            out << "removing " << item << Qt::endl;
            untilNotLocked([&] { queue.removeByAttemptId(item); });
            out << "removed " << item << Qt::endl;
        }
    }
    return 0;
}

} // namespace

// The test slots run one after another in one process and share one database path. Nothing may be
// carried from one to the next except the application names.
class TestPreferencesPlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KolvaniTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_preferences_plugin"));
    }

    // QTest calls this before each test function and again before each data row, so a row does not
    // see the entries of the one before.
    void init() { removeStore(); }

    void roundTripsAcrossRestart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");

        // Keeps the rows readable and does the cast in one place, as the column is declared as
        // int.
        const auto row = [](const char *name, const QString &key, Kind kind, const QVariant &value) {
            QTest::newRow(name) << key << static_cast<int>(kind) << value;
        };
        row("string", QStringLiteral("selected_locale"), Kind::String, QStringLiteral("de"));
        // The next rows hold strings that look like another kind or like a tagged value. They must
        // come back as strings, with the getter of the kind they resemble giving nothing.
        row("string that reads as bool", QStringLiteral("s1"), Kind::String, QStringLiteral("true"));
        row("string that reads as int", QStringLiteral("s2"), Kind::String, QStringLiteral("12"));
        row("string that reads as list", QStringLiteral("s3"), Kind::String, QStringLiteral("a,b"));
        row("string like a stored tag", QStringLiteral("s4"), Kind::String, QStringLiteral("bool:true"));
        row("empty string", QStringLiteral("s5"), Kind::String, QString());
        row("string with markup and lines", QStringLiteral("s6"), Kind::String,
            QStringLiteral("@Variant(x)\n{\"a\": [1]}\tÄö ß 日本"));
        // The text has a NUL in it and a quote followed by SQL. It comes back whole only if the
        // store neither cuts it at the NUL nor reads it as part of a statement.
        row("string with a NUL and quotes", QStringLiteral("s7"), Kind::String,
            QStringLiteral("a") + QChar(0) + QStringLiteral("b'); DROP TABLE preferences; --"));
        row("bool true", QStringLiteral("vesk_analytics_consent"), Kind::Bool, true);
        row("bool false", QStringLiteral("b2"), Kind::Bool, false);
        row("int zero", QStringLiteral("i1"), Kind::Int, qint64(0));
        row("int negative", QStringLiteral("i2"), Kind::Int, qint64(-42));
        // The two ends of the 64-bit range do not survive a detour through a double, which holds
        // whole numbers exactly only up to 2 to the power of 53.
        row("int largest", QStringLiteral("i3"), Kind::Int, std::numeric_limits<qint64>::max());
        row("int smallest", QStringLiteral("i4"), Kind::Int, std::numeric_limits<qint64>::min());
        row("double fraction", QStringLiteral("d1"), Kind::Double, 0.1);
        row("double whole", QStringLiteral("d2"), Kind::Double, 12.0);
        row("double tiny", QStringLiteral("d3"), Kind::Double, -2.5e-300);
        row("double huge", QStringLiteral("d4"), Kind::Double, 1.7976931348623157e308);
        row("double infinite", QStringLiteral("d5"), Kind::Double, std::numeric_limits<double>::infinity());
        row("empty list", QStringLiteral("l1"), Kind::List, QStringList());
        row("one-element list", QStringLiteral("l2"), Kind::List, QStringList{QStringLiteral("only")});
        // A list with one empty text and a list with nothing in it are different values, which a
        // plain joining of the elements would make the same.
        row("list of one empty text", QStringLiteral("l3"), Kind::List, QStringList{QString()});
        row("list with separators", QStringLiteral("l4"), Kind::List,
            QStringList{
                QStringLiteral("a,b"), QStringLiteral("\"q\""), QStringLiteral("x\ny"), QStringLiteral("true")});
        // The keys from here on contain separators, escapes, spaces and quotes. They have to be
        // stored character by character, without being trimmed, decoded or taken as a path.
        row("key with colon and dots", QStringLiteral("vesk:progress.v1"), Kind::String, QStringLiteral("x"));
        row("key with slash", QStringLiteral("listening/cache"), Kind::Int, qint64(3));
        row("key with backslash", QStringLiteral("a\\b"), Kind::Bool, true);
        row("key with leading and double slashes", QStringLiteral("//a//b/"), Kind::String, QStringLiteral("y"));
        row("key with percent escape", QStringLiteral("a%2Fb"), Kind::String, QStringLiteral("z"));
        row("key with spaces and umlauts", QStringLiteral(" Größe = [1]; #x "), Kind::Double, 2.5);
        row("key with a quote", QStringLiteral("it's"), Kind::String, QStringLiteral("v"));
    }

    void roundTripsAcrossRestart()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        const auto type = static_cast<Kind>(kind);

        {
            // The block ends this store before the next is made, so the second check cannot draw
            // on anything held in memory by the first.
            SqlitePreferencesPlugin preferences;
            write(preferences, key, type, value);
            verifyHolds(preferences, key, type, value);
        }
        SqlitePreferencesPlugin preferences; // a restart: everything comes from the database
        // The list has to be exactly this key: entries the store might keep for its own purposes
        // must not show up among the user's keys.
        QCOMPARE(preferences.keys(), QStringList{key});
        verifyHolds(preferences, key, type, value);
    }

    // Long values (the content caches, the offline queue) are kept in parts so that a write
    // rewrites only what changed: whatever the change, the value read back is the one written,
    // in this connection, in another one and after a restart.
    void longValuesChangeWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        // The letter at place i is (i * 7 + seed) % 26, so seed 1 gives b, i, p and so on. A
        // stretch of 16384 characters does not end on a multiple of 26, so neighbouring parts
        // start with different letters, and another seed shifts the whole text.
        const auto text = [](qsizetype size, char32_t seed) {
            QString value;
            value.reserve(size);
            for (qsizetype i = 0; i < size; ++i)
                value.append(QChar(u'a' + static_cast<char16_t>((i * 7 + seed) % 26)));
            return value;
        };
        const QString long1 = text(50000, 1);
        QString middle = long1;
        // Place 20000 lies in the second stretch of 16384 characters, place 3 below in the first.
        // The changes are of one character each and leave the length as it is.
        middle[20000] = u'Ä';
        QString first = long1;
        first[3] = u'ß';
        QTest::newRow("grows into parts") << QStringLiteral("short") << long1;
        QTest::newRow("shrinks to one part") << long1 << QStringLiteral("x");
        QTest::newRow("shrinks to nothing") << long1 << QString();
        QTest::newRow("appended to") << long1 << long1 + QStringLiteral(",{\"n\":1}]");
        QTest::newRow("cut at the end") << long1 << long1.left(40000);
        QTest::newRow("changed in the middle") << long1 << middle;
        QTest::newRow("changed at the start") << long1 << first;
        QTest::newRow("the same again") << long1 << long1;
        // The sizes of the next two rows are whole multiples of 16384, where an off-by-one at the
        // end of a part would leave an empty part or lose a character.
        QTest::newRow("parts exactly full") << text(16 * 1024, 2) << text(32 * 1024, 2);
        QTest::newRow("from full parts to fewer") << text(48 * 1024, 3) << text(16 * 1024, 3);
        QTest::newRow("another text altogether") << text(70000, 4) << text(70000, 5);
        // A character of two UTF-16 units where a part would end: it stays whole.
        const QString smile = QStringLiteral("\U0001F600");
        // The 16383 letters put the first unit of the pair at place 16383 and the second at 16384,
        // so a cut after exactly 16384 units would go through the character.
        QTest::newRow("a pair across the part boundary")
            << QStringLiteral("short") << QString(16 * 1024 - 1, u'a') + smile + QStringLiteral("tail");
        // The single letter in front shifts the pairs to odd places. Every cut at a multiple of
        // 16384 would therefore fall inside a pair, not just the first one.
        QString pairs = QStringLiteral("a");
        for (int i = 0; i < 20000; ++i)
            pairs += smile;
        QTest::newRow("pairs throughout, appended to") << pairs << pairs + smile + QStringLiteral("]");
    }

    void longValuesChangeWhole()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString key = QStringLiteral("vesk_offline_submit_queue_v1");
        // Both connections are open before the first write, so the second has to notice each
        // change and cannot simply read the value on opening.
        SqlitePreferencesPlugin preferences;
        SqlitePreferencesPlugin other;
        preferences.setString(key, before);
        QCOMPARE(other.getString(key), std::optional(before));
        preferences.setString(key, after);
        QCOMPARE(preferences.getString(key), std::optional(after));
        QCOMPARE(other.getString(key), std::optional(after));
        QCOMPARE(SqlitePreferencesPlugin().getString(key), std::optional(after));

        // Written from the other connection meanwhile: the next write builds on that value.
        other.setString(key, before);
        // This connection last wrote the same text, while the database meanwhile holds the other
        // one. Compared with its own old copy the write would look like no change at all, and the
        // other connection's text would stay.
        preferences.setString(key, after);
        QCOMPARE(SqlitePreferencesPlugin().getString(key), std::optional(after));

        // Another kind over a long value leaves nothing of it.
        preferences.setInt(key, 7);
        SqlitePreferencesPlugin restarted;
        // The number replaces a value of several rows. Should some of them stay behind, the
        // restarted store could find text under the key again.
        QCOMPARE(restarted.getInt(key), std::optional(qint64(7)));
        QCOMPARE(restarted.getString(key), std::nullopt);
        preferences.remove(key);
        QVERIFY(!SqlitePreferencesPlugin().contains(key));
    }

    // A change rewrites the parts it lies in and leaves every other part of a long value as it
    // is stored, wherever the change lies (an attempt added in the middle of an entry, an item
    // taken from the front of the queue, one appended to it).
    void changeRewritesOnlyItsParts_data()
    {
        // Where the change starts; -1 stands for the end of the text, whose length is known only
        // in the test.
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<qsizetype>("removed");
        QTest::addColumn<qsizetype>("inserted");
        QTest::addColumn<bool>("writerTellsEnds"); // setStringWithSameEnds, with the true ends

        // Each change is tried twice: with the store finding out by itself what has stayed the
        // same, and with the writer telling it. The same limits on rewritten parts apply to both.
        for (const bool ends : {false, true}) {
            const char *how = ends ? ", ends told" : "";
            QTest::addRow("inserted in the middle%s", how)
                << qsizetype(100000) << qsizetype(0) << qsizetype(700) << ends;
            QTest::addRow("replaced in the middle%s", how)
                << qsizetype(150000) << qsizetype(300) << qsizetype(900) << ends;
            QTest::addRow("removed from the middle%s", how)
                << qsizetype(60000) << qsizetype(2000) << qsizetype(0) << ends;
            QTest::addRow("removed from the front%s", how) << qsizetype(0) << qsizetype(600) << qsizetype(0) << ends;
            QTest::addRow("inserted at the front%s", how) << qsizetype(0) << qsizetype(0) << qsizetype(600) << ends;
            QTest::addRow("appended%s", how) << qsizetype(-1) << qsizetype(0) << qsizetype(600) << ends;
            // More than the 16384 characters of a part are inserted, so new parts have to find
            // room between existing ones without the later ones being written again.
            QTest::addRow("a whole part's worth inserted%s", how)
                << qsizetype(70000) << qsizetype(0) << qsizetype(20000) << ends;
        }
    }

    void changeRewritesOnlyItsParts()
    {
        QFETCH(qsizetype, position);
        QFETCH(qsizetype, removed);
        QFETCH(qsizetype, inserted);
        QFETCH(bool, writerTellsEnds);
        const QString key = QStringLiteral("vesk_reading_attempts_v1");
        // At 16384 characters to a part, 200000 characters need at least 13 parts. With fewer than
        // that, the limits below would say little about the parts left alone.
        const QString before = variedText(200000, 1);
        SqlitePreferencesPlugin preferences;
        preferences.setString(key, before);
        const auto partsBefore = storedParts(key);
        QVERIFY(partsBefore.size() > 10);

        QString after = before;
        const qsizetype at = position < 0 ? after.size() : position;
        after.replace(at, removed, variedText(inserted, 2));
        if (writerTellsEnds) {
            // Told are the held text and the number of characters that stay the same at its start
            // and its end. For 300 characters replaced at 150000 these are 150000 and 200000 -
            // 150000 - 300 = 49700. The text is fetched with getString because the ends are taken
            // only for the very text the connection holds.
            preferences.setStringWithSameEnds(
                key, after, {*preferences.getString(key), at, before.size() - at - removed});
        } else {
            preferences.setString(key, after);
        }
        const auto partsAfter = storedParts(key);
        qsizetype kept = 0;
        // A part counts as kept if both its number and its text are as before. Renumbering the
        // later parts would therefore count as writing them, even with the same text.
        for (const auto &part : partsAfter)
            kept += partsBefore.contains(part) ? 1 : 0;
        const qsizetype written = partsAfter.size() - kept;
        // For 700 inserted characters at most 1 + 0 + 1 = 2 parts may be new, for 20000 at most 1
        // + 1 + 1 = 3.
        QVERIFY2(written <= 1 + inserted / 16384 + 1, qPrintable(QString::number(written)));
        // Even a short change can lie across the border between two parts, so two may go; longer
        // removals may take one more for each full 16384 characters.
        QVERIFY2(
            partsBefore.size() - kept <= 2 + removed / 16384, qPrintable(QString::number(partsBefore.size() - kept)));
        QCOMPARE(SqlitePreferencesPlugin().getString(key), std::optional(after));
    }

    // The ends a writer tells are taken only for the very text this connection holds and only
    // within both texts: told for a copy of it, for a text another connection has replaced, or
    // beyond the texts, they are not taken, and what is read back is what was written.
    void sameEndsAreTakenOnlyForTheHeldText_data()
    {
        QTest::addColumn<QString>("told");
        QTest::newRow("a copy of the held text") << QStringLiteral("copy");
        QTest::newRow("replaced by another connection") << QStringLiteral("replaced");
        QTest::newRow("beyond the texts") << QStringLiteral("beyond");
    }

    void sameEndsAreTakenOnlyForTheHeldText()
    {
        QFETCH(QString, told);
        const QString key = QStringLiteral("vesk_listening_attempts_v1");
        const QString before = variedText(120000, 4);
        SqlitePreferencesPlugin preferences;
        preferences.setString(key, before);
        // QString shares its data between copies, so this is still the text the connection holds
        // and not merely an equal one. The test needs that difference.
        QString held = *preferences.getString(key);
        QString after = before;
        after.replace(60000, 100, variedText(300, 5));
        // Told wrongly: all of the new text that fits is said to be the held one's.
        const qsizetype all = std::min(after.size(), held.size());
        // The texts have 120000 and 120200 characters, so 120000 are claimed to be the same at the
        // start and again at the end, although they differ from place 60000 on. A store that
        // believed it would miss the change.
        SqlitePreferencesPlugin::SameEnds same{held, all, all};
        if (told == QLatin1String("copy")) {
            // Building a string from a pointer and a length copies the characters into a buffer of
            // its own.
            same.stored = QString(held.constData(), held.size()); // the same units, not the held text
        } else if (told == QLatin1String("replaced")) {
            QString other = before;
            // The held text is now out of date: the database has other characters from place 10000
            // on. Ends told for the old text would leave those in the result.
            other.replace(10000, 50, variedText(50, 6));
            SqlitePreferencesPlugin().setString(key, other);
        } else {
            // Here the text is the right one and the count alone is wrong: 120201 is more than
            // either text has.
            same = {held, after.size() + 1, 0}; // the held text itself, but more than either text
        }
        preferences.setStringWithSameEnds(key, after, same);
        // Reading through the same connection and through a new one tells a wrong value in memory
        // from a wrong one in the database.
        QCOMPARE(preferences.getString(key), std::optional(after));
        QCOMPARE(SqlitePreferencesPlugin().getString(key), std::optional(after));
    }

    // Edits anywhere in a long value, one after another, starting from parts laid out by this
    // store or by earlier versions (numbered one apart): each is read back whole in another
    // connection and after a restart, and the value does not crumble into ever more parts.
    void editsAnywhereReadBackWhole_data()
    {
        QTest::addColumn<bool>("consecutive");
        QTest::newRow("parts laid out here") << false;
        QTest::newRow("parts numbered one apart") << true;
    }

    void editsAnywhereReadBackWhole()
    {
        QFETCH(bool, consecutive);
        const QString key = QStringLiteral("vesk_offline_submit_queue_v1");
        QString expected = variedText(120000, 3);
        // Parts numbered 0, 1, 2 leave no free number between two neighbours, so an insertion
        // there has to be handled differently from one between parts with gaps.
        if (consecutive)
            storeInConsecutiveParts(key, expected);
        else
            SqlitePreferencesPlugin().setString(key, expected);
        SqlitePreferencesPlugin preferences;
        SqlitePreferencesPlugin other;
        QCOMPARE(preferences.getString(key), std::optional(expected));
        // The fixed seed makes the 400 edits the same in every run, so a failure can be repeated.
        QRandomGenerator random(7);
        const QString smile = QStringLiteral("\U0001F600");
        for (int edit = 0; edit < 400; ++edit) {
            // The upper bound of bounded is itself excluded; the + 1 lets the position be the very
            // end, so appending is among the edits.
            const qsizetype position = random.bounded(int(expected.size() + 1));
            // Small edits mostly, now and then one of several parts, and pairs of UTF-16 units.
            const int scale = edit % 37 == 0 ? 40000 : 1500;
            // Cut down to what is left after the position, so the removal does not reach past the
            // end.
            const qsizetype removed = std::min<qsizetype>(random.bounded(scale), expected.size() - position);
            QString inserted = variedText(random.bounded(scale), random.generate());
            if (edit % 5 == 0)
                inserted = smile + inserted + smile;
            const auto inPair
                = [&expected](qsizetype at) { return at < expected.size() && expected.at(at).isLowSurrogate(); };
            // A position on the second unit of a pair lies inside a character. Both ends of the
            // removed stretch are looked at, since either could leave half a character behind.
            if (inPair(position) || inPair(position + removed))
                continue; // not between the two units of one character
            expected.replace(position, removed, inserted);
            preferences.setString(key, expected);
            // The other connection has read the previous version, so it has to bring its copy up
            // to date after each edit.
            QCOMPARE(other.getString(key), std::optional(expected));
            if (edit % 100 == 99)
                QCOMPARE(SqlitePreferencesPlugin().getString(key), std::optional(expected));
            const qsizetype parts = storedParts(key).size();
            // For 120000 characters the limit is 2 * 7 + 10 = 24 parts. Edits that kept splitting
            // parts without ever joining them would pass it in the course of the loop.
            QVERIFY2(parts <= 2 * (expected.size() / 16384) + 10,
                qPrintable(QStringLiteral("%1 parts for %2 characters").arg(parts).arg(expected.size())));
        }
        // Written from the other connection meanwhile: the next write builds on that value.
        other.setString(key, expected.mid(5000));
        expected.insert(30000, QStringLiteral("inserted"));
        preferences.setString(key, expected);
        QCOMPARE(SqlitePreferencesPlugin().getString(key), std::optional(expected));
        QCOMPARE(integrityOf(databaseFile()), QStringLiteral("ok"));
    }

    // A value of several parts is read when first asked for: whatever another connection did
    // meanwhile, what is read or built on is what the database holds then.
    void longValuesAreReadWhenAskedFor_data()
    {
        QTest::addColumn<QString>("meanwhile"); // what another connection does after this one opened
        QTest::newRow("nothing") << "";
        QTest::newRow("changed") << "change";
        QTest::newRow("removed") << "remove";
        QTest::newRow("made short") << "shorten";
    }

    void longValuesAreReadWhenAskedFor()
    {
        QFETCH(QString, meanwhile);
        const QString key = QStringLiteral("vesk_offline_submit_queue_v1");
        // 90000 characters make several parts, so this is a value of the sort that is read when
        // asked for; the flag is a short one beside it.
        const QString first = variedText(90000, 11);
        SqlitePreferencesPlugin().setString(key, first);
        SqlitePreferencesPlugin().setBool(QStringLiteral("flag"), true);

        SqlitePreferencesPlugin reader;
        SqlitePreferencesPlugin writer;
        // Makes the reader do a read before the other connection writes, while the long value has
        // not yet been asked for.
        QCOMPARE(reader.getBool(QStringLiteral("flag")), std::optional(true));
        std::optional<QString> expected = first;
        if (meanwhile == QLatin1String("change"))
            expected = QString(first).insert(40000, QStringLiteral("elsewhere"));
        else if (meanwhile == QLatin1String("remove"))
            expected.reset();
        else if (meanwhile == QLatin1String("shorten"))
            expected = QStringLiteral("short");
        // In the row where nothing happens neither branch applies, as the expected text is still
        // the first one.
        if (expected && expected != first)
            writer.setString(key, *expected);
        else if (!expected)
            writer.remove(key);
        // contains is asked first, before the text has been fetched: it has to know of a removal
        // without the value having been read.
        QCOMPARE(reader.contains(key), expected.has_value());
        QCOMPARE(reader.getString(key), expected);

        // A change built on the value read in this connection, then read everywhere.
        SqlitePreferencesPlugin builder;
        // The builder is already open when the first text is put back, so it must not add its sign
        // to the changed text it could have seen on opening.
        if (meanwhile == QLatin1String("change"))
            writer.setString(key, first);
        builder.updateString(key, [](const std::optional<QString> &current) {
            return std::optional<QString>(current.value_or(QString()) + QStringLiteral("+"));
        });
        // The results are the first text with a plus where it was changed and put back or left
        // alone, a lone "+" after the removal, and "short+" after the shortening.
        const QString built = (meanwhile == QLatin1String("change") ? first : expected.value_or(QString())) + u'+';
        QCOMPARE(reader.getString(key), std::optional(built));
        QCOMPARE(SqlitePreferencesPlugin().getString(key), std::optional(built));
    }

    void similarKeysStayDistinct()
    {
        // These keys would fall together if the store decoded escapes, treated slashes as a path,
        // ignored case or trimmed spaces.
        const QStringList keys{QStringLiteral("a/b"), QStringLiteral("a%2Fb"), QStringLiteral("a\\b"),
            QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("/a/b/"), QStringLiteral("a ")};
        {
            SqlitePreferencesPlugin preferences;
            for (const QString &key : keys)
                preferences.setString(key, key);
        }
        SqlitePreferencesPlugin preferences;
        // Both lists are sorted, since the test does not rely on an order of the keys.
        QStringList stored = preferences.keys();
        stored.sort();
        QStringList expected = keys;
        expected.sort();
        QCOMPARE(stored, expected);
        for (const QString &key : keys)
            QCOMPARE(preferences.getString(key), std::optional(key));
    }

    void removeAndContains()
    {
        {
            SqlitePreferencesPlugin preferences;
            preferences.setString(QStringLiteral("a/b"), QStringLiteral("1"));
            preferences.setString(QStringLiteral("a"), QStringLiteral("2"));
            preferences.setBool(QStringLiteral("flag"), true);
            // Removing "a/b" must leave "a" alone, although one looks like the parent of the
            // other. Removing a key that was never written has to pass without an exception.
            preferences.remove(QStringLiteral("a/b"));
            preferences.remove(QStringLiteral("never-written"));
            QVERIFY(!preferences.contains(QStringLiteral("a/b")));
            QVERIFY(!preferences.contains(QStringLiteral("never-written")));
        }
        SqlitePreferencesPlugin preferences;
        QVERIFY(!preferences.contains(QStringLiteral("a/b")));
        QCOMPARE(preferences.getString(QStringLiteral("a/b")), std::nullopt);
        QCOMPARE(preferences.getString(QStringLiteral("a")), std::optional(QStringLiteral("2")));
        QVERIFY(preferences.contains(QStringLiteral("flag")));

        preferences.remove(QStringLiteral("flag"));
        SqlitePreferencesPlugin restarted;
        // The store that removed the flag is still open here, so the removal must already be in
        // the database and not wait for its closing.
        QVERIFY(!restarted.contains(QStringLiteral("flag")));
        QCOMPARE(restarted.keys(), QStringList{QStringLiteral("a")});
    }

    void overwriteChangesType()
    {
        SqlitePreferencesPlugin preferences;
        // The number 5 and the text "5" look the same, so just the kind tells which was stored
        // last. The getter of the earlier kind must give nothing and not convert.
        preferences.setInt(QStringLiteral("k"), 5);
        preferences.setString(QStringLiteral("k"), QStringLiteral("5"));
        QCOMPARE(preferences.getInt(QStringLiteral("k")), std::nullopt);
        QCOMPARE(preferences.getString(QStringLiteral("k")), std::optional(QStringLiteral("5")));
        QCOMPARE(SqlitePreferencesPlugin().getInt(QStringLiteral("k")), std::nullopt);
    }

    void emptyKeyIsRefused()
    {
        SqlitePreferencesPlugin preferences;
        // Writing under an empty key throws, while the reads simply find nothing. keys then shows
        // that the refused write left no entry behind.
        QVERIFY_THROWS_EXCEPTION(vesk::platform::PreferencesError, preferences.setBool(QString(), true));
        QCOMPARE(preferences.getBool(QString()), std::nullopt);
        QVERIFY(!preferences.contains(QString()));
        QVERIFY(preferences.keys().isEmpty());
    }

    // Tools and tests may open the store while the app has it open: each sees what the other
    // committed, at its next read.
    void twoConnectionsSeeEachOthersWrites()
    {
        SqlitePreferencesPlugin first;
        SqlitePreferencesPlugin second;
        first.setString(QStringLiteral("k"), QStringLiteral("one"));
        QCOMPARE(second.getString(QStringLiteral("k")), std::optional(QStringLiteral("one")));
        // Here the kind changes as well, so the first connection has to drop the text it knew and
        // not just add a number beside it.
        second.setInt(QStringLiteral("k"), 2);
        second.setBool(QStringLiteral("other"), true);
        QCOMPARE(first.getString(QStringLiteral("k")), std::nullopt);
        QCOMPARE(first.getInt(QStringLiteral("k")), std::optional(qint64(2)));
        first.remove(QStringLiteral("other"));
        QVERIFY(!second.contains(QStringLiteral("other")));
        QCOMPARE(second.keys(), QStringList{QStringLiteral("k")});
    }

    // A commit lands in the write-ahead log; a thread of the store's own copies it into the
    // database file shortly after (SQLite would do it inside a later commit of the writer, once
    // the log passes 1,000 pages). Seen from a copy of the database file alone, without its log.
    void commitsReachTheDatabaseFileSoon()
    {
        const QTemporaryDir copies;
        QVERIFY(copies.isValid());
        const auto inFileAlone = [&copies](const QString &key) {
            const QString copy = copies.filePath(QStringLiteral("alone.sqlite"));
            // QFile::copy does not overwrite, so the copy of the previous try has to go first,
            // together with any log files that opening it may have made.
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(copy + suffix);
            if (!QFile::copy(databaseFile(), copy))
                return false;
            bool found = false;
            {
                auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alone"));
                database.setDatabaseName(copy);
                if (database.open()) {
                    QSqlQuery query(database);
                    query.prepare(QStringLiteral("SELECT count(*) FROM preferences WHERE key = ?"));
                    query.addBindValue(key);
                    // A short value is a single row, hence the 1. Whatever goes wrong in opening
                    // or asking counts as not there yet, and the caller tries again until its time
                    // is up.
                    found = query.exec() && query.next() && query.value(0).toInt() == 1;
                }
                database.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("alone"));
            return found;
        };

        // This store stays open to the end of the test. SQLite copies the log into the database
        // when the last connection closes, so closing it would bring the entry over even without
        // the store's thread.
        SqlitePreferencesPlugin preferences;
        preferences.setString(QStringLiteral("first"), QStringLiteral("at the start"));
        QTRY_VERIFY_WITH_TIMEOUT(inFileAlone(QStringLiteral("first")), 10000);
        // The second entry shows that the copying goes on after the first time and does not just
        // happen once after opening.
        preferences.setString(QStringLiteral("second"), QStringLiteral("later"));
        QTRY_VERIFY_WITH_TIMEOUT(inFileAlone(QStringLiteral("second")), 10000);
        QCOMPARE(preferences.getString(QStringLiteral("second")), std::optional(QStringLiteral("later")));
    }

    // An attempt history read through one connection is kept decoded beside its text; what the
    // other connection commits (an attempt, a wipe) is what the next read gives.
    void attemptHistoriesFollowTheOtherConnection()
    {
        SqlitePreferencesPlugin first;
        SqlitePreferencesPlugin second;
        using vesk::ListeningAttemptsLocalStorage;
        const vesk::PracticeStorageBucket bucket{vesk::PracticeExperienceMode::account, vesk::PracticeContext::exams};
        const QString teil = QStringLiteral("1");
        // The date is the one that varies with the id; the fixed score plays no part in the
        // checks.
        const auto attempt = [](const QString &id, const QString &date) {
            vesk::ExerciseAttempt made;
            made.id = id;
            made.date = date;
            made.score = 50;
            return made;
        };
        // Collects the ids in the order the storage gives them, reading through the connection
        // passed in.
        const auto ids = [&](SqlitePreferencesPlugin &through) {
            QStringList found;
            for (const auto &stored : ListeningAttemptsLocalStorage(bucket, &through).getAttempts(teil))
                found.append(stored.id);
            return found;
        };
        ListeningAttemptsLocalStorage(bucket, &first)
            .upsertAttempt(teil, attempt(QStringLiteral("a"), QStringLiteral("2024-01-01")), {}, {}, 1, 2, false);
        QCOMPARE(ids(first), QStringList{QStringLiteral("a")});
        // Now both connections have read the history, so each has something that a write through
        // the other makes out of date.
        QCOMPARE(ids(second), QStringList{QStringLiteral("a")});

        ListeningAttemptsLocalStorage(bucket, &second)
            .upsertAttempt(teil, attempt(QStringLiteral("b"), QStringLiteral("2024-02-01")), {}, {}, 1, 2, false);
        // The attempt with the later date, which was also added later, comes first.
        QCOMPARE(ids(first), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));

        ListeningAttemptsLocalStorage::clearAllBuckets(&second);
        QCOMPARE(ids(first), QStringList());
        // This write follows a wipe made through the other connection. Built on what the first one
        // had decoded earlier, it would bring the attempts a and b back.
        ListeningAttemptsLocalStorage(bucket, &first)
            .upsertAttempt(teil, attempt(QStringLiteral("c"), QStringLiteral("2024-03-01")), {}, {}, 1, 2, false);
        QCOMPARE(ids(second), QStringList{QStringLiteral("c")});
    }

    // The database holds the learner's answers: its owner's alone, whether this run creates it
    // or finds it (or its folder) readable by others; what it held stays.
    void databaseIsTheOwnersAlone_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("created") << false;
        QTest::newRow("found readable by others") << true;
    }

    void databaseIsTheOwnersAlone()
    {
        QFETCH(bool, existing);
        const QString file = databaseFile();
        const QString folder = QFileInfo(file).absolutePath();
        // Corresponds to mode 755: others may list and enter the folder but not write to it. The
        // file itself is made writable for others further down.
        const auto openToAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (existing) {
            {
                // The block closes the earlier store before the rights are changed, so it is the
                // next one to open that has to tighten them.
                SqlitePreferencesPlugin earlier;
                earlier.setString(QStringLiteral("kept"), QStringLiteral("answer"));
            }
            QVERIFY(QFile::setPermissions(folder, openToAll));
            QVERIFY(QFile::setPermissions(
                file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));
        } else {
            // The whole folder goes, so the store has to create it as well and give it the right
            // permissions from the start.
            QDir(folder).removeRecursively();
        }

        SqlitePreferencesPlugin preferences;
        // The write makes sure that the log and the shared-memory file exist. The store stays open
        // because SQLite normally deletes both when the last connection closes, and the loop below
        // demands that they be there.
        preferences.setString(QStringLiteral("k"), QStringLiteral("v"));

        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        for (const QString &path : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"), folder}) {
            const QFileInfo info(path);
            QVERIFY2(info.exists(), qPrintable(path));
            // No right may be left for the group or others on any of the four, the folder
            // included. The owner must still be able to read and write.
            QCOMPARE(info.permissions() & others, QFile::Permissions());
            QVERIFY(info.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
        }
        SqlitePreferencesPlugin restarted;
        QCOMPARE(restarted.getString(QStringLiteral("k")), std::optional(QStringLiteral("v")));
        QCOMPARE(restarted.getString(QStringLiteral("kept")),
            existing ? std::optional(QStringLiteral("answer")) : std::nullopt);
    }

    // The former settings file, as its saves wrote it ("<kind>:<text>", '%', '/' and '\'
    // percent-encoded in keys), moves into the database whole on the first start: every key
    // with its kind and exact value.
    void settingsFileMovesInExactly_data()
    {
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");

        const auto row = [](const char *name, const QString &storedKey, const QString &storedText, const QString &key,
                             Kind kind, const QVariant &value) {
            QTest::newRow(name) << storedKey << storedText << key << static_cast<int>(kind) << value;
        };
        // For keys that need no encoding: the key in the file and the key in the store are the
        // same.
        const auto same = [&](const char *name, const QString &key, const QString &storedText, Kind kind,
                              const QVariant &value) { row(name, key, storedText, key, kind, value); };
        same("string", QStringLiteral("selected_locale"), QStringLiteral("string:fr"), Kind::String,
            QStringLiteral("fr"));
        same("empty string", QStringLiteral("s0"), QStringLiteral("string:"), Kind::String, QString());
        // Just the first colon separates the kind from the text: "string:a:b,c" gives "a:b,c", and
        // "string:int:3" in the next row stays a string "int:3".
        same("string with colon and comma", QStringLiteral("s1"), QStringLiteral("string:a:b,c"), Kind::String,
            QStringLiteral("a:b,c"));
        same("string like a tag", QStringLiteral("s2"), QStringLiteral("string:int:3"), Kind::String,
            QStringLiteral("int:3"));
        same("JSON cache", QStringLiteral("vesk_listening_exercises_v1"),
            QStringLiteral("string:{\"1:3\":{\"a\":[1,\"ß\\n\"]}}"), Kind::String,
            QStringLiteral("{\"1:3\":{\"a\":[1,\"ß\\n\"]}}"));
        same("text with lines and umlauts", QStringLiteral("s3"), QStringLiteral("string:Ä\n\tö 日本"), Kind::String,
            QStringLiteral("Ä\n\tö 日本"));
        same("bool true", QStringLiteral("vesk_analytics_consent"), QStringLiteral("bool:true"), Kind::Bool, true);
        same("bool false", QStringLiteral("b1"), QStringLiteral("bool:false"), Kind::Bool, false);
        same("int largest", QStringLiteral("i1"), QStringLiteral("int:9223372036854775807"), Kind::Int,
            std::numeric_limits<qint64>::max());
        same("int negative", QStringLiteral("i2"), QStringLiteral("int:-42"), Kind::Int, qint64(-42));
        same("double fraction", QStringLiteral("d1"), QStringLiteral("double:0.1"), Kind::Double, 0.1);
        same("double infinite", QStringLiteral("d2"), QStringLiteral("double:inf"), Kind::Double,
            std::numeric_limits<double>::infinity());
        same("empty list", QStringLiteral("l1"), QStringLiteral("list:[]"), Kind::List, QStringList());
        same("list", QStringLiteral("l2"), QStringLiteral("list:[\"a,b\",\"\",\"x\\ny\"]"), Kind::List,
            QStringList{QStringLiteral("a,b"), QString(), QStringLiteral("x\ny")});
        row("key with slash", QStringLiteral("listening%2Fcache"), QStringLiteral("int:3"),
            QStringLiteral("listening/cache"), Kind::Int, qint64(3));
        row("key with backslash", QStringLiteral("a%5Cb"), QStringLiteral("bool:true"), QStringLiteral("a\\b"),
            Kind::Bool, true);
        // Decoded once, "%25" becomes "%" and the key is "a%2Fb". Decoding a second time would
        // make it "a/b", which is another key.
        row("key with percent", QStringLiteral("a%252Fb"), QStringLiteral("string:z"), QStringLiteral("a%2Fb"),
            Kind::String, QStringLiteral("z"));
        // No getter ever answered it; it stays listed all the same.
        same("text without a kind", QStringLiteral("foreign"), QStringLiteral("plain"), Kind::None, QVariant());
    }

    void settingsFileMovesInExactly()
    {
        QFETCH(QString, storedKey);
        QFETCH(QString, storedText);
        QFETCH(QString, key);
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        {
            // The settings object writes its file at the latest when it is destroyed, so the block
            // has to end before the file is looked for.
            QSettings former;
            former.setValue(storedKey, storedText);
            former.setValue(QStringLiteral("neighbour"), QStringLiteral("string:kept"));
        }
        QVERIFY(QFileInfo::exists(settingsFile()));

        {
            SqlitePreferencesPlugin preferences;
            // Constructing the store is enough to move the entries and remove the file; no read is
            // needed first.
            QVERIFY(!QFileInfo::exists(settingsFile()));
            verifyHolds(preferences, key, static_cast<Kind>(kind), value);
        }
        // The settings file is gone by now, so what this store answers can come from the database
        // alone.
        SqlitePreferencesPlugin restarted;
        QStringList keys = restarted.keys();
        keys.sort();
        QStringList expected{key, QStringLiteral("neighbour")};
        expected.sort();
        QCOMPARE(keys, expected);
        verifyHolds(restarted, key, static_cast<Kind>(kind), value);
        QCOMPARE(restarted.getString(QStringLiteral("neighbour")), std::optional(QStringLiteral("kept")));
    }

    // The move happens once. A settings file found later (its removal failed, or an older
    // version ran) never overwrites newer values; it is removed with its lock and the copies
    // that interrupted saves left, and nothing else in its folder.
    void settingsFileMovesInOnce()
    {
        {
            QSettings former;
            former.setValue(QStringLiteral("k"), QStringLiteral("string:first"));
        }
        {
            SqlitePreferencesPlugin preferences;
            QCOMPARE(preferences.getString(QStringLiteral("k")), std::optional(QStringLiteral("first")));
            // Makes the value in the database differ from both files, the first and the stale one,
            // so the result tells which of them won.
            preferences.setString(QStringLiteral("k"), QStringLiteral("newer"));
        }
        {
            QSettings stale;
            stale.setValue(QStringLiteral("k"), QStringLiteral("string:stale"));
            // A key the database does not know. It must not come in either: a later file is not
            // merged, even where nothing would be overwritten.
            stale.setValue(QStringLiteral("other"), QStringLiteral("bool:true"));
        }
        const QFileInfo file(settingsFile());
        const QDir folder = file.absoluteDir();
        const QString name = file.fileName();
        // The copies to be removed have the file's name, a dot and exactly six letters; the lock
        // has the ending .lock.
        const QStringList leftovers{
            name + QStringLiteral(".AbCdEf"), name + QStringLiteral(".zzzzzz"), name + QStringLiteral(".lock")};
        // Near misses that have to stay: three letters, a digit among the six characters, seven
        // letters, another file's name, and a file that has nothing to do with it.
        const QStringList others{name + QStringLiteral(".bak"), name + QStringLiteral(".AbCd1f"),
            name + QStringLiteral(".AbCdEfG"), QStringLiteral("Other.conf.AbCdEf"), QStringLiteral("notes.txt")};
        for (const QString &leftover : leftovers + others) {
            QFile copy(folder.filePath(leftover));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("[General]\nk=string:half\n");
        }
        // removeStore does not know these files, so they are removed here, also when a check ends
        // the test early.
        const auto cleanup = qScopeGuard([&] {
            for (const QString &other : others)
                QFile::remove(folder.filePath(other));
        });

        SqlitePreferencesPlugin preferences;
        QCOMPARE(preferences.getString(QStringLiteral("k")), std::optional(QStringLiteral("newer")));
        QVERIFY(!preferences.contains(QStringLiteral("other")));
        QVERIFY(!file.exists());
        for (const QString &leftover : leftovers)
            QVERIFY2(!QFileInfo::exists(folder.filePath(leftover)), qPrintable(leftover));
        for (const QString &other : others)
            QVERIFY2(QFileInfo::exists(folder.filePath(other)), qPrintable(other));
    }

    void unsavedWriteThrows()
    {
        // A folder where the database should be: it cannot be opened.
        const QString file = databaseFile();
        // The directory takes the very path of the database file, so opening it fails whoever runs
        // the test, which taking away rights would not achieve for root.
        QVERIFY(QDir().mkpath(file));
        // removeStore deletes files and cannot remove a directory, so without this guard a failure
        // here would block the database for the tests that follow.
        const auto cleanup = qScopeGuard([&] { QDir(file).removeRecursively(); });

        SqlitePreferencesPlugin preferences;
        // Constructing and reading go through without an exception and simply find nothing; it is
        // the writes that have to report that they could not be stored.
        QCOMPARE(preferences.getString(QStringLiteral("k")), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(
            vesk::platform::PreferencesError, preferences.setString(QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY_THROWS_EXCEPTION(vesk::platform::PreferencesError, preferences.remove(QStringLiteral("k")));

        // Once the database can be written again, so can the preferences.
        QVERIFY(QDir(file).removeRecursively());
        // The same object is used again, so it has to try opening the database anew and not
        // remember the failure. A second store confirms that the value was really written.
        preferences.setBool(QStringLiteral("later"), true);
        QCOMPARE(SqlitePreferencesPlugin().getBool(QStringLiteral("later")), std::optional(true));
    }

    // Three processes changing one entry at once, each change a read-modify-write: none is lost,
    // and no read sees parts of two versions.
    void processesChangingOneEntryLoseNothing()
    {
        constexpr int processes = 3;
        constexpr int changes = 2000;
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < processes; ++i) {
            // QProcess cannot be copied or moved, so the vector holds pointers.
            auto child = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(childVariable), QStringLiteral("counter"));
            environment.insert(QString::fromLatin1(childCountVariable), QString::number(changes));
            child->setProcessEnvironment(environment);
            // Errors of the child appear in the test's own output, while its standard output stays
            // separate to be read below.
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same executable; the variable set above makes main run the child and not
            // the tests.
            child->start(QCoreApplication::applicationFilePath(), {});
            QVERIFY2(child->waitForStarted(), qPrintable(child->errorString()));
            children.push_back(std::move(child));
        }
        // Their changes contend for the database: about 6 s on two free cores, about 90 s under the
        // sanitizers.
        const int bound = vesk::test::underAddressSanitizer() ? 360000 : 120000;
        // The children all run already, so waiting for one after another does not put their work
        // in sequence.
        for (auto &child : children) {
            QVERIFY(child->waitForFinished(scaledMs(bound)));
            QCOMPARE(child->exitCode(), 0);
            QCOMPARE(child->readAllStandardOutput().trimmed(), QByteArray("torn 0"));
        }
        const auto text = SqlitePreferencesPlugin().getString(counterKey);
        QVERIFY(text);
        // Three times 2000 changes from an empty store give exactly 6000. If two processes had
        // built on the same value, one change would be missing.
        QCOMPARE(counterOf(*text), qint64(processes) * changes);
    }

    // Two processes adding to and removing from the offline queue, both killed at a random moment,
    // round after round: every change a process reported stored is there (nothing lost, nothing
    // removed comes back) and every item reads whole.
    void queueWritersKilledLoseAndResurrectNothing()
    {
        // The three sets are kept over all rounds, and so is the database, as init runs once
        // before the test. An item of round 0 is thus still checked in round 11.
        QSet<QString> added;
        QSet<QString> removing; // killed during its removal: either way is right
        QSet<QString> removed;
        for (int round = 0; round < 12; ++round) {
            std::vector<std::unique_ptr<QProcess>> writers;
            for (int w = 0; w < 2; ++w) {
                auto writer = std::make_unique<QProcess>();
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QString::fromLatin1(childVariable), QStringLiteral("queue"));
                // Round and writer are part of the prefix, giving ids such as r3w1-7. No id is
                // used twice, so an item that comes back is not confused with a new one.
                environment.insert(QString::fromLatin1(childIdVariable), QStringLiteral("r%1w%2").arg(round).arg(w));
                // Far more than a writer gets done in its short time, so it is still at work when
                // the kill comes.
                environment.insert(QString::fromLatin1(childCountVariable), QStringLiteral("100000"));
                writer->setProcessEnvironment(environment);
                writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                writer->start(QCoreApplication::applicationFilePath(), {});
                QVERIFY2(writer->waitForStarted(), qPrintable(writer->errorString()));
                writers.push_back(std::move(writer));
            }
            // Waits until both have reported something. Otherwise a slow start could mean that
            // they are killed before they have changed anything.
            for (auto &writer : writers)
                QVERIFY(writer->waitForReadyRead(scaledMs(60000)));
            // From 5 to 59 ms, as the upper bound is excluded, so the kills fall at different
            // places in the writes.
            QThread::msleep(QRandomGenerator::global()->bounded(5, 60));
            for (auto &writer : writers) {
                writer->kill();
                QVERIFY(writer->waitForFinished(scaledMs(10000)));
                // What a writer printed before its end can still be read afterwards. The numbers
                // 6, 9 and 8 are the lengths of the prefixes with their space.
                for (const QByteArray &line : writer->readAllStandardOutput().split('\n')) {
                    if (line.startsWith("added "))
                        added.insert(QString::fromUtf8(line.mid(6)));
                    else if (line.startsWith("removing "))
                        removing.insert(QString::fromUtf8(line.mid(9)));
                    else if (line.startsWith("removed "))
                        removed.insert(QString::fromUtf8(line.mid(8)));
                }
            }
            QCOMPARE(integrityOf(databaseFile()), QStringLiteral("ok"));
            SqlitePreferencesPlugin preferences;
            // The test takes an entry under this key as the sign that the queue could not be read
            // whole.
            QVERIFY2(!preferences.contains(vesk::store_json::asideKey(vesk::OfflineSubmitQueue::storageKey)),
                "an item was torn");
            QSet<QString> queued;
            for (const auto &item : vesk::OfflineSubmitQueue(&preferences).loadAll()) {
                QCOMPARE(item, queueItem(item.attemptId));
                queued.insert(item.attemptId);
            }
            for (const QString &id : std::as_const(added)) {
                // Items whose removal had begun are left out here, whether it finished or not.
                // Items in the queue that nobody reported are accepted, as the kill may have come
                // between storing and printing.
                if (!removing.contains(id))
                    QVERIFY2(queued.contains(id), qPrintable(QStringLiteral("round %1: %2 lost").arg(round).arg(id)));
            }
            // A finished removal, by contrast, has to hold: a later write built on an old copy of
            // the queue would bring the item back.
            for (const QString &id : std::as_const(removed))
                QVERIFY2(!queued.contains(id), qPrintable(QStringLiteral("round %1: %2 came back").arg(round).arg(id)));
        }
        // Without any reported item the loops above would have had nothing to check.
        QVERIFY(!added.isEmpty());
    }

    // A process killed in the middle of its writes (kill -9, again and again) leaves a database
    // that opens, passes SQLite's integrity check and holds every write it had finished, each
    // value whole.
    void survivesKillDuringWrites()
    {
        // The highest counter known to be stored, carried from round to round, as the writers go
        // on in the same database.
        qint64 finished = 0;
        for (int round = 0; round < 8; ++round) {
            QProcess writer;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(writerVariable), QStringLiteral("1"));
            writer.setProcessEnvironment(environment);
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
            QVERIFY(writer.waitForReadyRead(scaledMs(10000)));
            QThread::msleep(QRandomGenerator::global()->bounded(5, 80));
            writer.kill();
            QVERIFY(writer.waitForFinished(scaledMs(10000)));
            // Shows that the kill ended the writer. A writer that had returned by itself would not
            // have been interrupted in its work.
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
            qint64 written = finished;
            for (const QByteArray &line : lines) {
                // The output ends with a line break, so split gives an empty last piece, which is
                // passed over.
                if (!line.isEmpty())
                    written = std::max(written, line.toLongLong());
            }
            QVERIFY2(written > finished, "the writer finished no write before it was killed");
            finished = written;

            QCOMPARE(integrityOf(databaseFile()), QStringLiteral("ok"));
            SqlitePreferencesPlugin preferences;
            const auto counter = preferences.getInt(QStringLiteral("counter"));
            QVERIFY(counter.has_value());
            // The stored counter may be ahead of the printed one, since it is stored first. If it
            // is behind, a finished write has been lost.
            QVERIFY2(*counter >= finished, qPrintable(QStringLiteral("%1 < %2").arg(*counter).arg(finished)));
            // The next writer continues from the stored counter, so this and not the last printed
            // number is the mark it has to pass.
            finished = *counter;
            for (int slot = 0; slot < writerEntries; ++slot) {
                const auto text = preferences.getString(QStringLiteral("entry%1").arg(slot));
                // An entry may be missing, because it was not yet written or was removed in a
                // fifth round. If it is there, it has to be the whole text of one round.
                QVERIFY2(!text || isWriterText(slot, *text), qPrintable(QString::number(slot)));
            }
        }
    }
};

int main(int argc, char **argv)
{
    // Both variables are looked at before the application object is made, since the workers make
    // their own and a process may have just one. Without these branches a started child would run
    // the tests itself and start further children.
    if (qEnvironmentVariableIsSet(writerVariable))
        return runWriter(argc, argv);
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestPreferencesPlugin test;
    return vesk::test::execGroupedTest(&test, argc, argv);
}

#include "tst_preferences_plugin.moc"
