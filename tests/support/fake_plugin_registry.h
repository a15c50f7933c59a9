#pragma once

#include "vesk/platform/plugin_registry.h"

#include <memory>

namespace vesk::test {

class FakePreferences;
class FakeSecureStore;
class FakeConnectivity;
class FakeAppLinks;
class FakeUrlOpening;
class FakeAppDirectories;

// A PluginRegistry with all fourteen channels, in the host's order: the fakes for preferences,
// secure store, connectivity, app links, URL opening and app directories, and for the rest
// plugins whose every call throws PluginUnavailableError, so a test that reaches one by mistake
// fails loudly instead of passing on a pretended success. A test replaces any channel with
// publish(). Include the header of each fake the test drives (support/fake_<kind>.h).
//   FakePluginRegistry plugins;
//   vesk::setPluginRegistry(&plugins);
//   plugins.fakeSecureStore().refuseWrites("-25308", "interaction not allowed");
class FakePluginRegistry : public platform::PluginRegistry {
public:
    FakePluginRegistry();
    FakePluginRegistry(const FakePluginRegistry &) = delete;
    FakePluginRegistry &operator=(const FakePluginRegistry &) = delete;

    [[nodiscard]] FakePreferences &fakePreferences() { return *m_preferences; }
    [[nodiscard]] FakeSecureStore &fakeSecureStore() { return *m_secureStore; }
    [[nodiscard]] FakeConnectivity &fakeConnectivity() { return *m_connectivity; }
    [[nodiscard]] FakeAppLinks &fakeAppLinks() { return *m_appLinks; }
    [[nodiscard]] FakeUrlOpening &fakeUrlOpening() { return *m_urlOpening; }
    [[nodiscard]] FakeAppDirectories &fakeAppDirectories() { return *m_appDirectories; }

private:
    std::shared_ptr<FakePreferences> m_preferences;
    std::shared_ptr<FakeSecureStore> m_secureStore;
    std::shared_ptr<FakeConnectivity> m_connectivity;
    std::shared_ptr<FakeAppLinks> m_appLinks;
    std::shared_ptr<FakeUrlOpening> m_urlOpening;
    std::shared_ptr<FakeAppDirectories> m_appDirectories;
};

} // namespace vesk::test
