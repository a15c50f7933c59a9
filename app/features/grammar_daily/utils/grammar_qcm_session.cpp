/*
 * Runs one pass through a pool of QCM cards in memory. start() loads the pool and resets the
 * score; each card then goes through choose() or setClozeText(), grade() and advance().
 * m_lastCorrect holds the grading state: while it is empty the answer can change, and once it is
 * set the answer is locked until advance() or start() clears it. result() packs the score and
 * corrections as they stand when it is called.
 */
#include "features/grammar_daily/utils/grammar_qcm_session.h"

#include "features/grammar_daily/services/grammar_daily_service.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace vesk {

bool GrammarQcmSession::start(QList<GrammarDailyExercise> cards, int storedIndex)
{
    m_cards = std::move(cards);
    int index = std::max(storedIndex, 0);
    // In a pool of 5 a stored index of 5 or more restarts at 0, while 4 resumes on the last card;
    // an empty pool reports no restart.
    const bool restart = !m_cards.isEmpty() && index >= m_cards.size();
    if (restart)
        index = 0;
    m_index = m_cards.isEmpty() ? 0 : std::clamp(index, 0, int(m_cards.size()) - 1);
    m_correctCount = 0;
    m_answers.clear();
    m_corrections.clear();
    clearAnswer();
    return restart;
}

const GrammarDailyExercise *GrammarQcmSession::current() const
{
    return m_index >= 0 && m_index < m_cards.size() ? &m_cards.at(m_index) : nullptr;
}

void GrammarQcmSession::choose(const QString &option)
{
    if (m_lastCorrect.has_value())
        return;
    m_selectedOption = option;
}

void GrammarQcmSession::setClozeText(const QString &text)
{
    if (m_lastCorrect.has_value())
        return;
    m_clozeText = text;
}

std::optional<QString> GrammarQcmSession::currentAnswer() const
{
    const GrammarDailyExercise *card = current();
    if (!card)
        return std::nullopt;
    if (card->kind == GrammarExerciseKind::Cloze) {
        const QString text = m_clozeText.trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    return m_selectedOption;
}

std::optional<GrammarSubmitResult> GrammarQcmSession::grade()
{
    const GrammarDailyExercise *card = current();
    const std::optional<QString> answer = currentAnswer();
    // A second call before advance() stops here, so one grading can't be counted or recorded
    // twice.
    if (!card || !answer || m_lastCorrect.has_value())
        return std::nullopt;
    const GrammarSubmitResult graded = GrammarDailyService::gradeQcmAnswer(*answer, *card);
    // Answers are keyed by card id, so a repeated id overwrites the earlier answer, while the
    // corrections get one entry per grading.
    m_answers.insert(card->id, *answer);
    m_corrections.append(GrammarCorrectionItem{card->prompt, *answer, card->answer, graded.isCorrect});
    m_lastCorrect = graded.isCorrect;
    m_explanation = graded.explanation.isEmpty() ? card->explanationFr : graded.explanation;
    if (graded.isCorrect)
        ++m_correctCount;
    return graded;
}

std::optional<int> GrammarQcmSession::nextIndex() const
{
    if (!m_lastCorrect.has_value())
        return std::nullopt;
    // On the last card this equals the pool size, which start() takes as a restart.
    return m_index + 1;
}

void GrammarQcmSession::advance()
{
    // On the last card nothing changes, so its graded answer stays in place.
    if (m_index + 1 < m_cards.size()) {
        ++m_index;
        clearAnswer();
    }
}

int GrammarQcmSession::total() const
{
    return m_cards.isEmpty() ? 1 : int(m_cards.size());
}

int GrammarQcmSession::scorePercent() const
{
    // total() is at least 1, so an empty pool gives 0 without dividing by zero; 2 right of 3 is
    // 66.67, rounded to 67.
    return int(std::lround(double(m_correctCount) / total() * 100.0));
}

GrammarDailyResultArgs GrammarQcmSession::result(const QString &levelId, int durationSeconds, QString remark) const
{
    GrammarDailyResultArgs args;
    args.scorePercent = scorePercent();
    args.correctCount = m_correctCount;
    args.totalQuestions = total();
    args.durationSeconds = durationSeconds;
    args.remark = std::move(remark);
    args.corrections = m_corrections;
    args.track = GrammarDailyResultTrack::Qcm;
    args.qcmLevelId = levelId;
    return args;
}

void GrammarQcmSession::clearAnswer()
{
    m_selectedOption.reset();
    m_clozeText.clear();
    m_lastCorrect.reset();
    m_explanation.reset();
}

const char *grammarQcmRemarkId(int scorePercent)
{
    return scorePercent < 60 ? QT_TRID_NOOP("grammarQcmRemarkRetry") : QT_TRID_NOOP("grammarQcmRemarkWell");
}

} // namespace vesk
