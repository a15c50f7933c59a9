#include "shared/widgets/vk_auth_orbital_motion.h"

#include "core/constants/responsive_constants.h"

#include <QJSEngine>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vesk {

namespace {

constexpr double spotlightHalo = 46;
constexpr double spotlightSwingMargin = 10;
constexpr double formDimming = 0.62;
constexpr double badgeEdge = 10;
constexpr double keepOutSlack = 1e-6;

// std::clamp with bounds that may cross: the upper bound wins, as the layout needs.
double clampTo(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

bool usable(const QSizeF &size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}

} // namespace

QRectF authWideFormRect(const QSizeF &size)
{
    const double left = size.width() * 5.0 / 11.0;
    return {left, 0, size.width() - left, size.height()};
}

QRectF authNarrowFormRect(const QSizeF &size)
{
    const double top = size.height() * 0.42;
    return {0, top, size.width(), size.height() - top};
}

std::pair<double, double> authOrbitalHarmonicFactors(double x, int phaseIndex)
{
    const double a = phaseIndex * 1.37;
    const double d = 1 + 0.38 + 0.22;
    const double fx
        = (std::sin(x + a) + 0.38 * std::sin(2.7 * x + 0.9 + a) + 0.22 * std::sin(5.1 * x + 0.2 + 0.5 * a)) / d;
    const double fy
        = (std::cos(x + 0.7 * a) + 0.38 * std::cos(2.2 * x + 0.4 + a) + 0.22 * std::cos(4.3 * x + 1.1 + 0.5 * a)) / d;
    return {fx, fy};
}

QPointF authViewportSpotlightCenter(const QSizeF &size, double angle)
{
    const auto [fx, fy] = authOrbitalHarmonicFactors(angle);
    const double w = size.width();
    const double h = size.height();
    return {w / 2 + fx * std::max(0.0, w / 2 - spotlightHalo - spotlightSwingMargin),
        h / 2 + fy * std::max(0.0, h / 2 - spotlightHalo - spotlightSwingMargin)};
}

double spotlightAlphaForForm(const QPointF &point, const QRectF &form, double alpha)
{
    return form.contains(point) ? alpha * formDimming : alpha;
}

OrbitalHeroMetrics orbitalHeroMetrics(
    double maxWidth, double maxHeight, double screenHeight, double logoScale, bool fillHeight)
{
    const double w = maxWidth;
    const bool finiteHeight = std::isfinite(maxHeight);
    double a = 0;
    if (fillHeight && finiteHeight) {
        a = std::max(maxHeight, 220.0);
    } else {
        const double b = finiteHeight ? maxHeight : 0.4 * screenHeight;
        a = std::max(220.0, std::min(0.95 * w, b));
    }
    const double d = clampTo(w / 4 - 4, 34, 46);
    const double r = d / 2;
    const double icon = clampTo(0.48 * d, 16, 22);
    const double e = std::min(w, a);
    const bool large = logoScale > 1.001;
    const double orbitCap = large ? std::min(0.5 * e - r - 4, 218.0) : 158;
    const double orbitFactor = large ? 0.44 : 0.38;
    const double firstLogoCap = large ? std::min(0.7 * w, 0.7 * a) : std::min(0.55 * w, 0.55 * a);
    const double logoMargin = large ? 3.5 : 6;
    const double orbit = clampTo(e * orbitFactor, 36 + r, orbitCap);
    const double u = clampTo(2 * (orbit - r - 11), 84, firstLogoCap);
    const double secondLogoCap = clampTo(2 * (orbit - r - logoMargin), 84, std::min(0.78 * w, 0.78 * a));
    const double logo = clampTo(u * logoScale, 84, secondLogoCap);
    return {a, d, icon, orbit, logo};
}

QPointF authModulePosition(const QSizeF &size, int index, const QRectF &logoRect, double badgeDiameter, double angle)
{
    const auto [fx, fy] = authOrbitalHarmonicFactors(angle, index);
    const double r = badgeDiameter / 2;
    const double w = size.width();
    const double h = size.height();
    const auto bounded = [&](QPointF p) {
        return QPointF(
            clampTo(p.x(), r + badgeEdge, w - badgeEdge - r), clampTo(p.y(), r + badgeEdge, h - badgeEdge - r));
    };
    const double sx = std::max(0.0, (w - 2 * r - 2 * badgeEdge) / 2);
    const double sy = std::max(0.0, (h - 2 * r - 2 * badgeEdge) / 2);
    const QPointF p = bounded({w / 2 + fx * sx, h / 2 + fy * sy});

    const double k = std::min(logoRect.width(), logoRect.height()) / 2 + r + keepOutSlack;
    const QPointF c = logoRect.center();
    const QPointF v = p - c;
    const double length = std::hypot(v.x(), v.y());
    if (length >= k)
        return p;
    const auto onCircle = [&](double phi) { return bounded(c + k * QPointF(std::cos(phi), std::sin(phi))); };
    if (length >= keepOutSlack) {
        const QPointF q = bounded(c + v * (k / length));
        const QPointF fromCentre = q - c;
        if (std::hypot(fromCentre.x(), fromCentre.y()) >= k)
            return q;
        return onCircle(std::atan2(fromCentre.y(), fromCentre.x()));
    }
    return onCircle(index * std::numbers::pi / 2 - std::numbers::pi / 2);
}

AuthOrbitalMotion *AuthOrbitalMotion::create(QQmlEngine *, QJSEngine *engine)
{
    auto *motion = new AuthOrbitalMotion(engine);
    QJSEngine::setObjectOwnership(motion, QJSEngine::JavaScriptOwnership);
    return motion;
}

bool AuthOrbitalMotion::useWideSplit(double width, double height)
{
    return useAuthWideSplitLayout(QSizeF(width, height));
}

QRectF AuthOrbitalMotion::wideFormRect(double width, double height)
{
    return authWideFormRect(QSizeF(width, height));
}

QRectF AuthOrbitalMotion::narrowFormRect(double width, double height)
{
    return authNarrowFormRect(QSizeF(width, height));
}

QPointF AuthOrbitalMotion::spotlightCenter(double width, double height, double angle)
{
    if (!usable(QSizeF(width, height)))
        return {};
    return authViewportSpotlightCenter(QSizeF(width, height), angle);
}

double AuthOrbitalMotion::spotlightAlpha(const QPointF &point, const QRectF &form, double alpha)
{
    return spotlightAlphaForForm(point, form, alpha);
}

QVariantMap AuthOrbitalMotion::heroMetrics(
    double maxWidth, double maxHeight, double screenHeight, double logoScale, bool fillHeight)
{
    const double height = maxHeight < 0 ? std::numeric_limits<double>::infinity() : maxHeight;
    const OrbitalHeroMetrics m = orbitalHeroMetrics(maxWidth, height, screenHeight, logoScale, fillHeight);
    return {{QStringLiteral("height"), m.height}, {QStringLiteral("badgeDiameter"), m.badgeDiameter},
        {QStringLiteral("iconSize"), m.iconSize}, {QStringLiteral("orbitRadius"), m.orbitRadius},
        {QStringLiteral("logoSide"), m.logoSide}};
}

QPointF AuthOrbitalMotion::modulePosition(
    double width, double height, int index, const QRectF &logoRect, double badgeDiameter, double angle)
{
    return authModulePosition(QSizeF(width, height), index, logoRect, badgeDiameter, angle);
}

} // namespace vesk
