// The writing configuration page of a Teil in the running app over the stand-in: each opening
// asks the server for the Teil's sessions once, and the history then shows the server's list;
// the first opening on a new device and a later one with the history stored alike.

#include "features/writing/domain/writing_providers.h"

#include "../signed_in_app.h"
#include "support/page_harness.h"
#include "writing_page_support.h"

#include <QJsonArray>
#include <QTest>

using namespace vesk;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace writing_history_entry {

// A corrected text the server lists for Teil 1.
QJsonObject session(const QString &attemptId, const QString &completedAt)
{
    return {{"attemptId", attemptId}, {"exerciseId", "schreiben-mt1-teil1"}, {"teilNumber", 1}, {"status", "completed"},
        {"completedAt", completedAt}, {"originalText", "Liebe Anna, danke."}, {"durationSeconds", 610}, {"score", 64},
        {"feedback", "Klar gegliedert."}, {"correctedText", "Liebe Anna, danke."}};
}

// The Teil's session requests from log entry `from` on.
int historyReadsSince(test::SignedInApp &app, qsizetype from)
{
    int reads = 0;
    const QJsonArray log = app.api.requests();
    for (qsizetype i = from; i < log.size(); ++i) {
        const QJsonObject request = log.at(i).toObject();
        if (request.value(QStringLiteral("path")).toString() == QLatin1String("/api/writing/sessions")
            && request.value(QStringLiteral("query")).toObject().value(QStringLiteral("teilNumber")).toString()
                == QLatin1String("1"))
            ++reads;
    }
    return reads;
}

// The ids of the history the page shows.
QStringList historyShown(test::SignedInApp &app)
{
    QStringList ids;
    const auto history = app.container().read(writingAttemptsProvider(QStringLiteral("1")));
    if (history.hasValue() && !history.isLoading()) {
        for (const ExerciseAttempt &attempt : *history.value())
            ids << attempt.id;
    }
    return ids;
}

// Opens the configuration page of Teil 1 and waits until what it asked for has arrived.
[[nodiscard]] bool openConfig(test::SignedInApp &app)
{
    app.router().go(QStringLiteral("/writing/config?type=1"));
    if (!app.page().waitForItem(QStringLiteral("writingConfigPage"), 10000) || !app.settled())
        return false;
    test::waitForWritingTasks();
    if (!app.callsEnded())
        return false;
    // What a second read would send comes within moments.
    QTest::qWait(500);
    test::waitForWritingTasks();
    return app.callsEnded();
}

} // namespace writing_history_entry

class TestWritingHistoryEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachOpeningReadsTheHistoryOnce_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("first opening, nothing stored") << false;
        QTest::newRow("later opening, the history stored") << true;
    }
    void eachOpeningReadsTheHistoryOnce()
    {
        using namespace writing_history_entry;
        QFETCH(bool, stored);
        test::SignedInApp app(QStringLiteral("tst_writing_history_entry"));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.settled());
        QVERIFY(app.callsEnded());
        (void)app.api.control(QStringLiteral("/__control/writing/seed"),
            QJsonObject{{"sessions", QJsonArray{session("w-earlier", "2026-12-01T10:15:00Z")}}});
        if (stored) {
            // A visit before: the list the server gave then is stored, and the page goes.
            QVERIFY(openConfig(app));
            QCOMPARE(historyShown(app), QStringList({"w-earlier"}));
            app.router().go(QStringLiteral("/writing"));
            QTRY_VERIFY_WITH_TIMEOUT(!app.page().findItem(QStringLiteral("writingConfigPage")), 10000);
            QVERIFY(app.settled());
            (void)app.api.control(QStringLiteral("/__control/writing/seed"),
                QJsonObject{{"sessions",
                    QJsonArray{
                        session("w-later", "2026-12-03T09:00:00Z"), session("w-earlier", "2026-12-01T10:15:00Z")}}});
        }
        const qsizetype entry = app.api.requests().size();
        QVERIFY(openConfig(app));
        QCOMPARE(historyReadsSince(app, entry), 1);
        QCOMPARE(historyShown(app), stored ? QStringList({"w-later", "w-earlier"}) : QStringList({"w-earlier"}));
        test::waitForWritingTasks();
    }
};

QTEST_MAIN(TestWritingHistoryEntry)
#include "tst_writing_history_entry.moc"
