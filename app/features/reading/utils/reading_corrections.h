#pragma once

#include "features/reading/domain/entities/reading_answer_map.h"
#include "features/reading/domain/entities/reading_correction_item.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"

#include <QList>
#include <QString>

#include <functional>

namespace vesk {

// The words a correction row is written in; rows are stored with the attempt as shown.
struct ReadingCorrectionTexts {
    std::function<QString(int position)> itemFallback; // "Element 2"
    QString noAnswer; // "Keine Antwort"

    // The texts of the language installed now (readingCorrectionItemFallback, readingCorrectionNoAnswer).
    [[nodiscard]] static ReadingCorrectionTexts current();
};

// One row per text, question or situation of the slot `teilId`, in the Teil's order: the prompt
// (Teil 1 and 3 trimmed and cut after 80 characters with "…", Teil 2 as it stands), the learner's
// and the expected answer as their labels, and the verdict by id. No such slot gives no rows.
[[nodiscard]] QList<ReadingCorrectionItem> buildReadingCorrections(const ReadingAnswerMap &answers,
    const ReadingCorrectionTexts &texts, const ReadingExercisePayload &payload, const QString &teilId);

} // namespace vesk
