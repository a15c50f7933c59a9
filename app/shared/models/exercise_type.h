#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace vesk {

// One Teil or exercise type as a module hub lists it.
struct ExerciseType {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString prompt MEMBER prompt CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    Q_PROPERTY(int progress MEMBER progress CONSTANT)
    Q_PROPERTY(int part MEMBER part CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(int playsAllowed MEMBER playsAllowed CONSTANT)

public:
    QString id;
    QString title;
    QString subtitle;
    QString prompt; // the Teil's instruction (writing)
    QString imagePath; // asset path or URL
    int progress = 0; // percent
    int part = 1; // Teil number
    int durationMinutes = 0;
    int playsAllowed = 0; // audio plays (listening)

    // Throws json::JsonError for a present value of the wrong kind.
    [[nodiscard]] static ExerciseType fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;

    bool operator==(const ExerciseType &) const = default;
};

[[nodiscard]] size_t qHash(const ExerciseType &type, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ExerciseType)
