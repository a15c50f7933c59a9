#pragma once

#include "features/reading/domain/entities/reading_answer_map.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/reading/domain/entities/reading_submission.h"

#include <QDateTime>
#include <QMap>
#include <QString>

namespace vesk {

// The reading exercise page's rules for one Teil: its number in the title, its time limit, how
// it is scored, the remark and the time an attempt took.
namespace ReadingExerciseRules {

// The longest untimed session counted.
inline constexpr int maxUntimedSeconds = 86400;

// The Teil id as a number for the title; 1 when it is no number.
[[nodiscard]] int headerTeilNumber(const QString &teilId);

// The time limit of the Teil: its card's minutes in seconds; 0 without cards or a card of that id.
[[nodiscard]] int countdownPeriodSeconds(const ReadingExerciseTypesResult &cards, const QString &teilId);

// The correct answers and the number of items of one Teil.
struct Tally {
    int correct = 0;
    int total = 0;

    bool operator==(const Tally &) const = default;
};
// Matches: the expected pairs the answers hold; the total is the number of texts or situations.
// Questions: those answered with their correct option; the total is the number of questions.
[[nodiscard]] Tally tally(const ReadingTeilSlot &slot, const ReadingAnswerMap &answers);
[[nodiscard]] int matchCorrectCount(const QMap<QString, QString> &correctMatches, const ReadingAnswerMap &answers);

// correct / total in percent, halves away from zero, within 0..100; 0 when there is nothing.
[[nodiscard]] int scorePercent(int correct, int total);
// The text id of the remark for that result.
[[nodiscard]] QString remarkKey(int correct, int total);

// Timed, once the countdown ran: the seconds it consumed (0..period). Otherwise the wall-clock
// seconds since the page opened (0..86400).
[[nodiscard]] int sessionDurationSeconds(bool timed, bool countdownStarted, int remainingSeconds, int periodSeconds,
    const QDateTime &startedAt, const QDateTime &now);

} // namespace ReadingExerciseRules

} // namespace vesk
