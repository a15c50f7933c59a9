#pragma once

#include "vesk/platform/url_opening.h"

#include <QList>
#include <QUrl>

namespace vesk::test {

// Records every URL handed to open() instead of starting a browser.
class FakeUrlOpening final : public platform::UrlOpeningPlugin {
public:
    [[nodiscard]] bool canOpen(const QUrl &url) const override;
    [[nodiscard]] bool open(const QUrl &url) override;

    void setCanOpen(bool canOpen) { m_canOpen = canOpen; }
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }
    [[nodiscard]] const QList<QUrl> &openedUrls() const { return m_opened; }

private:
    bool m_canOpen = true;
    bool m_openSucceeds = true;
    QList<QUrl> m_opened;
};

} // namespace vesk::test
