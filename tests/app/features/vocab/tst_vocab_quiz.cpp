// The quiz generator over small packs and the sample week, with seeded random sources: gap
// questions and their capitals, fixed-choice questions, thin packs, the order of a second round,
// meanings in the gloss language; the lemma pattern behind the gaps and the entry page's
// highlights; headings and summaries.

#include "features/vocab/data/mappers/vocab_json_mapper.h"
#include "features/vocab/utils/vocab_highlight.h"
#include "features/vocab/utils/vocab_quiz_generator.h"
#include "features/vocab/utils/vocab_quiz_labels.h"
#include "features/vocab/utils/vocab_text.h"

#include "support/source_paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using namespace vesk;

namespace {

// Fills just the French meaning and the German example. A test that needs an English or a
// localised gloss builds its VocabSense itself, as meaningsInTheGlossLanguage does.
VocabSense sense(const QString &meaning, const QString &example = {})
{
    VocabSense sense;
    sense.meaningFr = meaning;
    sense.exampleDe = example;
    return sense;
}

// With neither meaning nor example the entry gets no sense at all, not one empty sense;
// fixedChoices counts on that to leave each entry a single possible kind. Article, plural,
// auxiliary and governed case are set by the tests that need them.
VocabEntry entryQuiz(
    const QString &id, VocabPos pos, const QString &lemma, const QString &meaning = {}, const QString &example = {})
{
    VocabEntry entry;
    entry.id = id;
    entry.pos = pos;
    entry.lemma = lemma;
    if (!meaning.isEmpty() || !example.isEmpty())
        entry.senses = {sense(meaning, example)};
    return entry;
}

// Takes the place of the translated case names. The prefix shows that an option went through this
// callback: "akk" comes out as "Fall akk".
QString caseLabel(const QString &caseId)
{
    return QStringLiteral("Fall ") + caseId;
}

// The pool holds the entries to ask first; the whole pack supplies wrong options and fills the
// round once the pool has no kinds left. The random source is made anew from the seed on each
// call, so equal arguments give an equal round whatever ran before.
QList<VocabQuestion> generate(const QList<VocabEntry> &pool, const QList<VocabEntry> &all, quint32 seed,
    const QSet<QString> &asked = {}, const QString &lang = QStringLiteral("fr"))
{
    QRandomGenerator random(seed);
    return VocabQuizGenerator::generate(pool, all, asked, lang, caseLabel, random);
}

// Returns a copy of the first match, or nothing when that entry was not asked in that kind. The
// first match is enough, since a round asks an entry each kind at most once, which
// sampleWeekRounds checks.
std::optional<VocabQuestion> questionOf(
    const QList<VocabQuestion> &round, const QString &entryId, VocabQuestionKind kind)
{
    for (const auto &question : round) {
        if (question.entry.id == entryId && question.kind == kind)
            return question;
    }
    return std::nullopt;
}

// Reads the file from the source tree, so the test needs the checkout at run time. A file that
// can't be opened ends the whole run. The JSON is not checked here: the size check at the start of
// sampleWeekRounds is what notices a week with too few words.
QList<VocabEntry> sampleWeek()
{
    QFile file(test::sourceRoot() + QStringLiteral("/standin/content/vocab/week.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no sample week");
    return VocabJsonMapper::weekFromJson(QJsonDocument::fromJson(file.readAll()).object()).all();
}

} // namespace

// QtTest runs a slot whose name ends in _data first and then its namesake once per row. The slots
// share no members; each builds its own pack, so they can run alone or in any order.
class TestVocabQuiz : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lemmaToken_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("lemma");
        QTest::addColumn<QString>("token"); // "-": none
        // Counted from 0 in the sentence. In rows with "-" the value has no meaning, as lemmaToken
        // returns before comparing it.
        QTest::addColumn<int>("position");
        QTest::newRow("noun") << "Das Haus ist groß."
                              << "Haus"
                              << "Haus" << 4;
        // The token is the whole word as the sentence has it, "bewerbe", not the lemma. It starts
        // at 4, after the three letters and the blank of "Ich ".
        QTest::newRow("inflected verb") << "Ich bewerbe mich."
                                        << "bewerben"
                                        << "bewerbe" << 4;
        // The match ignores case, but the text returned keeps the sentence's capital.
        QTest::newRow("capital at the start") << "Gehen wir!"
                                              << "gehen"
                                              << "Gehen" << 0;
        // The token runs on to the end of the word, "er" included, and starts after the seven
        // characters of "Er ist ".
        QTest::newRow("stem of a long adjective") << "Er ist schneller."
                                                  << "schnell"
                                                  << "schneller" << 7;
        // "haus" does occur in "Hochhaus", but a token has to start where a word starts.
        QTest::newRow("not inside a word") << "Das Hochhaus ist alt."
                                           << "Haus"
                                           << "-" << 0;
        // The hit inside "Hochhaus" is passed over and the search goes on. "Haustür" counts
        // because it begins with the lemma; its start is 8 + 1 + 3 + 1 = 13.
        QTest::newRow("later whole word") << "Hochhaus und Haustür"
                                          << "Haus"
                                          << "Haustür" << 13;
        // An umlaut is not treated as its base vowel: "Häuser" does not begin with "Haus", so the
        // plural is not found.
        QTest::newRow("umlaut after the stem") << "Die Häuser sind alt."
                                               << "Haus"
                                               << "-" << 0;
        // Here "in" stands as a word of its own and is still not found: the length of the lemma
        // decides, not the sentence. The next row has the shortest length that works, three
        // letters.
        QTest::newRow("two letters never") << "Ich wohne in der Stadt."
                                           << "in"
                                           << "-" << 0;
        QTest::newRow("three letters") << "Ich fahre mit dem Bus."
                                       << "mit"
                                       << "mit" << 10;
        // The blanks around the lemma are dropped before the search, and the token comes back
        // without them.
        QTest::newRow("padded lemma") << "Wir fahren mit."
                                      << "  mit "
                                      << "mit" << 11;
        // The lemma ends up in a pattern, so its special characters must be escaped. Unescaped,
        // each dot would match any character and "a.b.c" would be found in "axbyc".
        QTest::newRow("dot is no wildcard") << "axbyc"
                                            << "a.b.c"
                                            << "-" << 0;
        // The separable verb is split in the sentence, and neither "ziehen" nor "um" begins with
        // what is searched for.
        QTest::newRow("example without the stem") << "Wir ziehen um."
                                                  << "umziehen"
                                                  << "-" << 0;
    }
    void lemmaToken()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, lemma);
        QFETCH(QString, token);
        QFETCH(int, position);
        const auto found = vocabFindLemmaToken(sentence, lemma);
        // These rows must leave here, since there is no token whose text and position could be
        // read below.
        if (token == QLatin1String("-")) {
            QVERIFY(!found);
            return;
        }
        // A failed QVERIFY returns from the slot, so the two lines below never read an empty
        // optional.
        QVERIFY(found);
        QCOMPARE(found->text, token);
        QCOMPARE(int(found->position), position);
    }

    void highlightRuns()
    {
        // Both forms are marked, not just the first one. Blanks and punctuation go into the
        // unmarked runs, so the texts of the four runs joined give back the whole sentence.
        const QList<VocabTextRun> runs
            = vocabHighlightLemma(QStringLiteral("gehen"), QStringLiteral("Gehen wir? Ich gehe gern."));
        const QList<VocabTextRun> expected{{QStringLiteral("Gehen"), true}, {QStringLiteral(" wir? Ich "), false},
            {QStringLiteral("gehe"), true}, {QStringLiteral(" gern."), false}};
        QCOMPARE(runs, expected);
        // With a lemma too short to be searched for, the sentence comes back as one unmarked run.
        const QList<VocabTextRun> plain{{QStringLiteral("Ich wohne in Köln."), false}};
        QCOMPARE(vocabHighlightLemma(QStringLiteral("in"), QStringLiteral("Ich wohne in Köln.")), plain);
        // An empty sentence gives one empty run rather than an empty list.
        const QList<VocabTextRun> empty{{QString(), false}};
        QCOMPARE(vocabHighlightLemma(QStringLiteral("Haus"), QString()), empty);

        // The sentence is the backend's: its own markup is shown as text, never read.
        const QString markup = vocabHighlightMarkup(QStringLiteral("Haus"),
            QStringLiteral("<img src=\"http://x/y.png\"> Haus & Hof"), QStringLiteral("#2f6fed"));
        QVERIFY(!markup.contains(QStringLiteral("<img")));
        QVERIFY(markup.contains(QStringLiteral("&lt;img")));
        // The function's own tag has to stay a tag, so the escaping belongs to the texts of the
        // runs, before the tag is put around the match. Escaping the joined result would turn this
        // tag into text as well.
        QVERIFY(markup.contains(QStringLiteral("<font color=\"#2f6fed\">Haus</font>")));
        QVERIFY(markup.contains(QStringLiteral("&amp; Hof")));
        // The colour is written into a quoted attribute, which the quote in this value would
        // close. A value that is no colour is replaced by black.
        QVERIFY(vocabHighlightMarkup(QStringLiteral("Haus"), QStringLiteral("Haus"), QStringLiteral("red\"><img"))
                    .contains(QStringLiteral("#000000")));
    }

    // A gap question of the noun and the verb examples, with the word's form found in the sentence.
    void clozeQuestions_data()
    {
        QTest::addColumn<QList<VocabEntry>>("pack");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("answer");
        // Wrong options that have to be offered beside the answer, in exactly this spelling.
        QTest::addColumn<QStringList>("others");
        // The first entry is the one asked. Two other nouns supply the wrong options; the verb at
        // the end must not, which the count of three options in clozeQuestions shows. "tisch" is
        // in lower case in its example, yet the option has to read "Tisch".
        const QList<VocabEntry> nouns{entryQuiz("haus", VocabPos::Noun, "Haus", {}, "Das Haus ist groß."),
            entryQuiz("tisch", VocabPos::Noun, "Tisch", {}, "Der tisch steht hier."),
            entryQuiz("lampe", VocabPos::Noun, "Lampe", {}, "Die Lampe ist hell."),
            entryQuiz("gehen", VocabPos::Verb, "gehen", {}, "Wir gehen heute.")};
        QTest::newRow("noun") << nouns << "Das ___ ist groß."
                              << "Haus" << QStringList{"Tisch", "Lampe"};
        // "Kaufen" opens its own example, but the gap here is in the middle of a sentence, so the
        // option must read "kaufen". A capital there would mark it as wrong at a glance.
        const QList<VocabEntry> verbs{entryQuiz("gehen", VocabPos::Verb, "gehen", {}, "Wir gehen heute."),
            entryQuiz("kaufen", VocabPos::Verb, "kaufen", {}, "Kaufen Sie Brot!"),
            entryQuiz("laufen", VocabPos::Verb, "laufen", {}, "Sie laufen schnell."),
            entryQuiz("haus", VocabPos::Noun, "Haus", {}, "Das Haus ist groß.")};
        QTest::newRow("verb") << verbs << "Wir ___ heute."
                              << "gehen" << QStringList{"kaufen", "laufen"};
        // Same pack, but the gap now opens the sentence. The answer takes the sentence's capital,
        // "Gehen", and the other options must take one too, or the answer would be the odd one
        // out.
        QList<VocabEntry> startsTheSentence = verbs;
        startsTheSentence[0].senses = {sense({}, QStringLiteral("Gehen wir!"))};
        QTest::newRow("verb at the start") << startsTheSentence << "___ wir!"
                                           << "Gehen" << QStringList{"Kaufen", "Laufen"};
    }
    void clozeQuestions()
    {
        QFETCH(QList<VocabEntry>, pack);
        QFETCH(QString, prompt);
        QFETCH(QString, answer);
        QFETCH(QStringList, others);
        // The order of options and questions depends on the random source, so the checks ask for
        // content and not for positions. Several seeds show that they don't hang on one lucky
        // draw.
        for (const quint32 seed : {1u, 2u, 3u}) {
            const auto round = generate({pack.first()}, pack, seed);
            const auto question = questionOf(round, pack.first().id, VocabQuestionKind::Cloze);
            QVERIFY(question);
            QCOMPARE(question->prompt, prompt);
            // For a gap question both fields hold the same text, the example with "___" in place
            // of the found word.
            QCOMPARE(question->clozeSentence, std::optional<QString>(prompt));
            QCOMPARE(question->correctAnswer(), answer);
            // The answer and the two other words of the same part of speech; the fourth entry of
            // the pack is left out.
            QCOMPARE(question->options.size(), 3);
            for (const QString &other : others)
                QVERIFY2(question->options.contains(other), qPrintable(question->options.join(u'|')));
            // The pool's entry comes first.
            QCOMPARE(round.first().entry.id, pack.first().id);
        }
    }

    void noGapQuestion_data()
    {
        QTest::addColumn<QString>("lemma");
        QTest::addColumn<QString>("example");
        // The word is found here, but taking it out would leave a bare "___" with nothing to
        // answer from.
        QTest::newRow("sentence is only the word") << "Hallo"
                                                   << "Hallo";
        // This row and the next repeat cases from lemmaToken_data: where no token is found, there
        // is no place for a gap.
        QTest::newRow("two-letter lemma") << "in"
                                          << "Ich wohne in Bonn.";
        QTest::newRow("stem not in the example") << "umziehen"
                                                 << "Wir ziehen um.";
    }
    void noGapQuestion()
    {
        QFETCH(QString, lemma);
        QFETCH(QString, example);
        // The two other adverbs are there as wrong options, as many as clozeQuestions needs. So a
        // missing gap question comes from the first entry's lemma and example and not from a thin
        // pack.
        const QList<VocabEntry> pack{entryQuiz("x", VocabPos::Adv, lemma, {}, example),
            entryQuiz("a", VocabPos::Adv, "heute", {}, "Heute regnet es."),
            entryQuiz("b", VocabPos::Adv, "morgen", {}, "Morgen scheint die Sonne.")};
        const auto round = generate({pack.first()}, pack, 7);
        QVERIFY(!questionOf(round, QStringLiteral("x"), VocabQuestionKind::Cloze));
    }

    // Fixed choices keep their order; the right case of a two-way preposition is the fourth.
    void fixedChoices()
    {
        VocabEntry in = entryQuiz("auf", VocabPos::Prep, "auf");
        // Padding and a capital on purpose: the value has to be trimmed and lowered before it is
        // matched with "wechsel".
        in.governsCase = QStringLiteral(" Wechsel ");
        VocabEntry hund = entryQuiz("hund", VocabPos::Noun, "Hund");
        hund.article = QStringLiteral("der");
        VocabEntry fahren = entryQuiz("fahren", VocabPos::Verb, "fahren");
        fahren.auxiliary = QStringLiteral("sein");
        const QList<VocabEntry> pack{in, hund, fahren};
        // No entry has a sense or a plural or participle, so each can be asked in one kind only:
        // the case, the article and the auxiliary.
        const auto round = generate(pack, pack, 11);
        const auto governed = questionOf(round, QStringLiteral("auf"), VocabQuestionKind::GovernedCase);
        QVERIFY(governed);
        // Each option has passed through caseLabel. The order is fixed and not shuffled, so the
        // index checked next can be stated: counted from 0, the fourth option is 3.
        QCOMPARE(governed->options, (QStringList{"Fall akk", "Fall dat", "Fall gen", "Fall wechsel"}));
        QCOMPARE(governed->correctIndex, 3);
        QCOMPARE(governed->prompt, QStringLiteral("auf"));
        const auto article = questionOf(round, QStringLiteral("hund"), VocabQuestionKind::Article);
        QVERIFY(article);
        QCOMPARE(article->options, (QStringList{"der", "die", "das"}));
        QCOMPARE(article->correctIndex, 0);
        const auto auxiliary = questionOf(round, QStringLiteral("fahren"), VocabQuestionKind::Auxiliary);
        QVERIFY(auxiliary);
        QCOMPARE(auxiliary->correctAnswer(), QStringLiteral("sein"));
        // Three entries with one kind each give three questions. The round stays short of ten
        // rather than asking a question again.
        QCOMPARE(round.size(), 3);
    }

    // Two entries give at most one wrong option each: only the fixed-choice kinds remain.
    void twoEntryPack()
    {
        // Both entries carry a meaning, an example and a second word form, so the data for other
        // kinds is there. What rules those kinds out is the lack of wrong options: the pack has
        // just one other word to draw on.
        VocabEntry hund = entryQuiz("hund", VocabPos::Noun, "Hund", "chien", "Der Hund bellt laut.");
        hund.article = QStringLiteral("der");
        hund.plural = QStringLiteral("Hunde");
        VocabEntry fahren = entryQuiz("fahren", VocabPos::Verb, "fahren", "conduire", "Wir fahren heute.");
        fahren.auxiliary = QStringLiteral("sein");
        fahren.partizipIi = QStringLiteral("gefahren");
        const QList<VocabEntry> pack{hund, fahren};
        for (const quint32 seed : {1u, 5u, 9u}) {
            const auto round = generate(pack, pack, seed);
            // One article question for the noun and one auxiliary question for the verb, whatever
            // the seed.
            QCOMPARE(round.size(), 2);
            for (const auto &question : round) {
                QVERIFY(question.kind == VocabQuestionKind::Article || question.kind == VocabQuestionKind::Auxiliary);
            }
        }
    }

    // An adverb only has the meaning kinds and the gap; a noun in the pool comes back with a new
    // kind each pass until its kinds are used, then the rest of the pack fills the round.
    void kindsByPartOfSpeech()
    {
        QList<VocabEntry> pack;
        const QStringList adverbs{"heute", "morgen", "gestern", "oft", "selten"};
        // Each example opens with the word, as in "Heute ist ein Wort.", while the lemma is in
        // lower case. The gap is therefore found only because the search ignores case.
        for (const QString &lemma : adverbs)
            pack.append(entryQuiz(lemma, VocabPos::Adv, lemma, lemma + QStringLiteral(" fr"),
                VocabText::capitalize(lemma) + QStringLiteral(" ist ein Wort.")));
        const auto adverbRound = generate({pack.first()}, pack, 3);
        for (const auto &question : adverbRound) {
            QVERIFY(question.kind == VocabQuestionKind::MeaningOfWord
                || question.kind == VocabQuestionKind::WordOfMeaning || question.kind == VocabQuestionKind::Cloze);
        }
        // Five adverbs with three kinds each allow 15 questions, so the round is cut at its limit
        // of ten.
        QCOMPARE(adverbRound.size(), 10);
        // The pool's adverb gives its three kinds in the first three passes of its own.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(adverbRound.at(i).entry.id, QStringLiteral("heute"));
        QVERIFY(adverbRound.at(0).kind != adverbRound.at(1).kind);
        QVERIFY(adverbRound.at(1).kind != adverbRound.at(2).kind);
        // After its three kinds "heute" has nothing left to ask, so the fourth question must come
        // from the rest of the pack.
        QCOMPARE(adverbRound.at(3).entry.id == QStringLiteral("heute"), false);
    }

    // The meaning questions ask with the gloss the word list shows in the learner's language: a
    // sense with French and English texts gives English only to an English learner (French when
    // its English is blank), a localised sense its own text whatever the language.
    void meaningsInTheGlossLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("shape"); // "both", "French only", "localised"
        QTest::addColumn<QString>("shown"); // what each meaning begins with
        QTest::newRow("English, both texts") << "en"
                                             << "both"
                                             << "Gloss en";
        QTest::newRow("English, French only") << "en"
                                              << "French only"
                                              << "Gloss fr";
        QTest::newRow("French, both texts") << "fr"
                                            << "both"
                                            << "Gloss fr";
        // Only the gloss languages English and French have texts in this sense, and a language
        // without one gets the French.
        QTest::newRow("German, both texts") << "de"
                                            << "both"
                                            << "Gloss fr";
        QTest::newRow("English, localised") << "en"
                                            << "localised"
                                            << "Gloss asked";
        QTest::newRow("French, localised") << "fr"
                                           << "localised"
                                           << "Gloss asked";
    }
    void meaningsInTheGlossLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, shape);
        QFETCH(QString, shown);
        QList<VocabEntry> pack;
        for (const QString lemma : {"heute", "morgen", "gestern", "oft"}) {
            VocabEntry entry = entryQuiz(lemma, VocabPos::Adv, lemma);
            VocabSense gloss;
            if (shape == QLatin1String("localised")) {
                // A localised sense carries its text in another field and leaves the French and
                // English ones empty, so falling back to either would show nothing.
                gloss.localized = true;
                gloss.meaning = QStringLiteral("Gloss asked ") + lemma;
            } else {
                gloss.meaningFr = QStringLiteral("Gloss fr ") + lemma;
                // The English of the "French only" shape is two blanks and not an empty string: a
                // blank text has to count as missing.
                if (shape == QLatin1String("both"))
                    gloss.meaningEn = QStringLiteral("Gloss en ") + lemma;
                else
                    gloss.meaningEn = QStringLiteral("  ");
            }
            entry.senses = {gloss};
            pack.append(entry);
        }
        const auto round = generate(pack, pack, 7, {}, lang);
        // Four adverbs without examples: every question is about a meaning, each kind once per word.
        QCOMPARE(round.size(), 8);
        for (const auto &question : round) {
            // The lemma is part of each gloss, so the check also ties the meaning to its entry:
            // "Gloss en" and "heute" give "Gloss en heute".
            const QString meaning = shown + QLatin1Char(' ') + question.entry.lemma;
            // The gloss is the prompt in one direction and the right option in the other, so each
            // kind is checked where it shows the gloss.
            if (question.kind == VocabQuestionKind::WordOfMeaning) {
                QCOMPARE(question.prompt, meaning);
                continue;
            }
            QVERIFY(question.kind == VocabQuestionKind::MeaningOfWord);
            QCOMPARE(question.correctAnswer(), meaning);
            for (const QString &option : question.options)
                QVERIFY2(option.startsWith(shown), qPrintable(option));
        }
    }

    // A second round asks the entries the first did not ask first.
    void secondRoundPrefersNewEntries()
    {
        // Twelve words are two more than a round holds. Without examples they have the two meaning
        // kinds only, so a round could also reach ten by asking fewer words twice.
        QList<VocabEntry> pack;
        for (int i = 0; i < 12; ++i) {
            const QString id = QStringLiteral("w%1").arg(i);
            pack.append(
                entryQuiz(id, VocabPos::Adv, QStringLiteral("wort%1").arg(i), QStringLiteral("sens %1").arg(i)));
        }
        const auto first = generate(pack, pack, 21);
        QCOMPARE(first.size(), 10);
        QSet<QString> asked;
        for (const auto &question : first)
            asked.insert(question.entry.id);
        // Ten questions from ten different entries: no entry comes back while others in the pool
        // have not been asked.
        QCOMPARE(asked.size(), 10);
        // The first round left 12 - 10 = 2 words. They have to open the second round, in either
        // order, and from the third question on a word asked before must return.
        for (const quint32 seed : {22u, 23u, 24u}) {
            const auto second = generate(pack, pack, seed, asked);
            QVERIFY(!asked.contains(second.at(0).entry.id));
            QVERIFY(!asked.contains(second.at(1).entry.id));
            QVERIFY(asked.contains(second.at(2).entry.id));
        }
    }

    // Over the sample week and many seeds: at most ten questions, an entry asked each kind once,
    // options distinct ignoring case (a shared meaning is never offered twice)
    // and the answer among them.
    void sampleWeekRounds()
    {
        const QList<VocabEntry> all = sampleWeek();
        // Makes sure that the week is large enough for the full rounds checked below.
        QVERIFY(all.size() >= 15);
        // A second pack in which two entries have the same French meaning, the one shown because
        // generate() uses "fr" by default. If both were offered in one question, the check on
        // distinct options below would fail.
        QList<VocabEntry> shared = all;
        shared[1].senses[0].meaningFr = shared[0].senses[0].meaningFr;
        for (quint32 seed = 0; seed < 40; ++seed) {
            for (const auto &pack : {all, shared}) {
                const auto round = generate(pack, pack, seed);
                QCOMPARE(round.size(), 10);
                QSet<QString> pairs;
                for (const auto &question : round) {
                    // Entry id and kind together name a question; the same pair twice in a round
                    // would be a repeat.
                    const QString pair = question.entry.id + QString::number(int(question.kind));
                    QVERIFY(!pairs.contains(pair));
                    pairs.insert(pair);
                    QVERIFY(question.options.size() >= 2 && question.options.size() <= 4);
                    QVERIFY(question.correctIndex >= 0 && question.correctIndex < question.options.size());
                    // Options that differ only in case fall together in the set, so "Haus" beside
                    // "haus" would make it smaller than the list.
                    QSet<QString> lowered;
                    for (const QString &option : question.options)
                        lowered.insert(option.toLower());
                    QCOMPARE(lowered.size(), question.options.size());
                }
            }
        }
        // Same seed, same round.
        QCOMPARE(generate(all, all, 5), generate(all, all, 5));
        // Without any entries the round is empty, and the generator still returns normally.
        QCOMPARE(generate({}, {}, 5), QList<VocabQuestion>());
    }

    void labels()
    {
        QCOMPARE(vocabQuestionAskLabel(VocabQuestionKind::Cloze).id, QStringLiteral("vocabAskCloze"));
        VocabEntry hund = entryQuiz("hund", VocabPos::Noun, "Hund", "chien");
        hund.article = QStringLiteral("der");
        // The fields are entry, kind, prompt, gap sentence, options and right index. The options
        // can stay empty, as the summary is made without them.
        const VocabQuestion plural{hund, VocabQuestionKind::Plural, "Hund", std::nullopt, {}, 0};
        QCOMPARE(
            vocabQuestionSummary(plural), TextKey(QStringLiteral("vocabSummaryPlural"), {QStringLiteral("der Hund")}));
        // The summary has the bare "Hund" here, while the plural one has "der Hund": with the
        // article in it, the text would give away the answer.
        const VocabQuestion article{hund, VocabQuestionKind::Article, "Hund", std::nullopt, {}, 0};
        QCOMPARE(
            vocabQuestionSummary(article), TextKey(QStringLiteral("vocabSummaryArticle"), {QStringLiteral("Hund")}));
        // A meaning is already in the learner's language, so it is passed on as plain text and not
        // as the id of a translation.
        const VocabQuestion meaning{hund, VocabQuestionKind::WordOfMeaning, "chien", std::nullopt, {}, 0};
        QCOMPARE(vocabQuestionSummary(meaning), TextKey::plain(QStringLiteral("chien")));
        const VocabQuestion gap{
            hund, VocabQuestionKind::Cloze, "Der ___ bellt.", QStringLiteral("Der ___ bellt."), {}, 0};
        QCOMPARE(vocabQuestionSummary(gap), TextKey::plain(QStringLiteral("Der ___ bellt.")));
    }
};

// Starts without a GUI application, since nothing tested here needs a window.
QTEST_GUILESS_MAIN(TestVocabQuiz)
#include "tst_vocab_quiz.moc"
