#pragma once

#include "shared/models/exercise_type.h"

#include <QList>
#include <QMetaType>
#include <QVariantList>

namespace vesk {

// The writing Teil cards of the hub.
struct WritingExerciseTypesResult {
    Q_GADGET
    Q_PROPERTY(QVariantList types READ qmlTypes CONSTANT)

public:
    QList<ExerciseType> types;

    bool operator==(const WritingExerciseTypesResult &) const = default;

private:
    [[nodiscard]] QVariantList qmlTypes() const
    {
        QVariantList list;
        for (const ExerciseType &type : types) {
            list.append(QVariant::fromValue(type));
        }
        return list;
    }
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::WritingExerciseTypesResult)
