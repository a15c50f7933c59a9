#pragma once

#include "core/localization/text_key.h"
#include "features/vocab/domain/entities/vocab_quiz_entities.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace vesk {

class ProviderContainer;

// One quiz page's rounds: built once from the first pack offered (a reload of the pack leaves
// the round alone), answered once per question, saved as an attempt after the last one and
// then shown on the result page, whose primary action starts the next round here. A failed save
// finishes nothing: the last question stays answered, so "See results" can be pressed again.
class VocabQuizController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pos READ pos WRITE setPos NOTIFY changed)
    Q_PROPERTY(bool built READ built NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(bool answered READ answered NOTIFY changed)
    Q_PROPERTY(bool lastQuestion READ lastQuestion NOTIFY changed)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(QVariantMap question READ question NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit VocabQuizController(QObject *parent = nullptr);

    // Tests give a container of their own; otherwise the app's.
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] QString pos() const { return m_pos; }
    void setPos(const QString &pos);
    [[nodiscard]] bool built() const { return m_questions.has_value(); }
    [[nodiscard]] int questionCount() const { return m_questions ? static_cast<int>(m_questions->size()) : 0; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int selected() const { return m_selected.value_or(-1); }
    [[nodiscard]] bool answered() const { return m_selected.has_value(); }
    [[nodiscard]] bool lastQuestion() const { return m_index + 1 >= questionCount(); }
    [[nodiscard]] int correctCount() const { return m_correctCount; }
    [[nodiscard]] int streak() const { return m_streak; }
    [[nodiscard]] QVariantList results() const;
    [[nodiscard]] int round() const { return m_round; }
    [[nodiscard]] QVariantMap question() const;
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] const QList<VocabQuizCorrection> &corrections() const { return m_corrections; }

    // Builds the round from this pack (a VocabOfTheWeek) when it has none yet.
    Q_INVOKABLE void offerPack(const QVariant &week);
    // The first answer to the shown question counts; later taps change nothing.
    Q_INVOKABLE void answer(int position);
    // The next question, or after the last one the end of the round.
    Q_INVOKABLE void next();
    // A new round of the same kind, preferring entries not asked yet on this page.
    Q_INVOKABLE void startNewRound();

    // An option or an answer as the learner reads it: the case labels travel as their text ids.
    Q_INVOKABLE static vesk::TextKey answerText(const QString &answer);
    // round(correct / total × 100), halves away from zero.
    [[nodiscard]] static int scoreOf(int correct, int total);

    // Builds the round from a pack as offerPack does.
    void offerWeek(const VocabOfTheWeek &week);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] ProviderContainer *container() const;
    QCoro::Task<void> finish();
    void showResult(const VocabQuizResultArgs &args);

    ProviderContainer *m_container = nullptr;
    QString m_pos;
    std::optional<QList<VocabQuestion>> m_questions;
    int m_index = 0;
    std::optional<int> m_selected;
    int m_correctCount = 0;
    int m_streak = 0;
    QList<bool> m_results;
    QList<VocabQuizCorrection> m_corrections;
    QDateTime m_startedAt;
    int m_round = 1;
    QSet<QString> m_askedIds;
    bool m_saving = false;
};

} // namespace vesk
