#pragma once

#include "core/providers/providers.h"

namespace vesk {

class HttpClient;

// The configured backend client (ApiHttpClient::instance()). Every repository reads it here,
// so that tests can override it with a client of their own. Never null; lives for the process.
extern const Provider<HttpClient *> httpClientProvider;

} // namespace vesk
