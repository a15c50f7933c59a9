// The main() of a folder's shared test executable: `<executable> <test> [Qt Test options]` runs
// the test class registered for <test> (its source file's base name) with the options, as the
// test's own executable would. CTest runs each test this way (tests/VeskTesting.cmake).

#include "test_group.h"

#include "support/qml_warning_guard.h"

#include <QMetaMethod>
#include <QSet>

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

int execGroupedTest(QObject *test, int argc, char *argv[])
{
    static const QByteArray option = "--except=";
    QSet<QByteArray> excepted;
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!argument.startsWith(option)) {
            arguments.push_back(argv[i]);
            continue;
        }
        for (const QByteArray &name : argument.mid(option.size()).split(','))
            if (!name.isEmpty())
                excepted.insert(name);
    }
    if (excepted.isEmpty())
        return QTest::qExec(test, argc, argv);

    // The test functions as Qt Test finds them: private slots without parameters, less the
    // set-up and clean-up slots and the data functions.
    static const QSet<QByteArray> fixtures{"initTestCase", "initTestCase_data", "cleanupTestCase", "init", "cleanup"};
    std::vector<QByteArray> selected;
    const QMetaObject *meta = test->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0 || name.endsWith("_data") || fixtures.contains(name))
            continue;
        if (!excepted.remove(name))
            selected.push_back(name);
    }
    if (!excepted.isEmpty()) {
        // A misspelt name would otherwise run that function twice, or a renamed one never apart.
        std::fprintf(stderr, "--except names no test function: %s\n", excepted.values().join(", ").constData());
        return 2;
    }
    if (selected.empty()) {
        std::fprintf(stderr, "--except leaves no test function to run\n"); // Qt Test would run them all
        return 2;
    }
    for (QByteArray &name : selected)
        arguments.push_back(name.data());
    return QTest::qExec(test, int(arguments.size()), arguments.data());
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
