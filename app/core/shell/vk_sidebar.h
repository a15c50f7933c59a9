#pragma once

// The sidebar of the shell's overlay and wide layouts (VkSidebar.qml in the kit draws it): the
// lines of the learner's card, and the sign-out.

#include "core/providers/providers.h"
#include "shared/models/user/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vesk {

// The card's name line: the trimmed first name, else `fallback` (the word for user).
[[nodiscard]] QString sidebarNameLine(const std::optional<UserModel> &user, const QString &fallback);
// The card's level line: the trimmed level, else the trimmed course, else `fallback`.
[[nodiscard]] QString sidebarLevelLine(const std::optional<UserModel> &user, const QString &fallback);
// The avatar's initials in upper case: the first letters of the trimmed first and last name; the
// first two letters of the first name without a last name; without any name the first letter of
// `userWord` (the word for user in the active language), or "U" when that is empty.
[[nodiscard]] QString sidebarInitials(const std::optional<UserModel> &user, const QString &userWord);

// The sidebar's sign-out: the accounts' logout (the server told, the stored session cleared, the
// logout wipe run; failures ignored), then the way to "/" with the session-ended hook. Core cannot
// reach the accounts: their registration overrides this; without it, signing out fails.
using SidebarSignOut = std::function<QCoro::Task<void>()>;
extern const Provider<SidebarSignOut> sidebarSignOutProvider;

class VkSidebarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The six items of the shell's navigation (ShellNavItem).
    Q_PROPERTY(QVariantList items READ items CONSTANT)

public:
    explicit VkSidebarController(QObject *parent = nullptr);

    [[nodiscard]] static QVariantList items();
    // The branch whose item is lit for the location's path.
    Q_INVOKABLE static int highlightBranch(const QString &location);

    // The card's lines for the stored user (a UserModel, or nothing while it is not loaded).
    Q_INVOKABLE static QString nameLine(const QVariant &user, const QString &fallback);
    Q_INVOKABLE static QString levelLine(const QVariant &user, const QString &fallback);
    Q_INVOKABLE static QString initials(const QVariant &user, const QString &userWord);

    // The logout entry. Runs to its end even when the sidebar goes meanwhile.
    Q_INVOKABLE void signOut();
};

} // namespace vesk
