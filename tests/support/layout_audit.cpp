#include "support/layout_audit.h"

#include "support/qml_warning_guard.h"

#include "core/theme/vk_color_scheme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>
#include <optional>

namespace vesk::test {

namespace {

// Wrap modes of QQuickText (Text.NoWrap ... Text.Wrap).
constexpr int noWrap = 0;
constexpr int wrapAnywhere = 3;
// Text.StyledText (QQuickText::StyledText; Qt::TextFormat has no such value).
constexpr int styledText = 4;

struct Shown {
    QQuickItem *item = nullptr;
    QRectF rect; // in scene coordinates, cut to what the clipping parents let through
    bool cut = false; // a clipping parent outside any scrolling view cut part of it
    bool cutByWindow = false;
    bool intendedOverlap = false;
};

QString typeName(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype generated = name.indexOf(QLatin1String("_QMLTYPE_"));
    if (generated > 0)
        name.truncate(generated);
    const qsizetype qmlSuffix = name.indexOf(QLatin1String("_QML_"));
    if (qmlSuffix > 0)
        name.truncate(qmlSuffix);
    if (name.startsWith(QLatin1String("QQuick")))
        name.remove(0, 6);
    return name;
}

QString pathOf(const QQuickItem *item, const QQuickItem *root)
{
    QStringList segments;
    segments << (item->objectName().isEmpty() ? typeName(item)
                                              : QStringLiteral("%1[%2]").arg(typeName(item), item->objectName()));
    // The nearest three named ancestors are enough to find the item and keep the line readable.
    for (const QQuickItem *parent = item->parentItem(); parent && parent != root && segments.size() < 4;
         parent = parent->parentItem()) {
        if (!parent->objectName().isEmpty())
            segments.prepend(parent->objectName());
    }
    return segments.join(QLatin1Char('/'));
}

bool isAncestor(const QQuickItem *ancestor, const QQuickItem *item)
{
    for (const QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1.0;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

bool isInteractive(const QQuickItem *item)
{
    // MouseArea has an "enabled" of its own (whether it takes the mouse), which the item's
    // isEnabled() does not see: ask the property.
    if (!item->isEnabled() || !item->property("enabled").toBool())
        return false;
    if (item->inherits("QQuickMouseArea"))
        return item->property("acceptedButtons").toInt() != 0;
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput")
        || item->inherits("QQuickComboBox") || item->inherits("QQuickSlider") || item->inherits("QQuickSpinBox");
}

// Where the item is seen: its rectangle in the scene cut by every clipping parent. Clipping by a
// scrolling view (or anything above one) only scrolls the text out of sight and is not a fault.
std::optional<Shown> shownArea(
    QQuickItem *item, const QRectF &local, QQuickItem *root, const LayoutAuditOptions &options)
{
    Shown shown;
    shown.item = item;
    const QRectF full = item->mapRectToScene(local);
    shown.rect = full;
    bool insideScrollingView = false;
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (!options.intendedOverlaps.isEmpty() && options.intendedOverlaps.contains(parent->objectName()))
            shown.intendedOverlap = true;
        if (parent->inherits("QQuickFlickable"))
            insideScrollingView = true;
        if (parent->clip()) {
            const QRectF bounds = parent->mapRectToScene(parent->clipRect());
            if (!insideScrollingView && !bounds.adjusted(-1, -1, 1, 1).contains(shown.rect))
                shown.cut = true;
            shown.rect = shown.rect.intersected(bounds);
        }
        if (parent == root)
            break;
    }
    if (options.intendedOverlaps.contains(item->objectName()))
        shown.intendedOverlap = true;
    if (QQuickWindow *window = item->window()) {
        const QRectF screen(QPointF(0, 0), QSizeF(window->size()));
        if (!insideScrollingView && !screen.adjusted(-1, -1, 1, 1).contains(shown.rect))
            shown.cutByWindow = true;
        shown.rect = shown.rect.intersected(screen);
    }
    if (shown.rect.width() < 1 || shown.rect.height() < 1)
        return std::nullopt; // nothing of it is on screen
    return shown;
}

void collect(QQuickItem *item, QList<QQuickItem *> &texts, QList<QQuickItem *> &targets)
{
    if (!item->isVisible() || effectiveOpacity(item) < 0.02)
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty())
        texts << item;
    if (isInteractive(item))
        targets << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, texts, targets);
}

bool overlaps(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    // Touching line boxes and antialiasing rows are not an overlap a reader sees.
    return common.width() > 2 && common.height() > 2;
}

} // namespace

QList<LayoutFinding> auditLayout(QQuickItem *root, const LayoutAuditOptions &options)
{
    QList<LayoutFinding> findings;
    if (!root)
        return findings;

    QList<QQuickItem *> texts;
    QList<QQuickItem *> targets;
    collect(root, texts, targets);

    QList<Shown> shownTexts;
    for (QQuickItem *text : std::as_const(texts)) {
        const QString content = text->property("text").toString();
        const QString path = pathOf(text, root);
        const auto shown = shownArea(text, text->boundingRect(), root, options);
        if (!shown)
            continue;
        shownTexts << *shown;

        if (text->property("truncated").toBool())
            findings << LayoutFinding{QStringLiteral("elided"), path, content, {}};

        const int wrapMode = text->property("wrapMode").toInt();
        const int lineCount = text->property("lineCount").toInt();
        if (wrapMode != noWrap && lineCount > 1) {
            const QFontMetricsF metrics(text->property("font").value<QFont>());
            const double available
                = text->width() - text->property("leftPadding").toDouble() - text->property("rightPadding").toDouble();
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            QString widest;
            double widestWidth = 0;
            // Styled and rich text are measured by the words they show, not their markup.
            const int format = text->property("textFormat").toInt();
            const QString words = format == Qt::RichText || format == styledText
                ? QTextDocumentFragment::fromHtml(content).toPlainText()
                : content;
            for (const QString &word : words.split(blanks, Qt::SkipEmptyParts)) {
                const double width = metrics.horizontalAdvance(word);
                if (width > widestWidth) {
                    widestWidth = width;
                    widest = word;
                }
            }
            if (wrapMode == wrapAnywhere || widestWidth > available + 0.5) {
                findings << LayoutFinding{QStringLiteral("mid-word"), path, content,
                    QStringLiteral("\"%1\" needs %2 px, the box gives %3 px")
                        .arg(widest)
                        .arg(widestWidth, 0, 'f', 1)
                        .arg(available, 0, 'f', 1)};
            }
        }
        if (shown->cut || shown->cutByWindow) {
            findings << LayoutFinding{QStringLiteral("clipped"), path, content,
                shown->cutByWindow ? QStringLiteral("by the window") : QStringLiteral("by a clipping parent")};
        }
    }

    for (qsizetype i = 0; i < shownTexts.size(); ++i) {
        for (qsizetype j = i + 1; j < shownTexts.size(); ++j) {
            const Shown &a = shownTexts.at(i);
            const Shown &b = shownTexts.at(j);
            if (a.intendedOverlap || b.intendedOverlap || !overlaps(a.rect, b.rect))
                continue;
            findings << LayoutFinding{QStringLiteral("overlap"), pathOf(a.item, root),
                a.item->property("text").toString(),
                QStringLiteral("over \"%1\" (%2)").arg(b.item->property("text").toString(), pathOf(b.item, root))};
        }
    }

    QList<Shown> shownTargets;
    for (QQuickItem *target : std::as_const(targets)) {
        const auto shown = shownArea(target, QRectF(0, 0, target->width(), target->height()), root, options);
        if (!shown)
            continue;
        shownTargets << *shown;
        if (target->width() < options.minimumTargetSize || target->height() < options.minimumTargetSize) {
            findings << LayoutFinding{QStringLiteral("small-target"), pathOf(target, root), {},
                QStringLiteral("%1 × %2").arg(target->width()).arg(target->height())};
        }
    }
    for (qsizetype i = 0; i < shownTargets.size(); ++i) {
        for (qsizetype j = i + 1; j < shownTargets.size(); ++j) {
            const Shown &a = shownTargets.at(i);
            const Shown &b = shownTargets.at(j);
            if (a.intendedOverlap || b.intendedOverlap || isAncestor(a.item, b.item) || isAncestor(b.item, a.item)
                || !overlaps(a.rect, b.rect))
                continue;
            findings << LayoutFinding{QStringLiteral("target-overlap"), pathOf(a.item, root), {},
                QStringLiteral("over %1").arg(pathOf(b.item, root))};
        }
    }
    if (QmlWarningGuard *guard = QmlWarningGuard::of(qmlEngine(root))) {
        for (const QmlWarning &warning : guard->takeUnaudited())
            findings << LayoutFinding{QStringLiteral("qml-warning"), warning.url.fileName(), {}, warning.text};
    }
    return findings;
}

QList<TextContrast> measureTextContrast(QQuickItem *root)
{
    QList<TextContrast> measured;
    QQuickWindow *window = root ? root->window() : nullptr;
    if (!window)
        return measured;
    QList<QQuickItem *> texts;
    QList<QQuickItem *> targets;
    collect(root, texts, targets);
    // Inactive controls have no contrast to keep (WCAG 1.4.3).
    texts.removeIf([](const QQuickItem *text) { return !text->isEnabled(); });
    if (texts.isEmpty())
        return measured;

    // The window as it is, then without any text: what lies behind each. A text whose pixels are
    // the same in both is covered by something else (a banner, a dialog) and not read.
    const QImage asShown = window->grabWindow();
    QList<QColor> colors;
    QList<double> opacities;
    QList<qreal> own;
    for (QQuickItem *text : std::as_const(texts)) {
        colors << text->property("color").value<QColor>();
        opacities << effectiveOpacity(text);
        own << text->opacity();
        text->setOpacity(0);
    }
    const QImage image = window->grabWindow();
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts.at(i)->setOpacity(own.at(i));
    if (image.isNull() || asShown.size() != image.size())
        return measured;

    const double scale = image.devicePixelRatio();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QQuickItem *text = texts.at(i);
        const auto shown = shownArea(text, text->boundingRect(), root, {});
        if (!shown)
            continue;
        const QRectF area(shown->rect.topLeft() * scale, shown->rect.size() * scale);
        const QRect pixels = area.toAlignedRect().intersected(image.rect());
        if (pixels.isEmpty())
            continue;
        // The middle of the pixels by lightness: a rounded corner or a border under the text's
        // box does not decide what it reads against.
        QList<QRgb> ground;
        ground.reserve(qsizetype(pixels.width()) * pixels.height());
        bool drawn = false;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                ground << image.pixel(x, y);
                drawn = drawn || asShown.pixel(x, y) != ground.constLast();
            }
        }
        if (!drawn)
            continue;
        const auto lightness
            = [](QRgb pixel) { return 2126 * qRed(pixel) + 7152 * qGreen(pixel) + 722 * qBlue(pixel); };
        const auto middle = ground.begin() + ground.size() / 2;
        std::nth_element(
            ground.begin(), middle, ground.end(), [&lightness](QRgb a, QRgb b) { return lightness(a) < lightness(b); });
        TextContrast contrast;
        contrast.item = text;
        contrast.path = pathOf(text, root);
        contrast.text = text->property("text").toString();
        contrast.ground = QColor::fromRgb(qRgb(qRed(*middle), qGreen(*middle), qBlue(*middle)));
        contrast.ink = blendOver(colors.at(i), opacities.at(i), contrast.ground);
        contrast.ratio = contrastRatio(contrast.ink, contrast.ground);
        measured << contrast;
    }
    return measured;
}

QString describeContrast(const TextContrast &contrast)
{
    return QStringLiteral("\"%1\": %2 on %3, %4:1")
        .arg(contrast.text.left(80), contrast.ink.name(), contrast.ground.name())
        .arg(contrast.ratio, 0, 'f', 2);
}

QList<LayoutFinding> auditContrast(QQuickItem *root, double minimum)
{
    QList<LayoutFinding> findings;
    for (const TextContrast &contrast : measureTextContrast(root)) {
        if (contrast.ratio >= minimum)
            continue;
        findings << LayoutFinding{QStringLiteral("low-contrast"), contrast.path, contrast.text,
            QStringLiteral("%1 on %2: %3:1")
                .arg(contrast.ink.name(), contrast.ground.name())
                .arg(contrast.ratio, 0, 'f', 2)};
    }
    return findings;
}

QString describeFindings(const QList<LayoutFinding> &findings)
{
    QStringList lines;
    for (const LayoutFinding &finding : findings) {
        QString line = QStringLiteral("%1: %2").arg(finding.kind, finding.path);
        if (!finding.text.isEmpty())
            line += QStringLiteral(" \"%1\"").arg(finding.text.left(80));
        if (!finding.detail.isEmpty())
            line += QStringLiteral(" — ") + finding.detail;
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace vesk::test
