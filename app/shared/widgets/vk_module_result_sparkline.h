#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The progress tab's line chart of the last scores (ModuleResultSparkline gives its geometry):
// the dashed pass line first, then the filled area, the line and a dot per score, the selected
// one largest. It paints again only when its scores, selection, threshold or a colour change.
class VkModuleResultSparkline : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList scores READ scores WRITE setScores NOTIFY scoresChanged)
    Q_PROPERTY(int threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QColor lineColor MEMBER m_lineColor WRITE setLineColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor thresholdColor MEMBER m_thresholdColor WRITE setThresholdColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor fillColor MEMBER m_fillColor WRITE setFillColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor latestDotColor MEMBER m_latestDotColor WRITE setLatestDotColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedDotColor MEMBER m_selectedDotColor WRITE setSelectedDotColor NOTIFY colorsChanged)
    // How often it painted: the repaint rule's witness in tests.
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)
    Q_PROPERTY(double inset READ plotInset CONSTANT)

public:
    // Room left and right of the plot for the largest dot: the plot is the item's width less
    // twice this, and a point's x is measured from it.
    static constexpr double inset = 9;

    explicit VkModuleResultSparkline(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    [[nodiscard]] QVariantList scores() const;
    void setScores(const QVariantList &scores);
    [[nodiscard]] int threshold() const { return m_threshold; }
    void setThreshold(int threshold);
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    void setLineColor(const QColor &color) { setColor(m_lineColor, color); }
    void setThresholdColor(const QColor &color) { setColor(m_thresholdColor, color); }
    void setFillColor(const QColor &color) { setColor(m_fillColor, color); }
    void setLatestDotColor(const QColor &color) { setColor(m_latestDotColor, color); }
    void setSelectedDotColor(const QColor &color) { setColor(m_selectedDotColor, color); }
    [[nodiscard]] int paintCount() const { return m_paintCount; }
    [[nodiscard]] double plotInset() const { return inset; }

Q_SIGNALS:
    void scoresChanged();
    void thresholdChanged();
    void selectedIndexChanged();
    void colorsChanged();
    void painted();

private:
    void setColor(QColor &member, const QColor &color);

    QList<int> m_scores;
    int m_threshold = 60;
    int m_selectedIndex = 0;
    QColor m_lineColor;
    QColor m_thresholdColor;
    QColor m_fillColor;
    QColor m_latestDotColor;
    QColor m_selectedDotColor;
    int m_paintCount = 0;
};

} // namespace vesk
