/*
 * Wires the account feature together: the HTTP client goes into the repository, and the
 * repository, the credential store and the logout wipe go into the service. Two further providers
 * answer from the credential store alone, without a network call.
 */
#include "features/auth/domain/auth_providers.h"

#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/registration/feature_registry.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/services/auth_service.h"

namespace vesk {

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider{"authRepository",
    [](Ref &ref) -> std::shared_ptr<AuthRepository> {
        // The repository keeps a plain reference to the client, so the client must live at least
        // as long as the repository.
        return std::make_shared<AuthRepositoryImpl>(*ref.watch(httpClientProvider));
    },
    {}};

const Provider<std::shared_ptr<AuthService>> authServiceProvider{"authService",
    [](Ref &ref) {
        // The wipe steps are gathered from the registered features at the moment the service is
        // built.
        auto wipe = std::make_shared<AppSessionLocalStorage>(ref.read(featuresProvider)->wipeSteps());
        return std::make_shared<AuthService>(
            ref.watch(authRepositoryProvider), *ref.read(ovSecureStorageProvider), std::move(wipe));
    },
    {}};

const FutureProvider<std::optional<UserModel>> userFromSecureStorageProvider{"userFromSecureStorage",
    [](Ref &ref) -> QCoro::Task<std::optional<UserModel>> {
        // ref is a reference parameter, so it is used before the suspension and not after it.
        const auto storage = ref.read(ovSecureStorageProvider);
        const auto text = co_await storage->getUserData();
        co_return text ? OvSecureStorage::userFromRecord(*text) : std::nullopt;
    },
    [](const std::optional<UserModel> &user) { return user ? QVariant::fromValue(*user) : QVariant(); }};

const FutureProvider<bool> isGuestSessionProvider{"isGuestSession",
    [](Ref &ref) -> QCoro::Task<bool> { co_return ref.read(ovSecureStorageProvider)->isGuestSession(); }};

} // namespace vesk
