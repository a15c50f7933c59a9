// The five module repositories, overridden by their features' registrations: without them the
// repository providers fail; with them each repository gets the shared client and queue, and its
// attempts store follows the practice context at every call.

#include "core/network/transport/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/domain/listening_providers.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/data/speaking_repository_impl.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_entry.h"
#include "main/app_main.h"
#include "shared/providers/practice_context_providers.h"
#include "shared/utils/unimplemented_error.h"

#include "support/fake_plugin_registry.h"

#include <QTest>

using namespace vesk;

namespace {

// What the test checks of one repository, whatever its module.
struct Wiring {
    HttpClient *client = nullptr;
    OfflineSubmitQueue *queue = nullptr;
    std::function<QString()> storeKey; // the entry the attempts store would use now
    std::function<bool()> remoteSync;
};

template <typename Impl, typename Repository>
Wiring wiringOf(ProviderContainer &container, const Provider<std::shared_ptr<Repository>> &provider)
{
    auto repository = std::dynamic_pointer_cast<Impl>(container.read(provider));
    if (!repository)
        return {};
    return {&repository->client(), repository->queue().get(),
        [repository] { return repository->attemptsStore().entryKey(); },
        [repository] { return repository->remoteSyncEnabled(); }};
}

Wiring wiring(ProviderContainer &container, const QString &module)
{
    if (module == QLatin1String("listening"))
        return wiringOf<ListeningRepositoryImpl>(container, listeningRepositoryProvider);
    if (module == QLatin1String("reading"))
        return wiringOf<ReadingRepositoryImpl>(container, readingRepositoryProvider);
    if (module == QLatin1String("sprachbausteine"))
        return wiringOf<SprachbausteineRepositoryImpl>(container, sprachbausteineRepositoryProvider);
    if (module == QLatin1String("writing"))
        return wiringOf<WritingRepositoryImpl>(container, writingRepositoryProvider);
    return wiringOf<SpeakingRepositoryImpl>(container, speakingRepositoryProvider);
}

void modules()
{
    QTest::addColumn<QString>("module");
    for (const char *module : {"listening", "reading", "sprachbausteine", "writing", "speaking"})
        QTest::newRow(module) << QString::fromLatin1(module);
}

} // namespace

class TestAppOverrides : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;

private Q_SLOTS:
    void initTestCase() { setPluginRegistry(&m_plugins); }
    void cleanupTestCase() { setPluginRegistry(nullptr); }

    void repositoriesFailWithoutTheirRegistration_data() { modules(); }
    void repositoriesFailWithoutTheirRegistration()
    {
        QFETCH(QString, module);
        ProviderContainer container;
        try {
            (void)wiring(container, module);
            QFAIL("the repository was read without an override");
        } catch (const UnimplementedError &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(QStringLiteral("must be overridden")), qPrintable(message));
            QVERIFY2(message.contains(module, Qt::CaseInsensitive), qPrintable(message));
        }
    }

    void eachRepositoryGetsTheSharedClientAndQueue_data() { modules(); }
    void eachRepositoryGetsTheSharedClientAndQueue()
    {
        QFETCH(QString, module);
        HttpClient client(HttpClientOptions{});
        const auto app = createAppContainer({override(httpClientProvider, &client)});
        ProviderContainer &container = *app;

        const Wiring wired = wiring(container, module);
        QCOMPARE(wired.client, &client);
        QVERIFY(wired.queue);
        QCOMPARE(wired.queue, container.read(offlineSubmitQueueProvider).get());
        QVERIFY(wired.remoteSync());
    }

    // The factory reads the bucket at each call: a repository made in one context stores in
    // the other once the context has changed.
    void theAttemptsStoreFollowsTheContextAtEachCall_data() { modules(); }
    void theAttemptsStoreFollowsTheContextAtEachCall()
    {
        QFETCH(QString, module);
        HttpClient client(HttpClientOptions{});
        const auto app = createAppContainer({override(httpClientProvider, &client)});
        ProviderContainer &container = *app;
        const Wiring wired = wiring(container, module);
        const QString base = QStringLiteral("vesk_%1_attempts_v1").arg(module);

        QCOMPARE(wired.storeKey(), base);
        container.notifier(practiceContextProvider).setContext(PracticeContext::exams);
        QCOMPARE(wired.storeKey(), base + QStringLiteral("__account_exams"));
        container.notifier(practiceContextProvider).setContext(PracticeContext::module);
        QCOMPARE(wired.storeKey(), base);
    }
};

QTEST_GUILESS_MAIN(TestAppOverrides)
#include "tst_app_overrides.moc"
