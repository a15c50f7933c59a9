#include "features/auth/domain/auth_providers.h"

#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/registration/feature_registry.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/services/auth_service.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace vesk {

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider{"authRepository",
    [](Ref &ref) -> std::shared_ptr<AuthRepository> {
        return std::make_shared<AuthRepositoryImpl>(*ref.watch(httpClientProvider));
    },
    {}};

const Provider<std::shared_ptr<AuthService>> authServiceProvider{"authService",
    [](Ref &ref) {
        auto wipe = std::make_shared<AppSessionLocalStorage>(ref.read(featuresProvider)->wipeSteps());
        return std::make_shared<AuthService>(
            ref.watch(authRepositoryProvider), *ref.read(ovSecureStorageProvider), std::move(wipe));
    },
    {}};

const FutureProvider<std::optional<UserModel>> userFromSecureStorageProvider{"userFromSecureStorage",
    [](Ref &ref) -> QCoro::Task<std::optional<UserModel>> {
        const auto storage = ref.read(ovSecureStorageProvider);
        const auto text = co_await storage->getUserData();
        if (!text || text->isEmpty())
            co_return std::nullopt;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            co_return std::nullopt;
        try {
            co_return UserModel::fromJson(document.object());
        } catch (const std::exception &) {
            co_return std::nullopt;
        }
    },
    [](const std::optional<UserModel> &user) { return user ? QVariant::fromValue(*user) : QVariant(); }};

const FutureProvider<bool> isGuestSessionProvider{"isGuestSession",
    [](Ref &ref) -> QCoro::Task<bool> { co_return ref.read(ovSecureStorageProvider)->isGuestSession(); }};

} // namespace vesk
