#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"

#include "core/constants/module_constants.h"
#include "core/localization/locale_provider.h"
#include "core/providers/http_client_provider.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/grammar_daily/data/repositories/grammar_daily_repository_impl.h"
#include "features/grammar_daily/services/grammar_daily_service.h"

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

QCoro::Task<void> pushServerSessions(
    std::shared_ptr<GrammarDailyService> service, StreamSink<QList<ExerciseAttempt>> sink)
{
    try {
        sink.add(co_await service->getPracticeSessions());
    } catch (...) {
        sink.addError(std::current_exception());
    }
}

} // namespace

const Provider<std::shared_ptr<GrammarDailyRepository>> grammarDailyRepositoryProvider{"grammarDailyRepository",
    [](Ref &ref) -> std::shared_ptr<GrammarDailyRepository> {
        const QString lang = GrammarDailyConstants::grammarLangForLocale(ref.watch(localeProvider));
        HttpClient *client = ref.watch(httpClientProvider);
        auto queue = ref.watch(offlineSubmitQueueProvider);
        return std::make_shared<GrammarDailyRepositoryImpl>(
            *client, [lang] { return lang; }, std::move(queue));
    },
    {}};

const Provider<std::shared_ptr<GrammarDailyService>> grammarDailyServiceProvider{"grammarDailyService",
    [](Ref &ref) { return std::make_shared<GrammarDailyService>(ref.watch(grammarDailyRepositoryProvider)); }, {}};

const FutureProvider<GrammarDailyTopic> grammarDailyTopicProvider{
    "grammarDailyTopic", [](Ref &ref) -> QCoro::Task<GrammarDailyTopic> {
        (void)ref.watch(localeProvider);
        const auto service = ref.watch(grammarDailyServiceProvider);
        co_return co_await service->getOfTheDay();
    }};

const FutureProvider<QList<GrammarDailyExercise>> grammarDailyExercisesProvider{"grammarDailyExercises",
    [](Ref &ref) -> QCoro::Task<QList<GrammarDailyExercise>> {
        (void)ref.watch(localeProvider);
        const auto service = ref.watch(grammarDailyServiceProvider);
        co_return co_await service->getExercisesOfTheDay();
    },
    listToQml<GrammarDailyExercise>};

const FutureProvider<QList<ExerciseType>> grammarDailyChoiceTypesProvider{"grammarDailyChoiceTypes",
    [](Ref &ref) -> QCoro::Task<QList<ExerciseType>> {
        const auto service = ref.watch(grammarDailyServiceProvider);
        co_return service->getChoiceTypes();
    },
    listToQml<ExerciseType>};

const FutureProvider<QList<ExerciseAttempt>> grammarDailyAttemptsProvider{"grammarDailyAttempts",
    [](Ref &ref) -> QCoro::Task<QList<ExerciseAttempt>> {
        const auto service = ref.watch(grammarDailyServiceProvider);
        co_return service->getAttempts();
    },
    listToQml<ExerciseAttempt>};

const StreamProvider<QList<ExerciseAttempt>> grammarPracticeSessionsProvider{"grammarPracticeSessions",
    [](Ref &ref, StreamSink<QList<ExerciseAttempt>> sink) {
        const auto service = ref.watch(grammarDailyServiceProvider);
        try {
            sink.add(service->getLocalPracticeSessions());
        } catch (...) {
            sink.addError(std::current_exception());
            return;
        }
        runDetached(pushServerSessions(service, sink), QStringLiteral("grammar practice sessions"));
    },
    listToQml<ExerciseAttempt>};

const FutureProviderFamily<std::optional<GrammarDailyResultArgs>, QString> grammarPracticeSessionResultProvider{
    "grammarPracticeSessionResult",
    [](Ref &ref, QString attemptId) -> QCoro::Task<std::optional<GrammarDailyResultArgs>> {
        const auto service = ref.watch(grammarDailyServiceProvider);
        co_return co_await service->getPracticeSessionResult(std::move(attemptId));
    },
    [](const std::optional<GrammarDailyResultArgs> &result) {
        return result ? QVariant::fromValue(*result) : QVariant();
    }};

} // namespace vesk
