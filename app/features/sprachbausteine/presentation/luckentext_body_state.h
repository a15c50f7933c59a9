#pragma once

#include "features/sprachbausteine/domain/entities/luckentext_teil.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// What LuckentextBody draws for one Teil: its body cut into words, line breaks and gaps, each
// gap with its choices (its own options, else the word bank), the current choice and, for the
// review, the verdict and the texts of the chip. The view never changes the answers itself: its
// owner applies each choice and hands the new answers back.
class LuckentextBodyState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A LuckentextTeil; anything else reads as an empty Teil. (QML's tools know no gadget types.)
    Q_PROPERTY(QVariant teil READ teilValue WRITE setTeilValue NOTIFY teilChanged)
    // gap id -> choice id; may lack gaps.
    Q_PROPERTY(QVariantMap selectedAnswers READ selectedAnswers WRITE setSelectedAnswers NOTIFY selectedAnswersChanged)
    // In order: {kind: "word", text}, {kind: "break", blank} (blank: the line it ends was empty),
    // {kind: "gap", gapId, shown, choices: [{id, content}], currentIndex (-1: show the hint),
    // isCorrect, selectedText, correctText}. A gap that the Teil lacks, or that has no choices,
    // is not shown.
    Q_PROPERTY(QVariantList tokens READ tokens NOTIFY tokensChanged)

public:
    using QObject::QObject;

    [[nodiscard]] const LuckentextTeil &teil() const { return m_teil; }
    void setTeil(const LuckentextTeil &teil);
    [[nodiscard]] QVariant teilValue() const { return QVariant::fromValue(m_teil); }
    void setTeilValue(const QVariant &teil) { setTeil(teil.value<LuckentextTeil>()); }
    [[nodiscard]] const QVariantMap &selectedAnswers() const { return m_selectedAnswers; }
    void setSelectedAnswers(const QVariantMap &answers);
    [[nodiscard]] const QVariantList &tokens() const { return m_tokens; }

    // The tokens of a Teil with these answers.
    [[nodiscard]] static QVariantList tokensFor(const LuckentextTeil &teil, const QVariantMap &answers);

Q_SIGNALS:
    void teilChanged();
    void selectedAnswersChanged();
    void tokensChanged();

private:
    void rebuild();

    LuckentextTeil m_teil;
    QVariantMap m_selectedAnswers;
    QVariantList m_tokens;
};

} // namespace vesk
