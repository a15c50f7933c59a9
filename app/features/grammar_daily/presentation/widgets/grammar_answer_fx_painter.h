#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <array>

class QPainter;

namespace vesk {

// One frame of the verdict effects around an answer card.
struct GrammarAnswerFxFrame {
    double progress = 0; // the two-second sequence, 0..1
    bool right = false;
    QColor accent;
    // Confetti colours: tertiary, primary, secondary, tertiary container, primary container,
    // inverse primary.
    std::array<QColor, 6> palette;
};

// Paints the frame on a canvas of `size` whose card lies 90 in from the sides and 120 from the
// top and bottom: two rings from the card's edge, then falling shards (wrong) or three confetti
// bursts (right). Every burst restarts its generator from a fixed seed, so a particle follows one
// path and the same frame always paints the same picture; at the end nothing shows.
void paintGrammarAnswerFx(QPainter &painter, const QSizeF &size, const GrammarAnswerFxFrame &frame);

// The effects layer of the answer card.
class GrammarAnswerFxPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY frameChanged)
    Q_PROPERTY(bool isRight READ isRight WRITE setIsRight NOTIFY frameChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY frameChanged)
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY frameChanged)

public:
    explicit GrammarAnswerFxPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] double progress() const { return m_frame.progress; }
    void setProgress(double progress);
    [[nodiscard]] bool isRight() const { return m_frame.right; }
    void setIsRight(bool right);
    [[nodiscard]] QColor accent() const { return m_frame.accent; }
    void setAccent(const QColor &accent);
    [[nodiscard]] QList<QColor> colors() const;
    void setColors(const QList<QColor> &colors);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void frameChanged();

private:
    void changed();

    GrammarAnswerFxFrame m_frame;
};

} // namespace vesk
