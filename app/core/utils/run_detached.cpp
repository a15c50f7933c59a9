#include "core/utils/run_detached.h"

#include <QDebug>
#include <QHash>

#include <exception>

namespace vesk {

namespace {

QHash<QString, int> g_running;

QCoro::Task<> guard(QCoro::Task<> task, QString what, std::shared_ptr<const void> keepAlive)
{
    ++g_running[what];
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        qWarning().noquote()
            << QStringLiteral("Background task \"%1\" failed: %2").arg(what, QString::fromUtf8(error.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Background task \"%1\" failed with an unknown exception").arg(what);
    }
    if (--g_running[what] == 0)
        g_running.remove(what);
    keepAlive.reset();
}

} // namespace

void runDetached(QCoro::Task<> task, QString what)
{
    runDetached(std::move(task), std::move(what), nullptr);
}

void runDetached(QCoro::Task<> task, QString what, std::shared_ptr<const void> keepAlive)
{
    // The returned task is dropped on purpose: QCoro lets the coroutine finish and free itself.
    (void)guard(std::move(task), std::move(what), std::move(keepAlive));
}

int runningDetachedTasks(const QString &what)
{
    return g_running.value(what);
}

} // namespace vesk
