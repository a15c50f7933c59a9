#include "shared/widgets/auth_motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QJSEngine>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>

namespace vesk {

namespace {

std::atomic<int> restAfter{AuthMotion::defaultRestAfterMs};

} // namespace

AuthMotion::AuthMotion(bool reduced, QObject *parent)
    : QObject(parent)
    , m_reduced(reduced)
    , m_rest(new QTimer(this))
{
    m_rest->setSingleShot(true);
    m_rest->setInterval(restAfter.load());
    connect(m_rest, &QTimer::timeout, this, [this] { setAwake(false); });
    m_rest->start();
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void AuthMotion::setRestAfterMs(int ms)
{
    restAfter = ms;
}

bool AuthMotion::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        // Every event reaches the filter: restarting the timer is all it costs.
        m_rest->start();
        setAwake(true);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AuthMotion::setAwake(bool awake)
{
    if (m_awake == awake)
        return;
    m_awake = awake;
    Q_EMIT awakeChanged();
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
