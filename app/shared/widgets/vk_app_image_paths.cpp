#include "shared/widgets/vk_app_image_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>

namespace vesk {

VkAppImagePaths *VkAppImagePaths::create(QQmlEngine *, QJSEngine *engine)
{
    auto *paths = new VkAppImagePaths(engine);
    QJSEngine::setObjectOwnership(paths, QJSEngine::JavaScriptOwnership);
    return paths;
}

bool VkAppImagePaths::isNetworkPath(const QString &path)
{
    const QString trimmed = path.trimmed();
    return trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"));
}

QString VkAppImagePaths::assetUrl(const QString &path)
{
    static const QString assetFolder = QStringLiteral("assets/");
    const QString trimmed = path.trimmed();
    // Only relative paths below assets/, and none that climbs out of it once cleaned.
    if (!trimmed.startsWith(assetFolder) || trimmed.contains(QLatin1Char('\\')))
        return {};
    const QString cleaned = QDir::cleanPath(trimmed);
    if (!cleaned.startsWith(assetFolder) || cleaned.contains(QLatin1String("..")))
        return {};
    const QFileInfo resource(QStringLiteral(":/") + cleaned);
    if (!resource.exists() || !resource.isFile())
        return {};
    return QStringLiteral("qrc:/") + cleaned;
}

} // namespace vesk
