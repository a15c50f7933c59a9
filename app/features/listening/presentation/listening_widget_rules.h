#pragma once

#include "features/listening/domain/entities/listening_question.h"

#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// The question's own options when it has any, else "+" with the plus label and "-" with the minus label.
[[nodiscard]] QList<ListeningAnswerOption> listeningOptionsForQuestion(
    const ListeningQuestion &question, const QString &minusLabel, const QString &plusLabel);

// What a review chip shows for an answer or a key: none for an absent or empty value, the plus or
// minus label for a value that normalises to a sign, else the value itself (option ids, not labels).
[[nodiscard]] std::optional<QString> listeningReviewLabelFor(
    const std::optional<QString> &value, const QString &plusLabel, const QString &minusLabel);

} // namespace vesk
