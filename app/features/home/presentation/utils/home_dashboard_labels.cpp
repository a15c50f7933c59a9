#include "features/home/presentation/utils/home_dashboard_labels.h"

#include <QQmlEngine>

#include <algorithm>

namespace vesk::home_dashboard {

TextKey moduleLabel(const QString &moduleId)
{
    if (moduleId == QLatin1String("horen"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeModuleHoren")));
    if (moduleId == QLatin1String("sprechen") || moduleId == QLatin1String("sprechen_teile"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeModuleSprechen")));
    if (moduleId == QLatin1String("lesen"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeModuleLesen")));
    if (moduleId == QLatin1String("schreiben"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeModuleSchreiben")));
    if (moduleId == QLatin1String("sprachbausteine"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeModuleSprachbausteine")));
    return TextKey::plain(moduleId);
}

TextKey modeLabel(const QString &mode)
{
    if (mode == QLatin1String("practice"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeModePractice")));
    return TextKey(QStringLiteral(QT_TRID_NOOP("homeModeExam")));
}

TextKey relativeLabel(const QString &relativeTimeKey)
{
    if (relativeTimeKey == QLatin1String("yesterday"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeRelativeYesterday")));
    if (relativeTimeKey == QLatin1String("twoDaysAgo"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeRelativeTwoDaysAgo")));
    if (relativeTimeKey == QLatin1String("threeDaysAgo"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeRelativeThreeDaysAgo")));
    return TextKey(QStringLiteral(QT_TRID_NOOP("homeRelativeThisWeek")));
}

TextKey formatMinutes(int minutes)
{
    const int hours = minutes / 60;
    const int rest = ((minutes % 60) + 60) % 60;
    if (hours < 1)
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeDurationMinutesOnly")), {QString::number(rest)});
    if (rest != 0) {
        return TextKey(QStringLiteral(QT_TRID_NOOP("homeDurationHoursMinutes")),
            {QString::number(hours), QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'))});
    }
    return TextKey(QStringLiteral(QT_TRID_NOOP("homeDurationHoursOnly")), {QString::number(hours)});
}

bool hasHorenTeil2Title(const HomeSessionOfDay &session)
{
    return session.moduleId == QLatin1String("horen") && session.teilNumber == 2;
}

bool showsHorenWeakness(const HomeSessionOfDay &session)
{
    return session.moduleId == QLatin1String("horen") && session.weaknessPercent > 0;
}

bool showsListenStat(const HomeSessionOfDay &session)
{
    return session.moduleId == QLatin1String("horen");
}

bool showsSkillBars(const HomeData &data)
{
    return data.readinessScore.has_value() || data.attemptsTotal >= minimumAttemptsForSkillBars;
}

bool isPassing(int score, int thresholdPercent)
{
    return score >= thresholdPercent;
}

int clampPercent(int value)
{
    return std::clamp(value, 0, 100);
}

QString signedChange(int change)
{
    // A fall keeps its own sign rather than reading "+-3".
    return change < 0 ? QString::number(change) : QLatin1Char('+') + QString::number(change);
}

} // namespace vesk::home_dashboard

namespace vesk {

HomeDashboardLabels *HomeDashboardLabels::create(QQmlEngine *, QJSEngine *)
{
    return new HomeDashboardLabels();
}

TextKey HomeDashboardLabels::moduleLabel(const QString &moduleId)
{
    return home_dashboard::moduleLabel(moduleId);
}

TextKey HomeDashboardLabels::modeLabel(const QString &mode)
{
    return home_dashboard::modeLabel(mode);
}

TextKey HomeDashboardLabels::relativeLabel(const QString &relativeTimeKey)
{
    return home_dashboard::relativeLabel(relativeTimeKey);
}

TextKey HomeDashboardLabels::formatMinutes(int minutes)
{
    return home_dashboard::formatMinutes(minutes);
}

bool HomeDashboardLabels::hasHorenTeil2Title(const HomeSessionOfDay &session)
{
    return home_dashboard::hasHorenTeil2Title(session);
}

bool HomeDashboardLabels::showsHorenWeakness(const HomeSessionOfDay &session)
{
    return home_dashboard::showsHorenWeakness(session);
}

bool HomeDashboardLabels::showsListenStat(const HomeSessionOfDay &session)
{
    return home_dashboard::showsListenStat(session);
}

bool HomeDashboardLabels::showsSkillBars(const HomeData &data)
{
    return home_dashboard::showsSkillBars(data);
}

bool HomeDashboardLabels::isPassing(int score, int thresholdPercent)
{
    return home_dashboard::isPassing(score, thresholdPercent);
}

int HomeDashboardLabels::clampPercent(int value)
{
    return home_dashboard::clampPercent(value);
}

QString HomeDashboardLabels::signedChange(int change)
{
    return home_dashboard::signedChange(change);
}

} // namespace vesk
