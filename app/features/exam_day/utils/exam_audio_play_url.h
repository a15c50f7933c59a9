#pragma once

#include <QString>

namespace vesk {

// A granted audio URL made absolute. A URL with a scheme is kept as it is; a reference is resolved
// against the API base URL (Environment::apiBaseUrl(), or `baseUrl`): "/x" replaces its whole
// path, "x" its last segment. Text that is no URI reference throws json::JsonError.
[[nodiscard]] QString resolveExamAudioPlayUrl(const QString &url);
[[nodiscard]] QString resolveExamAudioPlayUrl(const QString &url, const QString &baseUrl);

} // namespace vesk
