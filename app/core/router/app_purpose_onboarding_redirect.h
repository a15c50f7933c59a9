#pragma once

#include <QString>

#include <optional>

namespace vesk {

// The first-run intro rule between "/" and "/app-intro": a signed-in learner never sees the
// intro, a signed-out one sees it on "/" until it was seen, and not again after.
[[nodiscard]] std::optional<QString> resolveAppPurposeOnboardingRedirect(
    bool introSeen, bool signedIn, const QString &path);

} // namespace vesk
