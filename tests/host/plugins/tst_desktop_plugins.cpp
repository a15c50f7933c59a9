/*
 * Checks that the directories plugin creates the folders it names and that the URL plugin refuses
 * what must not reach the desktop. Each data-driven test pairs a table slot ending in _data with a
 * slot that runs once per row. The expected folders are built from the XDG variables and the
 * application names, so the names have to be set first and the run needs fresh base folders. URLs
 * expected to be openable are only asked about, while refused ones are also passed to open.
 */
#include "plugins/app_directories_plugin.h"
#include "plugins/url_opening_plugin.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using vesk::host::DesktopUrlOpeningPlugin;
using vesk::host::StandardAppDirectoriesPlugin;

class TestDesktopPlugins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // These two names form the tail of the support and cache paths expected below. QTest runs
        // initTestCase before the data slots and tests.
        QCoreApplication::setOrganizationName(QStringLiteral("KolvaniTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_desktop_plugins"));
    }

    void directoriesAreCreated_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("expected");
        const QString app = QStringLiteral("/KolvaniTests/tst_desktop_plugins");
        // With XDG_DATA_HOME set to /tmp/d, the expected path is
        // /tmp/d/KolvaniTests/tst_desktop_plugins. The documents row has no such tail.
        QTest::newRow("support") << 0 << qEnvironmentVariable("XDG_DATA_HOME") + app;
        QTest::newRow("cache") << 1 << qEnvironmentVariable("XDG_CACHE_HOME") + app;
        QTest::newRow("documents") << 2 << QDir::homePath() + QStringLiteral("/Documents");
    }

    void directoriesAreCreated()
    {
        QFETCH(int, which);
        QFETCH(QString, expected);
        QVERIFY2(qEnvironmentVariableIsSet("XDG_DATA_HOME"), "run through the test wrapper");
        // A folder left from an earlier run fails here, because the isDir check below could not
        // then show that the plugin created it.
        QVERIFY(!QFileInfo::exists(expected));

        StandardAppDirectoriesPlugin directories;
        const QString path = which == 0 ? directories.applicationSupportDirectory()
            : which == 1                ? directories.cacheDirectory()
                                        : directories.documentsDirectory();
        QCOMPARE(path, expected);
        QVERIFY(QFileInfo(path).isDir());
    }

    void temporaryDirectoryExists()
    {
        const QString path = StandardAppDirectoriesPlugin().temporaryDirectory();
        QVERIFY(!path.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
    }

    void canOpen_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << QUrl(QStringLiteral("https://kolvani.app/help")) << true;
        QTest::newRow("http") << QUrl(QStringLiteral("http://example.com")) << true;
        QTest::newRow("upper-case scheme") << QUrl(QStringLiteral("HTTPS://example.com")) << true;
        // A mailto address is judged by its query too: subject, body and cc pass, while attach and
        // Attachment are refused, whatever the file they name.
        QTest::newRow("mailto") << QUrl(QStringLiteral("mailto:support@kolvani.app?subject=Hilfe")) << true;
        QTest::newRow("mailto with a body and a copy")
            << QUrl(QStringLiteral("mailto:support@kolvani.app?subject=Hilfe&body=Hallo&cc=a@example.com")) << true;
        QTest::newRow("mailto attaching a file")
            << QUrl(QStringLiteral("mailto:support@kolvani.app?subject=Hilfe&attach=/home/mira/.ssh/id_rsa")) << false;
        QTest::newRow("mailto with an attachment")
            << QUrl(QStringLiteral("mailto:support@kolvani.app?Attachment=%2Fetc%2Fpasswd")) << false;
        QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/tmp/letter.pdf")) << false;
        QTest::newRow("file with host") << QUrl(QStringLiteral("file://example.com/share/run.desktop")) << false;
        // QUrl turns the scheme into lower case, so this row and the HTTPS one must get the same
        // answer as their lower-case forms.
        QTest::newRow("upper-case file scheme") << QUrl(QStringLiteral("FILE:///etc/passwd")) << false;
        QTest::newRow("http without host") << QUrl(QStringLiteral("http:///x")) << false;
        QTest::newRow("invalid") << QUrl(QStringLiteral("http://exa mple.com"), QUrl::StrictMode) << false;
        QTest::newRow("empty") << QUrl() << false;
        QTest::newRow("relative") << QUrl(QStringLiteral("help/page")) << false;
        QTest::newRow("app scheme") << QUrl(QStringLiteral("vesk://speaking-peer/join")) << false;
        QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://example.com/file")) << false;
    }

    void canOpen()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, openable);
        DesktopUrlOpeningPlugin opener;
        QCOMPARE(opener.canOpen(url), openable);
        // open is called just for refused addresses, so a passing run starts no browser or mail
        // program.
        if (!openable)
            QVERIFY(!opener.open(url)); // refused before the desktop sees it
    }
};

QTEST_MAIN(TestDesktopPlugins)
#include "tst_desktop_plugins.moc"
