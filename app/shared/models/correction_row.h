#pragma once

#include <QJsonObject>
#include <QString>

namespace vesk {

// One correction row of a multiple-choice Teil: the item, the learner's answer, the expected
// answer, and whether it was right. Reading and gap-text attempts keep their rows in this JSON
// form with each stored attempt.
struct CorrectionRow {
    QString prompt;
    QString userAnswerLabel;
    QString expectedAnswerLabel;
    bool isCorrect = false;

    // Each text is the value's text form ("" when missing or null); isCorrect only for the
    // boolean true. Never throws.
    [[nodiscard]] static CorrectionRow fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const CorrectionRow &) const = default;
};

} // namespace vesk
