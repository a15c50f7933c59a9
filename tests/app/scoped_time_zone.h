#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

#include <ctime>

// Local time in a zone of the test's choosing. The suite may run in UTC, where a missing
// conversion to or from local time changes nothing; cases that set a zone with an offset and
// summer time see it.
namespace vesk::test {

// One hour ahead of UTC in winter, two in summer (from the last Sunday of March).
inline constexpr const char *berlin = "Europe/Berlin";

// The zone is the process's local time until the guard ends; the previous one comes back then.
// Qt's local-time conversions follow TZ once tzset() has run.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
        // Without the zone's data the C library silently falls back to UTC.
        if (qstrcmp(zone, berlin) == 0 && QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc() != 3600)
            qFatal("time zone %s is not installed", zone);
    }
    ~ScopedTimeZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool m_hadZone;
    QByteArray m_previous;
};

} // namespace vesk::test
