#pragma once

#include <QJsonObject>
#include <QString>

namespace vesk {

// One Teil or exercise type as a module hub lists it.
struct ExerciseType {
    QString id;
    QString title;
    QString subtitle;
    // The Teil's instruction.
    QString prompt;
    // Asset path or web address of the card picture.
    QString imagePath;
    int progress = 0;
    int part = 1;
    int durationMinutes = 0;
    int playsAllowed = 0;

    // Throws ModelJsonTypeError for a value of the wrong kind.
    [[nodiscard]] static ExerciseType fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;

    bool operator==(const ExerciseType &) const = default;
};

} // namespace vesk
