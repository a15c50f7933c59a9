/*
 * Flags HTML answers on API paths; "Text/HTML; charset=utf-8" matches too, as the type is
 * lowercased first.
 */
#include "config/env/api_base_url_resolver.h"

namespace vesk {

bool isHtmlApiResponse(const QString &path, const QString &contentType)
{
    if (!path.contains(QLatin1String("/api/")))
        return false;
    return contentType.toLower().contains(QLatin1String("text/html"));
}

} // namespace vesk
