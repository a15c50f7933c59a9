#pragma once

#include "core/providers/providers.h"

#include <memory>

namespace vesk {

class ApiHttpClient;
class HttpClient;
class SessionEndHandler;

// What the API client does when it ends a session: AppSessionEndHandler (clearing, then the
// session events), which the accounts feature replaces with its navigation and notices. Read
// once by the client.
extern const Provider<std::shared_ptr<SessionEndHandler>> sessionEndHandlerProvider;

// The configured backend client over the container's credential store. One per container,
// kept for the container's life: never invalidate it, requests in flight hold it.
extern const Provider<std::shared_ptr<ApiHttpClient>> apiHttpClientProvider;

// Its HttpClient. Every repository reads it here, so that tests can override it with a client
// of their own. Never null; lives as long as the container.
extern const Provider<HttpClient *> httpClientProvider;

} // namespace vesk
