#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The lesson page's one action. It lives as long as the page that holds it.
class GrammarDailyLessonController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // The name of the detached task an action starts (runningDetachedTasks).
    static inline const QString continueTaskName = QStringLiteral("grammar lesson continue");

    explicit GrammarDailyLessonController(QObject *parent = nullptr);

    [[nodiscard]] bool busy() const { return m_busy; }

    // Ignored while busy. A lesson not yet completed is completed first (online, or queued and
    // marked on the device), and the topic, exercises and tracks load again; then the QCM levels
    // replace the lesson. When the completion fails the page stays, ready for another press.
    Q_INVOKABLE void continueLesson(bool lessonCompleted);

Q_SIGNALS:
    void busyChanged();

private:
    [[nodiscard]] QCoro::Task<void> run(bool lessonCompleted);
    void setBusy(bool busy);

    bool m_busy = false;
};

} // namespace vesk
