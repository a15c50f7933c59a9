#pragma once

#include "features/vocab/domain/entities/vocab_entities.h"

#include <QJsonObject>

namespace vesk {

// The only reader of the backend's vocabulary JSON. Every text is normalised as it is read;
// missing keys and nulls take defaults. A "modelltestNumber" or "sortOrder" that is no number,
// or a "separable" that is neither a boolean nor null, throws json::JsonError.
class VocabJsonMapper {
public:
    [[nodiscard]] static VocabOfTheWeek weekFromJson(const QJsonObject &json);
    [[nodiscard]] static VocabEntry entryFromJson(const QJsonObject &json);
    [[nodiscard]] static VocabConjugation conjugationFromJson(const QJsonObject &json);
};

} // namespace vesk
