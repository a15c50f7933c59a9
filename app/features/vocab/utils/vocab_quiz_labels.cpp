/*
 * Maps question kinds to translatable text ids and forms the heading and the summary line from
 * them. Both public functions read one table, so a new kind needs its texts there, and a branch in
 * the summary if it has no summary id. The results are text keys, not finished strings.
 */
#include "features/vocab/utils/vocab_quiz_labels.h"

namespace vesk {

namespace {

// The pointers refer to string literals and need no freeing. `summary` is null for kinds whose
// summary line is the question's own text.
struct KindTexts {
    const char *ask;
    const char *summary; // "%1 · " and the heading
};

KindTexts textsOf(VocabQuestionKind kind)
{
    // QT_TRID_NOOP leaves the literal as it is and only marks the id for Qt's translation tools,
    // so the ids have to be written out here.
    switch (kind) {
    case VocabQuestionKind::MeaningOfWord:
        return {QT_TRID_NOOP("vocabAskMeaningOfWord"), QT_TRID_NOOP("vocabSummaryMeaningOfWord")};
    case VocabQuestionKind::WordOfMeaning:
        return {QT_TRID_NOOP("vocabAskWordOfMeaning"), nullptr};
    case VocabQuestionKind::Article:
        return {QT_TRID_NOOP("vocabAskArticle"), QT_TRID_NOOP("vocabSummaryArticle")};
    case VocabQuestionKind::Plural:
        return {QT_TRID_NOOP("vocabAskPlural"), QT_TRID_NOOP("vocabSummaryPlural")};
    case VocabQuestionKind::Auxiliary:
        return {QT_TRID_NOOP("vocabAskAuxiliary"), QT_TRID_NOOP("vocabSummaryAuxiliary")};
    case VocabQuestionKind::Partizip:
        return {QT_TRID_NOOP("vocabAskPartizip"), QT_TRID_NOOP("vocabSummaryPartizip")};
    case VocabQuestionKind::GovernedCase:
        return {QT_TRID_NOOP("vocabAskGovernedCase"), QT_TRID_NOOP("vocabSummaryGovernedCase")};
    case VocabQuestionKind::Comparative:
        return {QT_TRID_NOOP("vocabAskComparative"), QT_TRID_NOOP("vocabSummaryComparative")};
    case VocabQuestionKind::Cloze:
        break;
    }
    return {QT_TRID_NOOP("vocabAskCloze"), nullptr};
}

} // namespace

TextKey vocabQuestionAskLabel(VocabQuestionKind kind)
{
    return TextKey(QString::fromLatin1(textsOf(kind).ask));
}

TextKey vocabQuestionSummary(const VocabQuestion &question)
{
    // This branch and the next must come before any use of `summary`, which is null for their
    // kinds and would give an empty text id.
    if (question.kind == VocabQuestionKind::WordOfMeaning)
        return TextKey::plain(question.prompt);
    if (question.kind == VocabQuestionKind::Cloze)
        return TextKey::plain(question.clozeSentence.value_or(question.prompt));
    if (question.kind == VocabQuestionKind::Article)
        return TextKey(QString::fromLatin1(textsOf(question.kind).summary), {question.entry.lemma});
    const VocabEntry &entry = question.entry;
    const bool withArticle = entry.pos == VocabPos::Noun && entry.article && !entry.article->isEmpty();
    const QString display = withArticle ? *entry.article + QLatin1Char(' ') + entry.lemma : entry.lemma;
    return TextKey(QString::fromLatin1(textsOf(question.kind).summary), {display});
}

} // namespace vesk
