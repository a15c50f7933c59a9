/*
 * Turns a loosely typed user value from QML into the text of the learner's card, and starts the
 * sign-out. The controller's card methods unwrap the value with userOf and hand it to the free
 * functions, which trim the fields and choose the fallbacks, so a missing user needs no check in
 * QML. The controller keeps no state of its own. Sign-out takes another path: its function is read
 * from the app container at the moment of the call, then run detached.
 */
#include "core/shell/vk_sidebar.h"

#include "core/shell/shell_nav_items.h"
#include "core/utils/run_detached.h"
#include "shared/utils/unimplemented_error.h"

#include <QDebug>

namespace vesk {

namespace {

std::optional<UserModel> userOf(const QVariant &value)
{
    // The type must match exactly and no conversion is tried: an empty variant or one of another
    // type counts as no user.
    if (value.metaType() == QMetaType::fromType<UserModel>())
        return value.value<UserModel>();
    return std::nullopt;
}

QString firstNameOf(const std::optional<UserModel> &user)
{
    return user ? user->firstName.trimmed() : QString();
}

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// The letter at `from` (a character outside the basic plane is two code units), or nothing.
QString letterAt(const QString &text, qsizetype from)
{
    if (from >= text.size())
        return {};
    // A high surrogate at the very end of the text has no partner to take, so it counts as one
    // unit.
    const qsizetype length = text.at(from).isHighSurrogate() && from + 1 < text.size() ? 2 : 1;
    return text.mid(from, length);
}

// Keeps the sign-out function alive while its task runs.
QCoro::Task<void> runSignOut(SidebarSignOut signOut)
{
    co_await signOut();
}

} // namespace

QString sidebarNameLine(const std::optional<UserModel> &user, const QString &fallback)
{
    const QString first = firstNameOf(user);
    // A first name of blanks only is empty after trimming, so it gives the fallback too.
    return first.isEmpty() ? fallback : first;
}

QString sidebarLevelLine(const std::optional<UserModel> &user, const QString &fallback)
{
    if (!user)
        return fallback;
    if (const QString level = trimmedOrEmpty(user->level); !level.isEmpty())
        return level;
    if (const QString course = trimmedOrEmpty(user->course); !course.isEmpty())
        return course;
    return fallback;
}

QString sidebarInitials(const std::optional<UserModel> &user, const QString &userWord)
{
    const QString first = firstNameOf(user);
    const QString last = user ? user->lastName.trimmed() : QString();
    if (first.isEmpty() && last.isEmpty())
        return userWord.isEmpty() ? QStringLiteral("U") : letterAt(userWord, 0).toUpper();
    const QString a = letterAt(first, 0);
    // Starting at a.size() skips the whole first letter, even one of two code units. "Anna" alone
    // gives "AN"; "Berg" as last name alone leaves a empty and gives "B".
    const QString b = !last.isEmpty() ? letterAt(last, 0) : letterAt(first, a.size());
    return (a + b).toUpper();
}

const Provider<SidebarSignOut> sidebarSignOutProvider{"sidebarSignOut",
    [](Ref &) -> SidebarSignOut {
        throw UnimplementedError("The sidebar's sign-out must be overridden by the accounts feature.");
    },
    {}};

VkSidebarController::VkSidebarController(QObject *parent)
    : QObject(parent)
{
}

QVariantList VkSidebarController::items()
{
    QVariantList list;
    for (const ShellNavItem &item : buildDesktopShellNavItems())
        list.append(QVariant::fromValue(item));
    return list;
}

int VkSidebarController::highlightBranch(const QString &location)
{
    return shellNavHighlightBranch(shellPathOf(location));
}

QString VkSidebarController::nameLine(const QVariant &user, const QString &fallback)
{
    return sidebarNameLine(userOf(user), fallback);
}

QString VkSidebarController::levelLine(const QVariant &user, const QString &fallback)
{
    return sidebarLevelLine(userOf(user), fallback);
}

QString VkSidebarController::initials(const QVariant &user, const QString &userWord)
{
    return sidebarInitials(userOf(user), userWord);
}

void VkSidebarController::signOut()
{
    ProviderContainer *container = appContainer();
    if (!container) {
        qWarning("Sidebar: no app container to sign out of");
        return;
    }
    SidebarSignOut signOut;
    // Only the lookup is guarded here; the task itself starts after this block.
    try {
        signOut = container->read(sidebarSignOutProvider);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sidebar: cannot sign out:" << error.what();
        return;
    }
    // Nothing passed on refers to this controller, so the task does not depend on its lifetime.
    runDetached(runSignOut(std::move(signOut)), QStringLiteral("sidebar sign-out"));
}

} // namespace vesk
