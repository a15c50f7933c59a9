/*
 * Paints flat vector pictures with QPainter, from small icons to backgrounds, out of fixed
 * coordinates and a few colours. drawMotif and drawTopicGlyph pick a picture by number and wrap it
 * in save and restore; the private draw functions then compose it back to front from the small
 * fill and stroke helpers. Those helpers set the painter's pen and brush and leave them set, so
 * the state passed from one call to the next matters, and some steps build on it. Backgrounds get
 * their variety from a seeded generator or a pattern number, so equal arguments repeat the same
 * choices. Callers place and size motifs and glyphs through the painter's transform, while badges,
 * backgrounds and the logo take their place as arguments.
 */
#include "drawing.h"

#include <QPainterPath>
#include <QtMath>

#include <array>

namespace vesk::assets {

namespace {

// xorshift32: small and the same on every platform, unlike the seeded hashes of Qt.
class Random {
public:
    // A state of 0 would stay 0 through every shift and XOR, so seed 0 is swapped for a fixed
    // non-zero value.
    explicit Random(quint32 seed)
        : m_state(seed ? seed : 0x9E3779B9u)
    {
    }
    // Each of the three steps can be undone, so a non-zero state cannot turn into 0. Bits shifted
    // past 32 are dropped. Seed 1 becomes 8193 after the first step, stays 8193 after the second
    // and ends as 270369.
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Takes one number from next() and keeps its last four decimal digits, so the result moves in
    // steps of a ten-thousandth of the range: low can occur, high cannot. With the state at 1,
    // uniform(0, 100) gets 270369, keeps 369 and returns 3.69.
    qreal uniform(qreal low, qreal high) { return low + (high - low) * (next() % 10000) / 10000.0; }

private:
    quint32 m_state;
};

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves the painter without a pen and with `colour` as its brush. Code that strokes afterwards
// has to set a pen again, and code that fills another path can rely on there being no outline.
void fillRounded(QPainter &p, const QRectF &rect, qreal radius, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(rect, radius, radius);
}

void fillCircle(QPainter &p, QPointF centre, qreal radius, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

// Clears the brush as well, so a path filled after this call needs both its brush and Qt::NoPen
// set again.
void strokeLine(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width)
{
    p.setPen(roundPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawLine(from, to);
}

// Replaces the alpha (0 to 255) and does not multiply it: a colour that was already translucent
// loses its old value. The colour comes by value, so the caller's copy is untouched.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

void drawHeadphones(QPainter &p, const Ink &ink)
{
    QPainterPath band;
    band.moveTo(-34, 10);
    // Angles run counter-clockwise from three o'clock, so a start of 180 with a sweep of -180 goes
    // from the left end over the top to the right end. arcTo also joins the point (-34, 10) to the
    // start of the arc, which gives the left leg.
    band.arcTo(QRectF(-34, -34, 68, 68), 180, -180);
    p.setPen(roundPen(ink.accentDark, 9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(band);
    for (int side : {-1, 1}) {
        // Both cups come from one formula: the left one spans x -40 to -20, the right one 20 to
        // 40. The cushion sits one unit in from the inner edge of each, at -27 to -21 and 21 to
        // 27.
        const qreal outer = side * 40;
        const QRectF cup(side < 0 ? outer : outer - 20, 0, 20, 36);
        fillRounded(p, cup, 9, ink.accent);
        const QRectF cushion(side < 0 ? cup.right() - 7 : cup.left() + 1, 5, 6, 26);
        fillRounded(p, cushion, 3, ink.paper);
    }
    // Sound waves beside the right cup.
    p.setBrush(Qt::NoBrush);
    // Two arcs around (44, 18) with radii 10 and 18, the outer one fainter (alpha 220, then 150).
    // drawArc counts in sixteenths of a degree, hence the factor 16 here and in the other drawArc
    // calls; arcTo takes whole degrees.
    for (int i = 0; i < 2; ++i) {
        const qreal r = 10 + i * 8;
        p.setPen(roundPen(withAlpha(ink.accent, 220 - i * 70), 3.5));
        p.drawArc(QRectF(44 - r, 18 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }
}

void drawOpenBook(QPainter &p, const Ink &ink)
{
    // Outline of one page from the spine outwards. `side` is -1 or 1 and mirrors x; `grow` pushes
    // the outer and lower edges out, so the same path serves for the page and for the larger cover
    // behind it.
    auto page = [](int side, qreal grow) {
        QPainterPath path;
        path.moveTo(0, -26 + grow);
        path.cubicTo(side * 14, -36 - grow, side * 34, -36 - grow, side * (46 + grow), -30 - grow);
        path.lineTo(side * (46 + grow), 30 + grow);
        path.cubicTo(side * 34, 24 + grow, side * 14, 24 + grow, 0, 34 + grow);
        path.closeSubpath();
        return path;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    // The cover has to be painted first: it is both pages grown by 4 and moved down by 3, and only
    // the rim that the pages leave free stays visible, wider below than above.
    p.drawPath(page(-1, 4).united(page(1, 4)).translated(0, 3));
    p.setBrush(ink.paper);
    p.drawPath(page(-1, 0));
    p.setBrush(mix(ink.paper, ink.accent, 0.12));
    p.drawPath(page(1, 0));
    strokeLine(p, {0, -24}, {0, 32}, ink.accentDark, 2.5);
    const QColor line = withAlpha(ink.detail, 150);
    for (int i = 0; i < 4; ++i) {
        const qreal y = -16 + i * 10;
        strokeLine(p, {-38, y}, {i == 3 ? -22.0 : -9.0, y}, line, 3);
        strokeLine(p, {9, y}, {i == 1 || i == 3 ? 26.0 : 38.0, y}, line, 3);
    }
    // A bookmark ribbon.
    QPainterPath ribbon;
    ribbon.moveTo(28, -34);
    ribbon.lineTo(36, -34);
    ribbon.lineTo(36, -14);
    ribbon.lineTo(32, -18);
    ribbon.lineTo(28, -14);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accentDark);
    p.drawPath(ribbon);
}

void drawLetterAndPen(QPainter &p, const Ink &ink)
{
    const QRectF envelope(-46, -20, 74, 52);
    // A slightly larger rectangle in a blended colour, painted under the envelope, leaves an edge
    // 1.5 units wide around it. It keeps paper on a light ground visible without a stroke.
    fillRounded(p, envelope.adjusted(-1.5, -1.5, 1.5, 1.5), 8, mix(ink.paper, ink.accent, 0.35));
    fillRounded(p, envelope, 7, ink.paper);
    p.setPen(roundPen(mix(ink.paper, ink.accent, 0.45), 3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(-44, 30), QPointF(-16, 8));
    p.drawLine(QPointF(26, 30), QPointF(-2, 8));
    QPainterPath flap;
    flap.moveTo(-44, -17);
    flap.lineTo(-9, 10);
    flap.lineTo(26, -17);
    p.setPen(roundPen(ink.accent, 4));
    p.drawPath(flap);
    fillRounded(p, QRectF(14, -14, 10, 12), 2, ink.accentDark);

    // The pen is drawn upright around its own origin with the nib at (0, 20), then turned 38
    // degrees clockwise and moved. The nib lands near (12, 6), on the envelope. To move or tilt
    // the pen, change the transform and not its points.
    p.save();
    p.translate(24, -10);
    p.rotate(38);
    fillRounded(p, QRectF(-6, -38, 12, 44), 4, ink.accent);
    fillRounded(p, QRectF(-6, -38, 12, 11), 4, ink.accentDark);
    QPainterPath tip;
    tip.moveTo(-6, 6);
    tip.lineTo(6, 6);
    tip.lineTo(0, 20);
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.paper);
    p.drawPath(tip);
    QPainterPath point;
    point.moveTo(-2.5, 14);
    point.lineTo(2.5, 14);
    point.lineTo(0, 20);
    point.closeSubpath();
    p.setBrush(ink.detail);
    p.drawPath(point);
    p.restore();
}

// A rounded body with a triangular tail, merged into one outline. Adding the tail to the same path
// instead would leave a hole where they overlap, because a QPainterPath fills by the odd-even rule
// unless told otherwise. tailBase has to lie inside the body or on its edge, or the tail comes
// loose; the first speech bubble ends at y 6 and has its base at y 2.
QPainterPath bubble(const QRectF &body, qreal radius, QPointF tailBase, QPointF tailTip, qreal tailWidth)
{
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    QPainterPath tail;
    tail.moveTo(tailBase.x() - tailWidth / 2, tailBase.y());
    tail.lineTo(tailBase.x() + tailWidth / 2, tailBase.y());
    tail.lineTo(tailTip);
    tail.closeSubpath();
    return path.united(tail);
}

void drawSpeechBubbles(QPainter &p, const Ink &ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawPath(bubble(QRectF(-48, -38, 62, 44), 15, {-30, 2}, {-42, 20}, 16));
    for (int i = 0; i < 3; ++i)
        fillCircle(p, QPointF(-32 + i * 15, -16), 4.5, ink.paper);
    // The dots are done and the second bubble goes on top of the first, so its position in the
    // code decides which one is in front.
    p.setPen(Qt::NoPen);
    p.setBrush(ink.paper);
    p.drawPath(bubble(QRectF(-6, -4, 54, 38), 14, {32, 30}, {44, 46}, 14));
    strokeLine(p, {5, 9}, {36, 9}, withAlpha(ink.detail, 160), 3.5);
    strokeLine(p, {5, 20}, {26, 20}, withAlpha(ink.accentDark, 200), 3.5);
}

void drawGapBlocks(QPainter &p, const Ink &ink)
{
    fillRounded(p, QRectF(-48, -2, 28, 22), 5, ink.accent);
    fillRounded(p, QRectF(14, -2, 34, 22), 5, ink.accentDark);
    QPen dashed(ink.accent, 2.5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths count in pen widths: at width 2.5 a dash is 5.5 long and a gap 4.5. The round
    // caps add 1.25 at each end, so about 8 units of line and 2 of gap are seen. A change of the
    // pen width rescales the pattern.
    dashed.setDashPattern({2.2, 1.8});
    p.setPen(dashed);
    p.setBrush(withAlpha(ink.accent, 40));
    p.drawRoundedRect(QRectF(-15, -1, 25, 20), 5, 5);
    fillRounded(p, QRectF(-48, 26, 44, 20), 5, ink.paper);
    fillRounded(p, QRectF(2, 26, 46, 20), 5, ink.accent);
    strokeLine(p, {-40, 36}, {-14, 36}, withAlpha(ink.detail, 120), 3);
    strokeLine(p, {10, 36}, {38, 36}, withAlpha(ink.paper, 200), 3);

    // The missing piece, lifted above its gap, and where it goes.
    p.save();
    // The piece is centred on x -2.5, the middle of the dashed gap (from -15 to 10), and the arrow
    // below points down at the same x. Moving the gap means moving all three.
    p.translate(-2.5, -34);
    p.rotate(-8);
    fillRounded(p, QRectF(-13, -10, 26, 20), 5, ink.paper);
    strokeLine(p, {-6, 0}, {6, 0}, ink.accentDark, 3);
    p.restore();
    QPainterPath arrow;
    arrow.moveTo(-8, -16);
    arrow.lineTo(-2.5, -10);
    arrow.lineTo(3, -16);
    p.setPen(roundPen(ink.accent, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
}

void drawBubblePlus(QPainter &p, const Ink &ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawPath(bubble(QRectF(-40, -36, 80, 60), 20, {-18, 22}, {-30, 42}, 20));
    // The two strokes of the plus are both 28 long and cross at (0, -6), the centre of the
    // bubble's body without its tail.
    strokeLine(p, {0, -20}, {0, 8}, ink.paper, 9);
    strokeLine(p, {-14, -6}, {14, -6}, ink.paper, 9);
    fillCircle(p, QPointF(36, -36), 7, ink.accentDark);
}

// Draws the figure around its own origin, then `at` and `scale` place it; stroke widths scale
// along with the shapes. Its own save and restore keep the transform of one figure from adding to
// that of the next.
void drawHuman(QPainter &p, QPointF at, qreal scale, const QColor &body, const QColor &hair, const Ink &ink)
{
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    QPainterPath shoulders;
    shoulders.moveTo(-22, 34);
    shoulders.cubicTo(-22, 8, 22, 8, 22, 34);
    shoulders.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(shoulders);
    fillCircle(p, QPointF(0, -4), 13, palette::sand);
    QPainterPath cap;
    cap.moveTo(-13.5, -3);
    cap.cubicTo(-15, -22, 14, -24, 13.5, -6);
    cap.cubicTo(6, -12, -4, -8, -13.5, -3);
    // Only the brush changes here: the pen is still off from the fillCircle call for the head, so
    // the hair gets no outline.
    p.setBrush(hair);
    p.drawPath(cap);
    fillCircle(p, QPointF(-4.5, -1), 1.6, ink.detail);
    fillCircle(p, QPointF(4.5, -1), 1.6, ink.detail);
    p.setPen(roundPen(ink.detail, 1.6));
    p.setBrush(Qt::NoBrush);
    // Starts 20 degrees below three o'clock and sweeps 140 degrees clockwise through the lowest
    // point, which gives a smile even on both sides. A positive sweep would run over the top
    // instead.
    p.drawArc(QRectF(-4.5, 0, 9, 7), -20 * 16, -140 * 16);
    p.restore();
}

void drawTwoPeople(QPainter &p, const Ink &ink)
{
    // The right figure is painted second and covers the left one where their shoulders meet; the
    // bubble comes last, above both.
    drawHuman(p, {-20, 6}, 1.05, ink.accent, ink.detail, ink);
    drawHuman(p, {22, 10}, 0.95, ink.accentDark, palette::coral.darker(140), ink);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.paper);
    p.drawPath(bubble(QRectF(-10, -46, 22, 15), 6, {-2, -31}, {-5, -25}, 6));
    for (int i = 0; i < 3; ++i)
        fillCircle(p, QPointF(-4.5 + i * 5.5, -38.5), 1.5, ink.accentDark);
}

// Layers from back to front, and the order carries the picture: the neck goes over the collar, the
// back hair over the neck, the face over the hair, and the fringe over the face. Of the neck,
// which ends at y 22, only the part below the hair's lower edge at y 18 stays visible.
void drawPersonLarge(QPainter &p, const Ink &ink)
{
    // Shoulders and collar.
    QPainterPath shoulders;
    shoulders.moveTo(-40, 50);
    shoulders.cubicTo(-40, 14, 40, 14, 40, 50);
    shoulders.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawPath(shoulders);
    QPainterPath collar;
    collar.moveTo(-10, 19);
    collar.lineTo(0, 32);
    collar.lineTo(10, 19);
    collar.closeSubpath();
    p.setBrush(ink.paper);
    p.drawPath(collar);
    fillRounded(p, QRectF(-6, 8, 12, 14), 4, palette::sand.darker(108));
    // Head and hair.
    QPainterPath hairBack;
    hairBack.addRoundedRect(QRectF(-25, -34, 50, 52), 22, 22);
    // No pen is set here or for the fringe: the fill helpers called just before have switched it
    // off.
    p.setBrush(ink.detail);
    p.drawPath(hairBack);
    fillCircle(p, QPointF(0, -6), 21, palette::sand);
    QPainterPath fringe;
    fringe.moveTo(-22, -6);
    fringe.cubicTo(-24, -36, 22, -38, 22, -8);
    fringe.cubicTo(10, -20, -6, -22, -22, -6);
    p.setBrush(ink.detail);
    p.drawPath(fringe);
    // Face: calm eyes, a smile, warm cheeks.
    fillCircle(p, QPointF(-8, -3), 2.4, ink.detail);
    fillCircle(p, QPointF(8, -3), 2.4, ink.detail);
    fillCircle(p, QPointF(-13, 5), 3.5, withAlpha(palette::coral, 90));
    fillCircle(p, QPointF(13, 5), 3.5, withAlpha(palette::coral, 90));
    p.setPen(roundPen(ink.detail, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-7, 0, 14, 10), -25 * 16, -130 * 16);
    // A small headset: the examiner listens.
    p.setPen(roundPen(ink.accentDark, 3));
    // Runs from 200 to 160 degrees, a short band on the left side of the head only, with the ear
    // piece painted over it.
    p.drawArc(QRectF(-24, -30, 48, 48), 200 * 16, -40 * 16);
    fillRounded(p, QRectF(-27, -8, 7, 13), 3, ink.accentDark);
    p.setPen(roundPen(ink.accentDark, 2));
    p.drawLine(QPointF(-22, 4), QPointF(-12, 12));
    fillCircle(p, QPointF(-11, 12), 2.5, ink.accentDark);
}

void drawDice(QPainter &p, const Ink &ink)
{
    // Draws one die around its own origin, so the pips turn with the face. `value` must be 1 to 6,
    // since value - 1 selects the row of the table without a check.
    auto die = [&](QPointF at, qreal angle, const QColor &face, const QColor &pip, int value) {
        p.save();
        p.translate(at);
        p.rotate(angle);
        fillRounded(p, QRectF(-20, -20, 40, 40), 9, face);
        static const std::array<QPointF, 7> spots{QPointF(-10, -10), QPointF(10, 10), QPointF(10, -10),
            QPointF(-10, 10), QPointF(0, 0), QPointF(-10, 0), QPointF(10, 0)};
        // Each row lists the indices into `spots` for one value, filled up with -1, which the loop
        // skips. Value 5 reads row 4, {0, 1, 2, 3, 4}: the four corners and the centre. Value 3
        // reads {0, 4, 1}: one diagonal.
        static const std::array<std::array<int, 6>, 7> faces{{{4, -1, -1, -1, -1, -1}, {0, 1, -1, -1, -1, -1},
            {0, 4, 1, -1, -1, -1}, {0, 1, 2, 3, -1, -1}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 5, 6}}};
        for (int index : faces[std::size_t(value - 1)]) {
            if (index >= 0)
                fillCircle(p, spots[std::size_t(index)], 4, pip);
        }
        p.restore();
    };
    die({-17, 8}, -14, ink.paper, ink.detail, 5);
    die({19, -8}, 13, ink.accent, ink.paper, 3);
    p.setPen(roundPen(ink.accentDark, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-40, -44, 44, 44), 100 * 16, 70 * 16);
    p.drawArc(QRectF(0, 4, 44, 44), -80 * 16, 70 * 16);
}

void drawTileGrid(QPainter &p, const Ink &ink)
{
    const qreal size = 26;
    const qreal gap = 7;
    // Centres the grid on the origin: three tiles and two gaps are 92 wide, so it starts at -46;
    // two tiles and one gap are 59 high, so it starts at -29.5.
    const qreal left = -(3 * size + 2 * gap) / 2;
    const qreal top = -(2 * size + gap) / 2;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF tile(left + column * (size + gap), top + row * (size + gap), size, size);
            const bool chosen = row == 0 && column == 1;
            const QColor fill
                = chosen ? ink.accent : ((row + column) % 2 ? mix(ink.paper, ink.accent, 0.25) : ink.paper);
            // The chosen tile grows by 3 on each side, from 26 to 32. That has to stay below the
            // gap of 7, or the tiles painted later would cover its edge.
            fillRounded(p, chosen ? tile.adjusted(-3, -3, 3, 3) : tile, 6, fill);
            if (chosen) {
                QPainterPath check;
                check.moveTo(tile.center() + QPointF(-6, 0));
                check.lineTo(tile.center() + QPointF(-1.5, 5));
                check.lineTo(tile.center() + QPointF(7, -5));
                p.setPen(roundPen(ink.paper, 3.5));
                p.setBrush(Qt::NoBrush);
                p.drawPath(check);
            } else {
                strokeLine(
                    p, tile.center() + QPointF(-6, 4), tile.center() + QPointF(6, 4), withAlpha(ink.detail, 110), 2.5);
                fillCircle(p, tile.center() + QPointF(0, -4), 3.5, withAlpha(ink.accentDark, 170));
            }
        }
    }
}

void drawCalendar(QPainter &p, const Ink &ink)
{
    const QRectF sheet(-38, -30, 76, 72);
    fillRounded(p, sheet, 10, ink.paper);
    p.save();
    // Paints the same rounded sheet again, clipped to its top 20 units, so the header follows the
    // rounded upper corners and ends in a straight line. The clip must be gone before the two
    // rings are drawn, as they begin 8 units above the sheet.
    p.setClipRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 20));
    fillRounded(p, sheet, 10, ink.accent);
    p.restore();
    fillRounded(p, QRectF(-22, -38, 7, 16), 3.5, ink.accentDark);
    fillRounded(p, QRectF(15, -38, 7, 16), 3.5, ink.accentDark);
    const QPointF sun(0, 14);
    fillCircle(p, sun, 11, palette::amber);
    for (int i = 0; i < 8; ++i) {
        const qreal angle = qDegreesToRadians(i * 45.0);
        const QPointF direction(qCos(angle), qSin(angle));
        // The rays run from 15 to 20 units from the centre of a disc of radius 11. Their round
        // caps reach 1.5 further in, which leaves a gap of 2.5.
        strokeLine(p, sun + direction * 15, sun + direction * 20, palette::amber, 3);
    }
}

void drawChecklist(QPainter &p, const Ink &ink)
{
    fillRounded(p, QRectF(-38, -40, 76, 82), 11, ink.paper);
    for (int row = 0; row < 3; ++row) {
        const qreal y = -20 + row * 20;
        const bool chosen = row == 1;
        if (chosen) {
            fillRounded(p, QRectF(-32, y - 8, 64, 16), 8, mix(ink.paper, ink.accent, 0.2));
            fillCircle(p, QPointF(-22, y), 6.5, ink.accent);
            QPainterPath check;
            check.moveTo(-25, y);
            check.lineTo(-22.5, y + 2.5);
            check.lineTo(-18.5, y - 2.5);
            p.setPen(roundPen(ink.paper, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        } else {
            p.setPen(roundPen(withAlpha(ink.detail, 170), 2.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(-22, y), 5.5, 5.5);
        }
        strokeLine(p, {-10, y}, {row == 2 ? 14.0 : 24.0, y}, chosen ? ink.accentDark : withAlpha(ink.detail, 110), 3.5);
    }
}

// Two tilted cards go behind a nearly straight one with writing on it. drawSparkle paints this
// picture as its base, so a change here shows in both motifs.
void drawFlashcards(QPainter &p, const Ink &ink)
{
    auto card = [&](QPointF at, qreal angle, const QColor &fill) {
        p.save();
        p.translate(at);
        p.rotate(angle);
        fillRounded(p, QRectF(-30, -22, 60, 44), 8, fill);
        p.restore();
    };
    card({-10, 6}, -14, ink.accentDark);
    card({8, -4}, 9, ink.accent);
    p.save();
    p.translate(0, 4);
    p.rotate(-2);
    fillRounded(p, QRectF(-32, -22, 64, 46), 8, ink.paper);
    strokeLine(p, {-20, -6}, {12, -6}, ink.detail, 4.5);
    strokeLine(p, {-20, 8}, {4, 8}, withAlpha(ink.detail, 110), 3);
    fillCircle(p, QPointF(21, -6), 4.5, ink.accent);
    p.restore();
}

void drawSentenceTree(QPainter &p, const Ink &ink)
{
    const QPointF top(0, -26);
    const QPointF left(-26, 10);
    const QPointF right(26, 10);
    // The branches go first so that the nodes cover their ends. The line ends and the node
    // rectangles are separate numbers that share their centres: the left node spans -42 to -10
    // around x -26. Move both together.
    p.setPen(roundPen(ink.accentDark, 3.5));
    p.drawLine(top, left);
    p.drawLine(top, right);
    p.drawLine(left, QPointF(-38, 38));
    p.drawLine(left, QPointF(-14, 38));
    p.drawLine(right, QPointF(26, 38));
    fillRounded(p, QRectF(-20, -36, 40, 20), 10, ink.accent);
    fillRounded(p, QRectF(-42, 1, 32, 18), 9, ink.paper);
    fillRounded(p, QRectF(10, 1, 32, 18), 9, ink.accentDark);
    fillRounded(p, QRectF(-48, 32, 20, 13), 6.5, ink.accent);
    fillRounded(p, QRectF(-24, 32, 20, 13), 6.5, ink.paper);
    fillRounded(p, QRectF(14, 32, 24, 13), 6.5, ink.accent);
}

void drawLightBulb(QPainter &p, const Ink &ink)
{
    QPainterPath glass;
    glass.addEllipse(QPointF(0, -10), 24, 24);
    QPainterPath neck;
    neck.moveTo(-13, 6);
    neck.lineTo(13, 6);
    neck.lineTo(10, 20);
    neck.lineTo(-10, 20);
    neck.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(palette::amber);
    p.drawPath(glass.united(neck));
    p.setPen(roundPen(ink.paper, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-16, -26, 32, 32), 110 * 16, 50 * 16);
    QPainterPath filament;
    filament.moveTo(-6, 14);
    filament.lineTo(-6, 2);
    filament.lineTo(-2, -4);
    filament.lineTo(2, 2);
    filament.lineTo(6, -4);
    filament.lineTo(6, 14);
    p.setPen(roundPen(palette::coral.darker(120), 2.2));
    p.drawPath(filament);
    fillRounded(p, QRectF(-11, 20, 22, 7), 3, ink.accentDark);
    fillRounded(p, QRectF(-9, 28, 18, 6), 3, ink.accentDark);
    // Five rays from -160 to -20 degrees in steps of 35, the middle one at -90, straight up: with
    // y growing downwards, negative angles lie above the centre. They start 31 units from the
    // centre of the glass, whose radius is 24.
    for (int i = 0; i < 5; ++i) {
        const qreal angle = qDegreesToRadians(-160.0 + i * 35);
        const QPointF direction(qCos(angle), qSin(angle));
        strokeLine(p, QPointF(0, -10) + direction * 31, QPointF(0, -10) + direction * 38, ink.accent, 3.5);
    }
}

// Eight corners, 45 degrees apart, alternate between the outer and the inner radius, which gives
// four tips, the first one at the top. Centre (34, -32) with radii 14 and 4 starts at (34, -46),
// goes in to about (36.8, -34.8) and out to (48, -32). The closer `inner` is to `outer`, the
// blunter the star.
QPainterPath sparklePath(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 45);
        const qreal radius = i % 2 ? inner : outer;
        const QPointF point = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void drawSparkle(QPainter &p, const Ink &ink)
{
    drawFlashcards(p, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::amber);
    p.drawPath(sparklePath({34, -32}, 14, 4));
    p.setBrush(ink.paper);
    p.drawPath(sparklePath({-38, -30}, 8, 2.5));
}

} // namespace

// Sets only the first two fields; paper and detail keep the defaults of Ink. darker(135) divides
// the brightness by 1.35.
Ink inkFor(const QColor &accent)
{
    return Ink{accent, accent.darker(135)};
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Does not save the painter: a direct caller gets it back with other pen and brush settings, while
// drawMotif restores them around it.
void drawRobot(QPainter &p, const Ink &ink, qreal eyesOpen, qreal glow)
{
    strokeLine(p, {0, -30}, {0, -42}, ink.accentDark, 3.5);
    // The halo lies under the lamp and follows `glow`: radius 7 to 9, alpha 60 to 120. It stays
    // faintly visible at glow 0.
    fillCircle(p, QPointF(0, -44), 7 + 2 * glow, withAlpha(palette::amber, int(60 + 60 * glow)));
    fillCircle(p, QPointF(0, -44), 5, palette::amber);
    fillRounded(p, QRectF(-44, -10, 10, 22), 4, ink.accentDark);
    fillRounded(p, QRectF(34, -10, 10, 22), 4, ink.accentDark);
    fillRounded(p, QRectF(-38, -32, 76, 62), 22, ink.paper);
    fillRounded(p, QRectF(-29, -22, 58, 40), 15, palette::navy);
    // Height of an eye: 1.5 when closed, so a slit remains, and 10 when open. The eye is centred
    // on y -6 and so closes towards its middle, not towards an edge.
    const qreal eyeHeight = 1.5 + 8.5 * eyesOpen;
    for (int side : {-1, 1})
        fillRounded(p, QRectF(side * 11 - 4.5, -6 - eyeHeight / 2, 9, eyeHeight), 4.5, ink.accent);
    p.setPen(roundPen(ink.paper, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-9, -2, 18, 12), -30 * 16, -120 * 16);
    fillCircle(p, QPointF(-20, 7), 3, withAlpha(palette::coral, 150));
    fillCircle(p, QPointF(20, 7), 3, withAlpha(palette::coral, 150));
    // Shoulders under the head.
    QPainterPath body;
    body.moveTo(-30, 50);
    body.cubicTo(-30, 34, 30, 34, 30, 50);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawPath(body);
    fillRounded(p, QRectF(-7, 28, 14, 10), 3, ink.accentDark);
}

// Restores the pen, brush and transform that the motifs change, so calls can follow one another.
// The switch has no default: a new Motif needs its own case, and a value without one draws
// nothing.
void drawMotif(QPainter &p, Motif motif, const Ink &ink)
{
    p.save();
    switch (motif) {
    case Motif::Headphones:
        drawHeadphones(p, ink);
        break;
    case Motif::OpenBook:
        drawOpenBook(p, ink);
        break;
    case Motif::LetterAndPen:
        drawLetterAndPen(p, ink);
        break;
    case Motif::SpeechBubbles:
        drawSpeechBubbles(p, ink);
        break;
    case Motif::GapBlocks:
        drawGapBlocks(p, ink);
        break;
    case Motif::BubblePlus:
        drawBubblePlus(p, ink);
        break;
    case Motif::TwoPeople:
        drawTwoPeople(p, ink);
        break;
    case Motif::Robot:
        // The still picture of the robot: eyes fully open, lamp at half glow.
        drawRobot(p, ink, 1, 0.5);
        break;
    case Motif::Person:
        drawPersonLarge(p, ink);
        break;
    case Motif::Dice:
        drawDice(p, ink);
        break;
    case Motif::TileGrid:
        drawTileGrid(p, ink);
        break;
    case Motif::Calendar:
        drawCalendar(p, ink);
        break;
    case Motif::Checklist:
        drawChecklist(p, ink);
        break;
    case Motif::Flashcards:
        drawFlashcards(p, ink);
        break;
    case Motif::SentenceTree:
        drawSentenceTree(p, ink);
        break;
    case Motif::LightBulb:
        drawLightBulb(p, ink);
        break;
    case Motif::Sparkle:
        drawSparkle(p, ink);
        break;
    }
    p.restore();
}

void drawTopicGlyph(QPainter &p, int glyph, const Ink &ink)
{
    p.save();
    // Numbers past the end wrap around: 13 draws glyph 3, the heart. The last glyph has no case of
    // its own and is the default, so raising topicGlyphCount without adding a case gives more
    // clocks. A negative number keeps its sign in the remainder, and -1 also ends at the clock.
    switch (glyph % topicGlyphCount) {
    case 0: { // house
        QPainterPath roof;
        roof.moveTo(-18, -2);
        roof.lineTo(0, -18);
        roof.lineTo(18, -2);
        p.setPen(roundPen(ink.accentDark, 5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roof);
        fillRounded(p, QRectF(-13, -4, 26, 22), 3, ink.accent);
        fillRounded(p, QRectF(-4, 6, 8, 12), 2, ink.paper);
        break;
    }
    case 1: { // sun
        fillCircle(p, {0, 0}, 9, palette::amber);
        for (int i = 0; i < 8; ++i) {
            const qreal angle = qDegreesToRadians(i * 45.0);
            const QPointF direction(qCos(angle), qSin(angle));
            strokeLine(p, direction * 13, direction * 18, palette::amber, 3.5);
        }
        break;
    }
    case 2: { // leaf
        QPainterPath leaf;
        leaf.moveTo(-14, 14);
        leaf.cubicTo(-16, -8, 2, -18, 16, -16);
        leaf.cubicTo(16, 4, 4, 16, -14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::teal);
        p.drawPath(leaf);
        strokeLine(p, {-14, 14}, {8, -8}, ink.paper, 2.5);
        break;
    }
    case 3: { // heart
        QPainterPath heart;
        heart.moveTo(0, 16);
        heart.cubicTo(-26, 0, -14, -22, 0, -8);
        heart.cubicTo(14, -22, 26, 0, 0, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::coral);
        p.drawPath(heart);
        break;
    }
    case 4: // star
        p.setPen(Qt::NoPen);
        p.setBrush(palette::amber);
        p.drawPath(sparklePath({0, 0}, 18, 8));
        break;
    case 5: { // cup
        fillRounded(p, QRectF(-14, -6, 22, 20), 5, ink.accent);
        p.setPen(roundPen(ink.accent, 3.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(11, 3), 5, 5);
        p.setPen(roundPen(withAlpha(ink.accentDark, 180), 2.5));
        p.drawArc(QRectF(-9, -20, 6, 10), 90 * 16, 180 * 16);
        p.drawArc(QRectF(-1, -20, 6, 10), 90 * 16, 180 * 16);
        break;
    }
    case 6: { // cloud
        QPainterPath left;
        left.addEllipse(QPointF(-8, 2), 10, 10);
        QPainterPath right;
        right.addEllipse(QPointF(5, -3), 12, 12);
        QPainterPath base;
        base.addRoundedRect(QRectF(-18, 2, 36, 12), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::sky);
        // The three overlapping shapes are united before filling, so the cloud is one outline and
        // would have no darker overlaps even in a translucent colour.
        p.drawPath(left.united(right).united(base));
        break;
    }
    case 7: { // note
        fillCircle(p, {-6, 12}, 6, ink.accentDark);
        fillCircle(p, {12, 8}, 6, ink.accentDark);
        p.setPen(roundPen(ink.accentDark, 3.5));
        p.drawLine(QPointF(-1, 12), QPointF(-1, -14));
        p.drawLine(QPointF(17, 8), QPointF(17, -18));
        p.setPen(roundPen(ink.accentDark, 5));
        p.drawLine(QPointF(-1, -14), QPointF(17, -18));
        break;
    }
    case 8: { // shopping bag
        fillRounded(p, QRectF(-14, -6, 28, 24), 4, ink.accent);
        p.setPen(roundPen(ink.accentDark, 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-7, -16, 14, 18), 0, 180 * 16);
        break;
    }
    default: { // clock
        fillCircle(p, {0, 0}, 17, ink.accent);
        fillCircle(p, {0, 0}, 13, ink.paper);
        strokeLine(p, {0, 0}, {0, -9}, ink.detail, 3);
        strokeLine(p, {0, 0}, {7, 3}, ink.detail, 3);
        break;
    }
    }
    p.restore();
}

namespace {

QPainterPath digitPath(int digit)
{
    // In a unit box; stroked with round caps.
    QPainterPath path;
    switch (digit) {
    case 1:
        path.moveTo(0.30, 0.28);
        path.lineTo(0.54, 0.12);
        path.lineTo(0.54, 0.88);
        break;
    case 2:
        path.moveTo(0.26, 0.30);
        path.cubicTo(0.28, 0.06, 0.76, 0.06, 0.74, 0.32);
        path.cubicTo(0.72, 0.52, 0.40, 0.62, 0.26, 0.88);
        path.lineTo(0.78, 0.88);
        break;
    case 3:
        path.moveTo(0.28, 0.22);
        // The upper bowl ends at its lowest point, (0.5, 0.46), and the lower bowl starts at the
        // top of its own ellipse, (0.49, 0.46). Both meet at the waist of the 3, so the two
        // rectangles have to be changed together.
        path.arcTo(QRectF(0.30, 0.10, 0.40, 0.36), 155, -245);
        path.arcTo(QRectF(0.26, 0.46, 0.46, 0.44), 90, -260);
        break;
    default: // a ring: every other number is shown by the badge alone
        path.addEllipse(QRectF(0.28, 0.2, 0.44, 0.6));
        break;
    }
    return path;
}

} // namespace

void drawBadge(
    QPainter &p, QPointF centre, qreal radius, int number, const QColor &fill, const QColor &digit, const QColor &ring)
{
    p.save();
    // The shadow is 2 percent larger than the disc and sits 8 percent of the radius lower, so the
    // disc painted next leaves only a sliver below: 5 units at radius 50.
    fillCircle(p, centre + QPointF(0, radius * 0.08), radius * 1.02, QColor(0, 0, 0, 40));
    fillCircle(p, centre, radius, fill);
    p.setPen(QPen(ring, radius * 0.12));
    p.setBrush(Qt::NoBrush);
    // The stroke lies around 0.86 of the radius and is 0.12 wide, so the ring fills 0.80 to 0.92
    // and stays inside the disc.
    p.drawEllipse(centre, radius * 0.86, radius * 0.86);
    // Maps the unit box of digitPath to a centred square of 1.1 radii. This comes after the
    // circles, which use the caller's coordinates. The pen is scaled too: 0.15 becomes 0.165 of
    // the radius. The brush has to stay off, or the open strokes of the digit would be filled.
    const qreal side = radius * 1.1;
    p.translate(centre - QPointF(side / 2, side / 2));
    p.scale(side, side);
    p.setPen(QPen(digit, 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(digitPath(number));
    p.restore();
}

// One generator serves the whole loop, with four numbers per blob: two for the centre, then
// radius, then alpha. An extra draw in the loop changes all blobs that follow it. Centres lie
// inside the area, but nothing is clipped here, so blobs may reach over its edge.
void drawBlobs(QPainter &p, const QRectF &area, const QColor &colour, int count, quint32 seed)
{
    Random random(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF centre(random.uniform(area.left(), area.right()), random.uniform(area.top(), area.bottom()));
        // The size follows the height of the area alone: at height 200 the radii run from 16 to
        // just under 64.
        const qreal radius = random.uniform(0.08, 0.32) * area.height();
        QColor shade = colour;
        shade.setAlphaF(float(colour.alphaF() * random.uniform(0.5, 1.0)));
        p.setBrush(shade);
        p.drawEllipse(centre, radius, radius);
    }
    p.restore();
}

// Puts dots on the left and top edges and then every `step` units, both far edges included. `step`
// must be positive, or the loops would not end. A width of 100 with step 28 gives four columns, at
// 0, 28, 56 and 84.
void drawDotGrid(QPainter &p, const QRectF &area, qreal step, qreal radius, const QColor &colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (qreal y = area.top(); y <= area.bottom(); y += step) {
        for (qreal x = area.left(); x <= area.right(); x += step)
            p.drawEllipse(QPointF(x, y), radius, radius);
    }
    p.restore();
}

void drawPattern(QPainter &p, const QRectF &area, int pattern, const QColor &colour)
{
    p.save();
    // The patterns below draw past the area on purpose and rely on this clip for straight edges.
    // It takes the place of a clip set by the caller until the restore at the end.
    p.setClipRect(area);
    switch (pattern % patternCount) {
    case 0:
        // Moves only the left and top edges in by 12, so the first row and column of dots, with
        // radius 4, are drawn whole.
        drawDotGrid(p, area.adjusted(12, 12, 0, 0), 28, 4, colour);
        break;
    case 1: {
        p.setPen(QPen(colour, 12));
        const qreal span = area.width() + area.height();
        // Each line climbs at 45 degrees from the bottom edge to the top edge. Starting at minus
        // the height lets the first one end in the top left corner, so that corner is covered too;
        // what runs past the right edge is cut off.
        for (qreal d = -area.height(); d < span; d += 40)
            p.drawLine(QPointF(area.left() + d, area.bottom()), QPointF(area.left() + d + area.height(), area.top()));
        break;
    }
    case 2: {
        p.setPen(QPen(colour, 9));
        p.setBrush(Qt::NoBrush);
        const QPointF corner = area.topRight();
        // Rings around the top right corner. In an area of 400 x 300 they go on to radius 584,
        // past the opposite corner at distance 500.
        for (qreal r = 40; r < area.width() * 1.5; r += 34)
            p.drawEllipse(corner, r, r);
        break;
    }
    default: {
        p.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // Rows run on to 20 below the area because the peaks of a row reach 10 above its own line.
        // Each zigzag begins left of the area and ends right of it, which keeps its round ends out
        // of sight.
        for (qreal y = area.top() + 20; y < area.bottom() + 20; y += 36) {
            QPainterPath zigzag;
            zigzag.moveTo(area.left() - 10, y);
            for (qreal x = area.left() - 10; x < area.right() + 20; x += 30)
                zigzag.lineTo(x + 15, y + ((int((x - area.left()) / 30) % 2) ? 10 : -10));
            p.drawPath(zigzag);
        }
        break;
    }
    }
    p.restore();
}

void drawLogo(QPainter &p, const QRectF &box)
{
    p.save();
    p.translate(box.topLeft());
    // The mark is laid out in a 100 x 100 square and stretched to the box, stroke widths included,
    // so a box that is not square distorts it.
    p.scale(box.width() / 100.0, box.height() / 100.0);
    fillRounded(p, QRectF(4, 4, 92, 92), 24, palette::navy);
    // Orbit: the exam's skills circle the learner.
    p.setPen(QPen(QColor(255, 244, 230, 60), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 33, 33);
    strokeLine(p, {36, 28}, {36, 72}, palette::cream, 10);
    strokeLine(p, {41, 52}, {64, 28}, palette::cream, 10);
    strokeLine(p, {44, 49}, {66, 72}, palette::coral, 10);
    fillCircle(p, QPointF(74, 24), 6, palette::amber);
    p.restore();
}

// fill() writes every pixel, alpha included, so a transparent ground gives a clear canvas. QImage
// leaves new pixels uninitialised, and painting on them without the fill would show random
// content.
QImage canvas(QSize size, const QColor &ground)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

// Mixes in one UTF-16 unit per round and not one byte, so names beyond Latin-1 hash differently
// than their bytes would. The multiplication is meant to wrap at 32 bits. Changing the hash
// changes every picture seeded from a name.
quint32 seedOf(const QString &name)
{
    quint32 hash = 2166136261u;
    for (QChar c : name) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

} // namespace vesk::assets
