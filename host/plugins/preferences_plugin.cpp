#include "plugins/preferences_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vesk::host {

namespace {

constexpr QLatin1StringView stringKind{"string"};
constexpr QLatin1StringView boolKind{"bool"};
constexpr QLatin1StringView intKind{"int"};
constexpr QLatin1StringView doubleKind{"double"};
constexpr QLatin1StringView listKind{"list"};

// Marks, in the database, that the former settings file has been moved in: it happens once,
// even when removing the file afterwards fails.
constexpr QLatin1StringView settingsMovedMark{"settings_moved_in"};

constexpr auto groupAndOthers
    = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QString sqlFailure(const QString &what, const QSqlError &error)
{
    return QStringLiteral("%1: %2").arg(what, error.text());
}

// Takes group and other permissions away from what exists; nothing else changes.
void keepToOwner(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && (info.permissions() & groupAndOthers))
        QFile::setPermissions(path, info.permissions() & ~groupAndOthers);
}

// The folder and the database file hold the learner's answers: their owner's alone. SQLite
// creates a missing file as the umask allows, and its log files ("-wal", "-shm") with the
// permissions of the database file, so the file is created here first.
bool prepareDatabaseFile(const QString &path, QString &failure)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!SqlitePreferencesPlugin::makeOwnersFolder(folder)) {
        failure = QStringLiteral("the folder %1 could not be created").arg(folder);
        return false;
    }
    keepToOwner(folder);
    if (!info.exists()) {
        QFile file(path);
        // Another process may create it at the same moment; then its file is used.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
            && !QFileInfo(path).isFile()) {
            failure = QStringLiteral("%1 could not be created: %2").arg(path, file.errorString());
            return false;
        }
    }
    keepToOwner(path);
    keepToOwner(path + QStringLiteral("-wal"));
    keepToOwner(path + QStringLiteral("-shm"));
    return true;
}

// The former settings file wrote every key as given, except '%', '/' and '\' percent-encoded.
std::optional<QString> decodeSettingsKey(const QString &stored)
{
    QString key;
    key.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if (c == u'/' || c == u'\\')
            return std::nullopt; // a group: never written by the preferences
        if (c != u'%') {
            key += c;
            continue;
        }
        const QStringView escape = QStringView(stored).mid(i, 3);
        if (escape == u"%25")
            key += u'%';
        else if (escape == u"%2F")
            key += u'/';
        else if (escape == u"%5C")
            key += u'\\';
        else
            return std::nullopt;
        i += 2;
    }
    return key;
}

// A value of the former settings file, "<kind>:<text>". One in another form keeps its text
// under no kind: it stays listed and no getter answers it, as before.
SqlitePreferencesPlugin::Row settingsRow(const QVariant &stored)
{
    const QString text = stored.toString();
    if (stored.typeId() == QMetaType::QString) {
        for (const QLatin1StringView kind : {stringKind, boolKind, intKind, doubleKind, listKind}) {
            if (text.startsWith(kind) && text.size() > kind.size() && text.at(kind.size()) == u':')
                return {QString(kind), text.mid(kind.size() + 1)};
        }
    }
    return {QString(), text};
}

// The settings file and what its saves leave behind: its lock and a copy "<file>.XXXXXX" of
// an interrupted save.
void removeSettingsFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && !QFile::remove(path)) {
        qWarning().noquote() << "preferences: the former settings file" << path << "could not be removed";
        return;
    }
    const QRegularExpression leftover(
        QStringLiteral("^%1(\\.[A-Za-z]{6}|\\.lock)$").arg(QRegularExpression::escape(info.fileName())));
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (leftover.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

namespace {

// Copies what the write-ahead log holds into the database file on a thread and connection of its
// own. SQLite would do it inside the commit that takes the log past 1,000 pages, on the thread that
// writes: copying megabytes and two syncs in the middle of a save. A checkpoint from another
// connection blocks neither the writer nor the readers, and leaves their data version as it is.
class WalCheckpointer {
public:
    explicit WalCheckpointer(const QString &path)
        : m_thread([this, path] { run(path); })
    {
    }

    ~WalCheckpointer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    // True once its connection is open: until then the writer's own checkpoints stay on.
    [[nodiscard]] bool ready() const { return m_ready.load(); }

    // After a commit: a checkpoint follows shortly, one for a burst of commits.
    void request()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_requested = true;
        }
        m_wake.notify_all();
    }

private:
    void run(const QString &path)
    {
        const QString name
            = QStringLiteral("vesk.preferences.checkpoints.%1").arg(nextConnection.fetchAndAddRelaxed(1));
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path);
            database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            if (database.open()) {
                m_ready.store(true);
                std::unique_lock lock(m_mutex);
                for (;;) {
                    m_wake.wait(lock, [this] { return m_requested || m_stopping; });
                    if (m_stopping)
                        break;
                    // The rest of a burst of commits first.
                    m_wake.wait_for(lock, burst, [this] { return m_stopping; });
                    m_requested = false;
                    lock.unlock();
                    QSqlQuery checkpoint(database);
                    if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")))
                        qWarning().noquote() << "preferences: checkpoint failed:" << checkpoint.lastError().text();
                    checkpoint.finish();
                    lock.lock();
                }
            } else {
                qWarning().noquote() << "preferences: the checkpoint connection could not open" << path << ":"
                                     << database.lastError().text();
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    static constexpr std::chrono::milliseconds burst{200};
    static inline QAtomicInteger<quint64> nextConnection{0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = true; // once at the start: commits made before the connection opened
    bool m_stopping = false;
    std::atomic<bool> m_ready{false};
    std::thread m_thread; // last: started once the members above exist
};

} // namespace

// One connection to the database, its prepared statements and the mirror of its rows.
class SqlitePreferencesPlugin::Database {
public:
    // Where a value's part lies: its number and its length in UTF-16 units.
    struct Part {
        qint64 number = 0;
        qsizetype length = 0;
    };

    explicit Database(const QString &path)
        : m_connection(QStringLiteral("vesk.preferences.%1").arg(nextConnection.fetchAndAddRelaxed(1)))
        , m_path(path)
    {
    }

    ~Database()
    {
        // Its connection goes first: the writer's close then checkpoints and removes the log.
        m_checkpointer.reset();
        m_upsert.reset();
        m_trim.reset();
        m_delete.reset();
        m_version.reset();
        m_partsOf.reset();
        if (m_database.isValid()) {
            m_database.close();
            m_database = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
        }
    }

    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // An empty text once the database is open and its rows are read, else what failed.
    [[nodiscard]] QString open()
    {
        QString failure;
        if (!prepareDatabaseFile(m_path, failure))
            return failure;
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_database.setDatabaseName(m_path);
        // Another process writing at the same moment is waited for, not failed.
        m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!m_database.open())
            return sqlFailure(QStringLiteral("opening %1").arg(m_path), m_database.lastError());
        // WAL: a commit appends the changed pages and readers never block the writer.
        // synchronous=NORMAL keeps every committed write through a crash of the program; only a
        // power cut may lose the last ones, never the database.
        if (QString error = switchToWal(); !error.isEmpty())
            return error;
        for (const char *statement : {"PRAGMA synchronous=NORMAL",
                 "CREATE TABLE IF NOT EXISTS preferences (key TEXT NOT NULL, part INTEGER NOT NULL, "
                 "kind TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (key, part))",
                 "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT "
                 "ROWID"}) {
            if (QString error = run(QString::fromLatin1(statement)); !error.isEmpty())
                return error;
        }
        m_checkpointer.emplace(m_path);
        m_upsert.emplace(m_database);
        m_trim.emplace(m_database);
        m_delete.emplace(m_database);
        m_version.emplace(m_database);
        m_partsOf.emplace(m_database);
        if (!m_upsert->prepare(
                QStringLiteral("INSERT OR REPLACE INTO preferences (key, part, kind, value) VALUES (?, ?, ?, ?)"))
            || !m_trim->prepare(QStringLiteral("DELETE FROM preferences WHERE key = ? AND part > ? AND part < ?"))
            || !m_delete->prepare(QStringLiteral("DELETE FROM preferences WHERE key = ?"))
            || !m_version->prepare(QStringLiteral("PRAGMA data_version"))
            || !m_partsOf->prepare(QStringLiteral("SELECT part, value FROM preferences WHERE key = ? ORDER BY part")))
            return sqlFailure(QStringLiteral("preparing the statements"), m_database.lastError());
        m_version->setForwardOnly(true);
        m_partsOf->setForwardOnly(true);
        return reload();
    }

    // Moves the former settings file's rows in, once: in one transaction with the mark, so
    // that a crash leaves either all of them or none, and a second start does not move the file
    // in again over newer values.
    [[nodiscard]] QString moveSettingsIn()
    {
        std::optional<QSettings> settings(std::in_place);
        if (QString error = run(QStringLiteral("BEGIN IMMEDIATE")); !error.isEmpty())
            return error;
        // The writes below build on the mirror: another process may have committed since it was read.
        if (changedElsewhere()) {
            if (QString error = reload(true); !error.isEmpty()) {
                (void)run(QStringLiteral("ROLLBACK"));
                return error;
            }
        }
        QSqlQuery marked(m_database);
        marked.prepare(QStringLiteral("SELECT 1 FROM meta WHERE name = ?"));
        marked.addBindValue(QString(settingsMovedMark));
        if (!marked.exec()) {
            (void)run(QStringLiteral("ROLLBACK"));
            return sqlFailure(QStringLiteral("reading the marks"), marked.lastError());
        }
        const bool moved = marked.next();
        marked.finish();
        if (!moved) {
            const QStringList names = settings->childKeys();
            int count = 0;
            for (const QString &name : names) {
                const auto key = decodeSettingsKey(name);
                if (!key || key->isEmpty())
                    continue;
                const Row row = settingsRow(settings->value(name));
                if (const QString error = readValue(*key, true); !error.isEmpty()) {
                    (void)run(QStringLiteral("ROLLBACK"));
                    return QStringLiteral("moving \"%1\" in: %2").arg(*key, error);
                }
                if (!write(*key, row.kind, row.value)) {
                    const QString error = m_lastWriteError;
                    (void)run(QStringLiteral("ROLLBACK"));
                    return QStringLiteral("moving \"%1\" in: %2").arg(*key, error);
                }
                ++count;
            }
            QSqlQuery mark(m_database);
            mark.prepare(QStringLiteral("INSERT INTO meta (name, value) VALUES (?, ?)"));
            mark.addBindValue(QString(settingsMovedMark));
            mark.addBindValue(QStringLiteral("1"));
            if (!mark.exec()) {
                const QSqlError error = mark.lastError();
                (void)run(QStringLiteral("ROLLBACK"));
                return sqlFailure(QStringLiteral("marking the settings as moved"), error);
            }
            if (QString error = run(QStringLiteral("COMMIT")); !error.isEmpty()) {
                (void)run(QStringLiteral("ROLLBACK"));
                return error;
            }
            committed();
            if (count > 0)
                qInfo().noquote() << "preferences:" << count << "entries moved in from" << settings->fileName();
        } else if (QString error = run(QStringLiteral("COMMIT")); !error.isEmpty()) {
            return error;
        }
#ifdef Q_OS_DARWIN
        // There the settings are the system's preferences service, not a file of ours.
        settings->clear();
        settings->sync();
#else
        const QString file = settings->fileName();
        settings.reset(); // it must not write the file again once it is gone
        removeSettingsFile(file);
#endif
        return reload();
    }

    // The row of `key` with its value, or none.
    [[nodiscard]] const Row *find(const QString &key)
    {
        const auto &all = rows();
        if (!all.contains(key))
            return nullptr;
        if (const QString error = readValue(key); !error.isEmpty()) {
            qWarning().noquote() << "preferences:" << error;
            return nullptr;
        }
        const auto row = m_rows.constFind(key);
        return row == m_rows.cend() ? nullptr : &*row;
    }

    [[nodiscard]] const QHash<QString, Row> &rows()
    {
        if (changedElsewhere()) {
            if (const QString error = reload(); !error.isEmpty())
                qWarning().noquote() << "preferences: reading again after another writer failed:" << error;
        }
        return m_rows;
    }

    // Writes the parts of the value that differ from what the database holds, in one
    // transaction: a crash leaves the old value or the new one, never a mix.
    // `same`: what the writer knows of the value it replaces (null: nothing).
    [[nodiscard]] bool set(const QString &key, const QString &kind, const QString &value,
        const platform::PreferencesPlugin::SameEnds *same = nullptr)
    {
        return update(
            key, kind, [&value](const std::optional<QString> &) { return std::optional<QString>(value); }, same);
    }

    // Reads the value of `key` (of `kind`; absent otherwise) as the database holds it and
    // writes what `change` makes of it, in one immediate transaction: no other writer, in this
    // process or another, can commit between the read and the write.
    [[nodiscard]] bool update(const QString &key, const QString &kind,
        const std::function<std::optional<QString>(const std::optional<QString> &)> &change,
        const platform::PreferencesPlugin::SameEnds *same = nullptr)
    {
        if (const QString error = run(QStringLiteral("BEGIN IMMEDIATE")); !error.isEmpty()) {
            m_lastWriteError = error;
            return false;
        }
        // The parts are compared with what is held here: it must be what the database holds.
        if (changedElsewhere()) {
            if (const QString error = reload(true); !error.isEmpty()) {
                m_lastWriteError = error;
                (void)run(QStringLiteral("ROLLBACK"));
                return false;
            }
        }
        if (const QString error = readValue(key, true); !error.isEmpty()) {
            m_lastWriteError = error;
            (void)run(QStringLiteral("ROLLBACK"));
            return false;
        }
        std::optional<QString> current;
        if (const auto held = m_rows.constFind(key); held != m_rows.cend() && held->kind == kind)
            current = held->value;
        std::optional<QString> next;
        try {
            next = change(current);
        } catch (...) {
            (void)run(QStringLiteral("ROLLBACK"));
            throw;
        }
        if (!next) {
            (void)run(QStringLiteral("ROLLBACK"));
            return true;
        }
        const QString value = *next;
        m_pendingParts.clear();
        // The writer's ends hold for the text held here only where it is the very text the writer
        // replaced (not one read again since, or another writer's).
        const bool sameHeld = same && current && current->constData() == same->stored.constData()
            && current->size() == same->stored.size() && same->head >= 0 && same->tail >= 0
            && same->head <= std::min(value.size(), current->size())
            && same->tail <= std::min(value.size(), current->size());
        if (!write(key, kind, value, sameHeld ? same : nullptr)) {
            (void)run(QStringLiteral("ROLLBACK"));
            return false;
        }
        if (const QString error = run(QStringLiteral("COMMIT")); !error.isEmpty()) {
            m_lastWriteError = error;
            (void)run(QStringLiteral("ROLLBACK"));
            return false;
        }
        m_rows.insert(key, Row{kind, value});
        m_parts.insert(key, m_pendingParts.take(key));
        m_unread.remove(key);
        committed();
        return true;
    }

    [[nodiscard]] bool remove(const QString &key)
    {
        m_delete->addBindValue(key);
        const bool done = m_delete->exec();
        m_lastWriteError = done ? QString() : m_delete->lastError().text();
        m_delete->finish();
        if (done) {
            m_rows.remove(key);
            m_parts.remove(key);
            m_unread.remove(key);
            committed();
        }
        return done;
    }

    [[nodiscard]] const QString &lastWriteError() const
    {
        return m_lastWriteError;
    }

private:
    // After a commit of this connection: the checkpoint thread copies the log into the database
    // file. This connection's own checkpoints stop once that thread's connection is open (until
    // then, or where it could not open, they stay as SQLite runs them).
    void committed()
    {
        if (!m_checkpointer)
            return;
        if (!m_checkpointsElsewhere && m_checkpointer->ready())
            m_checkpointsElsewhere = run(QStringLiteral("PRAGMA wal_autocheckpoint=0")).isEmpty();
        if (m_checkpointsElsewhere)
            m_checkpointer->request();
    }

    // Turning a new database to WAL needs it alone for a moment: a second process opening it at
    // that moment is told "locked" at once, without the busy wait, so the switch is tried again
    // for as long as a write would wait.
    [[nodiscard]] QString switchToWal()
    {
        const QDeadlineTimer deadline(std::chrono::seconds(5));
        for (;;) {
            QSqlQuery query(m_database);
            if (query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
                return {};
            const QSqlError error = query.lastError();
            const bool busy = error.nativeErrorCode() == QLatin1String("5") // SQLITE_BUSY
                || error.databaseText().contains(QLatin1String("locked"));
            if (!busy || deadline.hasExpired())
                return sqlFailure(QStringLiteral("PRAGMA journal_mode=WAL"), error);
            QThread::msleep(20);
        }
    }

    [[nodiscard]] QString run(const QString &statement)
    {
        QSqlQuery query(m_database);
        if (!query.exec(statement))
            return sqlFailure(statement, query.lastError());
        return {};
    }

    // A value is kept in parts, one row each, read back in the order of their numbers. A write
    // keeps the parts at the start and at the end of the value that it leaves as they are and
    // replaces only those in between (an attempt added in the middle of a long entry rewrites
    // the part it lands in, an item taken from the front of a list the first part): a change
    // costs what it touches, wherever it lies. Parts are numbered with wide gaps so that new
    // ones fit between their neighbours; where no gap is left, or the value has become split
    // into too many small parts, the parts from the change to the end are laid out afresh.
    // Parts within `same`'s ends are taken as compared. Inside a transaction.
    [[nodiscard]] bool write(const QString &key, const QString &kind, const QString &value,
        const platform::PreferencesPlugin::SameEnds *same = nullptr)
    {
        QList<Part> held;
        const QString *old = nullptr;
        if (const auto row = m_rows.constFind(key); row != m_rows.cend()) {
            held = m_parts.value(key);
            if (row->kind == kind)
                old = &row->value;
        }
        const QStringView text(value);
        // The parts [first, last) of those held are replaced by the new value's [start, end).
        qsizetype first = 0;
        qsizetype last = held.size();
        qsizetype start = 0;
        qsizetype end = text.size();
        if (old) {
            const QStringView before(*old);
            qsizetype oldStart = 0;
            // At the start both texts are as far on; at the end both as far from their ends.
            const qsizetype sameHead = same ? same->head : 0;
            const qsizetype sameTail = same ? same->tail : 0;
            while (first < last && start + held.at(first).length <= end
                && (start + held.at(first).length <= sameHead
                    || sameUnits(
                        text.sliced(start, held.at(first).length), before.sliced(oldStart, held.at(first).length)))) {
                start += held.at(first).length;
                oldStart += held.at(first).length;
                ++first;
            }
            qsizetype oldEnd = before.size();
            while (last > first && end - held.at(last - 1).length >= start
                && (text.size() - (end - held.at(last - 1).length) <= sameTail
                    || sameUnits(text.sliced(end - held.at(last - 1).length, held.at(last - 1).length),
                        before.sliced(oldEnd - held.at(last - 1).length, held.at(last - 1).length)))) {
                end -= held.at(last - 1).length;
                oldEnd -= held.at(last - 1).length;
                --last;
            }
            if (first == last && start == end)
                return true; // the database holds it already
            // A small change joins a small neighbour (what an append to a list does), so that
            // parts stay near their full size.
            if (start < end) {
                while (first > 0 && held.at(first - 1).length + (end - start) <= partSize) {
                    --first;
                    start -= held.at(first).length;
                }
                while (last < held.size() && held.at(last).length + (end - start) <= partSize) {
                    end += held.at(last).length;
                    ++last;
                }
            }
        }
        QList<QStringView> pieces = piecesOf(text.sliced(start, end - start));
        const qsizetype count = first + pieces.size() + (held.size() - last);
        const bool scattered = count > 2 * (text.size() / partSize) + 8;
        std::optional<QList<qint64>> numbers
            = scattered ? std::nullopt : numbersBetween(held, first, last, pieces.size());
        if (!numbers) {
            // No room between the neighbours: the parts from the change to the end are laid out
            // again; too many small parts: all of them are.
            if (scattered) {
                first = 0;
                start = 0;
            }
            last = held.size();
            end = text.size();
            pieces = piecesOf(text.sliced(start));
            numbers = numbersBetween(held, first, last, pieces.size());
        }
        // A value is at least one part, even an empty one.
        if (first == 0 && last == held.size() && pieces.isEmpty()) {
            pieces.append(text.sliced(0, 0));
            numbers = QList<qint64>{0};
        }
        // The replaced parts go, unless a new part takes over their number.
        const bool reused = std::all_of(held.cbegin() + first, held.cbegin() + last,
            [&numbers](const Part &part) { return numbers->contains(part.number); });
        if (!reused) {
            m_trim->addBindValue(key);
            m_trim->addBindValue(first > 0 ? held.at(first - 1).number : std::numeric_limits<qint64>::min());
            m_trim->addBindValue(last < held.size() ? held.at(last).number : std::numeric_limits<qint64>::max());
            const bool done = m_trim->exec();
            m_lastWriteError = done ? QString() : m_trim->lastError().text();
            m_trim->finish();
            if (!done)
                return false;
        }
        // A null text would be bound as SQL NULL: an empty one is meant.
        const QString storedKind = kind.isNull() ? QStringLiteral("") : kind;
        QList<Part> parts = held.mid(0, first);
        for (qsizetype index = 0; index < pieces.size(); ++index) {
            m_upsert->addBindValue(key);
            m_upsert->addBindValue(numbers->at(index));
            m_upsert->addBindValue(storedKind);
            const QString piece = pieces.at(index).toString();
            m_upsert->addBindValue(piece.isNull() ? QStringLiteral("") : piece);
            const bool done = m_upsert->exec();
            m_lastWriteError = done ? QString() : m_upsert->lastError().text();
            m_upsert->finish();
            if (!done)
                return false;
            parts.append(Part{numbers->at(index), pieces.at(index).size()});
        }
        parts.append(held.mid(last));
        m_pendingParts.insert(key, std::move(parts));
        return true;
    }

    // Two texts of one length, unit by unit (the C library's comparison is the fastest there is:
    // a write compares megabytes).
    [[nodiscard]] static bool sameUnits(QStringView a, QStringView b)
    {
        // An empty view may have no data at all: memcmp must not see it.
        return a.size() == b.size()
            && (a.isEmpty() || a.data() == b.data()
                || std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0);
    }

    // Numbers for `count` new parts between the parts `first - 1` and `last` of `held`, in
    // order and apart, or nullopt when the gap holds too few.
    [[nodiscard]] static std::optional<QList<qint64>> numbersBetween(
        const QList<Part> &held, qsizetype first, qsizetype last, qsizetype count)
    {
        QList<qint64> numbers;
        const bool below = first > 0;
        const bool above = last < held.size();
        for (qsizetype index = 0; index < count; ++index) {
            if (below && above) {
                const qint64 low = held.at(first - 1).number;
                const qint64 step = (held.at(last).number - low) / (count + 1);
                if (step < 1)
                    return std::nullopt;
                numbers.append(low + (index + 1) * step);
            } else if (below) {
                numbers.append(held.at(first - 1).number + (index + 1) * partGap);
            } else if (above) {
                numbers.append(held.at(last).number - (count - index) * partGap);
            } else {
                numbers.append(index * partGap);
            }
        }
        return numbers;
    }

    // The fewest pieces of at most partSize characters, of about equal size, none ending inside a
    // surrogate pair (SQLite stores each part as UTF-8, which cannot hold half a character).
    // None for an empty text.
    [[nodiscard]] static QList<QStringView> piecesOf(QStringView text)
    {
        QList<QStringView> pieces;
        const qsizetype count = (text.size() + partSize - 1) / partSize;
        qsizetype start = 0;
        for (qsizetype index = 1; index <= count; ++index) {
            qsizetype end = index == count ? text.size() : text.size() * index / count;
            if (end < text.size() && text.at(end - 1).isHighSurrogate())
                --end;
            pieces.append(text.sliced(start, end - start));
            start = end;
        }
        return pieces;
    }

    [[nodiscard]] std::optional<qint64> dataVersion()
    {
        std::optional<qint64> version;
        if (m_version->exec() && m_version->next())
            version = m_version->value(0).toLongLong();
        m_version->finish();
        return version;
    }

    // SQLite's data version changes when another connection commits; our own commits leave it.
    [[nodiscard]] bool changedElsewhere()
    {
        const auto version = dataVersion();
        return version && version != m_dataVersion;
    }

    // Reads every row again. The data version is read first and in the same transaction as the
    // rows: a commit of another writer in between would otherwise leave rows older than the
    // version they are marked with, and a later write would trust them.
    [[nodiscard]] QString reload(bool inTransaction = false)
    {
        if (!inTransaction) {
            if (QString error = run(QStringLiteral("BEGIN")); !error.isEmpty())
                return error;
        }
        const auto finish = [this, inTransaction](QString error) {
            if (!inTransaction)
                (void)run(error.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            return error;
        };
        QSqlQuery select(m_database);
        select.setForwardOnly(true);
        // The read snapshot starts with the first read of the transaction; the version belongs to it.
        if (!select.exec(QStringLiteral("SELECT count(*) FROM meta")))
            return finish(sqlFailure(QStringLiteral("reading the preferences"), select.lastError()));
        select.finish();
        const auto version = dataVersion();
        // Values of one part are read now; those kept in several (long lists, histories, the
        // queue) when first asked for, so that opening the store does not read them all.
        if (!select.exec(QStringLiteral("SELECT key, part, kind, value FROM preferences WHERE key IN "
                                        "(SELECT key FROM preferences GROUP BY key HAVING count(*) = 1)")))
            return finish(sqlFailure(QStringLiteral("reading the preferences"), select.lastError()));
        QHash<QString, Row> rows;
        QHash<QString, QList<Part>> parts;
        while (select.next()) {
            const QString key = select.value(0).toString();
            const QString text = select.value(3).toString();
            rows.insert(key, Row{select.value(2).toString(), text});
            parts.insert(key, {Part{select.value(1).toLongLong(), text.size()}});
        }
        select.finish();
        if (!select.exec(QStringLiteral("SELECT key, kind FROM preferences WHERE key IN "
                                        "(SELECT key FROM preferences GROUP BY key HAVING count(*) > 1) GROUP BY key")))
            return finish(sqlFailure(QStringLiteral("reading the preferences"), select.lastError()));
        QSet<QString> unread;
        while (select.next()) {
            const QString key = select.value(0).toString();
            rows.insert(key, Row{select.value(1).toString(), QString()});
            unread.insert(key);
        }
        select.finish();
        m_rows = std::move(rows);
        m_parts = std::move(parts);
        m_unread = std::move(unread);
        m_dataVersion = version;
        return finish({});
    }

    // Reads the value of `key` where it was left unread, in a transaction in which the data version
    // is the one the mirror holds (everything is read again first where it is not).
    [[nodiscard]] QString readValue(const QString &key, bool inTransaction = false)
    {
        if (!m_unread.contains(key))
            return {};
        if (!inTransaction) {
            if (QString error = run(QStringLiteral("BEGIN")); !error.isEmpty())
                return error;
        }
        const auto finish = [this, inTransaction](QString error) {
            if (!inTransaction)
                (void)run(error.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            return error;
        };
        if (!inTransaction) {
            QSqlQuery start(m_database);
            if (!start.exec(QStringLiteral("SELECT count(*) FROM meta")))
                return finish(sqlFailure(QStringLiteral("reading the preferences"), start.lastError()));
            start.finish();
            if (changedElsewhere()) {
                if (QString error = reload(true); !error.isEmpty())
                    return finish(error);
                if (!m_unread.contains(key))
                    return finish({});
            }
        }
        m_partsOf->addBindValue(key);
        if (!m_partsOf->exec()) {
            const QString error = sqlFailure(QStringLiteral("reading \"%1\"").arg(key), m_partsOf->lastError());
            m_partsOf->finish();
            return finish(error);
        }
        QString value;
        QList<Part> parts;
        while (m_partsOf->next()) {
            const QString text = m_partsOf->value(1).toString();
            value += text;
            parts.append(Part{m_partsOf->value(0).toLongLong(), text.size()});
        }
        m_partsOf->finish();
        m_rows[key].value = value;
        m_parts.insert(key, std::move(parts));
        m_unread.remove(key);
        return finish({});
    }

    static constexpr qsizetype partSize = 16 * 1024;
    // Parts laid out together are numbered this far apart: new parts between them need no
    // others to move.
    static constexpr qint64 partGap = qint64(1) << 32;
    static inline QAtomicInteger<quint64> nextConnection{0};

    QString m_connection;
    QString m_path;
    QSqlDatabase m_database;
    std::optional<QSqlQuery> m_upsert;
    std::optional<QSqlQuery> m_trim;
    std::optional<QSqlQuery> m_delete;
    std::optional<QSqlQuery> m_version;
    std::optional<QSqlQuery> m_partsOf;
    QHash<QString, Row> m_rows;
    QHash<QString, QList<Part>> m_parts; // each row's parts, in order
    QSet<QString> m_unread; // keys whose value and parts are not read yet
    QHash<QString, QList<Part>> m_pendingParts; // written in the open transaction
    std::optional<qint64> m_dataVersion;
    QString m_lastWriteError;
    std::optional<WalCheckpointer> m_checkpointer;
    bool m_checkpointsElsewhere = false; // this connection's own checkpoints are off
};

bool SqlitePreferencesPlugin::makeOwnersFolder(const QString &path)
{
    // Each missing folder on the way is made for its owner alone, whatever the umask says.
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString folder = absolute; !QFileInfo(folder).exists(); folder = QFileInfo(folder).absolutePath()) {
        missing.prepend(folder);
        if (QFileInfo(folder).absolutePath() == folder)
            break;
    }
    for (const QString &folder : std::as_const(missing)) {
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QFileInfo(folder).isDir())
            return false;
    }
    return QFileInfo(absolute).isDir();
}

SqlitePreferencesPlugin::SqlitePreferencesPlugin()
    : SqlitePreferencesPlugin(defaultDatabasePath(), true)
{
}

SqlitePreferencesPlugin::SqlitePreferencesPlugin(const QString &databasePath)
    : SqlitePreferencesPlugin(databasePath, false)
{
}

SqlitePreferencesPlugin::SqlitePreferencesPlugin(const QString &databasePath, bool moveSettingsIn)
    : m_path(databasePath)
    , m_moveSettingsIn(moveSettingsIn)
{
    // A store that cannot be opened now answers nothing; each write tries again and reports.
    try {
        (void)openOrThrow(QString());
    } catch (const platform::PreferencesError &error) {
        qWarning().noquote() << error.what();
    }
}

SqlitePreferencesPlugin::~SqlitePreferencesPlugin() = default;

QString SqlitePreferencesPlugin::defaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.sqlite"));
}

SqlitePreferencesPlugin::Database &SqlitePreferencesPlugin::openOrThrow(const QString &key)
{
    if (m_database)
        return *m_database;
    auto database = std::make_unique<Database>(m_path);
    QString error = database->open();
    if (error.isEmpty() && m_moveSettingsIn)
        error = database->moveSettingsIn();
    if (!error.isEmpty()) {
        throw platform::PreferencesError(
            (key.isEmpty() ? QStringLiteral("preferences: %1 could not be opened: %2").arg(m_path, error)
                           : QStringLiteral("preferences: \"%1\" could not be saved to %2: %3").arg(key, m_path, error))
                .toStdString());
    }
    m_database = std::move(database);
    return *m_database;
}

const QHash<QString, SqlitePreferencesPlugin::Row> &SqlitePreferencesPlugin::rows() const
{
    static const QHash<QString, Row> none;
    return m_database ? m_database->rows() : none;
}

std::optional<QString> SqlitePreferencesPlugin::payload(const QString &key, QLatin1StringView kind) const
{
    const Row *row = m_database ? m_database->find(key) : nullptr;
    if (!row || row->kind != kind)
        return std::nullopt;
    return row->value;
}

void SqlitePreferencesPlugin::store(
    const QString &key, QLatin1StringView kind, const QString &payload, const SameEnds *same)
{
    if (key.isEmpty())
        throw platform::PreferencesError("preferences: a key must not be empty");
    Database &database = openOrThrow(key);
    if (!database.set(key, QString(kind), payload, same)) {
        throw platform::PreferencesError(QStringLiteral("preferences: \"%1\" could not be saved to %2: %3")
                                             .arg(key, m_path, database.lastWriteError())
                                             .toStdString());
    }
}

std::optional<QString> SqlitePreferencesPlugin::getString(const QString &key) const
{
    return payload(key, stringKind);
}

std::optional<bool> SqlitePreferencesPlugin::getBool(const QString &key) const
{
    const auto text = payload(key, boolKind);
    if (text == QLatin1StringView("true"))
        return true;
    if (text == QLatin1StringView("false"))
        return false;
    return std::nullopt;
}

std::optional<qint64> SqlitePreferencesPlugin::getInt(const QString &key) const
{
    const auto text = payload(key, intKind);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> SqlitePreferencesPlugin::getDouble(const QString &key) const
{
    const auto text = payload(key, doubleKind);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(*text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QStringList> SqlitePreferencesPlugin::getStringList(const QString &key) const
{
    const auto text = payload(key, listKind);
    if (!text)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue item : document.array()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

void SqlitePreferencesPlugin::setString(const QString &key, const QString &value)
{
    store(key, stringKind, value);
}

void SqlitePreferencesPlugin::setStringWithSameEnds(const QString &key, const QString &value, const SameEnds &same)
{
    store(key, stringKind, value, &same);
}

void SqlitePreferencesPlugin::updateString(const QString &key, const StringChange &change)
{
    if (key.isEmpty())
        throw platform::PreferencesError("preferences: a key must not be empty");
    Database &database = openOrThrow(key);
    if (!database.update(key, QString(stringKind), change)) {
        throw platform::PreferencesError(QStringLiteral("preferences: \"%1\" could not be saved to %2: %3")
                                             .arg(key, m_path, database.lastWriteError())
                                             .toStdString());
    }
}

void SqlitePreferencesPlugin::setBool(const QString &key, bool value)
{
    store(key, boolKind, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SqlitePreferencesPlugin::setInt(const QString &key, qint64 value)
{
    store(key, intKind, QString::number(value));
}

void SqlitePreferencesPlugin::setDouble(const QString &key, double value)
{
    // The shortest text that reads back as the same double.
    store(key, doubleKind, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

void SqlitePreferencesPlugin::setStringList(const QString &key, const QStringList &value)
{
    store(key, listKind,
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact)));
}

bool SqlitePreferencesPlugin::contains(const QString &key) const
{
    return !key.isEmpty() && rows().contains(key);
}

void SqlitePreferencesPlugin::remove(const QString &key)
{
    if (key.isEmpty())
        return;
    Database &database = openOrThrow(key);
    if (!database.remove(key)) {
        throw platform::PreferencesError(QStringLiteral("preferences: \"%1\" could not be removed from %2: %3")
                                             .arg(key, m_path, database.lastWriteError())
                                             .toStdString());
    }
}

QStringList SqlitePreferencesPlugin::keys() const
{
    return rows().keys();
}

void registerPreferencesPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::preferences, std::make_shared<SqlitePreferencesPlugin>());
}

} // namespace vesk::host
