#pragma once

#include "core/localization/text_key.h"
#include "features/vocab/domain/entities/vocab_entities.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vesk {

enum class VocabQuestionKind {
    MeaningOfWord,
    WordOfMeaning,
    Article,
    Plural,
    Auxiliary,
    Partizip,
    GovernedCase,
    Comparative,
    Cloze,
};

// One quiz question.
struct VocabQuestion {
    VocabEntry entry;
    VocabQuestionKind kind = VocabQuestionKind::MeaningOfWord;
    QString prompt;
    std::optional<QString> clozeSentence; // cloze only, with the gap "___"
    QStringList options;
    int correctIndex = 0;

    [[nodiscard]] QString correctAnswer() const { return options.value(correctIndex); }

    bool operator==(const VocabQuestion &) const = default;
};

// One answered question as the corrections list shows it.
struct VocabQuizCorrection {
    Q_GADGET
    Q_PROPERTY(vesk::TextKey summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString chosenAnswer MEMBER chosenAnswer CONSTANT)
    Q_PROPERTY(QString correctAnswer MEMBER correctAnswer CONSTANT)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect CONSTANT)

public:
    TextKey summary; // vocabQuestionSummary of the question
    QString chosenAnswer;
    QString correctAnswer;
    bool isCorrect = false;

    bool operator==(const VocabQuizCorrection &) const = default;
};

// What the quiz page hands to the result page; never stored.
struct VocabQuizResultArgs {
    Q_GADGET
    Q_PROPERTY(int scorePercent MEMBER scorePercent CONSTANT)
    Q_PROPERTY(int correctCount MEMBER correctCount CONSTANT)
    Q_PROPERTY(int totalQuestions MEMBER totalQuestions CONSTANT)
    Q_PROPERTY(int durationSeconds MEMBER durationSeconds CONSTANT)
    Q_PROPERTY(QString remark MEMBER remark CONSTANT)
    Q_PROPERTY(QVariantList corrections READ qmlCorrections CONSTANT)

public:
    int scorePercent = 0;
    int correctCount = 0;
    int totalQuestions = 0;
    int durationSeconds = 0;
    QString remark;
    QList<VocabQuizCorrection> corrections; // in the order answered

    bool operator==(const VocabQuizResultArgs &) const = default;

private:
    [[nodiscard]] QVariantList qmlCorrections() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::VocabQuizCorrection)
Q_DECLARE_METATYPE(vesk::VocabQuizResultArgs)
