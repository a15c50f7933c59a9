/*
 * Turns vocabulary entries into what the pages draw: colours, icon names, label ids, facts, senses
 * and tense tables. The free functions and those ending in "Of" work on typed values; most of the
 * others are called with a QVariant or an id string, convert it and pass it on or build plain
 * lists and maps from it. Labels leave here as text ids rather than finished words, while the
 * words of an entry travel as plain text. The methods keep nothing between calls, so their order
 * does not matter.
 */
#include "features/vocab/presentation/widgets/vocab_style.h"

#include "core/constants/module_constants.h"
#include "features/vocab/presentation/controllers/vocab_quiz_controller.h"
#include "features/vocab/utils/vocab_highlight.h"

#include <QJSEngine>
#include <QVariantMap>

#include <cmath>

namespace vesk {

namespace {

// Anything that is not an entry becomes a default-constructed one, so the callers need no check of
// their own for a page whose entry has not arrived.
VocabEntry entryOf(const QVariant &value)
{
    return value.canConvert<VocabEntry>() ? value.value<VocabEntry>() : VocabEntry();
}

TextKey valueText(const QString &text)
{
    return TextKey::plain(text);
}

// Undoes the sRGB curve of a channel between 0 and 1, as relative luminance needs linear light:
// 0.5 becomes about 0.214.
double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

QList<VocabFact> vocabFactsFor(const VocabEntry &entry)
{
    QList<VocabFact> facts;
    // A missing value adds no fact at all, so the page never gets a label with a gap beside it.
    const auto add = [&facts](const char *labelId, const std::optional<QString> &value) {
        if (value)
            facts.append({QString::fromLatin1(labelId), valueText(*value)});
    };
    switch (entry.pos) {
    case VocabPos::Noun:
        add(QT_TRID_NOOP("vocabFactPlural"), entry.plural);
        break;
    case VocabPos::Verb:
        add(QT_TRID_NOOP("vocabFactAuxiliary"), entry.auxiliary);
        // This fact is a bare label: it has no value, and it is left out unless separable is true.
        if (entry.separable == true)
            facts.append({QString::fromLatin1(QT_TRID_NOOP("vocabFactSeparable")), std::nullopt});
        add(QT_TRID_NOOP("vocabFactPartizip"), entry.partizipIi);
        break;
    case VocabPos::Adj:
        add(QT_TRID_NOOP("vocabFactComparative"), entry.comparative);
        add(QT_TRID_NOOP("vocabFactSuperlative"), entry.superlative);
        break;
    case VocabPos::Prep:
        // The case goes through vocabCaseLabel instead of valueText, so that a known case is
        // translated and not shown as its short code.
        if (entry.governsCase)
            facts.append({QString::fromLatin1(QT_TRID_NOOP("vocabFactGoverns")), vocabCaseLabel(*entry.governsCase)});
        break;
    case VocabPos::Adv:
    case VocabPos::Other:
        break;
    }
    return facts;
}

// Spaces and capitals do not matter for the match, so " Akk " finds vocabCaseAkk. Text that
// matches nothing is returned untouched, with its own spacing. A new id here also belongs in
// caseLabelIds of the quiz controller.
TextKey vocabCaseLabel(const QString &caseText)
{
    const QString key = caseText.trimmed().toLower();
    if (key == QLatin1String("akk"))
        return TextKey(QString::fromLatin1(QT_TRID_NOOP("vocabCaseAkk")));
    if (key == QLatin1String("dat"))
        return TextKey(QString::fromLatin1(QT_TRID_NOOP("vocabCaseDat")));
    if (key == QLatin1String("gen"))
        return TextKey(QString::fromLatin1(QT_TRID_NOOP("vocabCaseGen")));
    if (key == QLatin1String("wechsel"))
        return TextKey(QString::fromLatin1(QT_TRID_NOOP("vocabCaseWechsel")));
    return TextKey::plain(caseText);
}

bool vocabHasConjugation(const VocabEntry &entry)
{
    return entry.pos == VocabPos::Verb && entry.conjugation && !entry.conjugation->isEmpty();
}

// Masculine and a missing gender share the blue, which is also the fallback of entryAccentOf.
QColor VocabStyle::genderAccent(std::optional<VocabGender> gender)
{
    if (gender == VocabGender::Feminine)
        return QColor(0xFFE0457B);
    if (gender == VocabGender::Neuter)
        return QColor(0xFF2FAE6B);
    return QColor(0xFF2F6FED);
}

QColor VocabStyle::entryAccentOf(const VocabEntry &entry)
{
    switch (entry.pos) {
    case VocabPos::Noun:
        return genderAccent(entry.nounGender());
    case VocabPos::Verb:
        return QColor(0xFF7A4DE8);
    case VocabPos::Adj:
        return QColor(0xFFFF8A3D);
    case VocabPos::Adv:
        return QColor(0xFF17A2B8);
    case VocabPos::Prep:
        return QColor(0xFFE0A100);
    case VocabPos::Other:
        break;
    }
    return QColor(0xFF2F6FED);
}

QColor VocabStyle::onAccentOf(const QColor &accent)
{
    // The weights are those of relative luminance: green counts most and blue least.
    const double luminance
        = 0.2126 * linear(accent.redF()) + 0.7152 * linear(accent.greenF()) + 0.0722 * linear(accent.blueF());
    // The limit lies at a luminance of about 0.337. The verb violet has about 0.15, which gives
    // 0.04 here and white text; the preposition yellow has about 0.41, which gives 0.21 and the
    // dark text.
    const bool dark = (luminance + 0.05) * (luminance + 0.05) <= 0.15;
    return dark ? QColor(Qt::white) : QColor(0xFF002A42);
}

QString VocabStyle::posLabelIdOf(VocabPos pos)
{
    switch (pos) {
    case VocabPos::Noun:
        return QString::fromLatin1(QT_TRID_NOOP("vocabPosNoun"));
    case VocabPos::Verb:
        return QString::fromLatin1(QT_TRID_NOOP("vocabPosVerb"));
    case VocabPos::Adj:
        return QString::fromLatin1(QT_TRID_NOOP("vocabPosAdj"));
    case VocabPos::Adv:
        return QString::fromLatin1(QT_TRID_NOOP("vocabPosAdv"));
    case VocabPos::Prep:
        return QString::fromLatin1(QT_TRID_NOOP("vocabPosPrep"));
    case VocabPos::Other:
        // Other has no label, and the caller gets an empty string in place of an id.
        break;
    }
    return {};
}

VocabStyle *VocabStyle::create(QQmlEngine *, QJSEngine *engine)
{
    auto *style = new VocabStyle(engine);
    // The object is also a child of the engine, and a parented object is not garbage collected, so
    // it lives as long as the engine does.
    QJSEngine::setObjectOwnership(style, QJSEngine::JavaScriptOwnership);
    return style;
}

QColor VocabStyle::entryAccent(const QVariant &entry)
{
    return entryAccentOf(entryOf(entry));
}

QColor VocabStyle::onAccent(const QColor &accent)
{
    return onAccentOf(accent);
}

QString VocabStyle::posLabelId(const QString &posId)
{
    return posLabelIdOf(vocabPosFromId(posId));
}

QString VocabStyle::posIcon(const QString &posId)
{
    switch (vocabPosFromId(posId)) {
    case VocabPos::Verb:
        return QStringLiteral("bolt");
    case VocabPos::Adj:
        return QStringLiteral("palette");
    case VocabPos::Adv:
        return QStringLiteral("speed");
    case VocabPos::Prep:
        return QStringLiteral("alt_route");
    // Nouns share the tag icon with every id that stands for no particular part of speech.
    case VocabPos::Noun:
    case VocabPos::Other:
        break;
    }
    return QStringLiteral("local_offer");
}

QVariantList VocabStyle::facts(const QVariant &entry)
{
    QVariantList list;
    for (const VocabFact &fact : vocabFactsFor(entryOf(entry)))
        list.append(QVariant::fromValue(fact));
    return list;
}

bool VocabStyle::hasConjugation(const QVariant &entry)
{
    return vocabHasConjugation(entryOf(entry));
}

QVariantList VocabStyle::senses(const QVariant &entry, const QString &lang)
{
    QVariantList list;
    // Each sense gives a row, even one without a meaning. A missing translation or tip becomes an
    // empty string, so the page finds all four keys in every row.
    for (const VocabSense &sense : entryOf(entry).senses) {
        list.append(QVariantMap{
            {QStringLiteral("meaning"), sense.meaningFor(lang).trimmed()},
            {QStringLiteral("example"), sense.exampleDe.trimmed()},
            {QStringLiteral("translation"), sense.exampleTranslationFor(lang).value_or(QString()).trimmed()},
            {QStringLiteral("tip"), sense.noteFor(lang).value_or(QString()).trimmed()},
        });
    }
    return list;
}

QString VocabStyle::meaningsLine(const QVariant &entry, const QString &lang)
{
    QStringList meanings;
    for (const VocabSense &sense : entryOf(entry).senses) {
        const QString meaning = sense.meaningFor(lang).trimmed();
        // Empty meanings are dropped before joining, or two separators would stand side by side:
        // "house", "" and "home" give "house · home".
        if (!meaning.isEmpty())
            meanings << meaning;
    }
    return meanings.join(QStringLiteral(" · "));
}

// Splits a sentence into words, with an empty string for each gap: "Ich ___ nach Hause." gives
// "Ich", "", "nach", "Hause.".
QStringList VocabStyle::clozeParts(const QString &sentence)
{
    QStringList parts;
    const QStringList pieces = sentence.split(QStringLiteral("___"));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            parts << QString();
        // Skipping empty parts is what keeps the gap marker unique; the spaces around a gap would
        // otherwise add empty strings of their own.
        parts << pieces.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return parts;
}

QString VocabStyle::primaryExample(const QVariant &entry)
{
    return entryOf(entry).primaryExampleDe().value_or(QString());
}

QVariantList VocabStyle::tenses(const QVariant &entry)
{
    // This copy has to stay a named local: the reference and the table pointers below point into
    // it.
    const VocabEntry read = entryOf(entry);
    QVariantList list;
    if (!read.conjugation)
        return list;
    const VocabConjugation &conjugation = *read.conjugation;
    const std::pair<const char *, const VocabConjugation::Table *> tables[] = {
        {QT_TRID_NOOP("vocabTensePraesens"), &conjugation.praesens},
        {QT_TRID_NOOP("vocabTensePraeteritum"), &conjugation.praeteritum},
        {QT_TRID_NOOP("vocabTensePerfekt"), &conjugation.perfekt},
        {QT_TRID_NOOP("vocabTenseKonjunktivIi"), &conjugation.konjunktivIi},
        {QT_TRID_NOOP("vocabTenseImperativ"), &conjugation.imperativ},
    };
    // Tenses come in the order of the array above, and one without forms gets no heading.
    for (const auto &[labelId, table] : tables) {
        if (table->isEmpty())
            continue;
        QVariantList rows;
        for (const auto &[person, form] : *table) {
            // Person keys may join several pronouns with underscores; a key "er_sie" is shown as
            // "er/sie".
            rows.append(
                QVariantMap{{QStringLiteral("person"), QString(person).replace(QLatin1Char('_'), QLatin1Char('/'))},
                    {QStringLiteral("form"), form}});
        }
        list.append(
            QVariantMap{{QStringLiteral("labelId"), QString::fromLatin1(labelId)}, {QStringLiteral("rows"), rows}});
    }
    return list;
}

QString VocabStyle::highlightedExample(const QString &lemma, const QString &text, const QColor &accent)
{
    // HexRgb gives the colour as "#rrggbb" and drops any transparency.
    return vocabHighlightMarkup(lemma, text, accent.name(QColor::HexRgb));
}

// The same mapping the quiz uses in offerWeek, so both show meanings in one language for the same
// locale.
QString VocabStyle::glossLanguage(const QString &languageCode)
{
    return VocabConstants::langForLocale(languageCode);
}

// Leaves the decision to the quiz controller, so that an answer reads the same wherever it is
// shown.
TextKey VocabStyle::quizAnswerText(const QString &answer)
{
    return VocabQuizController::answerText(answer);
}

} // namespace vesk
