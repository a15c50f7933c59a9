#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// Whether the desktop asks for animations to be turned off. Qt 6.4 has no public hint for it,
// so on Linux the desktops' own settings are read: KDE's animation speed
// ("AnimationDurationFactor" 0 in kdeglobals) and GTK's "gtk-enable-animations" (settings.ini,
// which GNOME keeps in step with its own switch). Elsewhere animations run.
class AuthMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced CONSTANT)
public:
    static AuthMotion *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool reduced() const { return m_reduced; }

    // The settings found under `configFolder` (the XDG configuration folder).
    [[nodiscard]] static bool desktopAsksReducedMotion(const QString &configFolder);

private:
    AuthMotion(bool reduced, QObject *parent);

    bool m_reduced;
};

} // namespace vesk
