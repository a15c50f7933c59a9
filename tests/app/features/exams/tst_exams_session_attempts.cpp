// The exam catalogue in the running app over the stand-in, while the session runs: an attempt
// made from a Teil opened in the catalogue counts in the list as soon as the list shows again.

#include "features/listening/domain/listening_providers.h"
#include "features/listening/domain/listening_service.h"
#include "features/reading/domain/reading_providers.h"
#include "features/reading/domain/reading_service.h"

#include "../signed_in_app.h"
#include "support/await_task.h"
#include "support/page_harness.h"

#include <QDateTime>
#include <QQuickItem>
#include <QTest>
#include <QUuid>

#include <functional>

using namespace vesk;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace exams_session_attempts {

// The visible items of that name below `item`, in the item tree (several branches of the shell
// keep their pages).
void collectItems(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectItems(child, objectName, found);
}

QQuickItem *visibleChild(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    QList<QQuickItem *> items;
    collectItems(root, objectName, items);
    for (QQuickItem *item : items) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

QString newAttemptId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// What the module's exercise page does with a finished attempt of Teil 1, scored 100 %.
using Attempt = std::function<void(ProviderContainer &)>;

void listeningAttempt(ProviderContainer &container)
{
    ListeningSubmitPayload payload;
    payload.attemptId = newAttemptId();
    payload.teilId = QStringLiteral("1");
    payload.score = 100;
    payload.date = now();
    payload.durationSeconds = 60;
    payload.modelltestNumber = 1;
    container.read(listeningServiceProvider)->saveAttempt(payload);
}

void readingAttempt(ProviderContainer &container)
{
    ReadingLesenSubmitPayload payload;
    payload.id = newAttemptId();
    payload.exerciseTypeId = QStringLiteral("1");
    payload.teilId = QStringLiteral("1");
    payload.scorePercent = 100;
    payload.testedAt = now();
    payload.durationSeconds = 60;
    payload.modelltestNumber = 1;
    (void)test::awaitTask(container.read(readingServiceProvider)->submitLesenAttempt(payload), 10000);
}

} // namespace exams_session_attempts

class TestExamsSessionAttempts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void attemptsCountAtOnce_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("teilPage");
        QTest::newRow("Hören") << "horen"
                               << "/exams/horen/1/config";
        QTest::newRow("Lesen") << "lesen"
                               << "/exams/lesen/1/config";
    }

    // The list reads "0 / 6": no Teil done. The learner opens Teil 1 of a module from it and
    // finishes it at 100 %; back on the list, the Teil counts as done, in both model tests.
    void attemptsCountAtOnce()
    {
        QFETCH(QString, module);
        QFETCH(QString, teilPage);
        const QHash<QString, exams_session_attempts::Attempt> attempts{
            {QStringLiteral("horen"), exams_session_attempts::listeningAttempt},
            {QStringLiteral("lesen"), exams_session_attempts::readingAttempt},
        };
        test::SignedInApp app(QStringLiteral("tst_exams_session_attempts"));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        const auto completedText = [&] {
            QQuickItem *exams
                = exams_session_attempts::visibleChild(app.page().rootItem(), QStringLiteral("examsPage"));
            QQuickItem *group = exams_session_attempts::visibleChild(exams, QStringLiteral("examsGroup_") + module);
            QQuickItem *completed = exams_session_attempts::visibleChild(group, QStringLiteral("examsGroupCompleted"));
            return completed ? completed->property("text").toString() : QString();
        };

        app.router().go(QStringLiteral("/exams"));
        QTRY_VERIFY_WITH_TIMEOUT(completedText().startsWith(QStringLiteral("0 / ")), 15000);
        const QString total = completedText().section(QLatin1Char(' '), 2, 2);
        QVERIFY(app.callsEnded());

        app.router().go(teilPage);
        QVERIFY(app.settled());
        attempts.value(module)(app.container());
        QVERIFY(app.callsEnded());
        app.router().go(QStringLiteral("/exams"));

        const QString expected = QStringLiteral("2 / ") + total;
        QTRY_VERIFY2_WITH_TIMEOUT(completedText().startsWith(expected), qPrintable(completedText()), 15000);
        QVERIFY(app.callsEnded());
    }
};

QTEST_MAIN(TestExamsSessionAttempts)
#include "tst_exams_session_attempts.moc"
