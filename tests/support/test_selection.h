#pragma once

// Running a test class with Qt Test's options and one more, `--except=<function>[,<function>...]`:
// every test function but those. A test split into CTest parts (vesk_add_test_part) runs its long
// functions apart and the rest with this option, so that a function added later is never left out.
// The tests of a folder's shared executable run through it (group/test_group.h); a test with a
// main() of its own takes parts when its main() runs the test class through it.

class QObject;

namespace vesk::test {
// QTest::qExec, and the option above.
int execGroupedTest(QObject *test, int argc, char *argv[]);
} // namespace vesk::test
