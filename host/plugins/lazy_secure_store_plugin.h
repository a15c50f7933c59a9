#pragma once

#include "vesk/platform/secure_store.h"

#include <functional>
#include <memory>

namespace vesk::host {

// The credential store channel as registered at start: it opens the store (VeskKeychain, with
// the keychain library and Qt D-Bus behind it) at the first read, write or removal, so the start
// maps none of it before the first frame. Without the store every call fails as
// "NoBackendAvailable", as it does when the platform has no credential store.
class LazySecureStorePlugin final : public platform::SecureStorePlugin {
public:
    // Makes the store, or answers null and why.
    using Loader = std::function<std::unique_ptr<platform::SecureStorePlugin>(QString *error)>;

    explicit LazySecureStorePlugin(Loader loader);

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;

    [[nodiscard]] bool isLoaded() const { return m_store != nullptr; }

private:
    // The store, made at the first call; throws SecureStoreError when it cannot be.
    platform::SecureStorePlugin &store();

    Loader m_loader;
    std::unique_ptr<platform::SecureStorePlugin> m_store;
    QString m_loadError;
    bool m_tried = false;
};

// Opens VeskKeychain and makes its store.
[[nodiscard]] LazySecureStorePlugin::Loader keychainLibraryLoader();

} // namespace vesk::host
