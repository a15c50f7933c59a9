/*
 * Turns vocabulary entries into a round of multiple-choice questions. For an entry it visits,
 * Round builds the candidate questions its data allows, shuffles and caches them, and takes at
 * most one per pass until the round is full or a pass adds nothing. Some candidates have fixed
 * options, the others take their wrong options from other entries. The shuffles share the caller's
 * generator, so adding, dropping or moving one changes the round that a given seed yields.
 */
#include "features/vocab/utils/vocab_quiz_generator.h"

#include "features/vocab/utils/vocab_highlight.h"
#include "features/vocab/utils/vocab_text.h"

#include <QHash>

#include <optional>
#include <utility>

namespace vesk {

namespace {

using Extract = std::function<std::optional<QString>(const VocabEntry &)>;

// The position in these three lists is also the index of the right option, so their order is the
// order the learner sees. The texts are lower case because the entry's field is lowered before the
// lookup.
const QStringList articles{QStringLiteral("der"), QStringLiteral("die"), QStringLiteral("das")};
const QStringList auxiliaries{QStringLiteral("haben"), QStringLiteral("sein")};
const QStringList cases{QStringLiteral("akk"), QStringLiteral("dat"), QStringLiteral("gen"), QStringLiteral("wechsel")};

// Fisher-Yates from the end: with three items, index 2 swaps with one of 0 to 2, then index 1 with
// one of 0 to 1. The upper bound of bounded() is exclusive, so an item may stay in place. Lists of
// none or one draw no number.
template <typename T> void shuffle(QList<T> &list, QRandomGenerator &random)
{
    for (qsizetype length = list.size(); length > 1; --length) {
        const auto position = static_cast<qsizetype>(random.bounded(static_cast<quint32>(length)));
        list.swapItemsAt(length - 1, position);
    }
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// The first sense's gloss that is not blank, as the word list shows it in `lang`.
std::optional<QString> meaningOf(const VocabEntry &entry, const QString &lang)
{
    for (const VocabSense &sense : entry.senses) {
        const QString text = sense.meaningFor(lang);
        if (!text.trimmed().isEmpty())
            return text.trimmed();
    }
    return std::nullopt;
}

// A noun is shown with its article, as in "das Haus"; a noun with a missing or blank article falls
// back to the bare lemma.
QString displayOf(const VocabEntry &entry)
{
    if (entry.pos == VocabPos::Noun && !isBlank(entry.article))
        return *entry.article + QLatin1Char(' ') + entry.lemma;
    return entry.lemma;
}

// The wrong options: texts of the other entries, each once (ignoring case) and never the right
// answer, those of the entry's part of speech first.
QStringList distractors(QList<VocabEntry> others, const VocabEntry &entry, const Extract &extract,
    const QString &answer, bool samePosOnly, QRandomGenerator &random)
{
    // Starting with the answer in the set rules it out as a wrong option, even if another entry
    // has the same text in different case.
    QSet<QString> seen{answer.trimmed().toLower()};
    // Shuffling before the split gives both groups a random order, while entries of the same part
    // of speech still end up in front.
    shuffle(others, random);
    QStringList samePos;
    QStringList otherPos;
    for (const VocabEntry &other : std::as_const(others)) {
        if (samePosOnly && other.pos != entry.pos)
            continue;
        const auto extracted = extract(other);
        if (!extracted)
            continue;
        const QString text = extracted->trimmed();
        if (text.isEmpty() || seen.contains(text.toLower()))
            continue;
        seen.insert(text.toLower());
        (other.pos == entry.pos ? samePos : otherPos).append(text);
    }
    return samePos + otherPos;
}

// Makes a question with three or four options, or nullopt when fewer than two wrong ones exist. It
// uses only the first three of `others`, so the caller's order decides which are shown.
std::optional<VocabQuestion> build(VocabQuestionKind kind, const VocabEntry &entry, const QString &prompt,
    const QString &answer, const QStringList &others, QRandomGenerator &random,
    std::optional<QString> clozeSentence = std::nullopt)
{
    const QStringList wrong = others.mid(0, 3);
    if (wrong.size() < 2)
        return std::nullopt;
    // The flag travels with its text through the shuffle, so the right option is found again
    // without comparing texts.
    QList<std::pair<QString, bool>> options{{answer, true}};
    for (const QString &text : wrong)
        options.append({text, false});
    shuffle(options, random);
    VocabQuestion question{entry, kind, prompt, std::move(clozeSentence), {}, 0};
    for (qsizetype i = 0; i < options.size(); ++i) {
        question.options.append(options.at(i).first);
        if (options.at(i).second)
            question.correctIndex = static_cast<int>(i);
    }
    return question;
}

// The options keep their given order and are not shuffled, so `correct` must be an index into
// exactly this list.
VocabQuestion fixedChoice(VocabQuestionKind kind, const VocabEntry &entry, const QStringList &options, int correct)
{
    return VocabQuestion{entry, kind, entry.lemma, std::nullopt, options, correct};
}

std::optional<VocabQuestion> cloze(const VocabEntry &entry, const QList<VocabEntry> &others, QRandomGenerator &random)
{
    const auto sentence = entry.primaryExampleDe();
    if (!sentence)
        return std::nullopt;
    const auto token = vocabFindLemmaToken(*sentence, entry.lemma);
    if (!token)
        return std::nullopt;
    // A sentence that is nothing but the word would leave only the gap, with no context to answer
    // from.
    if (sentence->trimmed().toLower() == token->text.toLower())
        return std::nullopt;
    const bool isNoun = entry.pos == VocabPos::Noun;
    const Extract tokenOf = [isNoun](const VocabEntry &other) -> std::optional<QString> {
        // Nouns are mixed only with nouns, and other words only with other words. A verb may
        // therefore get an adjective as a wrong option, but not a noun.
        if ((other.pos == VocabPos::Noun) != isNoun)
            return std::nullopt;
        const auto otherSentence = other.primaryExampleDe();
        if (!otherSentence)
            return std::nullopt;
        const auto otherToken = vocabFindLemmaToken(*otherSentence, other.lemma);
        return otherToken ? std::optional<QString>(otherToken->text) : std::nullopt;
    };
    QStringList wrong = distractors(others, entry, tokenOf, token->text, false, random);
    // The gap replaces the inflected form that was found, not the lemma: "Er geht heute." with
    // "gehen" becomes "Er ___ heute." and the answer is "geht".
    const QString gapped
        = sentence->left(token->position) + QStringLiteral("___") + sentence->mid(token->position + token->text.size());
    // The answer and the wrong options get the same first-letter case; otherwise a form taken from
    // the start of another sentence would stand out. Capitals are kept for nouns and for a gap
    // that opens the sentence.
    const auto form = (isNoun || token->position == 0) ? VocabText::capitalize : VocabText::lowerFirst;
    for (QString &text : wrong)
        text = form(text);
    return build(VocabQuestionKind::Cloze, entry, gapped, form(token->text), wrong, random, gapped);
}

// Collects the questions the entry's data supports; a missing field or too few wrong options drops
// just that question. The list may be empty.
QList<VocabQuestion> candidatesOf(const VocabEntry &entry, const QList<VocabEntry> &all, const QString &lang,
    const VocabQuizGenerator::CaseLabel &caseLabel, QRandomGenerator &random)
{
    // The entry itself is left out by id, so its own texts cannot come back as wrong options.
    QList<VocabEntry> others;
    for (const VocabEntry &other : all) {
        if (other.id != entry.id)
            others.append(other);
    }
    QList<VocabQuestion> candidates;
    const auto add = [&candidates](std::optional<VocabQuestion> question) {
        if (question)
            candidates.append(std::move(*question));
    };
    // For free-text forms such as plurals: wrong options come only from entries of the same part
    // of speech, so the question is dropped if fewer than two of them offer a different form.
    const auto sameKindOf = [&](VocabQuestionKind kind, const std::optional<QString> &field, const Extract &extract) {
        if (isBlank(field))
            return;
        const QString answer = field->trimmed();
        add(build(kind, entry, entry.lemma, answer, distractors(others, entry, extract, answer, true, random), random));
    };

    // Both directions, word to meaning and meaning to word, need a gloss, so an entry without one
    // in `lang` gets neither.
    if (const auto meaning = meaningOf(entry, lang)) {
        const Extract meaningOfOther = [&lang](const VocabEntry &other) { return meaningOf(other, lang); };
        add(build(VocabQuestionKind::MeaningOfWord, entry, displayOf(entry), *meaning,
            distractors(others, entry, meaningOfOther, *meaning, false, random), random));
        const QString display = displayOf(entry);
        const Extract displayFormOf
            = [](const VocabEntry &other) -> std::optional<QString> { return displayOf(other); };
        add(build(VocabQuestionKind::WordOfMeaning, entry, *meaning, display,
            distractors(others, entry, displayFormOf, display, false, random), random));
    }

    switch (entry.pos) {
    case VocabPos::Noun: {
        // A missing or unknown article gives -1 and no question; " Die " is normalised to "die"
        // and gives 1.
        const auto article = articles.indexOf(entry.article.value_or(QString()).trimmed().toLower());
        if (article >= 0)
            candidates.append(fixedChoice(VocabQuestionKind::Article, entry, articles, static_cast<int>(article)));
        sameKindOf(VocabQuestionKind::Plural, entry.plural, [](const VocabEntry &other) { return other.plural; });
        break;
    }
    case VocabPos::Verb: {
        const auto auxiliary = auxiliaries.indexOf(entry.auxiliary.value_or(QString()).trimmed().toLower());
        if (auxiliary >= 0)
            candidates.append(
                fixedChoice(VocabQuestionKind::Auxiliary, entry, auxiliaries, static_cast<int>(auxiliary)));
        sameKindOf(
            VocabQuestionKind::Partizip, entry.partizipIi, [](const VocabEntry &other) { return other.partizipIi; });
        break;
    }
    case VocabPos::Adj:
        sameKindOf(VocabQuestionKind::Comparative, entry.comparative,
            [](const VocabEntry &other) { return other.comparative; });
        break;
    case VocabPos::Prep: {
        const auto governed = cases.indexOf(entry.governsCase.value_or(QString()).trimmed().toLower());
        if (governed >= 0) {
            // The labels are built in the order of `cases`, so the index found by id also fits
            // them. An empty callback leaves the raw ids as options.
            QStringList labels;
            for (const QString &caseId : cases)
                labels.append(caseLabel ? caseLabel(caseId) : caseId);
            candidates.append(fixedChoice(VocabQuestionKind::GovernedCase, entry, labels, static_cast<int>(governed)));
        }
        break;
    }
    case VocabPos::Adv:
    case VocabPos::Other:
        break;
    }

    add(cloze(entry, others, random));
    return candidates;
}

// State of one round. It keeps references to the arguments, so it must not outlive the call that
// made it. Used pairs, last kind and result carry over from one fill to the next.
class Round {
public:
    Round(const QList<VocabEntry> &all, const QString &lang, const VocabQuizGenerator::CaseLabel &caseLabel,
        QRandomGenerator &random)
        : m_all(all)
        , m_lang(lang)
        , m_caseLabel(caseLabel)
        , m_random(random)
    {
    }

    // Entries not asked yet first, each group shuffled.
    QList<VocabEntry> ordered(const QList<VocabEntry> &entries, const QSet<QString> &askedIds)
    {
        QList<VocabEntry> fresh;
        QList<VocabEntry> asked;
        for (const VocabEntry &entry : entries)
            (askedIds.contains(entry.id) ? asked : fresh).append(entry);
        shuffle(fresh, m_random);
        shuffle(asked, m_random);
        return fresh + asked;
    }

    void fill(const QList<VocabEntry> &entries)
    {
        // Ends for certain: a pass that returns true has used up at least one new pair of entry
        // and kind, and these are finite.
        while (m_result.size() < VocabQuizGenerator::roundSize && pass(entries)) { }
    }

    [[nodiscard]] bool isFull() const { return m_result.size() >= VocabQuizGenerator::roundSize; }
    [[nodiscard]] QList<VocabQuestion> result() const { return m_result; }

private:
    // At most one question per entry; false when it added none.
    bool pass(const QList<VocabEntry> &entries)
    {
        bool added = false;
        for (const VocabEntry &entry : entries) {
            if (isFull())
                break;
            // Candidates are built once per entry id and kept, so later passes choose from the
            // same shuffled questions instead of drawing new options.
            auto cached = m_candidates.find(entry.id);
            if (cached == m_candidates.end()) {
                auto candidates = candidatesOf(entry, m_all, m_lang, m_caseLabel, m_random);
                shuffle(candidates, m_random);
                cached = m_candidates.insert(entry.id, candidates);
            }
            QList<VocabQuestion> remaining;
            for (const VocabQuestion &candidate : std::as_const(*cached)) {
                if (!m_used.contains(pairOf(candidate)))
                    remaining.append(candidate);
            }
            if (remaining.isEmpty())
                continue;
            // The first unused candidate is the fallback; one of another kind than the last
            // question wins if there is one. After an Article question, remaining [Article,
            // Plural] gives Plural, while [Article] alone still gives Article.
            const VocabQuestion *chosen = &remaining.first();
            for (const VocabQuestion &candidate : std::as_const(remaining)) {
                if (!m_lastKind || candidate.kind != *m_lastKind) {
                    chosen = &candidate;
                    break;
                }
            }
            m_used.insert(pairOf(*chosen));
            m_lastKind = chosen->kind;
            m_result.append(*chosen);
            added = true;
        }
        return added;
    }

    // Key for "this entry was asked this kind": entry "a1" with a kind of value 2 gives "a1:2".
    static QString pairOf(const VocabQuestion &question)
    {
        return question.entry.id + QLatin1Char(':') + QString::number(static_cast<int>(question.kind));
    }

    const QList<VocabEntry> &m_all;
    const QString &m_lang;
    const VocabQuizGenerator::CaseLabel &m_caseLabel;
    QRandomGenerator &m_random;
    QHash<QString, QList<VocabQuestion>> m_candidates;
    QSet<QString> m_used;
    std::optional<VocabQuestionKind> m_lastKind;
    QList<VocabQuestion> m_result;
};

} // namespace

QList<VocabQuestion> VocabQuizGenerator::generate(const QList<VocabEntry> &pool, const QList<VocabEntry> &all,
    const QSet<QString> &askedIds, const QString &lang, const CaseLabel &caseLabel, QRandomGenerator &random)
{
    Round round(all, lang, caseLabel, random);
    round.fill(round.ordered(pool, askedIds));
    // The same Round goes on with the entries outside the pool: after 7 questions from the pool,
    // at most 3 more are added.
    if (!round.isFull()) {
        QSet<QString> poolIds;
        for (const VocabEntry &entry : pool)
            poolIds.insert(entry.id);
        QList<VocabEntry> rest;
        for (const VocabEntry &entry : all) {
            if (!poolIds.contains(entry.id))
                rest.append(entry);
        }
        round.fill(round.ordered(rest, askedIds));
    }
    return round.result();
}

} // namespace vesk
