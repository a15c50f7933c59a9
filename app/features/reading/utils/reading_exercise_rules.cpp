/*
 * Holds the arithmetic of one reading exercise: its time limit, its tally of correct answers, the
 * percentage and remark drawn from such counts, and the duration of an attempt. The functions keep
 * no state and work only on their arguments. A tally picks its overload by the slot's Teil type,
 * and both matching types share matchCorrectCount.
 */
#include "features/reading/utils/reading_exercise_rules.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <variant>

namespace vesk::ReadingExerciseRules {

int headerTeilNumber(const QString &teilId)
{
    bool ok = false;
    const int number = teilId.trimmed().toInt(&ok);
    return ok ? number : 1;
}

int countdownPeriodSeconds(const ReadingExerciseTypesResult &cards, const QString &teilId)
{
    for (const ExerciseType &card : cards.exerciseTypes) {
        // The first card with the id decides. Negative minutes become 0 before the conversion, and
        // 15 minutes give 900 seconds.
        if (card.id == teilId)
            return std::max(0, card.durationMinutes) * 60;
    }
    return 0;
}

int matchCorrectCount(const QMap<QString, QString> &correctMatches, const ReadingAnswerMap &answers)
{
    int correct = 0;
    // Walks the expected pairs, not the answers, so answers to unknown items add nothing and a
    // missing answer never equals an expected one.
    for (auto it = correctMatches.cbegin(); it != correctMatches.cend(); ++it) {
        if (answers.find(it.key()) == std::optional<QString>(it.value()))
            ++correct;
    }
    return correct;
}

namespace {

Tally tallyOf(const ReadingTeil1 &teil, const ReadingAnswerMap &answers)
{
    // The total comes from the texts, not from the expected pairs, so a text without a pair still
    // counts as an item.
    return {matchCorrectCount(teil.correctMatches, answers), static_cast<int>(teil.texts.size())};
}

Tally tallyOf(const ReadingTeil2 &teil, const ReadingAnswerMap &answers)
{
    int correct = 0;
    for (const ReadingMcqQuestion &question : teil.questions) {
        if (answers.find(question.id) == std::optional<QString>(question.correctOptionId))
            ++correct;
    }
    return {correct, static_cast<int>(teil.questions.size())};
}

Tally tallyOf(const ReadingTeil3 &teil, const ReadingAnswerMap &answers)
{
    return {matchCorrectCount(teil.correctMatches, answers), static_cast<int>(teil.situations.size())};
}

} // namespace

Tally tally(const ReadingTeilSlot &slot, const ReadingAnswerMap &answers)
{
    return std::visit([&answers](const auto &teil) { return tallyOf(teil, answers); }, slot.data);
}

int scorePercent(int correct, int total)
{
    if (total < 1)
        return 0;
    // std::round takes halves away from zero.
    const double percent = std::round(correct * 100.0 / total);
    // The clamp holds the result in range even when correct exceeds total. For example, 1 of 8 is
    // 12.5 and gives 13.
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

QString remarkKey(int correct, int total)
{
    // Tested first, so the division below never has a zero divisor.
    if (total < 1)
        return QString::fromLatin1(QT_TRID_NOOP("readingRemarkNothingToScore"));
    if (correct < 1)
        return QString::fromLatin1(QT_TRID_NOOP("readingRemarkNoCorrect"));
    const double ratio = static_cast<double>(correct) / total;
    // Each bound belongs to the higher remark: 2 of 5 is progress, 3 of 5 solid and 4 of 5 strong;
    // only a full count or more reaches the last one.
    if (ratio < 0.4)
        return QString::fromLatin1(QT_TRID_NOOP("readingRemarkWeak"));
    if (ratio < 0.6)
        return QString::fromLatin1(QT_TRID_NOOP("readingRemarkProgress"));
    if (ratio < 0.8)
        return QString::fromLatin1(QT_TRID_NOOP("readingRemarkSolid"));
    if (ratio < 1.0)
        return QString::fromLatin1(QT_TRID_NOOP("readingRemarkStrong"));
    return QString::fromLatin1(QT_TRID_NOOP("readingRemarkFull"));
}

int sessionDurationSeconds(bool timed, bool countdownStarted, int remainingSeconds, int periodSeconds,
    const QDateTime &startedAt, const QDateTime &now)
{
    // With a period of 900 and 300 seconds remaining, the attempt took 600. A negative remainder
    // or a period of 0 falls through to the wall clock.
    if (timed && countdownStarted && remainingSeconds >= 0 && periodSeconds > 0)
        return std::clamp(periodSeconds - remainingSeconds, 0, periodSeconds);
    const qint64 elapsed = startedAt.secsTo(now);
    // A clock set back during the attempt gives 0, and clamping before the cast keeps the value
    // within int.
    return static_cast<int>(std::clamp<qint64>(elapsed, 0, maxUntimedSeconds));
}

} // namespace vesk::ReadingExerciseRules
