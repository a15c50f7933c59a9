/*
 * Queues work on the application object; a flag shared with the queued calls is cleared when the
 * build is disposed.
 */
#include "core/providers/provider_later.h"

#include "core/providers/provider_container.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vesk {

ProviderLater::ProviderLater(Ref &ref)
    : m_container(&ref.container())
{
    ref.onDispose([live = m_live] { *live = false; });
}

void ProviderLater::operator()(std::function<void(ProviderContainer &)> work) const
{
    if (!QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [container = m_container, live = m_live, work = std::move(work)] {
            // Checked on delivery, before the container pointer is used: a container disposes
            // every Ref before it goes.
            if (*live)
                work(*container);
        },
        Qt::QueuedConnection);
}

} // namespace vesk
