/*
 * Delays opening the credential store until a key is read, written or removed. All three
 * operations ask store() for the real store and pass their arguments on to it. store() runs the
 * loader once and keeps either the store or the reason it is absent.
 */
#include "plugins/lazy_secure_store_plugin.h"

#include "plugins/host_library.h"
#include "plugins/plugin_registrations.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

LazySecureStorePlugin::LazySecureStorePlugin(Loader loader)
    : m_loader(std::move(loader))
{
}

platform::SecureStorePlugin &LazySecureStorePlugin::store()
{
    if (!m_tried) {
        // One attempt per object: after a failure, later calls throw again with the saved
        // m_loadError and do not run the loader.
        m_tried = true;
        m_store = m_loader ? m_loader(&m_loadError) : nullptr;
        if (!m_store && m_loadError.isEmpty())
            m_loadError = QStringLiteral("no credential store");
    }
    if (!m_store)
        throw platform::SecureStoreError(QStringLiteral("NoBackendAvailable"), m_loadError);
    return *m_store;
}

QCoro::Task<std::optional<QString>> LazySecureStorePlugin::read(QString key)
{
    // store() runs inside the coroutine, so a failed load arrives as an exception of the awaited
    // task, like an error from the store itself.
    co_return co_await store().read(std::move(key));
}

QCoro::Task<void> LazySecureStorePlugin::write(QString key, QString value)
{
    co_await store().write(std::move(key), std::move(value));
}

QCoro::Task<void> LazySecureStorePlugin::remove(QString key)
{
    co_await store().remove(std::move(key));
}

LazySecureStorePlugin::Loader keychainLibraryLoader()
{
    return [](QString *error) -> std::unique_ptr<platform::SecureStorePlugin> {
        using Entry = platform::SecureStorePlugin *(*)();
        QString failure;
        // The symbol must have exactly the signature of Entry, since the cast cannot check it. The
        // returned object becomes the caller's.
        if (auto entry
            = reinterpret_cast<Entry>(hostLibraryEntry("VeskKeychain", "vesk_keychain_secure_store", &failure)))
            return std::unique_ptr<platform::SecureStorePlugin>(entry());
        if (error)
            *error = QStringLiteral("the credential store could not be loaded: %1").arg(failure);
        return nullptr;
    };
}

void registerSecureStorePlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(
        platform::channels::secureStore, std::make_shared<LazySecureStorePlugin>(keychainLibraryLoader()));
}

} // namespace vesk::host
