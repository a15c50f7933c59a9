#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// Whether the desktop asks for animations to be turned off. Qt 6.4 has no public hint for it,
// so on Linux the desktops' own settings are read: KDE's animation speed
// ("AnimationDurationFactor" 0 in kdeglobals) and GTK's "gtk-enable-animations" (settings.ini,
// which GNOME keeps in step with its own switch). Elsewhere animations run.
//
// `awake`: whether the app was used (a key, a pointer moved or pressed, a wheel turned, a touch)
// in the last `restAfterMs`, or started that recently. Backdrops that would move for ever move
// only while awake: a running animation keeps the window drawing frames, seen or not, and a
// window at rest should draw nothing.
class AuthMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced CONSTANT)
    Q_PROPERTY(bool awake READ awake NOTIFY awakeChanged)
public:
    static AuthMotion *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool reduced() const { return m_reduced; }
    [[nodiscard]] bool awake() const { return m_awake; }

    static constexpr int defaultRestAfterMs = 8000;
    // For instances created from now on.
    static void setRestAfterMs(int ms);

    // The settings found under `configFolder` (the XDG configuration folder).
    [[nodiscard]] static bool desktopAsksReducedMotion(const QString &configFolder);

Q_SIGNALS:
    void awakeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AuthMotion(bool reduced, QObject *parent);
    void setAwake(bool awake);

    bool m_reduced;
    bool m_awake = true;
    QTimer *m_rest;
};

} // namespace vesk
