#pragma once

#include <QString>

namespace vesk {

// Addresses fixed when the application is built (API_BASE_URL, WEB_APP_URL); empty
// settings fall back to the built-in production hosts, which are build settings too. A tree
// built with its tests also takes the API's address from KOLVANI_TEST_API_BASE_URL when set.
class Environment {
public:
    // The REST base URL without "/api": every endpoint path starts with "/api/".
    [[nodiscard]] static QString apiBaseUrl();
    // The web front end's base URL, never with a trailing "/".
    [[nodiscard]] static QString webAppUrl();

    // The rules behind the two getters, applied to any setting and default.
    [[nodiscard]] static QString resolveApiBaseUrl(const QString &setting, const QString &fallback);
    [[nodiscard]] static QString resolveWebAppUrl(const QString &setting, const QString &fallback);

private:
    [[nodiscard]] static QString stripTrailingSlash(const QString &text);
};

} // namespace vesk
