#include "core/shell/vk_app_shell.h"

#include "core/analytics/analytics_providers.h"
#include "core/providers/providers.h"
#include "core/utils/run_detached.h"

#include <QDebug>
#include <QTimer>

#include <cmath>

namespace vesk {

namespace {
constexpr double overlayMinWidth = 600;
constexpr double wideMinWidth = 1024;
} // namespace

ShellLayout shellLayoutFor(double width, double windowWidth)
{
    const double shown = std::isfinite(width) ? width : windowWidth;
    if (shown > 0 && shown < overlayMinWidth)
        return ShellLayout::Narrow;
    if (shown >= overlayMinWidth && shown < wideMinWidth)
        return ShellLayout::Overlay;
    return ShellLayout::Wide; // 1024 and more, 0 or less, and a window width that is no number
}

VkAppShellController::VkAppShellController(QObject *parent)
    : QObject(parent)
    , m_items(buildDesktopShellNavItems())
{
    updateLayout();
}

void VkAppShellController::setShell(RouterShell *shell)
{
    if (m_shell == shell)
        return;
    disconnect(m_locationConnection);
    m_shell = shell;
    if (shell)
        m_locationConnection = connect(shell, &RouterShell::locationChanged, this, &VkAppShellController::pathChanged);
    Q_EMIT shellChanged();
    Q_EMIT pathChanged();
}

void VkAppShellController::setAvailableWidth(double width)
{
    if (m_availableWidth == width || (std::isnan(width) && std::isnan(m_availableWidth)))
        return;
    m_availableWidth = width;
    updateLayout();
}

void VkAppShellController::setWindowWidth(double width)
{
    if (m_windowWidth == width || (std::isnan(width) && std::isnan(m_windowWidth)))
        return;
    m_windowWidth = width;
    updateLayout();
}

void VkAppShellController::updateLayout()
{
    const ShellLayout next = shellLayoutFor(m_availableWidth, m_windowWidth);
    const bool intercepted = interceptsBack();
    if (next != m_layout) {
        m_layout = next;
        Q_EMIT layoutChanged();
        if (intercepted != interceptsBack())
            Q_EMIT interceptsBackChanged();
    }
    // Narrowing or widening past a threshold never leaves a stale open sidebar: the new layout is
    // shown first, then the flag goes (unless the shell went meanwhile).
    if (m_sidebarOpen && m_layout != ShellLayout::Overlay && !m_closeScheduled) {
        m_closeScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_closeScheduled = false;
            if (m_layout != ShellLayout::Overlay)
                closeSidebar();
        });
    }
}

bool VkAppShellController::interceptsBack() const
{
    return m_sidebarOpen && m_layout != ShellLayout::Narrow;
}

QString VkAppShellController::path() const
{
    return m_shell ? shellPathOf(m_shell->location()) : QString();
}

QVariantList VkAppShellController::itemList() const
{
    QVariantList list;
    for (const ShellNavItem &item : m_items)
        list.append(QVariant::fromValue(item));
    return list;
}

void VkAppShellController::setSidebarOpen(bool open)
{
    if (m_sidebarOpen == open)
        return;
    const bool intercepted = interceptsBack();
    m_sidebarOpen = open;
    Q_EMIT sidebarOpenChanged();
    if (intercepted != interceptsBack())
        Q_EMIT interceptsBackChanged();
}

void VkAppShellController::toggleSidebar()
{
    setSidebarOpen(!m_sidebarOpen);
}

void VkAppShellController::closeSidebar()
{
    setSidebarOpen(false);
}

bool VkAppShellController::handleBack()
{
    if (!interceptsBack())
        return false;
    closeSidebar();
    return true;
}

void VkAppShellController::selectTab(int position)
{
    if (position < 0 || position >= m_items.size())
        return;
    runDetached(logThenSwitch(m_items.at(position)), QStringLiteral("shell tab"));
}

QCoro::Task<void> VkAppShellController::logThenSwitch(ShellNavItem item)
{
    const QPointer<VkAppShellController> self(this);
    if (ProviderContainer *container = appContainer()) {
        // The label as the learner reads it now; translated here, once, for the event only.
        const QString label = qtTrId(item.labelId.toUtf8().constData());
        try {
            const auto analytics = container->read(analyticsServiceProvider);
            co_await analytics->logTabSelected(label);
        } catch (const std::exception &error) {
            // A failed report must not keep the learner on the page they left.
            qWarning().noquote() << "Shell: the tab_selected event failed:" << error.what();
        }
    }
    if (!self || !self->m_shell)
        co_return;
    self->m_shell->goBranch(item.branchIndex);
}

} // namespace vesk
