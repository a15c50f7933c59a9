/*
 * Decides which Teil an exercise route means and how its answers are scored, remarked on and
 * timed. The functions keep no state: correctCount gives the number that scorePercent and
 * remarkKey can take together with a total, and teilFor builds on teilIdFor so that both read the
 * route's type alike.
 */
#include "features/sprachbausteine/utils/sprachbausteine_exercise_rules.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace vesk::SprachbausteineExerciseRules {

QString teilIdFor(const QString &type)
{
    return type == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
}

const LuckentextTeil &teilFor(const SprachbausteineExercisePayload &payload, const QString &type)
{
    return teilIdFor(type) == QLatin1String("2") ? payload.teil2 : payload.teil1;
}

QString contentRevisionFor(const SprachbausteineExercisePayload &payload, const QString &type)
{
    const QString &own = teilFor(payload, type).contentRevision;
    return own.isEmpty() ? payload.contentRevision : own;
}

int correctCount(const LuckentextTeil &teil, const QMap<QString, QString> &answers)
{
    return static_cast<int>(std::count_if(teil.gaps.cbegin(), teil.gaps.cend(), [&](const LuckentextGap &gap) {
        // A gap missing from the map yields an empty string. Without the empty check, an
        // unanswered gap would count as correct if its expected id were empty too.
        const QString answer = answers.value(gap.id);
        return !answer.isEmpty() && answer == gap.correctAnswerId();
    }));
}

int scorePercent(int correct, int total)
{
    if (total == 0)
        return 0;
    // std::round takes halves away from zero.
    const double percent = std::round(correct * 100.0 / total);
    // 1 of 8 is 12.5 percent and becomes 13; a count above the total is held at 100.
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

QString remarkKey(int correct, int total)
{
    if (total < 1)
        return QStringLiteral("sprachbausteineRemarkNothingToScore");
    if (correct < 1)
        return QStringLiteral("sprachbausteineRemarkNoCorrect");
    const double ratio = static_cast<double>(correct) / total;
    // Each bound belongs to the remark above it: 7 of 20 is 0.35 and already reads as progress.
    if (ratio < 0.35)
        return QStringLiteral("sprachbausteineRemarkWeak");
    if (ratio < 0.55)
        return QStringLiteral("sprachbausteineRemarkProgress");
    if (ratio < 0.75)
        return QStringLiteral("sprachbausteineRemarkSolid");
    if (ratio < 1.0)
        return QStringLiteral("sprachbausteineRemarkStrong");
    return QStringLiteral("sprachbausteineRemarkFull");
}

int sessionDurationSeconds(
    bool timed, bool countdownStarted, int remainingSeconds, const QDateTime &startedAt, const QDateTime &now)
{
    // With 300 seconds left, 1080 - 300 gives 780 seconds used.
    if (timed && countdownStarted && remainingSeconds >= 0)
        return std::clamp(durationSeconds - remainingSeconds, 0, durationSeconds);
    // A clock set back gives a negative span, which counts as 0. Clamping comes before the cast so
    // that a huge span cannot overflow int.
    const qint64 elapsed = startedAt.secsTo(now);
    return static_cast<int>(std::clamp<qint64>(elapsed, 0, maxUntimedSeconds));
}

QMap<QString, QString> tourAnswers(const LuckentextTeil &teil)
{
    QMap<QString, QString> answers;
    for (const LuckentextGap &gap : teil.gaps) {
        if (gap.id.isEmpty())
            continue;
        if (!gap.options.isEmpty())
            answers.insert(gap.id, gap.options.first().id);
        else if (!gap.correctAnswerId().isEmpty())
            answers.insert(gap.id, gap.correctAnswerId());
    }
    return answers;
}

} // namespace vesk::SprachbausteineExerciseRules
