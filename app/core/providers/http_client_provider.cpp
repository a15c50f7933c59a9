#include "core/providers/http_client_provider.h"

#include "core/network/http_client.h"

namespace vesk {

const Provider<HttpClient *> httpClientProvider{
    "httpClient", [](Ref &) { return &ApiHttpClient::instance().client(); }, {}};

} // namespace vesk
