// The exam catalogue composed through examsCatalogProvider from the real module repositories
// over the stand-in backend: every served module listed for both model tests in module order,
// the learner's stored attempt shown, a failing module left out, and Retry (invalidation) asking
// the modules again.

#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/utils/run_detached.h"
#include "features/exams/domain/exams_providers.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/domain/listening_providers.h"
#include "features/modelltests/data/local/modelltests_local_storage.h"
#include "features/modelltests/data/repositories/modelltests_repository_impl.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/reading_providers.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/module_repository_override.h"
#include "shared/providers/practice_context_providers.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

// Keeps catalogue order, so comparing two of these lists checks the order of the items as well as
// their presence.
QStringList idsCatalogStandin(const QList<ExamCatalogItem> &items)
{
    QStringList list;
    for (const ExamCatalogItem &item : items)
        list.append(item.id);
    return list;
}

// Collapses each run of items of one module into one entry: horen, horen, lesen gives {horen,
// lesen}. Duplicates are not removed globally, so horen, lesen, horen gives three entries and a
// comparison fails when a module's items are not kept together.
QStringList modulesInOrder(const QList<ExamCatalogItem> &items)
{
    QStringList modules;
    for (const ExamCatalogItem &item : items) {
        // The empty check has to come first, because constLast() requires a non-empty list.
        if (modules.isEmpty() || modules.constLast() != item.moduleId)
            modules.append(item.moduleId);
    }
    return modules;
}

// The app's wiring of the four served modules over the stand-in, signed in.
struct Fixture {
    Fixture()
    {
        // Registry and sign-in are set up before the container, so a provider built from it
        // already finds both in place.
        setPluginRegistry(&plugins);
        api.signIn();
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(httpClientProvider, &api.client()),
            override(modelltestsRepositoryProvider,
                [this](Ref &) -> std::shared_ptr<ModelltestsRepository> {
                    // The repository is handed this fixture's own client and preferences, so both
                    // must outlive the container that holds it.
                    return std::make_shared<ModelltestsRepositoryImpl>(
                        api.client(), ModelltestsLocalStorage(&preferences));
                }),
            override(isOnlineProvider, [](Ref &, StreamSink<bool> sink) { sink.add(true); }),
            moduleRepositoryOverride<ListeningRepositoryImpl, ListeningAttemptsLocalStorage>(
                listeningRepositoryProvider),
            moduleRepositoryOverride<ReadingRepositoryImpl, ReadingAttemptsLocalStorage>(readingRepositoryProvider),
            moduleRepositoryOverride<SprachbausteineRepositoryImpl, SprachbausteineAttemptsLocalStorage>(
                sprachbausteineRepositoryProvider),
            moduleRepositoryOverride<WritingRepositoryImpl, WritingAttemptsLocalStorage>(writingRepositoryProvider),
        });
    }
    // QTRY_COMPARE runs the event loop while it polls, which lets the detached tasks advance to
    // their end instead of just being waited on.
    ~Fixture()
    {
        // Background syncs of the attempt histories finish before their client goes.
        for (const char *sync :
            {"listening attempts sync", "reading attempts sync", "gap-text attempts sync", "writing history refresh"})
            QTRY_COMPARE(runningDetachedTasks(QString::fromLatin1(sync)), 0);
        // Reset by hand, since a member is otherwise destroyed after the destructor body, when the
        // plugin registry would already be cleared.
        container.reset();
        setPluginRegistry(nullptr);
    }

    // Blocks the test until the catalogue is composed. Calls on the same fixture share one
    // container, so a later call gets the cached result unless the provider was invalidated.
    [[nodiscard]] QList<ExamCatalogItem> catalog() { return awaitTask(container->future(examsCatalogProvider)); }

    // Members are destroyed in reverse order, so the container, declared last, goes before the
    // api, preferences and plugins it was wired to. Keep it last.
    test::FakePluginRegistry plugins;
    test::FakePreferences preferences;
    test::StandinApi api{QStringLiteral("tst_exams_catalog")};
    std::unique_ptr<ProviderContainer> container;
};

} // namespace

// Each test builds its own Fixture, so cached providers and fake preferences do not carry over
// from one test to the next.
class TestExamsCatalogStandin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void composesEveryServedModule()
    {
        Fixture f;
        const QList<ExamCatalogItem> catalog = f.catalog();

        // Speaking has no loaders yet: the four served modules, in module order.
        QCOMPARE(modulesInOrder(catalog), (QStringList{"horen", "lesen", "sprachbausteine", "schreiben"}));
        const QStringList got = idsCatalogStandin(catalog);
        // A sample of ids from both model tests rather than the full list, so further exercises in
        // the backend do not break the test.
        for (const QString &id : QStringList{"horen-mt1-t1", "horen-mt1-t2", "horen-mt1-t3", "horen-mt2-t1",
                 "lesen-mt1-t1", "lesen-mt2-t3", "sprachbausteine-mt1-t1", "sprachbausteine-mt2-t2"})
            QVERIFY2(got.contains(id), qPrintable(id + QStringLiteral(" missing from ") + got.join(',')));
        QVERIFY(
            std::any_of(got.cbegin(), got.cend(), [](const QString &id) { return id.startsWith("schreiben-mt1-t"); }));

        // Dereferenced below without an end check: the loop above has already left the test if
        // "horen-mt1-t2" was missing.
        const auto horen2 = std::find_if(
            catalog.cbegin(), catalog.cend(), [](const ExamCatalogItem &i) { return i.id == "horen-mt1-t2"; });
        QCOMPARE(horen2->title, QStringLiteral("Modelltest 1 · Teil 2"));
        QCOMPARE(horen2->modelltestId, 1);
        QVERIFY(!horen2->imagePath.isEmpty());

        // Within each module: model test 1 before 2.
        for (qsizetype i = 1; i < catalog.size(); ++i) {
            // Comparing neighbours is enough, because the check on modulesInOrder has shown that
            // each module forms a single run. Equality is allowed since several parts share a
            // model test, as horen-mt1-t1 and horen-mt1-t2 do.
            if (catalog[i].moduleId == catalog[i - 1].moduleId)
                QVERIFY(catalog[i].modelltestId >= catalog[i - 1].modelltestId);
        }
    }

    void storedAttemptGivesStatusAndScore()
    {
        Fixture f;
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("attempt-catalog-1");
        attempt.date = QStringLiteral("2025-03-01T09:30:00Z");
        attempt.score = 70;
        // Written before the catalogue is first composed, as a result cached earlier would not
        // show it. The bucket is read from the same container the catalogue uses.
        ListeningAttemptsLocalStorage(f.container->read(activePracticeStorageBucketProvider))
            .upsertAttempt(QStringLiteral("1"), attempt, {}, {}, 0, 0, false);

        const QList<ExamCatalogItem> catalog = f.catalog();
        // The one attempt stored under "1" is expected on part 1 of both model tests.
        for (const QString &id : {QStringLiteral("horen-mt1-t1"), QStringLiteral("horen-mt2-t1")}) {
            const auto it
                = std::find_if(catalog.cbegin(), catalog.cend(), [&](const ExamCatalogItem &i) { return i.id == id; });
            QVERIFY(it != catalog.cend());
            // The optional makes a missing score fail the comparison as well as a wrong one.
            QCOMPARE(it->scorePercent, std::optional<int>(70));
            QVERIFY(it->status != ExamItemStatus::neverOpened);
            // The stored text ends in Z, so the expected time is built in UTC and the result does
            // not depend on the machine's time zone.
            QCOMPARE(it->lastAttemptAt, std::optional(QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC)));
        }
    }

    // A module whose content fails adds nothing; the others still appear. Retry asks again.
    void failingModuleIsLeftOutUntilRetry()
    {
        Fixture f;
        // Scripted before the first load and for one answer: the first writing request gets the
        // 503, and the one after invalidation is served normally.
        f.api.script({{"method", "GET"}, {"path", "/api/writing/exercise"}, {"status", 503}, {"times", 1}});

        const QList<ExamCatalogItem> first = f.catalog();
        QCOMPARE(modulesInOrder(first), (QStringList{"horen", "lesen", "sprachbausteine"}));
        // Cached: reading again asks nothing.
        const int readingCalls = f.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/reading/exercise"));
        // The request count is compared with its value after the first load, so the check does not
        // depend on how many calls that load needed.
        QCOMPARE(idsCatalogStandin(f.catalog()), idsCatalogStandin(first));
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/reading/exercise")), readingCalls);

        // Drops the cached catalogue, so the next catalog() call composes it anew. With the
        // scripted failure used up, schreiben returns in its usual last place.
        f.container->invalidate(examsCatalogProvider);
        QCOMPARE(modulesInOrder(f.catalog()), (QStringList{"horen", "lesen", "sprachbausteine", "schreiben"}));
    }
};

// No window is shown here, so a core application suffices; it still supplies the event loop that
// the awaited tasks need.
QTEST_GUILESS_MAIN(TestExamsCatalogStandin)
#include "tst_exams_catalog_standin.moc"
