#pragma once

#include <QString>

#include <optional>

namespace vesk {

// The path a signed-out learner comes back to after signing in, carried as "returnTo" in the
// onboarding location. Only local paths of the peer-speaking area are kept: the value comes
// from a link, and a foreign or scheme-relative target ("//host/…") would send the learner
// off the app.
struct PostAuthReturn {
    // The trimmed text when it is a local path at or below "/speaking-peer/join",
    // "/speaking-peer/call", "/speaking-peer/host" or "/speaking-peer" (its query kept), else
    // nothing.
    [[nodiscard]] static std::optional<QString> sanitize(const QString &returnPath);
    // "/?returnTo=" and the sanitised path, URI-component encoded; "/speaking-peer/join" when
    // the path is refused.
    [[nodiscard]] static QString onboardingLocation(const QString &returnPath);

    // The landing page keeps its "returnTo" (sanitised; none forgets an earlier one) for the
    // sign-in that follows, which takes it once to go there instead of home.
    static void keepPending(const QString &returnTo);
    [[nodiscard]] static std::optional<QString> takePending();
};

} // namespace vesk
