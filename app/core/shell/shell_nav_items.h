#pragma once

// The shell's navigation: the six items the bottom bar and the sidebar share, which branch a
// location belongs to, and which item is lit for it. Pure functions of the location.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The shell's branches by index, in the order of the route table.
namespace shell_branch {
inline constexpr int home = 0;
inline constexpr int listening = 1;
inline constexpr int speaking = 2;
inline constexpr int speakingPeer = 3;
inline constexpr int reading = 4;
inline constexpr int writing = 5;
inline constexpr int sprachbausteine = 6;
inline constexpr int reglages = 7;
inline constexpr int exams = 8;
inline constexpr int examDay = 9;
inline constexpr int sivra = 10;
inline constexpr int ueben = 11;
inline constexpr int prepTips = 12;
inline constexpr int enrich = 13;
} // namespace shell_branch

// One entry of the shell's navigation. The label is a text id, translated where it is shown, so
// a change of language reaches it at once.
struct ShellNavItem {
    Q_GADGET
    QML_VALUE_TYPE(shellNavItem)
    Q_PROPERTY(int branchIndex MEMBER branchIndex CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString labelId MEMBER labelId CONSTANT)

public:
    int branchIndex = 0;
    QString icon; // a name of the icon font (VkIcons)
    QString labelId;

    bool operator==(const ShellNavItem &) const = default;
};

// The branch (0 to 13) a path belongs to: the first matching prefix of a fixed list decides (a
// plain prefix test, "/speaking-peer" before "/speaking"); home for anything else.
[[nodiscard]] int shellBranchForPath(const QString &path);

// The branch whose item is lit for `path`: the module branches and the tips belong to practice,
// the AI examiner to live speaking.
[[nodiscard]] int shellNavHighlightBranch(const QString &path);

// Home, practice, live speaking, exams, exam day, profile.
[[nodiscard]] QList<ShellNavItem> buildDesktopShellNavItems();

// The position of the first item lit for `path`; 0 (home) when none is.
[[nodiscard]] int shellSelectedPosition(const QList<ShellNavItem> &items, const QString &path);

// The path of a location: what comes before its query or fragment.
[[nodiscard]] QString shellPathOf(const QString &location);

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ShellNavItem)
