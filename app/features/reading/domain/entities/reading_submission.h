#pragma once

#include "features/reading/domain/entities/reading_answer_map.h"
#include "features/reading/domain/entities/reading_correction_item.h"
#include "shared/models/exercise_type.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <exception>

namespace vesk {

// One finished Teil as the exercise page hands it to the repository. The record is not sent:
// the repository builds the request body from it.
struct ReadingLesenSubmitPayload {
    QString id; // the client's attempt id
    QString exerciseTypeId; // the Teil id the page was opened with
    QString teilId; // the slot id
    int scorePercent = 0; // local score, 0..100
    QString remark;
    QString testedAt; // ISO 8601 in UTC
    int durationSeconds = 0;
    int modelltestNumber = 0;
    ReadingAnswerMap answers; // item id -> chosen id
    QList<ReadingCorrectionItem> corrections;
    int correctCount = 0;
    int totalQuestions = 0;
    bool timed = false;

    bool operator==(const ReadingLesenSubmitPayload &) const = default;
};

// The outcome of a submission.
struct ReadingSubmitResult {
    int score = 0;

    // "score": a number truncated toward zero; 0 when missing or null. The server has accepted
    // the attempt by the time this is read, so a score of another kind is read as no score
    // (0) rather than turned into a failure the learner would take for a lost submission.
    [[nodiscard]] static ReadingSubmitResult fromJson(const QJsonObject &json);

    bool operator==(const ReadingSubmitResult &) const = default;
};

// The hub's cards, or the failure that left it without them.
struct ReadingExerciseTypesResult {
    QList<ExerciseType> exerciseTypes;
    std::exception_ptr error;

    [[nodiscard]] bool hasError() const { return error != nullptr; }
};

} // namespace vesk
