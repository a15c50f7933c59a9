#pragma once

#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// One QCM session's rules, without I/O: the place in the level's pool, the answer being given,
// grading, moving on and the score. The session always covers the whole pool: the total is the
// pool size, also when it resumed in the middle or ends early, and unanswered cards count wrong.
class GrammarQcmSession {
public:
    // Takes the pool and the stored next-card index (negative counts as 0). True when the
    // index is at or past the end of a non-empty pool: the session starts again at card 1 and
    // the caller stores 0.
    bool start(QList<GrammarDailyExercise> cards, int storedIndex);

    [[nodiscard]] const QList<GrammarDailyExercise> &cards() const { return m_cards; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const GrammarDailyExercise *current() const;
    [[nodiscard]] bool isLastCard() const { return m_index + 1 >= m_cards.size(); }

    // A tap on an option of a multiple-choice card; ignored once the card is graded.
    void choose(const QString &option);
    void setClozeText(const QString &text);
    [[nodiscard]] const std::optional<QString> &selectedOption() const { return m_selectedOption; }
    [[nodiscard]] const QString &clozeText() const { return m_clozeText; }
    // The fill-in text trimmed (none when empty) on a fill-in card, else the chosen option.
    [[nodiscard]] std::optional<QString> currentAnswer() const;

    // Grades the current answer and records it; nothing without a current, ungraded answer.
    std::optional<GrammarSubmitResult> grade();
    [[nodiscard]] const std::optional<bool> &lastCorrect() const { return m_lastCorrect; }
    [[nodiscard]] const std::optional<QString> &explanation() const { return m_explanation; }

    // The index to store after a graded card; none while the card is unanswered.
    [[nodiscard]] std::optional<int> nextIndex() const;
    // Moves to the next card with a fresh answer (call while next < pool size).
    void advance();

    [[nodiscard]] int correctCount() const { return m_correctCount; }
    [[nodiscard]] const QMap<QString, QString> &answers() const { return m_answers; }
    [[nodiscard]] const QList<GrammarCorrectionItem> &corrections() const { return m_corrections; }
    // The pool size, 1 for an empty pool.
    [[nodiscard]] int total() const;
    [[nodiscard]] int scorePercent() const;
    [[nodiscard]] GrammarDailyResultArgs result(const QString &levelId, int durationSeconds, QString remark) const;

private:
    void clearAnswer();

    QList<GrammarDailyExercise> m_cards;
    int m_index = 0;
    std::optional<QString> m_selectedOption;
    QString m_clozeText;
    std::optional<bool> m_lastCorrect;
    std::optional<QString> m_explanation;
    int m_correctCount = 0;
    QMap<QString, QString> m_answers;
    QList<GrammarCorrectionItem> m_corrections;
};

// The remark's text id for a score: below 60 "read the lesson again", else "well done".
[[nodiscard]] const char *grammarQcmRemarkId(int scorePercent);

} // namespace vesk
