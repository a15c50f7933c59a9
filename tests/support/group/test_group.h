#pragma once

// Force-included into every test built into its folder's shared executable (vesk_add_test,
// tests/VeskTesting.cmake). QTEST_MAIN and its kin then register the test class under its source
// file's name instead of defining main(); test_group_main.cpp runs the one named on the command
// line, exactly as its own main() would have.

#include <QtTest/qtest.h>

namespace vesk::test {
using GroupedTestMain = int (*)(int argc, char *argv[]);
// Registers `main` under the base name of `file` ("tst_router" for ".../tst_router.cpp").
bool registerGroupedTest(const char *file, GroupedTestMain main);
// QTest::qExec, and one option more: `--except=<function>[,<function>...]` runs every test
// function but those (a test split into CTest parts runs its long functions apart and the rest
// with this, so that a function added later is never left out).
int execGroupedTest(QObject *test, int argc, char *argv[]);
} // namespace vesk::test

#define VESK_GROUPED_NAME_(prefix, counter) prefix##counter
#define VESK_GROUPED_NAME(prefix, counter) VESK_GROUPED_NAME_(prefix, counter)
#define VESK_GROUPED_TEST_(TestObject, id, ...)                                                                        \
    static int VESK_GROUPED_NAME(veskGroupedTestMain, id)(int argc, char *argv[]);                                     \
    [[maybe_unused]] static const bool VESK_GROUPED_NAME(veskGroupedTestRegistered, id)                                \
        = ::vesk::test::registerGroupedTest(__FILE__, &VESK_GROUPED_NAME(veskGroupedTestMain, id));                    \
    static int VESK_GROUPED_NAME(veskGroupedTestMain, id)(int argc, char *argv[])                                      \
    {                                                                                                                  \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return ::vesk::test::execGroupedTest(&tc, argc, argv);                                                         \
    }

// Qt's QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN all expand to this one.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) VESK_GROUPED_TEST_(TestObject, __COUNTER__, __VA_ARGS__)
