#pragma once

#include "core/providers/providers.h"

#include <memory>
#include <stdexcept>

namespace vesk {

class OvSecureStorage;

// The credential store over the registry's secure-store and preferences plugins. One per
// container, built at first read and kept for the container's life, which ends before the
// registry's: never invalidate it, requests in flight hold it.
extern const Provider<std::shared_ptr<OvSecureStorage>> ovSecureStorageProvider;

// A process-wide service asked for while no application container is installed.
class NoAppContainerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The application container's value of a service provider, for the few `instance()` readers
// that have no Ref at hand.
template <typename T> [[nodiscard]] T &appService(const Provider<std::shared_ptr<T>> &provider)
{
    ProviderContainer *container = appContainer();
    if (!container)
        throw NoAppContainerError("no application container for " + provider.name().toStdString());
    return *container->read(provider);
}

} // namespace vesk
