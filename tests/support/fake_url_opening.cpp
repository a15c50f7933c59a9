#include "support/fake_url_opening.h"

namespace vesk::test {

bool FakeUrlOpening::canOpen(const QUrl &url) const
{
    return m_canOpen && url.isValid();
}

bool FakeUrlOpening::open(const QUrl &url)
{
    m_opened.append(url);
    return m_openSucceeds;
}

} // namespace vesk::test
