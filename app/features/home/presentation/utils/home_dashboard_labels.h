#pragma once

#include "core/localization/text_key.h"
#include "features/home/data/models/home_data.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The dashboard's names for module ids, modes, relative times and durations, and the small
// rules its cards follow. C++ decides, QML only translates the keys (VkTexts.of).
namespace home_dashboard {

// "horen", "sprechen" (and "sprechen_teile"), "lesen", "schreiben", "sprachbausteine" by their
// names; any other id is shown as it is.
[[nodiscard]] TextKey moduleLabel(const QString &moduleId);
// "practice" reads as practice; every other mode as exam.
[[nodiscard]] TextKey modeLabel(const QString &mode);
// "yesterday", "twoDaysAgo", "threeDaysAgo"; every other key reads as this week.
[[nodiscard]] TextKey relativeLabel(const QString &relativeTimeKey);
// Minutes as "0 Min.", "1 Std. 05", "2 Std." (in the language shown). The rest after the hours
// is never negative.
[[nodiscard]] TextKey formatMinutes(int minutes);

// The session of the day "horen" Teil 2 has a title of its own.
[[nodiscard]] bool hasHorenTeil2Title(const HomeSessionOfDay &session);
// The weak-spot line: a Hören session with a measured weakness.
[[nodiscard]] bool showsHorenWeakness(const HomeSessionOfDay &session);
// The listens stat: Hören sessions only.
[[nodiscard]] bool showsListenStat(const HomeSessionOfDay &session);
// The skill bars need a readiness score or at least five attempts.
[[nodiscard]] bool showsSkillBars(const HomeData &data);
// A score at the threshold passes.
[[nodiscard]] bool isPassing(int score, int thresholdPercent);
[[nodiscard]] int clampPercent(int value);
// The week's change of readiness with its sign: "+3", "+0", "-3".
[[nodiscard]] QString signedChange(int change);

// Fewer than this many attempts without a readiness score: not enough data for the bars.
inline constexpr int minimumAttemptsForSkillBars = 5;

} // namespace home_dashboard

// The functions above for the dashboard's QML.
class HomeDashboardLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static HomeDashboardLabels *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static vesk::TextKey moduleLabel(const QString &moduleId);
    Q_INVOKABLE static vesk::TextKey modeLabel(const QString &mode);
    Q_INVOKABLE static vesk::TextKey relativeLabel(const QString &relativeTimeKey);
    Q_INVOKABLE static vesk::TextKey formatMinutes(int minutes);
    Q_INVOKABLE static bool hasHorenTeil2Title(const vesk::HomeSessionOfDay &session);
    Q_INVOKABLE static bool showsHorenWeakness(const vesk::HomeSessionOfDay &session);
    Q_INVOKABLE static bool showsListenStat(const vesk::HomeSessionOfDay &session);
    Q_INVOKABLE static bool showsSkillBars(const vesk::HomeData &data);
    Q_INVOKABLE static bool isPassing(int score, int thresholdPercent);
    Q_INVOKABLE static int clampPercent(int value);
    Q_INVOKABLE static QString signedChange(int change);

private:
    using QObject::QObject;
};

} // namespace vesk
