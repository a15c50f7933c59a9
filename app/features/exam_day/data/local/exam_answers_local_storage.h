#pragma once

#include "core/storage/local_store_support.h"
#include "features/exam_day/domain/entities/exam_block.h"

#include <QString>

#include <optional>

namespace vesk {

// The device copy of a block's answers, one entry per attempt and block:
// "exam_day_answers_" + attempt id + "_" + block wire id. It outlives the logout wipe, so that
// nothing typed during an exam is lost before the block is submitted.
class ExamAnswersLocalStorage {
public:
    explicit ExamAnswersLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] static QString keyFor(const QString &attemptId, const QString &blockWireId);

    // Nothing when the entry is missing, empty, undecodable or no object; a value that is no
    // object reads as an empty one.
    [[nodiscard]] std::optional<ExamAnswers> read(const QString &attemptId, const QString &blockWireId) const;
    void write(const QString &attemptId, const QString &blockWireId, const ExamAnswers &answers);
    void clear(const QString &attemptId, const QString &blockWireId);

private:
    StorePreferences m_preferences;
};

} // namespace vesk
