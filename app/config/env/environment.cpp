#include "config/env/environment.h"

#include "vesk/build_settings.h"

#include <QRegularExpression>

namespace vesk {

QString Environment::apiBaseUrl()
{
    // Only a tree with tests names the variable: its tests run the real program on the stand-in.
    static constexpr char testVariable[] = VESK_BUILD_TEST_API_BASE_URL_VARIABLE;
    if constexpr (sizeof(testVariable) > 1) {
        const QString forTests = qEnvironmentVariable(testVariable).trimmed();
        if (!forTests.isEmpty())
            return forTests;
    }
    return resolveApiBaseUrl(QStringLiteral(VESK_BUILD_API_BASE_URL), QStringLiteral(VESK_BUILD_DEFAULT_API_BASE_URL));
}

QString Environment::webAppUrl()
{
    return resolveWebAppUrl(QStringLiteral(VESK_BUILD_WEB_APP_URL), QStringLiteral(VESK_BUILD_DEFAULT_WEB_APP_URL));
}

QString Environment::resolveApiBaseUrl(const QString &setting, const QString &fallback)
{
    // Only blanks are removed: a trailing "/" in the setting is the builder's mistake to see.
    const QString trimmed = setting.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

QString Environment::resolveWebAppUrl(const QString &setting, const QString &fallback)
{
    const QString trimmed = setting.trimmed();
    return trimmed.isEmpty() ? fallback : stripTrailingSlash(trimmed);
}

QString Environment::stripTrailingSlash(const QString &text)
{
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    QString result = text;
    result.remove(trailingSlashes);
    return result;
}

} // namespace vesk
