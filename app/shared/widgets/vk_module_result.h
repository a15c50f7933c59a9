#pragma once

#include "core/localization/text_key.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The rules of the module result view (listening and gap-text results): the verdict against
// the pass line, the time spent and the fact cards' grid.

// A score as the view shows it, 0..100.
[[nodiscard]] int moduleResultScore(int scorePercent);
// The pill beside the score ring: at, below or above the pass line, with the distance in
// points, from the clamped score.
[[nodiscard]] TextKey moduleResultThresholdPill(int scorePercent, int threshold);
// Acquired from the pass line on (60 is acquired), from the clamped score.
[[nodiscard]] bool moduleResultAcquired(int scorePercent, int threshold);
[[nodiscard]] TextKey moduleResultTitle(int scorePercent, int threshold);
// "45s", "2 min", "2 min 05 s": the same in every language.
[[nodiscard]] QString moduleResultDuration(int seconds);
// "Attempts {count} · {duration}".
[[nodiscard]] TextKey moduleResultAttemptMeta(int count, int seconds);
// One column per 160 of width, 1..3.
[[nodiscard]] int moduleResultFactColumns(double width);

// The same rules for the view's QML.
class VkModuleResult : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double factCellWidth = 160;
    static constexpr int maxFactColumns = 3;

    static VkModuleResult *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static int score(int scorePercent) { return moduleResultScore(scorePercent); }
    Q_INVOKABLE static vesk::TextKey thresholdPill(int scorePercent, int threshold)
    {
        return moduleResultThresholdPill(scorePercent, threshold);
    }
    Q_INVOKABLE static bool acquired(int scorePercent, int threshold)
    {
        return moduleResultAcquired(scorePercent, threshold);
    }
    Q_INVOKABLE static vesk::TextKey title(int scorePercent, int threshold)
    {
        return moduleResultTitle(scorePercent, threshold);
    }
    Q_INVOKABLE static QString duration(int seconds) { return moduleResultDuration(seconds); }
    Q_INVOKABLE static vesk::TextKey attemptMeta(int count, int seconds)
    {
        return moduleResultAttemptMeta(count, seconds);
    }
    Q_INVOKABLE static int factColumns(double width) { return moduleResultFactColumns(width); }

private:
    using QObject::QObject;
};

} // namespace vesk
