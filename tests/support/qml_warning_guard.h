#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QQmlEngine;

namespace vesk::test {

// One warning the QML engine gave at run time: a TypeError or ReferenceError, a property that
// does not exist, a binding loop.
struct QmlWarning {
    QUrl url;
    int line = -1;
    QString text; // as the engine prints it, location included

    bool operator==(const QmlWarning &) const = default;
};

// Whether a QML file is one of ours: the app's modules (qrc:/qt/qml/Vesk/...) or a QML file of
// the source tree's app/ and tests/ folders. Qt's own files and inline test pages are not. A
// network picture that could not be fetched is not counted: that is the network's doing.
[[nodiscard]] bool isOwnQmlFile(const QUrl &url);

// Watches one engine for warnings about our own QML files and fails the running test on each:
// a page with a runtime error cannot pass its tests. The page harness puts one on its engine;
// the layout audit lists what it saw. A warning given when no test function runs (a fixture
// torn down after the last one) is printed, and the test executable then ends with a failure
// (lateWarningSeen).
class QmlWarningGuard : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QmlWarning &)>;

    // A child of the engine, so it lives exactly as long as the engine.
    explicit QmlWarningGuard(QQmlEngine &engine);

    // The guard on this engine, or none.
    [[nodiscard]] static QmlWarningGuard *of(const QQmlEngine *engine);
    [[nodiscard]] QList<QmlWarning> warnings() const { return m_warnings; }
    // The warnings that came since the last call: the layout audit lists each once.
    [[nodiscard]] QList<QmlWarning> takeUnaudited();

    // Replaces failing the test with this. Only the test support's own checks use it, to see
    // that the guard reports a warning at all.
    void setReport(Report report) { m_report = std::move(report); }

    // Whether a warning came when no test function was running.
    [[nodiscard]] static bool lateWarningSeen();

private:
    void take(const QmlWarning &warning);

    QList<QmlWarning> m_warnings;
    qsizetype m_audited = 0;
    Report m_report;
};

} // namespace vesk::test
