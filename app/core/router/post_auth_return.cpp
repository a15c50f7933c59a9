#include "core/router/post_auth_return.h"

#include <QUrl>

#include <array>
#include <utility>

namespace vesk {

namespace {

std::optional<QString> &pendingReturn()
{
    static std::optional<QString> pending;
    return pending;
}

bool isAtOrBelow(const QString &path, const QString &prefix)
{
    return path == prefix || path.startsWith(prefix + QLatin1Char('/'));
}

} // namespace

std::optional<QString> PostAuthReturn::sanitize(const QString &returnPath)
{
    const QString trimmed = returnPath.trimmed();
    if (trimmed.isEmpty() || !trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QStringLiteral("//")))
        return std::nullopt;
    const QUrl reference(trimmed, QUrl::StrictMode);
    if (!reference.isValid() || !reference.scheme().isEmpty() || !reference.authority().isEmpty())
        return std::nullopt;
    static const std::array<QString, 4> allowed{QStringLiteral("/speaking-peer/join"),
        QStringLiteral("/speaking-peer/call"), QStringLiteral("/speaking-peer/host"), QStringLiteral("/speaking-peer")};
    const QString path = reference.path(QUrl::FullyEncoded);
    for (const QString &prefix : allowed) {
        if (isAtOrBelow(path, prefix))
            return trimmed;
    }
    return std::nullopt;
}

QString PostAuthReturn::onboardingLocation(const QString &returnPath)
{
    const QString target = sanitize(returnPath).value_or(QStringLiteral("/speaking-peer/join"));
    // As a URI component: only letters, digits and -_.!~*'() stay as they are.
    return QStringLiteral("/?returnTo=") + QString::fromLatin1(QUrl::toPercentEncoding(target, "!*'()"));
}

void PostAuthReturn::keepPending(const QString &returnTo)
{
    pendingReturn() = sanitize(returnTo);
}

std::optional<QString> PostAuthReturn::takePending()
{
    return std::exchange(pendingReturn(), std::nullopt);
}

} // namespace vesk
