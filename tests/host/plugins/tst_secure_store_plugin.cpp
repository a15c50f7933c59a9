// Runs inside a private D-Bus session with an unlocked gnome-keyring (the real Secret Service).
#include "plugin_test_support.h"
#include "plugins/secure_store_plugin.h"

#include <QTest>

using vesk::host::KeychainSecureStorePlugin;
using vesk::test::awaitTask;

class TestSecureStorePlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeReadOverwriteDelete_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("tokens") << QStringLiteral("access-1") << QStringLiteral("access-2");
        QTest::newRow("json and non-ASCII")
            << QStringLiteral("{\"firstName\":\"Jürgen\",\"n\":1}") << QStringLiteral("Zoë ✓\nline two");
        QTest::newRow("empty value") << QString() << QStringLiteral("x");
    }

    void writeReadOverwriteDelete()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QString key = QStringLiteral("auth_token_%1").arg(QString::fromLatin1(QTest::currentDataTag()));
        KeychainSecureStorePlugin store;

        awaitTask(store.write(key, first));
        QCOMPARE(awaitTask(store.read(key)), std::optional(first));

        awaitTask(store.write(key, second));
        QCOMPARE(awaitTask(store.read(key)), std::optional(second));

        awaitTask(store.remove(key));
        QCOMPARE(awaitTask(store.read(key)), std::nullopt);
    }

    void entriesAreSeparateByKey()
    {
        KeychainSecureStorePlugin store;
        awaitTask(store.write(QStringLiteral("speaking_peer_host_token_a"), QStringLiteral("A")));
        awaitTask(store.write(QStringLiteral("speaking_peer_host_token_b"), QStringLiteral("B")));
        awaitTask(store.remove(QStringLiteral("speaking_peer_host_token_a")));
        QCOMPARE(awaitTask(store.read(QStringLiteral("speaking_peer_host_token_a"))), std::nullopt);
        QCOMPARE(
            awaitTask(store.read(QStringLiteral("speaking_peer_host_token_b"))), std::optional(QStringLiteral("B")));
    }

    void entriesOutliveThePlugin()
    {
        awaitTask(KeychainSecureStorePlugin().write(QStringLiteral("refresh_token"), QStringLiteral("r-1")));
        QCOMPARE(awaitTask(KeychainSecureStorePlugin().read(QStringLiteral("refresh_token"))),
            std::optional(QStringLiteral("r-1")));
    }

    void missingEntries()
    {
        KeychainSecureStorePlugin store;
        QCOMPARE(awaitTask(store.read(QStringLiteral("never_written"))), std::nullopt);
        awaitTask(store.remove(QStringLiteral("never_written"))); // succeeds: nothing to delete
        awaitTask(store.remove(QStringLiteral("never_written")));
    }
};

QTEST_GUILESS_MAIN(TestSecureStorePlugin)
#include "tst_secure_store_plugin.moc"
