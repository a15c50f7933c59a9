#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace vesk::host {

// A learner's steps read from a file and played on the main window, so that a test can take the
// real program to a page before it closes it. Built into trees with tests only; the program starts
// it when KOLVANI_TEST_DRIVE names such a file. One step a line, blank lines and "#" lines skipped:
//   go <location>             the app's router goes there
//   tap <objectName>          a click at the centre of the first shown item of that name, once it
//                             is enabled, has stopped moving and nothing covers it
//   wait <objectName> [<property>=<value>]
//                             until an item of that name is shown (and its property reads so;
//                             with a property, any object of that name, a page's controller say)
//   type <objectName> <text>  the item takes the focus and gets the text as key presses
// Each step waits as long as it takes; the test bounds the whole. It prints "drive: <step>" as a
// step starts and "drive: done" after the last, on the standard error.
class TestDrive : public QObject {
    Q_OBJECT
public:
    TestDrive(QQuickWindow &window, QQmlEngine &engine, QStringList steps, QObject *parent = nullptr);

    // The drive named by KOLVANI_TEST_DRIVE, started; null when the variable is not set. A file that
    // cannot be read prints why and starts nothing.
    [[nodiscard]] static std::unique_ptr<TestDrive> fromEnvironment(QQuickWindow &window, QQmlEngine &engine);

    void start();

private:
    void poll();
    // True when the step is done; false to be asked again at the next poll.
    bool runStep(const QString &step);
    bool go(const QString &location);
    bool tap(const QString &objectName);
    bool type(const QString &objectName, const QString &text);
    [[nodiscard]] QQuickItem *shown(const QString &objectName) const;
    void click(const QPointF &at);

    QPointer<QQuickWindow> m_window;
    QQmlEngine &m_engine;
    QStringList m_steps;
    qsizetype m_next = 0;
    bool m_announced = false;
    // Where the item to tap was at the last poll: it is tapped once it stays put.
    QPointF m_lastCentre{-1, -1};
    // What covered it, said once.
    QString m_lastCover;
    QTimer m_timer;
};

} // namespace vesk::host
