#include "core/shell/shell_nav_items.h"

#include <array>
#include <utility>

namespace vesk {

int shellBranchForPath(const QString &path)
{
    using namespace shell_branch;
    // Order matters: the first prefix that matches decides.
    static const std::array<std::pair<QLatin1StringView, int>, 20> prefixes{{
        {QLatin1StringView("/exam-day"), examDay},
        {QLatin1StringView("/exams/day"), examDay},
        {QLatin1StringView("/exams"), exams},
        {QLatin1StringView("/mock-exams"), exams},
        {QLatin1StringView("/reglages"), reglages},
        {QLatin1StringView("/prep-tips"), prepTips},
        {QLatin1StringView("/ueben"), ueben},
        {QLatin1StringView("/enrich"), enrich},
        {QLatin1StringView("/vocab"), enrich},
        {QLatin1StringView("/grammar-daily"), enrich},
        {QLatin1StringView("/grammar-daily/qcm"), enrich},
        {QLatin1StringView("/grammar-exam"), enrich},
        {QLatin1StringView("/listening"), listening},
        {QLatin1StringView("/sivra"), sivra},
        {QLatin1StringView("/speaking/sivra-live"), sivra},
        {QLatin1StringView("/speaking-peer"), speakingPeer},
        {QLatin1StringView("/speaking"), speaking},
        {QLatin1StringView("/reading"), reading},
        {QLatin1StringView("/writing"), writing},
        {QLatin1StringView("/sprachbausteine"), sprachbausteine},
    }};
    for (const auto &[prefix, branch] : prefixes) {
        if (path.startsWith(prefix))
            return branch;
    }
    return home;
}

int shellNavHighlightBranch(const QString &path)
{
    using namespace shell_branch;
    const int branch = shellBranchForPath(path);
    switch (branch) {
    case listening:
    case speaking:
    case reading:
    case writing:
    case sprachbausteine:
    case prepTips:
    case enrich:
        return ueben;
    case sivra:
        return speakingPeer;
    default:
        return branch;
    }
}

QList<ShellNavItem> buildDesktopShellNavItems()
{
    using namespace shell_branch;
    return {
        {home, QStringLiteral("home"), QStringLiteral(QT_TRID_NOOP("shellNavHome"))},
        {ueben, QStringLiteral("track_changes"), QStringLiteral(QT_TRID_NOOP("shellNavPractice"))},
        {speakingPeer, QStringLiteral("videocam"), QStringLiteral(QT_TRID_NOOP("shellNavSpeakingLive"))},
        {exams, QStringLiteral("assignment"), QStringLiteral(QT_TRID_NOOP("shellNavExams"))},
        {examDay, QStringLiteral("school"), QStringLiteral(QT_TRID_NOOP("shellNavExamDay"))},
        {reglages, QStringLiteral("person_outline"), QStringLiteral(QT_TRID_NOOP("shellNavProfile"))},
    };
}

int shellSelectedPosition(const QList<ShellNavItem> &items, const QString &path)
{
    const int lit = shellNavHighlightBranch(path);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).branchIndex == lit)
            return int(i);
    }
    return 0;
}

QString shellPathOf(const QString &location)
{
    for (qsizetype i = 0; i < location.size(); ++i) {
        if (location.at(i) == QLatin1Char('?') || location.at(i) == QLatin1Char('#'))
            return location.left(i);
    }
    return location;
}

} // namespace vesk
