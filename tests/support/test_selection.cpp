#include "support/test_selection.h"

#include <QMetaMethod>
#include <QSet>
#include <QtTest/qtest.h>

#include <cstdio>
#include <vector>

namespace vesk::test {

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
