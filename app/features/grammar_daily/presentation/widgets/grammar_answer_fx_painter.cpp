/*
 * Draws the effects played around an answer card and wraps them in a QML item. The item keeps its
 * whole state in one frame: each setter changes it and passes through changed(), which notifies
 * QML and asks for a repaint, and paint() hands the frame to paintGrammarAnswerFx. The drawing
 * functions keep nothing between frames; they work out each position, angle and opacity from the
 * progress and from numbers drawn in a fixed order, so a frame can be painted alone or repeatedly.
 */
#include "features/grammar_daily/presentation/widgets/grammar_answer_fx_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace vesk {

namespace {

constexpr double pi = std::numbers::pi;

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// The ease-out cubic curve (0.215, 0.61, 0.355, 1.0).
double easeOutCubic(double t)
{
    // One coordinate of a cubic Bezier from 0 to 1 with control values a and b. The parameter s
    // runs along the curve and is not the time.
    auto bezier = [](double a, double b, double s) {
        return 3 * a * s * (1 - s) * (1 - s) + 3 * b * s * s * (1 - s) + s * s * s;
    };
    // The time coordinate rises steadily with s, so halving the interval finds the s that belongs
    // to t. Thirty halvings leave an interval of about 1e-9, and the other coordinate at that s is
    // the eased value.
    double lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        const double mid = (lo + hi) / 2;
        (bezier(0.215, 0.355, mid) < t ? lo : hi) = mid;
    }
    return bezier(0.61, 1.0, (lo + hi) / 2);
}

// Uniform numbers in [0, 1) from a seeded generator: 26 and 27 random bits joined into 53.
class Uniform {
public:
    explicit Uniform(unsigned seed)
        : m_engine(seed)
    {
    }
    double next()
    {
        // The two draws are separate statements so that their order is fixed. The first is shifted
        // up by 2^27 and the sum divided by 2^53, so the largest result stays just below 1.
        const double first = double(m_engine() >> 6);
        const double second = double(m_engine() >> 5);
        return (first * 134217728.0 + second) / 9007199254740992.0;
    }

private:
    std::mt19937 m_engine;
};

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(clamp01(opacity)));
    return color;
}

void paintRings(QPainter &painter, const QRectF &card, const GrammarAnswerFxFrame &frame)
{
    for (int i = 0; i < 2; ++i) {
        // The second ring starts 0.12 later, and each lasts 0.55 of the sequence. At progress 0.3
        // the first is at about 0.55 of its life and the second at about 0.33.
        const double b = clamp01((frame.progress - 0.12 * i) / 0.55);
        if (b <= 0 || b >= 1)
            continue;
        const double grow = easeOutCubic(b) * (frame.right ? 70 : 40);
        painter.setPen(QPen(withOpacity(frame.accent, (1 - b) * 0.6), frame.right ? 3.5 : 2.5));
        painter.setBrush(Qt::NoBrush);
        // The corner radius grows by as much as the rectangle, which keeps the ring parallel to
        // the card's rounded edge.
        painter.drawRoundedRect(card.adjusted(-grow, -grow, grow, grow), 16 + grow, 16 + grow);
    }
}

void paintShards(QPainter &painter, const QRectF &card, const GrammarAnswerFxFrame &frame)
{
    Uniform random(5);
    const double t = clamp01(frame.progress / 0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(frame.accent, (1 - t) * 0.7));
    for (int i = 0; i < 16; ++i) {
        // Each shard takes six numbers in this order; one draw more or fewer would change the path
        // of every shard after it.
        const double u1 = random.next(), u2 = random.next(), u3 = random.next();
        const double u4 = random.next(), u5 = random.next(), u6 = random.next();
        const double x = card.left() + u1 * card.width() + (u3 - 0.5) * 60 * t;
        // A shard starts in the top 40 units of the card and falls with the square of time, 380
        // units by the end.
        const double y = card.top() + u2 * 40 + 380 * t * t;
        const double w = 5 + 5 * u5, h = 10 + 8 * u6;
        painter.save();
        painter.translate(x, y);
        // The turn is worked out in radians, at most 3 either way, but QPainter rotates in
        // degrees.
        painter.rotate((u4 - 0.5) * 6 * t * 180 / pi);
        painter.drawRoundedRect(QRectF(-w / 2, -h / 2, w, h), 1.5, 1.5);
        painter.restore();
    }
}

QPainterPath star(double outer)
{
    QPainterPath path;
    for (int j = 0; j < 10; ++j) {
        // Ten corners 36 degrees apart alternate between the outer and inner radius. The first
        // points up, because y grows downwards.
        const double angle = j * pi / 5 - pi / 2;
        const double radius = j % 2 == 0 ? outer : 0.45 * outer;
        const QPointF point(std::cos(angle) * radius, std::sin(angle) * radius);
        if (j == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void paintCannon(
    QPainter &painter, int k, QPointF origin, double baseAngle, int count, const GrammarAnswerFxFrame &frame)
{
    Uniform random(unsigned(31 * k));
    const double t = clamp01(frame.progress / 0.9);
    // Full opacity up to t = 0.7, then a linear fade to 0. At progress 0.765, t is 0.85 and the
    // opacity is 0.5.
    const double fade = t < 0.7 ? 1.0 : 1 - (t - 0.7) / 0.3;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double u1 = random.next(), u2 = random.next(), u3 = random.next(), u4 = random.next();
        const double angle = baseAngle + (u1 - 0.5) * 1.1;
        const double speed = 260 + 420 * u2;
        const double size = 6 + 7 * u4;
        painter.save();
        // The particle flies straight along its angle while a fall of 560 t² pulls it down.
        painter.translate(
            origin.x() + std::cos(angle) * speed * t, origin.y() + std::sin(angle) * speed * t + 560 * t * t);
        painter.rotate(u3 * 16 * t * 180 / pi);
        // The remainder keeps the index within the six palette colours, and k makes each burst
        // begin at another colour.
        painter.setBrush(withOpacity(frame.palette.at(std::size_t((k + i) % 6)), fade));
        switch (i % 3) {
        case 0:
            painter.drawRoundedRect(QRectF(-size / 2, -size / 4, size, size / 2), 1.5, 1.5);
            break;
        case 1:
            painter.drawEllipse(QPointF(0, 0), 0.38 * size, 0.38 * size);
            break;
        default:
            painter.drawPath(star(0.6 * size));
            break;
        }
        painter.restore();
    }
}

} // namespace

void paintGrammarAnswerFx(QPainter &painter, const QSizeF &size, const GrammarAnswerFxFrame &frame)
{
    if (frame.progress <= 0 || frame.progress >= 1)
        return;
    const QRectF card(90, 120, size.width() - 180, size.height() - 240);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRings(painter, card, frame);
    if (!frame.right) {
        paintShards(painter, card, frame);
        return;
    }
    // Negative angles point up: the left corner fires up and to the right, the right corner up and
    // to the left, and the last burst straight up.
    paintCannon(painter, 1, QPointF(card.left() + 10, card.bottom() - 10), -0.95, 36, frame);
    paintCannon(painter, 2, QPointF(card.right() - 10, card.bottom() - 10), -2.2, 36, frame);
    paintCannon(painter, 3, QPointF(card.center().x(), card.top() + 40), -pi / 2, 40, frame);
}

GrammarAnswerFxPainter::GrammarAnswerFxPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GrammarAnswerFxPainter::setProgress(double progress)
{
    // qFuzzyCompare is relative and of no use next to zero, so both values are shifted by 1.
    if (qFuzzyCompare(m_frame.progress + 1, progress + 1))
        return;
    m_frame.progress = progress;
    changed();
}

void GrammarAnswerFxPainter::setIsRight(bool right)
{
    if (m_frame.right == right)
        return;
    m_frame.right = right;
    changed();
}

void GrammarAnswerFxPainter::setAccent(const QColor &accent)
{
    if (m_frame.accent == accent)
        return;
    m_frame.accent = accent;
    changed();
}

QList<QColor> GrammarAnswerFxPainter::colors() const
{
    return QList<QColor>(m_frame.palette.begin(), m_frame.palette.end());
}

void GrammarAnswerFxPainter::setColors(const QList<QColor> &colors)
{
    // A short list is filled up with the accent and colours past the sixth are dropped, so the
    // palette has a colour at every index.
    for (std::size_t i = 0; i < m_frame.palette.size(); ++i)
        m_frame.palette.at(i) = i < std::size_t(colors.size()) ? colors.at(qsizetype(i)) : m_frame.accent;
    changed();
}

void GrammarAnswerFxPainter::changed()
{
    Q_EMIT frameChanged();
    update();
}

void GrammarAnswerFxPainter::paint(QPainter *painter)
{
    paintGrammarAnswerFx(*painter, size(), m_frame);
}

} // namespace vesk
