#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vesk {

// Starts a coroutine that nobody awaits (a listener's work, a background refresh, a timer's
// job). Every exception it throws is caught and reported with qWarning, naming `what`:
// an exception escaping a detached task would otherwise be lost or end the program.
void runDetached(QCoro::Task<> task, QString what);

// The same for a task that works on `keepAlive` (a repository refreshing its store in the
// background): the object stays alive until the task ends, even when its provider drops it
// meanwhile (a session end). A null `keepAlive` keeps nothing.
void runDetached(QCoro::Task<> task, QString what, std::shared_ptr<const void> keepAlive);

// How many detached tasks started under the name `what` have not ended yet: a test waits for
// none before it finishes, so that no background work outlives it.
[[nodiscard]] int runningDetachedTasks(const QString &what);

} // namespace vesk
