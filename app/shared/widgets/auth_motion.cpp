#include "shared/widgets/auth_motion.h"

#include <QDir>
#include <QJSEngine>
#include <QSettings>
#include <QStandardPaths>

namespace vesk {

AuthMotion::AuthMotion(bool reduced, QObject *parent)
    : QObject(parent)
    , m_reduced(reduced)
{
}

AuthMotion *AuthMotion::create(QQmlEngine *, QJSEngine *engine)
{
    bool reduced = false;
#if defined(Q_OS_LINUX)
    reduced = desktopAsksReducedMotion(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
#endif
    auto *motion = new AuthMotion(reduced, engine);
    QJSEngine::setObjectOwnership(motion, QJSEngine::JavaScriptOwnership);
    return motion;
}

bool AuthMotion::desktopAsksReducedMotion(const QString &configFolder)
{
    const QDir folder(configFolder);
    const QString kde = folder.filePath(QStringLiteral("kdeglobals"));
    if (QFile::exists(kde)) {
        const QSettings settings(kde, QSettings::IniFormat);
        bool ok = false;
        const double factor = settings.value(QStringLiteral("KDE/AnimationDurationFactor")).toDouble(&ok);
        if (ok && factor <= 0.0)
            return true;
    }
    const QString gtk = folder.filePath(QStringLiteral("gtk-3.0/settings.ini"));
    if (QFile::exists(gtk)) {
        const QSettings settings(gtk, QSettings::IniFormat);
        const QString enabled
            = settings.value(QStringLiteral("Settings/gtk-enable-animations")).toString().trimmed().toLower();
        if (enabled == QLatin1String("false") || enabled == QLatin1String("0"))
            return true;
    }
    return false;
}

} // namespace vesk
