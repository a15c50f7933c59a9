#pragma once

#include "core/localization/text_key.h"
#include "features/vocab/domain/entities/vocab_quiz_entities.h"

namespace vesk {

// The heading of a question of that kind (the quiz page shows it upper-cased).
[[nodiscard]] TextKey vocabQuestionAskLabel(VocabQuestionKind kind);

// One line that names a question in the corrections list: the meaning asked about, the gapped
// sentence, or the word (the lemma alone for the article question, whose answer the article
// is) followed by " · " and the heading.
[[nodiscard]] TextKey vocabQuestionSummary(const VocabQuestion &question);

} // namespace vesk
