#include "core/providers/http_client_provider.h"

#include "config/env/environment.h"
#include "core/network/http_client.h"
#include "core/network/session_end_handler.h"
#include "core/providers/secure_storage_provider.h"

namespace vesk {

const Provider<std::shared_ptr<SessionEndHandler>> sessionEndHandlerProvider{"sessionEndHandler",
    [](Ref &ref) -> std::shared_ptr<SessionEndHandler> {
        return std::make_shared<AppSessionEndHandler>(*ref.read(ovSecureStorageProvider));
    },
    {}};

// Read, not watched: the client is never rebuilt under the repositories that hold it.
const Provider<std::shared_ptr<ApiHttpClient>> apiHttpClientProvider{"apiHttpClient",
    [](Ref &ref) {
        auto storage = ref.read(ovSecureStorageProvider);
        auto sessionEnd = ref.read(sessionEndHandlerProvider);
        return std::make_shared<ApiHttpClient>(
            ApiHttpClient::defaultOptions(Environment::apiBaseUrl()), std::move(storage), std::move(sessionEnd));
    },
    {}};

const Provider<HttpClient *> httpClientProvider{
    "httpClient", [](Ref &ref) { return &ref.read(apiHttpClientProvider)->client(); }, {}};

} // namespace vesk
