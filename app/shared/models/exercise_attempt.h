#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace vesk {

// One finished attempt at an exercise, or one still waiting in the offline queue
// (feedback "pending"). Stored as JSON by the attempt stores; shown by the hub, configuration
// and result pages.
struct ExerciseAttempt {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QVariant date READ qmlDate CONSTANT)
    Q_PROPERTY(QVariant dateLabel READ qmlDateLabel CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
    Q_PROPERTY(QString feedback MEMBER feedback CONSTANT)
    Q_PROPERTY(QVariant durationSeconds READ qmlDurationSeconds CONSTANT)

public:
    QString id;
    std::optional<QString> date; // ISO 8601
    std::optional<QString> dateLabel; // shown when the date does not parse
    int score = 0; // percent, not clamped here
    QString feedback;
    std::optional<int> durationSeconds;

    // Throws json::JsonError for a present value of the wrong kind.
    [[nodiscard]] static ExerciseAttempt fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;

    bool operator==(const ExerciseAttempt &) const = default;

private:
    [[nodiscard]] QVariant qmlDate() const;
    [[nodiscard]] QVariant qmlDateLabel() const;
    [[nodiscard]] QVariant qmlDurationSeconds() const;
};

[[nodiscard]] size_t qHash(const ExerciseAttempt &attempt, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ExerciseAttempt)
