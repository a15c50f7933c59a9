#pragma once

#include "core/localization/text_key.h"
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/domain/entities/exam_result.h"
#include "features/exam_day/domain/entities/exam_session_summary.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <chrono>
#include <exception>

namespace vesk {

// The texts several exam-day screens share, as text keys that QML turns into words in the
// active language, and the two texts made of numbers (the countdown and a date).
namespace exam_day_labels {

// A refusal of the exam-day backend: its code's text (the generic one for codes without a text
// of their own); any other failure (time-out, lost connection, ...): the network text.
[[nodiscard]] TextKey error(const std::exception_ptr &failure);
[[nodiscard]] TextKey blockName(ExamBlockId block);
[[nodiscard]] TextKey blockState(ExamBlockState state);
[[nodiscard]] TextKey sessionStatus(ExamSessionStatus status);
[[nodiscard]] TextKey outcome(ExamOutcome outcome);
// The five skills by their exact key; any other key is shown as it is.
[[nodiscard]] TextKey skillName(const QString &skillKey);
// "mm:ss" below an hour, "h:mm:ss" from an hour on; whole seconds, never negative.
[[nodiscard]] QString countdown(std::chrono::milliseconds duration);
// The date and time in local time: the day, the abbreviated month and the year in the locale's
// order, then the 24-hour time ("15. Dez. 2026 09:30", "Dec 15, 2026 09:30").
[[nodiscard]] QString dateTime(const QLocale &locale, const QDateTime &date);

} // namespace exam_day_labels

} // namespace vesk
