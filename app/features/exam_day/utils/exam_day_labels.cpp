/*
 * Maps exam-day failures, enum values and skill keys to text keys, and formats countdowns and
 * dates directly as strings. The functions keep no state and do not depend on each other; only the
 * failure mapping relies on another unit, examDayErrorKey, for the texts of refusals. QT_TRID_NOOP
 * leaves an id unchanged and marks it for Qt's translation tools, so the ids have to stay
 * literals.
 */
#include "features/exam_day/utils/exam_day_labels.h"

#include "features/exam_day/utils/exam_api_exception.h"

namespace vesk::exam_day_labels {

// Rethrowing is the only way to learn the type behind an exception_ptr. A refusal returns from its
// handler; every other exception is swallowed by the empty handler and reaches the network text,
// as does a null pointer, which must not be rethrown.
TextKey error(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const ExamApiException &refusal) {
        return TextKey(examDayErrorKey(refusal.code()));
    } catch (...) {
    }
    return TextKey(QStringLiteral(QT_TRID_NOOP("examDayErrorNetwork")));
}

// The last enumerator leaves the switch and takes the final return, so every path returns a key.
// With no default label, a compiler can warn when a new enumerator is not handled; until it gets a
// case, it would show the Schreiben text.
TextKey blockName(ExamBlockId block)
{
    switch (block) {
    case ExamBlockId::LesenSprachbausteine:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayBlockLesenSprachbausteine")));
    case ExamBlockId::Hoeren:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayBlockHoeren")));
    case ExamBlockId::Schreiben:
        break;
    }
    return TextKey(QStringLiteral(QT_TRID_NOOP("examDayBlockSchreiben")));
}

TextKey blockState(ExamBlockState state)
{
    switch (state) {
    case ExamBlockState::NotStarted:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayBlockStateNotStarted")));
    case ExamBlockState::Running:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayBlockStateRunning")));
    case ExamBlockState::Expired:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayBlockStateExpired")));
    case ExamBlockState::Submitted:
        break;
    }
    return TextKey(QStringLiteral(QT_TRID_NOOP("examDayBlockStateSubmitted")));
}

// Draft and Scheduled share one text, so the learner cannot tell a draft session from a scheduled
// one.
TextKey sessionStatus(ExamSessionStatus status)
{
    switch (status) {
    case ExamSessionStatus::Draft:
    case ExamSessionStatus::Scheduled:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySessionScheduled")));
    case ExamSessionStatus::Open:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySessionOpen")));
    case ExamSessionStatus::Cancelled:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySessionCancelled")));
    case ExamSessionStatus::Closed:
        break;
    }
    return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySessionClosed")));
}

TextKey outcome(ExamOutcome outcome)
{
    switch (outcome) {
    case ExamOutcome::Passed:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayOutcomePassed")));
    case ExamOutcome::Failed:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayOutcomeFailed")));
    case ExamOutcome::Incomplete:
        break;
    }
    return TextKey(QStringLiteral(QT_TRID_NOOP("examDayOutcomeIncomplete")));
}

// The keys are case-sensitive: "LESEN" gets its translated name, while "Lesen" matches nothing and
// is passed on as plain text instead of a text id.
TextKey skillName(const QString &skillKey)
{
    if (skillKey == QLatin1String("LESEN"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySkillLesen")));
    if (skillKey == QLatin1String("SPRACHBAUSTEINE"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySkillSprachbausteine")));
    if (skillKey == QLatin1String("HOEREN"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySkillHoeren")));
    if (skillKey == QLatin1String("SCHREIBEN"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySkillSchreiben")));
    if (skillKey == QLatin1String("SPRECHEN"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDaySkillSprechen")));
    return TextKey::plain(skillKey);
}

QString countdown(std::chrono::milliseconds duration)
{
    // The cast drops the fraction of a second, so 59,999 ms counts as 59 and shows "00:59". A
    // negative duration becomes 0 and shows "00:00".
    const qint64 total = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(duration).count());
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 seconds = total % 60;
    // Pads with zeros to two digits: 7 becomes "07". The hours do not go through it, so 3,661,000
    // ms gives "1:01:01".
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (hours == 0)
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString dateTime(const QLocale &locale, const QDateTime &date)
{
    // Qt has no date skeletons: the year, abbreviated month and day in each language's order.
    QString datePattern;
    // Only the language decides, not the country. Languages without a pattern here use the
    // locale's own short date format, which may write the month as a number.
    switch (locale.language()) {
    case QLocale::German:
        datePattern = QStringLiteral("d. MMM yyyy");
        break;
    case QLocale::French:
        datePattern = QStringLiteral("d MMM yyyy");
        break;
    case QLocale::English:
        datePattern = QStringLiteral("MMM d, yyyy");
        break;
    default:
        datePattern = locale.dateFormat(QLocale::ShortFormat);
        break;
    }
    // Converted first, because formatting would otherwise print the time in whatever zone the date
    // carries.
    const QDateTime local = date.toLocalTime();
    return locale.toString(local, datePattern + QStringLiteral(" HH:mm"));
}

} // namespace vesk::exam_day_labels
