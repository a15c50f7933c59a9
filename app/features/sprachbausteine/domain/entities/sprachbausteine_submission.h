#pragma once

#include "features/sprachbausteine/domain/entities/sprachbausteine_correction_item.h"
#include "shared/models/exercise_type.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <exception>
#include <optional>

namespace vesk {

// One finished Teil as the exercise page hands it to the repository.
struct SprachbausteineSubmitPayload {
    QString id; // the client's attempt id
    QString exerciseTypeId; // the Teil id as the page received it
    QString teilId; // "1" or "2"
    int scorePercent = 0;
    QString remark;
    QString testedAt; // ISO 8601 in UTC
    int durationSeconds = 0;
    std::optional<QString> contentRevision;
    int modelltestNumber = 0;
    QMap<QString, QString> answers; // gap id -> choice id, answered gaps only
    QList<SprachbausteineCorrectionItem> corrections;
    int correctCount = 0;
    int totalGaps = 0;
    bool timed = false;

    // The record's own form ("id", "exercise_type_id", "teil_id", "score_percent", "remark",
    // "tested_at", "duration_seconds", "answers", "correct_count", "total_gaps", "timed"); not
    // the submission body, which the repository builds.
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const SprachbausteineSubmitPayload &) const = default;
};

// The outcome of a submission.
struct SprachbausteineSubmitResult {
    int score = 0;

    // "score": a number truncated toward zero; 0 when missing or null. The server has accepted
    // the attempt by the time this is read, so a score of another kind (or beyond int) is read as
    // no score (0) rather than turned into a failure the learner would take for a lost submission.
    [[nodiscard]] static SprachbausteineSubmitResult fromJson(const QJsonObject &json);

    bool operator==(const SprachbausteineSubmitResult &) const = default;
};

// The hub's two Teil cards, or the failure that left it without them.
struct SprachbausteineExerciseTypesResult {
    QList<ExerciseType> types;
    std::exception_ptr loadError;

    [[nodiscard]] bool hasLoadError() const { return loadError != nullptr; }
};

} // namespace vesk
