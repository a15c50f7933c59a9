#pragma once

// Qt Test's QTRY_* waits follow the machine, as the tests' other bounding waits do
// (machine_time.h). Every test compilation includes this header first (vesk_test_executable,
// tests/VeskTesting.cmake): each QTRY_VERIFY, QTRY_COMPARE and their _WITH_TIMEOUT forms then waits
// its timeout times VESK_TEST_TIME_SCALE, so a test gives the timeout it needs on two free cores
// (Qt's 5 s by default) and never scales it itself. A QTRY still only waits for its condition to
// become true: on a quick machine it returns as soon as it holds, and a condition that never holds
// still fails, only later on a busy machine.

#include "support/machine_time.h"

#include <QtTest/qtestcase.h>

#ifndef QTRY_IMPL
#error "Qt Test no longer defines QTRY_IMPL: scale its QTRY waits another way"
#endif

#undef QTRY_IMPL
// As Qt Test's own, with the timeout scaled once.
#define QTRY_IMPL(expr, timeout)                                                                                       \
    const int qt_test_timeoutValue = ::vesk::test::scaledMs(timeout);                                                  \
    const int qt_test_step = qt_test_timeoutValue < 350 ? qt_test_timeoutValue / 7 + 1 : 50;                           \
    {QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step)} QTRY_TIMEOUT_DEBUG_IMPL(                                \
        expr, qt_test_timeoutValue, qt_test_step)
