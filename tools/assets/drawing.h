#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

namespace vesk::assets {

// One palette for every picture: the brand navy, a warm cream ground and warm accents.
namespace palette {
inline const QColor navy{0x00, 0x2A, 0x42};
inline const QColor navySoft{0x12, 0x46, 0x66};
inline const QColor cream{0xFF, 0xF4, 0xE6};
inline const QColor paper{0xFF, 0xFB, 0xF6};
inline const QColor sand{0xF6, 0xD5, 0xB0};
inline const QColor coral{0xEE, 0x6A, 0x4C};
inline const QColor amber{0xF4, 0xA3, 0x2A};
inline const QColor raspberry{0xD6, 0x4E, 0x75};
inline const QColor teal{0x2C, 0xA5, 0x98};
inline const QColor plum{0x86, 0x5F, 0xC4};
inline const QColor sky{0x4B, 0x8F, 0xD6};
} // namespace palette

// The colours of one motif. Shapes that touch the background use accent, accentDark or paper
// only, so a motif reads on the light and on the navy ground; detail is drawn on paper or accent.
struct Ink {
    QColor accent;
    QColor accentDark;
    QColor paper = palette::paper;
    QColor detail = palette::navy;
};
[[nodiscard]] Ink inkFor(const QColor &accent);
[[nodiscard]] QColor mix(const QColor &a, const QColor &b, qreal t);

// Motifs are drawn in a box of 100 x 100 centred on the painter's origin; scale and place
// them with the painter's transform.
enum class Motif {
    Headphones, // Hören
    OpenBook, // Lesen
    LetterAndPen, // Schreiben
    SpeechBubbles, // Sprechen
    GapBlocks, // Sprachbausteine
    BubblePlus, // create a room
    TwoPeople, // find a partner, join a room
    Robot, // the AI examiner
    Person, // a human examiner
    Dice, // random topic
    TileGrid, // choose a topic
    Calendar, // grammar of today
    Checklist, // multiple choice
    Flashcards, // vocabulary
    SentenceTree, // grammar
    LightBulb, // preparation tips
    Sparkle, // enrichment
};
void drawMotif(QPainter &p, Motif motif, const Ink &ink);

// The robot examiner with its animation parameters: eyes 0 (closed) .. 1 (open), glow 0 .. 1.
void drawRobot(QPainter &p, const Ink &ink, qreal eyesOpen, qreal glow);

// Small pictures for the speaking topics, drawn in a 40 x 40 box centred on the origin.
inline constexpr int topicGlyphCount = 10;
void drawTopicGlyph(QPainter &p, int glyph, const Ink &ink);

// A Teil number drawn as strokes (no font, so every machine draws the same pixels).
void drawBadge(
    QPainter &p, QPointF centre, qreal radius, int number, const QColor &fill, const QColor &digit, const QColor &ring);

// Background decoration: soft round shapes placed by a seeded generator.
void drawBlobs(QPainter &p, const QRectF &area, const QColor &colour, int count, quint32 seed);
void drawDotGrid(QPainter &p, const QRectF &area, qreal step, qreal radius, const QColor &colour);

// Backgrounds of the topic pictures.
inline constexpr int patternCount = 4;
void drawPattern(QPainter &p, const QRectF &area, int pattern, const QColor &colour);

// The brand mark: a rounded navy square with a geometric K and a warm accent.
void drawLogo(QPainter &p, const QRectF &box);

[[nodiscard]] QImage canvas(QSize size, const QColor &ground);
[[nodiscard]] quint32 seedOf(const QString &name); // FNV-1a, stable across runs

} // namespace vesk::assets
