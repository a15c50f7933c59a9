#pragma once

#include "vesk/platform/app_links.h"

#include <QUrl>

#include <optional>

namespace vesk::test {

class FakeAppLinks final : public platform::AppLinksPlugin {
public:
    [[nodiscard]] std::optional<QUrl> initialLink() const override { return m_initialLink; }
    [[nodiscard]] platform::Subscription onLink(std::function<void(const QUrl &)> callback) override;

    void setInitialLink(std::optional<QUrl> link) { m_initialLink = std::move(link); }
    // As if the desktop handed the running app a link.
    void emitLink(const QUrl &link) { m_listeners.notify(link); }
    [[nodiscard]] int listenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
    std::optional<QUrl> m_initialLink;
    platform::Listeners<QUrl> m_listeners;
};

} // namespace vesk::test
