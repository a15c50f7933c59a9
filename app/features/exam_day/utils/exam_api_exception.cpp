/*
 * Turns a business code and an optional status into an app error: the code alone selects the
 * message key, and both go into one detail text that toString() hands back.
 */
#include "features/exam_day/utils/exam_api_exception.h"

namespace vesk {

namespace {

QString describe(const QString &code, std::optional<int> status)
{
    return QStringLiteral("ExamApiException(%1, status: %2)")
        .arg(code, status ? QString::number(*status) : QStringLiteral("null"));
}

} // namespace

// The base class is initialised before the members, so the key and the detail are built from code
// before it is moved into m_code.
ExamApiException::ExamApiException(QString code, std::optional<int> status)
    : AppError(examDayErrorKey(code), {}, describe(code, status))
    , m_code(std::move(code))
    , m_status(status)
{
}

QString ExamApiException::toString() const
{
    return detail();
}

// The comparison is exact and case-sensitive; UNKNOWN and INVALID_RESPONSE both end at the generic
// text.
QString examDayErrorKey(const QString &code)
{
    if (code == QLatin1String("EXAM_NOT_OPEN"))
        return QStringLiteral(QT_TRID_NOOP("examDayErrorNotOpen"));
    if (code == QLatin1String("NOT_A_PARTICIPANT"))
        return QStringLiteral(QT_TRID_NOOP("examDayErrorNotParticipant"));
    if (code == QLatin1String("BLOCK_OUT_OF_ORDER"))
        return QStringLiteral(QT_TRID_NOOP("examDayErrorBlockOutOfOrder"));
    if (code == QLatin1String("EXAM_CANCELLED"))
        return QStringLiteral(QT_TRID_NOOP("examDayErrorCancelled"));
    return QStringLiteral(QT_TRID_NOOP("examDayErrorGeneric"));
}

} // namespace vesk
