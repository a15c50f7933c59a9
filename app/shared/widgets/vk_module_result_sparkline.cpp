/*
 * Draws a list of scores as a line chart, with ModuleResultSparkline turning scores into
 * coordinates. Each setter returns early on an equal value; otherwise it stores the value, emits
 * its signal and calls update(), which only schedules a paint. paint() therefore reads the members
 * as they stand when it runs, and several changes in a row can end in one paint.
 */
#include "shared/widgets/vk_module_result_sparkline.h"

#include "shared/widgets/vk_module_result.h"

#include <QPainter>
#include <QPainterPath>

namespace vesk {

VkModuleResultSparkline::VkModuleResultSparkline(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The plot is laid out from the item's width and height, so a resize needs a new paint too.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

QVariantList VkModuleResultSparkline::scores() const
{
    QVariantList list;
    for (int score : m_scores)
        list.append(score);
    return list;
}

void VkModuleResultSparkline::setScores(const QVariantList &scores)
{
    QList<int> values;
    values.reserve(scores.size());
    // A value that does not convert to int becomes 0 and keeps its place, so indices still match
    // the caller's list.
    for (const QVariant &score : scores)
        values.append(score.toInt());
    if (values == m_scores)
        return;
    m_scores = values;
    Q_EMIT scoresChanged();
    update();
}

void VkModuleResultSparkline::setThreshold(int threshold)
{
    if (threshold == m_threshold)
        return;
    m_threshold = threshold;
    Q_EMIT thresholdChanged();
    update();
}

void VkModuleResultSparkline::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
    update();
}

// Serves all five colour setters: `member` is the field to change, and they share one signal.
void VkModuleResultSparkline::setColor(QColor &member, const QColor &color)
{
    if (member == color)
        return;
    member = color;
    Q_EMIT colorsChanged();
    update();
}

void VkModuleResultSparkline::paint(QPainter *painter)
{
    ++m_paintCount;
    Q_EMIT painted();
    // An item 318 wide leaves a plot of 300; at 18 or less there is no room and nothing is drawn.
    const double w = width() - 2 * inset;
    const double h = height();
    if (m_scores.isEmpty() || w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The plot runs from x = inset, so that the first and last dots show whole.
    painter->translate(inset, 0);

    const double thresholdY = ModuleResultSparkline::yFor(m_threshold, h);
    painter->setPen(QPen(m_thresholdColor, 1));
    for (const auto &[from, to] : ModuleResultSparkline::thresholdDashes(w))
        painter->drawLine(QPointF(from, thresholdY), QPointF(to, thresholdY));

    const auto dot = [painter](const QPointF &centre, double radius, const QColor &color) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(centre, radius, radius);
    };
    const auto n = m_scores.size();
    // One score gives no line or area, and its dot takes the selected look whatever
    // m_selectedIndex says.
    if (n == 1) {
        dot(ModuleResultSparkline::pointAt(0, m_scores, w, h), 9, m_selectedDotColor);
        return;
    }

    const double baseline = h - ModuleResultSparkline::margin;
    QPainterPath line;
    QPainterPath fill;
    fill.moveTo(ModuleResultSparkline::pointAt(0, m_scores, w, h).x(), baseline);
    for (int i = 0; i < n; ++i) {
        const QPointF point = ModuleResultSparkline::pointAt(i, m_scores, w, h);
        fill.lineTo(point);
        if (i == 0)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    fill.lineTo(w, baseline);
    fill.closeSubpath();
    painter->fillPath(fill, m_fillColor);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_lineColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(line);

    for (int i = 0; i < n; ++i) {
        const QPointF point = ModuleResultSparkline::pointAt(i, m_scores, w, h);
        // Selection is tested first, so the newest score loses its own colour while selected. An
        // index outside the list highlights no dot.
        if (i == m_selectedIndex)
            dot(point, 9, m_selectedDotColor);
        else if (i == n - 1)
            dot(point, 8, m_latestDotColor);
        else
            dot(point, 5, m_lineColor);
    }
}

} // namespace vesk
