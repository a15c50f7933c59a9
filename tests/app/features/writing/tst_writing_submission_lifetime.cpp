// The writing page's submission outliving its page, over the stand-in and without a window (so
// that the sanitizer tree runs it): the check pressed, then the page gone while the token is
// still read or the task still loads. Nothing of the page is touched afterwards, and the text
// still goes out once, pending its correction.

#include "core/plugins/plugin_access.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "features/writing/presentation/writing_exercise_controller.h"
#include "main/app_main.h"

#include "../standin_api.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QJsonArray>
#include <QPointer>
#include <QTest>

using namespace vesk;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace writing_submission_lifetime {

const QString exercisePath = QStringLiteral("/api/writing/exercise");

struct Fixture {
    Fixture()
    {
        setAppContainer(container.get());
        api.signIn();
    }
    // Members are still alive while this body runs, so background work is drained here first. The
    // wait gives up after 10 seconds and its result is dropped: a task that hangs delays the end
    // of a row but does not fail it here.
    ~Fixture()
    {
        (void)test::waitFor(
            [] {
                return runningDetachedTasks(QStringLiteral("writing submission")) == 0
                    && runningDetachedTasks(QStringLiteral("writing socket")) == 0
                    && runningDetachedTasks(QStringLiteral("exercise_completed")) == 0;
            },
            10000);
        // The pending corrections are reached through static calls and do not go with the fixture,
        // so one row's attempt would otherwise still be there for the next.
        WritingCorrectionCoordinator::clearSessionState();
        (void)api.waitForCalls();
        // The app-wide pointer is cleared before the member container is destroyed, or it would
        // dangle.
        setAppContainer(nullptr);
    }

    // Reads the request log afresh on each call, so it can be polled; a text sent twice gives two
    // entries.
    [[nodiscard]] QJsonArray submissions()
    {
        QJsonArray found;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                && object.value(QStringLiteral("path")).toString() == QLatin1String("/api/writing/submit"))
                found.append(object.value(QStringLiteral("body")));
        }
        return found;
    }

    test::StandinApi api{QStringLiteral("tst_writing_submission_lifetime")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    // Declared last because its overrides reach `api` and `queue` through `this`: it is built
    // after them and destroyed before them.
    std::unique_ptr<ProviderContainer> container = createAppContainer(
        {override(writingRepositoryProvider,
             [this](Ref &) -> std::shared_ptr<WritingRepository> {
                 return std::make_shared<WritingRepositoryImpl>(
                     api.client(), queue, [] { return WritingAttemptsLocalStorage(); }, [] { return true; });
             }),
            override(offlineSubmitQueueProvider, [this](Ref &) { return queue; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1})});
};

class TestWritingSubmissionLifetime : public QObject {
    Q_OBJECT

    test::FakePluginRegistry m_plugins;

private Q_SLOTS:
    void initTestCase() { setPluginRegistry(&m_plugins); }
    void cleanupTestCase() { setPluginRegistry(nullptr); }
    // Qt Test runs this before each data row; the plugins are shared by the rows, so preferences
    // one row saved would reach the next.
    void init()
    {
        for (const QString &key : m_plugins.fakePreferences().keys())
            m_plugins.fakePreferences().remove(key);
    }

    void pageGoneWhileTheSubmissionWaits_data()
    {
        QTest::addColumn<QString>("waiting");
        QTest::newRow("token read") << "token";
        QTest::newRow("task load") << "task";
    }

    void pageGoneWhileTheSubmissionWaits()
    {
        QFETCH(QString, waiting);
        Fixture app;
        // Scripted before the controller starts, so that its load meets the delay.
        if (waiting == QLatin1String("task"))
            app.api.script(QJsonObject{{"method", "GET"}, {"path", exercisePath}, {"delayMs", 1500}, {"times", 2}});
        auto exercise = std::make_unique<WritingExerciseController>();
        exercise->setContainer(app.container.get());
        exercise->setTeilId(QStringLiteral("1"));
        // No QML engine creates the controller here, so the test makes this call itself, after the
        // properties are set.
        exercise->componentComplete();
        test::FakeSecureStore &keychain = m_plugins.fakeSecureStore();
        if (waiting == QLatin1String("token")) {
            QTRY_VERIFY_WITH_TIMEOUT(exercise->loaded(), 8000);
            // Held only once the task has loaded, so the load itself cannot be what waits.
            keychain.holdReads();
        } else {
            QVERIFY(!exercise->loaded());
        }

        exercise->setDraft(QStringLiteral("Liebe Lena, vielen Dank für die Einladung! Ich komme gern."));
        exercise->press();
        // Shows that the submission is under way before the page goes; otherwise the row would
        // prove nothing.
        QVERIFY(exercise->submitting());
        exercise.reset();
        // Runs the event loop with the page gone and the wait still on: reads are released only
        // afterwards, and 50 ms is far below the 1500 ms of the delayed load.
        QTest::qWait(50);
        keychain.releaseReads();

        QTRY_COMPARE_WITH_TIMEOUT(app.submissions().size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("writing submission")), 0, 10000);
        // The controller is gone, so the attempt's id is taken from the body the server received.
        const QString attemptId = app.submissions().first().toObject().value(QStringLiteral("attemptId")).toString();
        QVERIFY(WritingCorrectionCoordinator::isPending(attemptId));
    }
};

} // namespace writing_submission_lifetime

QTEST_MAIN(writing_submission_lifetime::TestWritingSubmissionLifetime)
#include "tst_writing_submission_lifetime.moc"
