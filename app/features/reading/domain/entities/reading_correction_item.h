#pragma once

#include <QJsonObject>
#include <QString>

namespace vesk {

// One correction row: the item, the learner's answer, the expected answer, and whether it
// was right. Its JSON form is also the one stored with an attempt.
struct ReadingCorrectionItem {
    QString prompt;
    QString userAnswerLabel;
    QString expectedAnswerLabel;
    bool isCorrect = false;

    // Each text is the value's text form ("" when missing or null); isCorrect only for the
    // boolean true.
    [[nodiscard]] static ReadingCorrectionItem fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ReadingCorrectionItem &) const = default;
};

} // namespace vesk
