#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace vesk {

// One finished or queued attempt at an exercise.
struct ExerciseAttempt {
    QString id;
    // ISO 8601 date and time.
    std::optional<QString> date;
    // A ready-made label, shown when the date does not parse.
    std::optional<QString> dateLabel;
    // Percent; not clamped here.
    int score = 0;
    // "pending" marks an attempt still waiting in the offline queue.
    QString feedback;
    std::optional<int> durationSeconds;

    // Throws ModelJsonTypeError for a value of the wrong kind.
    [[nodiscard]] static ExerciseAttempt fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;

    bool operator==(const ExerciseAttempt &) const = default;
};

} // namespace vesk
