// The stored user record made from an auth payload, and the stored learner read back.

#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/data/auth_token_response_mapper.h"
#include "features/auth/domain/auth_providers.h"
#include "shared/utils/json_errors.h"

#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QJsonDocument>
#include <QTest>

using namespace vesk;

namespace {

// Checks the user record that the mapper writes from an auth payload, then the way back from
// secure storage to a learner. The first test compares the record as text and parses it again to
// match it against the user taken directly from the same payload. The second puts raw text under
// "user_data" in a fake keychain and reads it through the provider chain. Both parse their JSON
// with this helper, which yields an empty object for malformed text, so a typo in a payload looks
// like an empty payload.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestAuthRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedRecord_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("record"); // the stored text; empty: the payload is unreadable

        // The record is compared as text, so the order of its members counts along with the
        // defaults: empty strings, role "student", null course and level, and an unverified
        // address.
        QTest::newRow("neither student nor user")
            << QByteArray(R"({"accessToken":"a"})")
            << R"({"id":"","email":"","firstName":"","lastName":"","role":"student","course":null,"level":null,"emailVerified":false})";
        QTest::newRow("user when no student")
            << QByteArray(R"({"user":{"id":"u1","email":"a@b.de","role":"admin","emailVerified":true}})")
            << R"({"id":"u1","email":"a@b.de","firstName":"","lastName":"","role":"admin","course":null,"level":null,"emailVerified":true})";
        QTest::newRow("student wins over user")
            << QByteArray(R"({"user":{"id":"u1"},"student":{"id":"s1"}})")
            << R"({"id":"s1","email":"","firstName":"","lastName":"","role":"student","course":null,"level":null,"emailVerified":false})";
        // A null student lets the user object step in, whereas a student of another wrong kind,
        // such as the string "s1" below, is an error.
        QTest::newRow("null student means absent")
            << QByteArray(R"({"student":null,"user":{"id":"u1"}})")
            << R"({"id":"u1","email":"","firstName":"","lastName":"","role":"student","course":null,"level":null,"emailVerified":false})";
        // One value fills both members: "B1" given as level is also written as course, and the
        // next row shows the reverse.
        QTest::newRow("level stands in for course")
            << QByteArray(R"({"student":{"level":"B1"}})")
            << R"({"id":"","email":"","firstName":"","lastName":"","role":"student","course":"B1","level":"B1","emailVerified":false})";
        QTest::newRow("course stands in for level")
            << QByteArray(R"({"student":{"course":"B1"}})")
            << R"({"id":"","email":"","firstName":"","lastName":"","role":"student","course":"B1","level":"B1","emailVerified":false})";
        // Numbers are accepted for names and become text, 7.5 as "7.5". An id is stricter: the row
        // "numeric id" expects a failure for 7.
        QTest::newRow("numeric names as text")
            << QByteArray(R"({"student":{"firstName":42,"lastName":7.5}})")
            << R"({"id":"","email":"","firstName":"42","lastName":"7.5","role":"student","course":null,"level":null,"emailVerified":false})";
        QTest::newRow("student not an object") << QByteArray(R"({"student":"s1"})") << QString();
        QTest::newRow("user not an object") << QByteArray(R"({"user":[1]})") << QString();
        QTest::newRow("numeric id") << QByteArray(R"({"student":{"id":7}})") << QString();
        QTest::newRow("boolean name") << QByteArray(R"({"student":{"firstName":true}})") << QString();
    }
    void storedRecord()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, record);
        // Rows without an expected record require a JsonError, and the return keeps them from the
        // comparison below.
        if (record.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(
                json::JsonError, AuthTokenResponseMapper::userDataJsonFromAuthPayload(object(payload)));
            return;
        }
        const QString stored = AuthTokenResponseMapper::userDataJsonFromAuthPayload(object(payload));
        QCOMPARE(stored, record);
        // What is stored reads back as the same learner.
        QCOMPARE(UserModel::fromJson(object(stored.toUtf8())),
            AuthTokenResponseMapper::userFromAuthPayload(object(payload)));
    }

    void storedLearner_data()
    {
        QTest::addColumn<QString>("userData"); // "-": none stored
        QTest::addColumn<QString>("firstName"); // "-": no learner
        QTest::newRow("none") << "-"
                              << "-";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("not JSON") << "{id:"
                                  << "-";
        QTest::newRow("not an object") << "[1]"
                                       << "-";
        // Valid JSON whose id is a number. The mapper's error for such a value must not surface
        // here; the outcome is simply no learner.
        QTest::newRow("wrong kind") << R"({"id":5})"
                                    << "-";
        QTest::newRow("a learner") << R"({"id":"s1","firstName":"42","role":"student","level":"B1"})"
                                   << "42";
    }
    void storedLearner()
    {
        QFETCH(QString, userData);
        QFETCH(QString, firstName);
        // Both fakes are declared ahead of the storage and the container, so they are destroyed
        // after them.
        test::FakeSecureStore keychain;
        test::FakePreferences preferences;
        // "-" leaves the key unset, while the "empty" row does store an empty string, so the two
        // cases stay distinct.
        if (userData != QLatin1String("-"))
            keychain.setValue(QStringLiteral("user_data"), userData);
        auto storage = std::make_shared<OvSecureStorage>(keychain, preferences);
        // Only the storage is replaced; the user provider under test runs its own code on top of
        // it.
        ProviderContainer container({override(ovSecureStorageProvider, storage)});

        // An exception from the provider would fail the test, so unreadable data has to arrive as
        // an empty result.
        const auto user = test::awaitTask(container.future(userFromSecureStorageProvider));
        QCOMPARE(user ? user->firstName : QStringLiteral("-"), firstName);
    }
};

// Needs no GUI: this main creates a QCoreApplication, which is enough for the awaited task.
QTEST_GUILESS_MAIN(TestAuthRecords)
#include "tst_auth_records.moc"
