#include "features/listening/domain/listening_providers.h"

#include "core/providers/http_client_provider.h"
#include "shared/utils/unimplemented_error.h"

namespace vesk {

const Provider<std::shared_ptr<ListeningRepository>> listeningRepositoryProvider{"listeningRepository",
    [](Ref &) -> std::shared_ptr<ListeningRepository> {
        throw UnimplementedError(
            "The listening repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const Provider<std::shared_ptr<ListeningAudioCache>> listeningAudioCacheProvider{"listeningAudioCache",
    [](Ref &ref) { return std::make_shared<ListeningAudioCache>(*ref.watch(httpClientProvider)); }, {}};

const FutureProvider<QJsonArray> listeningExerciseTypesProvider{
    "listeningExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> listeningAttemptsProvider{
    "listeningAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const Provider<bool> listeningTourModeSyncProvider{"listeningTourModeSync", [](Ref &) { return true; }};

} // namespace vesk
