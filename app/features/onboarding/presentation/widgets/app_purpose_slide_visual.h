#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The arithmetic of the first-run intro's pictures, kept out of QML so that it is tested
// without drawing: the background's grain, which item a cycling visual highlights, the exam
// timer's ring and clock, and the eased parts of the entrance animations.

// How many grain dots cover an area: one per 2800 square pixels, 80 to 220.
[[nodiscard]] int appPurposeGrainDotCount(const QSizeF &size);
// Their places: successive draws of a generator seeded with 42, the same on every paint.
[[nodiscard]] QList<QPointF> appPurposeGrainDots(const QSizeF &size);
// The item of `count` that a cycling controller at `value` (0 to 1) highlights.
[[nodiscard]] int appPurposeCycleIndex(double value, int count);
// The exam timer's clock: 02:41 at the start of a 6 s run, counting down to 02:35.
[[nodiscard]] QString appPurposeClockLabel(double clockValue);
// The ring fills to 0.72 during the intro, then swings between 0.62 and 0.82.
[[nodiscard]] double appPurposeTimerRingProgress(bool introCompleted, double introValue, double loopValue);
// The cubic ease-out share of [start, end] that a run at `progress` has covered.
[[nodiscard]] double appPurposeEasedShare(double progress, double start, double end);
[[nodiscard]] double appPurposeEaseInOut(double t);

class AppPurposeVisuals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static AppPurposeVisuals *create(QQmlEngine *, QJSEngine *engine);

    // The dots as a flat list x0, y0, x1, y1, … for a Canvas.
    Q_INVOKABLE static QVariantList grainDots(double width, double height);
    Q_INVOKABLE static int cycleIndex(double value, int count);
    Q_INVOKABLE static QString clockLabel(double clockValue);
    Q_INVOKABLE static double timerRingProgress(bool introCompleted, double introValue, double loopValue);
    Q_INVOKABLE static double easedShare(double progress, double start, double end);
    Q_INVOKABLE static double easeInOut(double t);

private:
    using QObject::QObject;
};

} // namespace vesk
