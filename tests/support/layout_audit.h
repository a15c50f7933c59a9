#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QQuickItem;

namespace vesk::test {

// Looks at a shown page as a reader would and reports what state assertions miss:
//   - "overlap": two visible texts whose painted areas overlap;
//   - "elided": a text cut with an ellipsis (or at its maximum line count);
//   - "mid-word": a text wrapped inside a word because the word is wider than its box;
//   - "clipped": a text cut by a clipping parent or by the window, outside any scrolling view;
//   - "small-target": an enabled interactive item smaller than 24 × 24;
//   - "target-overlap": two enabled interactive items over each other (neither inside the other);
//   - "qml-warning": a warning the QML engine gave about one of our own files since the last audit
//     of its engine (a TypeError, a binding loop ...), as the page harness's QmlWarningGuard saw it.
// Run it once animations have settled.
struct LayoutAuditOptions {
    // objectNames of items (or their ancestors) whose overlap with others is intended. Keep it short:
    // each entry hides a whole subtree from the overlap checks.
    QStringList intendedOverlaps;
    double minimumTargetSize = 24.0;
};

struct LayoutFinding {
    QString kind;
    QString path;
    QString text;
    QString detail;
};

[[nodiscard]] QList<LayoutFinding> auditLayout(QQuickItem *root, const LayoutAuditOptions &options = {});

// How a shown text reads against what is painted behind it: its colour as painted (its alpha and
// the opacities on its way included) and the ground, the middle colour (by luminance) of the
// window's pixels under it, grabbed with every text hidden. Texts of disabled controls are left
// out, as WCAG leaves them. Covers every text below `root`: the window's content item takes the
// open popups and menus too. Grabs the window once; run it once animations have settled.
struct TextContrast {
    QQuickItem *item = nullptr;
    QString path;
    QString text;
    QColor ink;
    QColor ground;
    double ratio = 0;
};

[[nodiscard]] QList<TextContrast> measureTextContrast(QQuickItem *root);
// "\"text\": #ink on #ground, ratio:1", for a test's failure message.
[[nodiscard]] QString describeContrast(const TextContrast &contrast);

// "low-contrast": a shown text under `minimum` against its ground (WCAG AA asks 4.5).
[[nodiscard]] QList<LayoutFinding> auditContrast(QQuickItem *root, double minimum = 4.5);

// One line per finding, for a test's failure message.
[[nodiscard]] QString describeFindings(const QList<LayoutFinding> &findings);

} // namespace vesk::test
