#pragma once

#include "features/sprachbausteine/domain/entities/luckentext_teil.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace vesk {

// One gap-text exercise of a model test: two Teile. Also the form of the stored copy.
struct SprachbausteineExercisePayload {
    Q_GADGET
    Q_PROPERTY(QString contentRevision MEMBER contentRevision CONSTANT)
    Q_PROPERTY(QString issuedAt MEMBER issuedAt CONSTANT)
    Q_PROPERTY(vesk::LuckentextTeil teil1 MEMBER teil1 CONSTANT)
    Q_PROPERTY(vesk::LuckentextTeil teil2 MEMBER teil2 CONSTANT)

public:
    QString contentRevision;
    QString issuedAt; // ISO 8601 as sent, not parsed
    LuckentextTeil teil1;
    LuckentextTeil teil2;

    // Throws json::JsonError when "teil1" or "teil2" is missing or a member is of the wrong kind.
    [[nodiscard]] static SprachbausteineExercisePayload fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const SprachbausteineExercisePayload &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::SprachbausteineExercisePayload)
