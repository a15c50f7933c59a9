#include "plugin_test_support.h"
#include "plugins/preferences_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <cmath>
#include <limits>

using vesk::host::SettingsPreferencesPlugin;

namespace {

enum class Kind { String, Bool, Int, Double, List };

void write(SettingsPreferencesPlugin &preferences, const QString &key, Kind kind, const QVariant &value)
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
    }
}

QString settingsFile()
{
    return QSettings().fileName();
}

} // namespace

class TestPreferencesPlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KolvaniTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_preferences_plugin"));
    }

    void init() { QFile::remove(settingsFile()); }

    void roundTripsAcrossRestart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");

        const auto row = [](const char *name, const QString &key, Kind kind, const QVariant &value) {
            QTest::newRow(name) << key << static_cast<int>(kind) << value;
        };
        row("string", QStringLiteral("selected_locale"), Kind::String, QStringLiteral("de"));
        row("string that reads as bool", QStringLiteral("s1"), Kind::String, QStringLiteral("true"));
        row("string that reads as int", QStringLiteral("s2"), Kind::String, QStringLiteral("12"));
        row("string that reads as list", QStringLiteral("s3"), Kind::String, QStringLiteral("a,b"));
        row("string like a stored tag", QStringLiteral("s4"), Kind::String, QStringLiteral("bool:true"));
        row("empty string", QStringLiteral("s5"), Kind::String, QString());
        row("string with markup and lines", QStringLiteral("s6"), Kind::String,
            QStringLiteral("@Variant(x)\n{\"a\": [1]}\tÄö ß 日本"));
        row("bool true", QStringLiteral("vesk_analytics_consent"), Kind::Bool, true);
        row("bool false", QStringLiteral("b2"), Kind::Bool, false);
        row("int zero", QStringLiteral("i1"), Kind::Int, qint64(0));
        row("int negative", QStringLiteral("i2"), Kind::Int, qint64(-42));
        row("int largest", QStringLiteral("i3"), Kind::Int, std::numeric_limits<qint64>::max());
        row("int smallest", QStringLiteral("i4"), Kind::Int, std::numeric_limits<qint64>::min());
        row("double fraction", QStringLiteral("d1"), Kind::Double, 0.1);
        row("double whole", QStringLiteral("d2"), Kind::Double, 12.0);
        row("double tiny", QStringLiteral("d3"), Kind::Double, -2.5e-300);
        row("double huge", QStringLiteral("d4"), Kind::Double, 1.7976931348623157e308);
        row("double infinite", QStringLiteral("d5"), Kind::Double, std::numeric_limits<double>::infinity());
        row("empty list", QStringLiteral("l1"), Kind::List, QStringList());
        row("one-element list", QStringLiteral("l2"), Kind::List, QStringList{QStringLiteral("only")});
        row("list of one empty text", QStringLiteral("l3"), Kind::List, QStringList{QString()});
        row("list with separators", QStringLiteral("l4"), Kind::List,
            QStringList{
                QStringLiteral("a,b"), QStringLiteral("\"q\""), QStringLiteral("x\ny"), QStringLiteral("true")});
        row("key with colon and dots", QStringLiteral("vesk:progress.v1"), Kind::String, QStringLiteral("x"));
        row("key with slash", QStringLiteral("listening/cache"), Kind::Int, qint64(3));
        row("key with backslash", QStringLiteral("a\\b"), Kind::Bool, true);
        row("key with leading and double slashes", QStringLiteral("//a//b/"), Kind::String, QStringLiteral("y"));
        row("key with percent escape", QStringLiteral("a%2Fb"), Kind::String, QStringLiteral("z"));
        row("key with spaces and umlauts", QStringLiteral(" Größe = [1]; #x "), Kind::Double, 2.5);
    }

    void roundTripsAcrossRestart()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        const auto type = static_cast<Kind>(kind);

        {
            SettingsPreferencesPlugin preferences;
            write(preferences, key, type, value);
        }
        SettingsPreferencesPlugin preferences; // a restart: everything comes from the file

        QVERIFY(preferences.contains(key));
        QCOMPARE(preferences.keys(), QStringList{key});
        // The getter of the stored type answers the value; every other getter answers nothing.
        QCOMPARE(preferences.getString(key), type == Kind::String ? std::optional(value.toString()) : std::nullopt);
        QCOMPARE(preferences.getBool(key), type == Kind::Bool ? std::optional(value.toBool()) : std::nullopt);
        QCOMPARE(preferences.getInt(key), type == Kind::Int ? std::optional(value.toLongLong()) : std::nullopt);
        QCOMPARE(
            preferences.getStringList(key), type == Kind::List ? std::optional(value.toStringList()) : std::nullopt);
        const auto number = preferences.getDouble(key);
        if (type == Kind::Double) {
            QVERIFY(number.has_value());
            QCOMPARE(*number, value.toDouble()); // exact, not fuzzy: the shortest text is exact
            QCOMPARE(std::signbit(*number), std::signbit(value.toDouble()));
        } else {
            QVERIFY(!number.has_value());
        }
    }

    void keysDoNotEscapeIntoGroups()
    {
        const QStringList keys{QStringLiteral("a/b"), QStringLiteral("a%2Fb"), QStringLiteral("a\\b"),
            QStringLiteral("a"), QStringLiteral("/a/b/")};
        {
            SettingsPreferencesPlugin preferences;
            for (const QString &key : keys)
                preferences.setString(key, key);
        }
        QSettings raw;
        QVERIFY2(raw.childGroups().isEmpty(), qPrintable(raw.childGroups().join(u',')));

        SettingsPreferencesPlugin preferences;
        QStringList stored = preferences.keys();
        stored.sort();
        QStringList expected = keys;
        expected.sort();
        QCOMPARE(stored, expected);
        for (const QString &key : keys)
            QCOMPARE(preferences.getString(key), std::optional(key)); // five distinct entries
    }

    void removeAndContains()
    {
        {
            SettingsPreferencesPlugin preferences;
            preferences.setString(QStringLiteral("a/b"), QStringLiteral("1"));
            preferences.setString(QStringLiteral("a"), QStringLiteral("2"));
            preferences.setBool(QStringLiteral("flag"), true);
            preferences.remove(QStringLiteral("a/b"));
            preferences.remove(QStringLiteral("never-written"));
            QVERIFY(!preferences.contains(QStringLiteral("a/b")));
            QVERIFY(!preferences.contains(QStringLiteral("never-written")));
        }
        SettingsPreferencesPlugin preferences;
        QVERIFY(!preferences.contains(QStringLiteral("a/b")));
        QCOMPARE(preferences.getString(QStringLiteral("a/b")), std::nullopt);
        QCOMPARE(preferences.getString(QStringLiteral("a")), std::optional(QStringLiteral("2")));
        QVERIFY(preferences.contains(QStringLiteral("flag")));

        preferences.remove(QStringLiteral("flag"));
        SettingsPreferencesPlugin restarted;
        QVERIFY(!restarted.contains(QStringLiteral("flag")));
        QCOMPARE(restarted.keys(), QStringList{QStringLiteral("a")});
    }

    void overwriteChangesType()
    {
        SettingsPreferencesPlugin preferences;
        preferences.setInt(QStringLiteral("k"), 5);
        preferences.setString(QStringLiteral("k"), QStringLiteral("5"));
        QCOMPARE(preferences.getInt(QStringLiteral("k")), std::nullopt);
        QCOMPARE(preferences.getString(QStringLiteral("k")), std::optional(QStringLiteral("5")));
    }

    void emptyKeyIsRefused()
    {
        SettingsPreferencesPlugin preferences;
        QVERIFY_THROWS_EXCEPTION(vesk::platform::PreferencesError, preferences.setBool(QString(), true));
        QCOMPARE(preferences.getBool(QString()), std::nullopt);
        QVERIFY(!preferences.contains(QString()));
        QVERIFY(preferences.keys().isEmpty());
    }

    // The file holds the learner's answers: its owner's alone, whether this run creates it or
    // finds it readable by others; what it held stays.
    void fileIsTheOwnersAlone_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("created") << false;
        QTest::newRow("found readable by others") << true;
    }

    void fileIsTheOwnersAlone()
    {
        QFETCH(bool, existing);
        const QString file = settingsFile();
        if (existing) {
            {
                SettingsPreferencesPlugin earlier;
                earlier.setString(QStringLiteral("kept"), QStringLiteral("answer"));
            }
            QVERIFY(QFile::setPermissions(
                file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));
        }

        SettingsPreferencesPlugin preferences;
        preferences.setString(QStringLiteral("k"), QStringLiteral("v"));

        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        const auto permissions = QFileInfo(file).permissions();
        QCOMPARE(permissions & others, QFile::Permissions());
        QVERIFY(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        SettingsPreferencesPlugin restarted;
        QCOMPARE(restarted.getString(QStringLiteral("k")), std::optional(QStringLiteral("v")));
        QCOMPARE(restarted.getString(QStringLiteral("kept")),
            existing ? std::optional(QStringLiteral("answer")) : std::nullopt);
    }

    // A save writes "<file>.XXXXXX" (six letters) and renames it over the file; one
    // interrupted in between leaves that copy behind. The next start removes it, and nothing else.
    void leftoversOfAnInterruptedSaveAreRemoved()
    {
        {
            SettingsPreferencesPlugin earlier;
            earlier.setString(QStringLiteral("kept"), QStringLiteral("answer"));
        }
        const QFileInfo file(settingsFile());
        const QDir folder = file.absoluteDir();
        const QString name = file.fileName();
        const QStringList leftovers{name + QStringLiteral(".AbCdEf"), name + QStringLiteral(".zzzzzz")};
        const QStringList others{name + QStringLiteral(".bak"), name + QStringLiteral(".AbCd1f"),
            name + QStringLiteral(".AbCdEfG"), QStringLiteral("Other.conf.AbCdEf"), QStringLiteral("notes.txt")};
        for (const QString &leftover : leftovers + others) {
            QFile copy(folder.filePath(leftover));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("[General]\nkept=string:half\n");
        }

        SettingsPreferencesPlugin preferences;
        for (const QString &leftover : leftovers)
            QVERIFY2(!QFileInfo::exists(folder.filePath(leftover)), qPrintable(leftover));
        for (const QString &other : others)
            QVERIFY2(QFileInfo::exists(folder.filePath(other)), qPrintable(other));
        QCOMPARE(preferences.getString(QStringLiteral("kept")), std::optional(QStringLiteral("answer")));
        for (const QString &other : others)
            QFile::remove(folder.filePath(other));
    }

    void unsavedWriteThrows()
    {
        // A folder where the file should be: the save cannot succeed.
        const QString file = settingsFile();
        QVERIFY(QDir().mkpath(file));
        const auto cleanup = qScopeGuard([&] { QDir(file).removeRecursively(); });

        SettingsPreferencesPlugin preferences;
        QVERIFY_THROWS_EXCEPTION(
            vesk::platform::PreferencesError, preferences.setString(QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY_THROWS_EXCEPTION(vesk::platform::PreferencesError, preferences.remove(QStringLiteral("k")));

        // Once the file can be written again, so can the preferences.
        QVERIFY(QDir(file).removeRecursively());
        preferences.setBool(QStringLiteral("later"), true);
        QCOMPARE(SettingsPreferencesPlugin().getBool(QStringLiteral("later")), std::optional(true));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesPlugin)
#include "tst_preferences_plugin.moc"
