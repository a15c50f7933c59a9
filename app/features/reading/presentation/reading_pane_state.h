#pragma once

#include "features/reading/domain/entities/reading_answer_map.h"
#include "features/reading/domain/entities/reading_teil.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <variant>

namespace vesk {

// What the panes of one reading Teil draw, from the owner's inputs: the Teil, the answers, the
// half-made pick and the review flag. The panes hold no answers: taps go back to the owner, who
// hands the new answers in again. Letters, linked ids, verdicts and colours' meanings are decided
// here; the panes only lay them out.
class ReadingPaneState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A ReadingTeil1, ReadingTeil2 or ReadingTeil3; anything else is no Teil (kind 0).
    Q_PROPERTY(QVariant teil READ teilValue WRITE setTeilValue NOTIFY teilChanged)
    // Item id -> chosen id: a ReadingAnswerMap (its order is kept), a list of [item id, chosen id]
    // pairs in the learner's order, or an object (in Qt's key order).
    Q_PROPERTY(QVariant answers READ answersValue WRITE setAnswersValue NOTIFY answersChanged)
    // The picked text or situation, and the picked title or announcement; "" for none.
    Q_PROPERTY(QString selectedSourceId READ selectedSourceId WRITE setSelectedSourceId NOTIFY inputsChanged)
    Q_PROPERTY(QString selectedAnswerId READ selectedAnswerId WRITE setSelectedAnswerId NOTIFY inputsChanged)
    Q_PROPERTY(bool review READ review WRITE setReview NOTIFY inputsChanged)
    Q_PROPERTY(int kind READ kind NOTIFY cardsChanged)
    // Teil 1: per text {id, title, von, an, body, selected, showReview, reviewCorrect,
    // chosenLabel, expectedLabel, selectedLetter}. Teil 3: per situation the same without von,
    // an and body. Teil 2: none (its source is `email`).
    Q_PROPERTY(QVariantList sourceCards READ sourceCards NOTIFY cardsChanged)
    // Teil 1: per title {id, title, linkedIds, wrong, status ("check", "cancel", "chevron"),
    // selected}. Teil 3: per announcement the same with its content. Teil 2: per question
    // {id, heading, chosenId, options: [{id, label, checked, role ("correct", "wrong", "plain")}]}.
    Q_PROPERTY(QVariantList answerCards READ answerCards NOTIFY cardsChanged)
    // Teil 2: {subject, sender, receiver, date, body}.
    Q_PROPERTY(QVariant email READ emailValue NOTIFY cardsChanged)

public:
    using QObject::QObject;

    using Teil = std::variant<std::monostate, ReadingTeil1, ReadingTeil2, ReadingTeil3>;

    void setTeil(Teil teil);
    void setAnswers(const ReadingAnswerMap &answers);
    [[nodiscard]] const ReadingAnswerMap &answers() const { return m_answers; }

    [[nodiscard]] QVariant teilValue() const;
    void setTeilValue(const QVariant &teil);
    [[nodiscard]] QVariant answersValue() const { return QVariant::fromValue(m_answers); }
    void setAnswersValue(const QVariant &answers);
    [[nodiscard]] const QString &selectedSourceId() const { return m_selectedSourceId; }
    void setSelectedSourceId(const QString &id);
    [[nodiscard]] const QString &selectedAnswerId() const { return m_selectedAnswerId; }
    void setSelectedAnswerId(const QString &id);
    [[nodiscard]] bool review() const { return m_review; }
    void setReview(bool review);

    [[nodiscard]] int kind() const { return static_cast<int>(m_teil.index()); }
    [[nodiscard]] const QVariantList &sourceCards() const { return m_sourceCards; }
    [[nodiscard]] const QVariantList &answerCards() const { return m_answerCards; }
    [[nodiscard]] const QVariantMap &email() const { return m_email; }
    [[nodiscard]] QVariant emailValue() const { return m_email; }

    // The answers a QML value stands for (see the property).
    [[nodiscard]] static ReadingAnswerMap answersFrom(const QVariant &value);

Q_SIGNALS:
    void teilChanged();
    void answersChanged();
    void inputsChanged();
    void cardsChanged();

private:
    void rebuild();
    void buildTeil1(const ReadingTeil1 &teil);
    void buildTeil2(const ReadingTeil2 &teil);
    void buildTeil3(const ReadingTeil3 &teil);

    Teil m_teil;
    ReadingAnswerMap m_answers;
    QString m_selectedSourceId;
    QString m_selectedAnswerId;
    bool m_review = false;
    QVariantList m_sourceCards;
    QVariantList m_answerCards;
    QVariantMap m_email;
};

// The header above a Teil's panes; none when there is nothing to show.
struct ReadingExerciseInstructionHeader {
    QString instruction;
    QString cautionNote;

    bool operator==(const ReadingExerciseInstructionHeader &) const = default;
};

// The trimmed instruction, else the trimmed label, with the caution note as given; none when
// that text and the trimmed note are both empty.
[[nodiscard]] std::optional<ReadingExerciseInstructionHeader> readingInstructionHeader(
    const QString &instruction, const QString &label, const QString &cautionNote = {});

// Rules the panes' QML asks for.
class ReadingPaneRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {instruction, cautionNote} of readingInstructionHeader, or nothing (undefined in QML).
    Q_INVOKABLE static QVariant instructionHeader(
        const QString &instruction, const QString &label, const QString &cautionNote);
    // What a review line shows: "correct" (the chosen label alone), "wrong" (the chosen label
    // struck through, then the expected one) or "missing" (the placeholder, then the expected one).
    Q_INVOKABLE static QString reviewLineCase(bool isCorrect, const QString &chosenLabel, const QString &expectedLabel);
    Q_INVOKABLE static bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }
};

} // namespace vesk
