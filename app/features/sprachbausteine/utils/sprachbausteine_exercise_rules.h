#pragma once

#include "features/sprachbausteine/domain/entities/luckentext_teil.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"

#include <QDateTime>
#include <QMap>
#include <QString>

namespace vesk {

// The exercise page's rules for one Teil: which Teil a route's "type" names, its time, how it is
// scored and what the remark says.
namespace SprachbausteineExerciseRules {

// Both Teile are timed to 18 minutes, whatever the payload says.
inline constexpr int durationMinutes = 18;
inline constexpr int durationSeconds = durationMinutes * 60;
// The longest untimed session counted.
inline constexpr int maxUntimedSeconds = 86400;

// "2" for the route's "type" "2", "1" for anything else, "" included.
[[nodiscard]] QString teilIdFor(const QString &type);
[[nodiscard]] const LuckentextTeil &teilFor(const SprachbausteineExercisePayload &payload, const QString &type);
// The revision a submission carries: the Teil's, else the payload's; "" when neither has one.
[[nodiscard]] QString contentRevisionFor(const SprachbausteineExercisePayload &payload, const QString &type);

// Gaps whose answer is set and is the expected one.
[[nodiscard]] int correctCount(const LuckentextTeil &teil, const QMap<QString, QString> &answers);
// correct / total in percent, halves away from zero, within 0..100; 0 when there is nothing.
[[nodiscard]] int scorePercent(int correct, int total);
// The text id of the remark for that result.
[[nodiscard]] QString remarkKey(int correct, int total);

// Timed, once the countdown ran: the seconds it consumed (0..1080). Otherwise the wall-clock
// seconds since the page opened (0..86400).
[[nodiscard]] int sessionDurationSeconds(
    bool timed, bool countdownStarted, int remainingSeconds, const QDateTime &startedAt, const QDateTime &now);

// The tour's answers: each gap's first option, else its expected word; gaps with neither or
// without an id stay open.
[[nodiscard]] QMap<QString, QString> tourAnswers(const LuckentextTeil &teil);

} // namespace SprachbausteineExerciseRules

} // namespace vesk
