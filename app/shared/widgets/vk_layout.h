#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// Width rules of the kit's controls, from the window's width (not the space a control is
// given). The width classes: phone below 600, tablet from 600, desktop from 1024; a width that
// is not a number is none of them.
class VkLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double tabletMinWidth = 600;
    static constexpr double desktopMinWidth = 1024;
    static constexpr double maxControlWidth = 400;

    static VkLayout *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static bool isMobile(double windowWidth);
    Q_INVOKABLE static bool isTablet(double windowWidth);
    Q_INVOKABLE static bool isDesktop(double windowWidth);

    // The width of a primary (or secondary) button without an explicit width: 90 % (70 %) of
    // the window on phones and tablets, 20 % on desktops, at most 400.
    Q_INVOKABLE static double primaryButtonWidth(double windowWidth);
    Q_INVOKABLE static double secondaryButtonWidth(double windowWidth);

private:
    using QObject::QObject;
};

} // namespace vesk
