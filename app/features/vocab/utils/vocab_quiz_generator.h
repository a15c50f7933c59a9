#pragma once

#include "features/vocab/domain/entities/vocab_quiz_entities.h"

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>

#include <functional>

namespace vesk {

// Builds one quiz round of at most ten multiple-choice questions from the weekly pack, on the
// device. Entries of the pool come first, those not asked in earlier rounds before the others;
// each pass asks every entry at most once, with another kind than the question before where it
// can, and an entry is asked each kind at most once per round. When the pool runs dry the rest
// of the pack fills the round. Thin data gives fewer questions, never a failure.
class VocabQuizGenerator {
public:
    // Turns a case id ("akk", "dat", "gen", "wechsel") into the label the options show.
    using CaseLabel = std::function<QString(const QString &caseId)>;

    static constexpr int roundSize = 10;

    // `lang` is the gloss language ("de", "en", "fr"): a meaning is the gloss the word list shows
    // in it. `random` decides every shuffle, in a fixed order: seeded, it gives the same round
    // again.
    [[nodiscard]] static QList<VocabQuestion> generate(const QList<VocabEntry> &pool, const QList<VocabEntry> &all,
        const QSet<QString> &askedIds, const QString &lang, const CaseLabel &caseLabel, QRandomGenerator &random);
};

} // namespace vesk
