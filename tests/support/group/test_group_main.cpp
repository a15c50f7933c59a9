// The main() of a folder's shared test executable: `<executable> <test> [Qt Test options]` runs
// the test class registered for <test> (its source file's base name) with the options, as the
// test's own executable would. CTest runs each test this way (tests/VeskTesting.cmake).

#include "test_group.h"

#include "support/qml_warning_guard.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vesk::test {

namespace {
std::map<std::string, GroupedTestMain> &groupedTests()
{
    static std::map<std::string, GroupedTestMain> tests;
    return tests;
}
} // namespace

bool registerGroupedTest(const char *file, GroupedTestMain main)
{
    std::string name = file;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    groupedTests()[name] = main;
    return true;
}

} // namespace vesk::test

int main(int argc, char *argv[])
{
    const auto &tests = vesk::test::groupedTests();
    const auto found = argc >= 2 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test options]; the tests here:\n", argv[0]);
        for (const auto &[name, main] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees its options as if it had been started alone.
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    const int result = found->second(count, arguments.data());
    // A page torn down after the last test function can still give a QML warning.
    return result == 0 && vesk::test::QmlWarningGuard::lateWarningSeen() ? 1 : result;
}
