#include "support/fake_app_links.h"

namespace vesk::test {

platform::Subscription FakeAppLinks::onLink(std::function<void(const QUrl &)> callback)
{
    return m_listeners.add(std::move(callback));
}

} // namespace vesk::test
