#include "features/vocab/domain/vocab_providers.h"

#include "core/constants/module_constants.h"
#include "core/localization/locale_provider.h"
#include "core/providers/http_client_provider.h"
#include "core/utils/run_detached.h"
#include "features/vocab/data/repositories/vocab_repository_impl.h"
#include "shared/providers/connectivity_provider.h"

#include <QVariantList>

namespace vesk {

namespace {

template <typename T> QVariant listToQml(const QList<T> &items)
{
    QVariantList list;
    for (const auto &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

} // namespace

const Provider<std::shared_ptr<VocabRepository>> vocabRepositoryProvider{"vocabRepository",
    [](Ref &ref) -> std::shared_ptr<VocabRepository> {
        const QString lang = VocabConstants::langForLocale(ref.watch(localeProvider));
        HttpClient *client = ref.watch(httpClientProvider);
        return std::make_shared<VocabRepositoryImpl>(
            *client, VocabLocalStorage(), systemClock(), [lang] { return lang; });
    },
    {}};

const Provider<std::shared_ptr<VocabService>> vocabServiceProvider{
    "vocabService", [](Ref &ref) { return std::make_shared<VocabService>(ref.watch(vocabRepositoryProvider)); }, {}};

const FutureProvider<VocabOfTheWeek> vocabOfTheWeekProvider{
    "vocabOfTheWeek", [](Ref &ref) -> QCoro::Task<VocabOfTheWeek> {
        const auto service = ref.watch(vocabServiceProvider);
        co_return co_await service->getOfTheWeek();
    }};

const FutureProviderFamily<VocabEntry, QString> vocabEntryProvider{
    "vocabEntry", [](Ref &ref, QString entryId) -> QCoro::Task<VocabEntry> {
        const auto service = ref.watch(vocabServiceProvider);
        co_return co_await service->getEntry(entryId);
    }};

const FutureProviderFamily<QList<VocabEntry>, QString> vocabSearchProvider{"vocabSearch",
    [](Ref &ref, QString query) -> QCoro::Task<QList<VocabEntry>> {
        if (query.trimmed().isEmpty())
            co_return QList<VocabEntry>();
        const auto service = ref.watch(vocabServiceProvider);
        co_return co_await service->search(query);
    },
    listToQml<VocabEntry>};

const FutureProvider<QList<ExerciseAttempt>> vocabQuizAttemptsProvider{"vocabQuizAttempts",
    [](Ref &ref) -> QCoro::Task<QList<ExerciseAttempt>> {
        const auto service = ref.watch(vocabServiceProvider);
        co_return co_await service->getQuizAttempts();
    },
    listToQml<ExerciseAttempt>};

VocabProgressController::VocabProgressController(Ref &ref)
    : m_container(ref.container())
{
}

QCoro::Task<void> VocabProgressController::mark(QString entryId, VocabStatus status)
{
    // The container outlives this notifier, which a reload of its provider may delete meanwhile.
    ProviderContainer &container = m_container;
    const auto service = container.read(vocabServiceProvider);
    if (status == VocabStatus::Known)
        co_await service->markKnown(entryId);
    else
        co_await service->markLearning(entryId);
    container.invalidate(vocabOfTheWeekProvider);
    container.invalidate(vocabEntryProvider(entryId));
}

const NotifierProvider<VocabProgressController> vocabProgressControllerProvider{
    "vocabProgressController", [](Ref &ref) { return std::make_unique<VocabProgressController>(ref); }, {}};

const Provider<bool> vocabReconnectBinderProvider{
    "vocabReconnectBinder", [](Ref &ref) {
        ProviderContainer &container = ref.container();
        // The last online value seen; a loading or failed state in between keeps it.
        auto last = std::make_shared<std::optional<bool>>(ref.read(isOnlineProvider).value());
        ref.listen(isOnlineProvider, [&container, last](const AsyncValue<bool> &, const AsyncValue<bool> &next) {
            if (!next.hasValue())
                return;
            const bool online = *next.value();
            const bool cameBack = *last == false && online;
            *last = online;
            if (!cameBack)
                return;
            const auto service = container.read(vocabServiceProvider);
            runDetached(service->syncPending(), QStringLiteral("vocabulary progress sync"), service);
        });
        return true;
    }};

} // namespace vesk
