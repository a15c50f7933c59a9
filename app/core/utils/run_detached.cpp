#include "core/utils/run_detached.h"

#include <QDebug>

#include <exception>

namespace vesk {

namespace {

QCoro::Task<> guard(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        qWarning().noquote()
            << QStringLiteral("Background task \"%1\" failed: %2").arg(what, QString::fromUtf8(error.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Background task \"%1\" failed with an unknown exception").arg(what);
    }
}

} // namespace

void runDetached(QCoro::Task<> task, QString what)
{
    // The returned task is dropped on purpose: QCoro lets the coroutine finish and free itself.
    (void)guard(std::move(task), std::move(what));
}

} // namespace vesk
