#pragma once

#include "features/writing/domain/entities/writing_exercise_payload.h"

#include <QJsonObject>

namespace vesk {

// Reads a writing task from the backend, the payload cache or the exam paper. Never fails:
// missing or mistyped values fall back to the payload's defaults, and each value is found under
// its camel-case key or, when that is absent or null, its snake-case alternative.
class WritingExercisePayloadMapper {
public:
    [[nodiscard]] static WritingExercisePayload fromJson(const QJsonObject &json);
};

} // namespace vesk
