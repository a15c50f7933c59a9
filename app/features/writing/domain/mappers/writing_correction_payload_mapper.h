#pragma once

#include "features/writing/domain/entities/writing_correction_result.h"

#include <QJsonValue>

namespace vesk {

// Reads the backend's correction object (session list or "correction_ready" event). Never
// fails: anything that is not an object gives the empty result, and every value is found under
// its camel-case key or, when that is absent or null, its snake-case alternative.
class WritingCorrectionPayloadMapper {
public:
    [[nodiscard]] static WritingCorrectionResult fromPayload(const QJsonValue &payload);
};

} // namespace vesk
