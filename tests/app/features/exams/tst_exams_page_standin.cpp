// The exams page over the real module repositories and the stand-in backend: the composed
// catalogue reaches the page's sections and rows, and a stored attempt shows its score and the
// day its date text names, whatever the local zone.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/transport/http_client.h"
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

#include "../../scoped_time_zone.h"
#include "../standin_api.h"
#include "support/page_harness.h"

#include <QtTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The app's wiring of the four served modules over the stand-in, signed in, and the page over it.
struct PageStandinFixture {
    PageStandinFixture()
    {
        // First: the harness installs the fake plugins every store below writes through.
        page = std::make_unique<PageHarness>(PageHarness::Options{QSize(1280, 1000), {}});
        api.signIn();
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(httpClientProvider, &api.client()),
            override(modelltestsRepositoryProvider,
                [this](Ref &) -> std::shared_ptr<ModelltestsRepository> {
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
        setAppContainer(container.get());
    }
    ~PageStandinFixture()
    {
        settle();
        // The page lets go of the container before the container goes.
        page.reset();
        setAppContainer(nullptr);
        container.reset();
    }
    // The background syncs of the attempt histories and the calls still under way end while the
    // harness, whose preferences their stores write, is still there.
    void settle()
    {
        for (const char *sync :
            {"listening attempts sync", "reading attempts sync", "gap-text attempts sync", "writing history refresh"})
            QTRY_COMPARE(runningDetachedTasks(QString::fromLatin1(sync)), 0);
        (void)api.waitForCalls();
    }

    test::FakePreferences preferences;
    test::StandinApi api{QStringLiteral("tst_exams_page")};
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<PageHarness> page;
};

QString standinTextOf(QObject *object)
{
    return object ? object->property("text").toString() : QStringLiteral("<missing>");
}

} // namespace

class TestExamsPageStandin : public QObject {
    Q_OBJECT

private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    void showsTheComposedCatalogue()
    {
        test::ScopedTimeZone local("Pacific/Kiritimati");
        PageStandinFixture f;
        PageHarness &page = *f.page;
        // A listening attempt stored late on 7 March (UTC): the 8th already in the local zone.
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("attempt-page-1");
        attempt.date = QStringLiteral("2025-03-07T23:30:00Z");
        attempt.score = 70;
        ListeningAttemptsLocalStorage(f.container->read(activePracticeStorageBucketProvider))
            .upsertAttempt(QStringLiteral("1"), attempt, {}, {}, 0, 0, false);

        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk.Exams\nExamsPage {}"), qPrintable(page.errors()));
        for (const char *module : {"horen", "lesen", "sprachbausteine", "schreiben"})
            QVERIFY2(page.waitForItem(QStringLiteral("examsGroup_") + QLatin1String(module), 15000), module);

        const int total = catalogSize(f);
        QCOMPARE(standinTextOf(page.findObject("examsCount")), QStringLiteral("%1 Übungen").arg(total));

        auto *teil2 = page.findItem("examsItemRow_horen-mt1-t2");
        QVERIFY(teil2);
        QCOMPARE(
            standinTextOf(teil2->findChild<QQuickItem *>("examsItemTitle")), QStringLiteral("Modelltest 1 · Teil 2"));

        auto *attempted = page.findItem("examsItemRow_horen-mt1-t1");
        QVERIFY(attempted);
        QCOMPARE(standinTextOf(attempted->findChild<QQuickItem *>("examsItemScorePill")), QStringLiteral("70 %"));
        QCOMPARE(standinTextOf(attempted->findChild<QQuickItem *>("examsItemWhen")), QStringLiteral("07.03"));
        QTest::qWait(300);
        page.screenshot(QStringLiteral("exams_page_standin_1280"));
    }

private:
    static int catalogSize(PageStandinFixture &f)
    {
        const AsyncValue<QList<ExamCatalogItem>> value = f.container->read(examsCatalogProvider);
        return value.hasValue() ? static_cast<int>(value.value()->size()) : -1;
    }
};

QTEST_MAIN(TestExamsPageStandin)
#include "tst_exams_page_standin.moc"
