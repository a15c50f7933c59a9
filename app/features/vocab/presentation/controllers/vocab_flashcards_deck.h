#pragma once

#include "features/vocab/domain/entities/vocab_entities.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

class ProviderContainer;

// The swipe deck of one flashcards page: built once from the first pack offered (reloads after
// each mark leave it alone), the words not yet known in the pack's order, or the whole list when
// every word is known. Each swipe marks the top card and moves on; restart builds a new deck from
// the pack as it then stands, with the marks made here laid over it: the pack reloads with a mark
// only once the mark has been sent or left pending, and a slow connection must not bring back a
// word just marked known.
class VocabFlashcardsDeck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pos READ pos WRITE setPos NOTIFY changed)
    Q_PROPERTY(bool built READ built NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(int knownCount READ knownCount NOTIFY changed)
    Q_PROPERTY(int learningCount READ learningCount NOTIFY changed)
    Q_PROPERTY(QVariant current READ current NOTIFY changed)
    Q_PROPERTY(QVariant next READ next NOTIFY changed)

public:
    using QObject::QObject;

    // Tests give a container of their own; otherwise the app's.
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] QString pos() const { return m_pos; }
    void setPos(const QString &pos);
    [[nodiscard]] bool built() const { return m_deck.has_value(); }
    [[nodiscard]] int count() const { return m_deck ? static_cast<int>(m_deck->size()) : 0; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool done() const { return m_deck && !m_deck->isEmpty() && m_index >= m_deck->size(); }
    [[nodiscard]] int knownCount() const { return m_known; }
    [[nodiscard]] int learningCount() const { return m_learning; }
    [[nodiscard]] QVariant current() const;
    [[nodiscard]] QVariant next() const;

    // The deck of a pack for the "pos" of the route (none, or an id of no list: every word).
    [[nodiscard]] static QList<VocabEntry> buildDeck(const VocabOfTheWeek &week, const QString &pos);
    // A drag let go at `offsetX` with `velocity` (px/s) over a deck `width` wide: +1 known, -1
    // still to learn, 0 back to the middle. Beyond 0.28 of the width or faster than 900 px/s.
    Q_INVOKABLE static int commitDirection(qreal offsetX, qreal velocity, qreal width);

    // Builds the deck from this pack (a VocabOfTheWeek) when there is none.
    Q_INVOKABLE void offerPack(const QVariant &week);
    void offerWeek(const VocabOfTheWeek &week);
    // Marks the top card known (direction 1 or more) or learning, without waiting, and moves on.
    Q_INVOKABLE void advance(int direction);
    Q_INVOKABLE void restart();

Q_SIGNALS:
    void changed();

private:
    ProviderContainer *m_container = nullptr;
    QString m_pos;
    std::optional<QList<VocabEntry>> m_deck;
    int m_index = 0;
    int m_known = 0;
    int m_learning = 0;
    // Every mark made on this page, the latest per entry.
    QHash<QString, VocabStatus> m_marked;
};

} // namespace vesk
