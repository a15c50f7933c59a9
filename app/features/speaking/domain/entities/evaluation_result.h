#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// One sentence of the learner's transcript as the examiner corrected it.
struct EvaluationCorrection {
    QString original;
    QString corrected;
    std::optional<QString> explanation;
    std::optional<QString> errorType;

    // Keys equal to the field names.
    [[nodiscard]] QJsonObject toJson() const;
    // "EvaluationCorrection(original: ..., ...)", for diagnostics.
    [[nodiscard]] QString toString() const;
    bool operator==(const EvaluationCorrection &) const = default;
};

// The four scores of an evaluation, as the server sent them (not clamped). Only `overall` is
// shown anywhere, clamped to 0..100 as a percentage.
struct SpeakingEvaluationScores {
    int grammar = 0;
    int vocabulary = 0;
    int coherence = 0;
    int overall = 0;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    // `overall` clamped to 0..100.
    [[nodiscard]] int overallPercent() const;
    bool operator==(const SpeakingEvaluationScores &) const = default;
};

// The examiner's evaluation of one spoken transcript.
struct EvaluationResult {
    QString evaluationText;
    SpeakingEvaluationScores scores;
    QList<EvaluationCorrection> corrections;
    QString strengths;
    QString areasForImprovement;

    // Keys equal to the field names; "scores" an object, "corrections" a list of objects.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const EvaluationResult &) const = default;
};

// The last evaluation the exercise page received, held in memory only.
struct SpeakingPendingEvaluation {
    QString teilId;
    EvaluationResult result;
    int durationSeconds = 0; // seconds spoken

    bool operator==(const SpeakingPendingEvaluation &) const = default;
};

[[nodiscard]] size_t qHash(const EvaluationCorrection &value, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(const SpeakingEvaluationScores &value, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(const EvaluationResult &value, size_t seed = 0) noexcept;

} // namespace vesk
