#pragma once

#include <QByteArray>
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <utility>

// Waits that follow the machine. A test's time limits are written for two free cores; on a busy or
// small machine scripts/test sets the factor VESK_TEST_TIME_SCALE (tests/VeskTesting.cmake), and
// the CTest time-out, Qt Test's watchdog and the waits a test passes through here grow alike. A
// limit stays a limit: a hang still fails, only later. Scale the waits that bound work (a page
// settling, a call connecting), not those that check that something has not happened yet.
// Qt Test's QTRY_* waits are scaled already, in every test source (scaled_try.h): give them the
// timeout as on two free cores. So is test::waitFor below, the wait for a condition in place of
// QTest::qWaitFor; a QTest::qWaitFor that remains checks that something does not happen in time.
namespace vesk::test {

// The factor a setting of VESK_TEST_TIME_SCALE gives: the number, or 1 when it is not a number of
// at least 1 (unset, say).
double timeScaleFrom(const QByteArray &setting);

// This run's factor (the process's VESK_TEST_TIME_SCALE).
double timeScale();

// A wait of `ms` on two free cores, in this run: `ms` times the factor, rounded up.
int scaledMs(int ms);
std::chrono::milliseconds scaled(std::chrono::milliseconds wait);

// A wait that bounds work: QTest::qWaitFor with `ms` (as on two free cores, Qt's 5 s by default)
// times the factor. True once `predicate` holds, false when it still does not at the end.
template <typename Predicate> [[nodiscard]] bool waitFor(Predicate predicate, int ms = 5000)
{
    return QTest::qWaitFor(std::move(predicate), scaledMs(ms));
}

} // namespace vesk::test
