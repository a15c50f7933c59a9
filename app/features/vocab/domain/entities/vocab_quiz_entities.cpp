#include "features/vocab/domain/entities/vocab_quiz_entities.h"

#include "shared/utils/json_values.h"

namespace vesk {

QVariantList VocabQuizResultArgs::qmlCorrections() const
{
    return json::variantList(corrections);
}

} // namespace vesk
