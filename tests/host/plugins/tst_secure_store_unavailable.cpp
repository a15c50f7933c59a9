// Without a reachable credential store every call must fail; nothing may pass for success
// (a read must not answer "no entry", a write must not seem to have stored the value).
#include "plugin_test_support.h"
#include "plugins/secure_store_plugin.h"

#include <QTest>

using vesk::host::KeychainSecureStorePlugin;
using vesk::platform::SecureStoreError;
using vesk::test::awaitTask;

class TestSecureStoreUnavailable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains(QStringLiteral("nonexistent")));
    }

    void everyCallFails()
    {
        KeychainSecureStorePlugin store;
        const auto check = [](const SecureStoreError &error) {
            qInfo().noquote() << "code" << error.code() << "message" << error.message();
            QVERIFY(!error.code().isEmpty());
            QVERIFY(error.code() != QStringLiteral("EntryNotFound"));
            QVERIFY(!error.message().isEmpty());
        };
        try {
            awaitTask(store.write(QStringLiteral("auth_token"), QStringLiteral("secret-value")));
            QFAIL("write succeeded without a credential store");
        } catch (const SecureStoreError &error) {
            check(error);
            QVERIFY(!error.message().contains(QStringLiteral("secret-value")));
        }
        try {
            (void)awaitTask(store.read(QStringLiteral("auth_token")));
            QFAIL("read succeeded without a credential store");
        } catch (const SecureStoreError &error) {
            check(error);
        }
        try {
            awaitTask(store.remove(QStringLiteral("auth_token")));
            QFAIL("remove succeeded without a credential store");
        } catch (const SecureStoreError &error) {
            check(error);
        }
    }
};

int main(int argc, char **argv)
{
    // No session bus: the Secret Service cannot be reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kolvani-test-bus");
    QCoreApplication application(argc, argv);
    TestSecureStoreUnavailable test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_secure_store_unavailable.moc"
