#pragma once

#include <QCoroTask>
#include <QString>

namespace vesk {

// Starts a coroutine that nobody awaits (a listener's work, a background refresh, a timer's
// job). Every exception it throws is caught and reported with qWarning, naming `what`:
// an exception escaping a detached task would otherwise be lost or end the program.
void runDetached(QCoro::Task<> task, QString what);

} // namespace vesk
