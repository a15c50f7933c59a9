#pragma once

// The frame around every signed-in screen (VkAppShell.qml in the kit draws it): which of its three
// layouts the width asks for, the overlay sidebar's open flag, the back action while that sidebar
// is open, and the bottom bar's taps.

#include "core/router/router_page.h"
#include "core/shell/shell_nav_items.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

enum class ShellLayout {
    Narrow, // a bottom bar below the page
    Overlay, // a top bar with a menu button; the sidebar slides over the page
    Wide, // the sidebar stands beside the page
};

// The layout for the width the shell is given: narrow below 600, overlay below 1024, wide from
// 1024 and for a width of 0 or less. A width that is unbounded or not a number stands for the
// window's width.
[[nodiscard]] ShellLayout shellLayoutFor(double width, double windowWidth);

class VkAppShellController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The shell's navigation handle: the current branch, and the switch to another one.
    Q_PROPERTY(vesk::RouterShell *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool narrow READ isNarrow NOTIFY layoutChanged)
    Q_PROPERTY(bool overlay READ isOverlay NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ isWide NOTIFY layoutChanged)
    // Meaningful in the overlay layout only; another layout clears it right after it is shown.
    Q_PROPERTY(bool sidebarOpen READ isSidebarOpen NOTIFY sidebarOpenChanged)
    // Whether a back attempt closes the sidebar instead of leaving the page.
    Q_PROPERTY(bool interceptsBack READ interceptsBack NOTIFY interceptsBackChanged)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(QVariantList items READ itemList CONSTANT)
    Q_PROPERTY(int highlightBranch READ highlightBranch NOTIFY pathChanged)
    Q_PROPERTY(int selectedPosition READ selectedPosition NOTIFY pathChanged)

public:
    explicit VkAppShellController(QObject *parent = nullptr);

    [[nodiscard]] RouterShell *shell() const { return m_shell; }
    void setShell(RouterShell *shell);
    [[nodiscard]] double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    [[nodiscard]] double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);

    [[nodiscard]] ShellLayout layout() const { return m_layout; }
    [[nodiscard]] bool isNarrow() const { return m_layout == ShellLayout::Narrow; }
    [[nodiscard]] bool isOverlay() const { return m_layout == ShellLayout::Overlay; }
    [[nodiscard]] bool isWide() const { return m_layout == ShellLayout::Wide; }
    [[nodiscard]] bool isSidebarOpen() const { return m_sidebarOpen; }
    [[nodiscard]] bool interceptsBack() const;
    [[nodiscard]] QString path() const;
    [[nodiscard]] const QList<ShellNavItem> &items() const { return m_items; }
    [[nodiscard]] QVariantList itemList() const;
    [[nodiscard]] int highlightBranch() const { return shellNavHighlightBranch(path()); }
    [[nodiscard]] int selectedPosition() const { return shellSelectedPosition(m_items, path()); }

    // Whether these widths ask for the wide layout, decided at once: `wide` follows the width only
    // once this controller has been given it.
    Q_INVOKABLE static bool isWideAt(double width, double windowWidth)
    {
        return shellLayoutFor(width, windowWidth) == ShellLayout::Wide;
    }

    // The menu button.
    Q_INVOKABLE void toggleSidebar();
    // The scrim, a chosen item, a change of layout; nothing when the sidebar is closed.
    Q_INVOKABLE void closeSidebar();
    // A back attempt: true when the shell took it (the open sidebar closes).
    Q_INVOKABLE bool handleBack();
    // A tap on the bottom bar's item at `position`: the "tab_selected" event with the item's label,
    // awaited, then its branch (with the stack it had), unless the shell went meanwhile.
    Q_INVOKABLE void selectTab(int position);

Q_SIGNALS:
    void shellChanged();
    void layoutChanged();
    void sidebarOpenChanged();
    void interceptsBackChanged();
    void pathChanged();

private:
    void updateLayout();
    void setSidebarOpen(bool open);
    [[nodiscard]] QCoro::Task<void> logThenSwitch(ShellNavItem item);

    QPointer<RouterShell> m_shell;
    QMetaObject::Connection m_locationConnection;
    double m_availableWidth = 0;
    double m_windowWidth = 0;
    ShellLayout m_layout = ShellLayout::Wide;
    bool m_sidebarOpen = false;
    bool m_closeScheduled = false;
    const QList<ShellNavItem> m_items;
};

} // namespace vesk
