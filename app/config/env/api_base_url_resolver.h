#pragma once

#include <QString>

namespace vesk {

// True when a response to an "/api/" path came back as an HTML page: the request reached a
// web server instead of the backend (usually a wrong base URL).
[[nodiscard]] bool isHtmlApiResponse(const QString &path, const QString &contentType);

} // namespace vesk
