#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <utility>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The geometry of the sign-in backdrop and the orbital brand hero: pure functions of size and
// angle, so that the pictures are tested without drawing them.

// Where the form lies in each layout of the sign-in backdrop.
[[nodiscard]] QRectF authWideFormRect(const QSizeF &size);
[[nodiscard]] QRectF authNarrowFormRect(const QSizeF &size);

// The smooth, unrepeating-looking path all moving parts follow: (fx, fy), each within [-1, 1].
[[nodiscard]] std::pair<double, double> authOrbitalHarmonicFactors(double x, int phaseIndex = 0);

// The spotlight's centre over an area of `size` at `angle`.
[[nodiscard]] QPointF authViewportSpotlightCenter(const QSizeF &size, double angle);
// The spotlight dims to 0.62 of `alpha` while it passes over the form.
[[nodiscard]] double spotlightAlphaForForm(const QPointF &point, const QRectF &form, double alpha);

// The hero's sizes for the space given (width, height; an infinite height when unbounded).
struct OrbitalHeroMetrics {
    double height = 0;
    double badgeDiameter = 0;
    double iconSize = 0;
    double orbitRadius = 0;
    double logoSide = 0;
};
[[nodiscard]] OrbitalHeroMetrics orbitalHeroMetrics(
    double maxWidth, double maxHeight, double screenHeight, double logoScale, bool fillHeight);

// The centre of badge `index` in an area of `size` at `angle`, kept off the logo.
[[nodiscard]] QPointF authModulePosition(
    const QSizeF &size, int index, const QRectF &logoRect, double badgeDiameter, double angle);

// The functions above for QML.
class AuthOrbitalMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static AuthOrbitalMotion *create(QQmlEngine *, QJSEngine *engine);

    Q_INVOKABLE static bool useWideSplit(double width, double height);
    Q_INVOKABLE static QRectF wideFormRect(double width, double height);
    Q_INVOKABLE static QRectF narrowFormRect(double width, double height);
    Q_INVOKABLE static QPointF spotlightCenter(double width, double height, double angle);
    Q_INVOKABLE static double spotlightAlpha(const QPointF &point, const QRectF &form, double alpha);
    // {height, badgeDiameter, iconSize, orbitRadius, logoSide}; a negative maxHeight is unbounded.
    Q_INVOKABLE static QVariantMap heroMetrics(
        double maxWidth, double maxHeight, double screenHeight, double logoScale, bool fillHeight);
    Q_INVOKABLE static QPointF modulePosition(
        double width, double height, int index, const QRectF &logoRect, double badgeDiameter, double angle);

private:
    using QObject::QObject;
};

} // namespace vesk
