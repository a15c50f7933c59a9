#pragma once

#include "core/localization/text_key.h"
#include "features/vocab/domain/entities/vocab_entities.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// One grammatical fact of an entry: its label and, but for the separable-verb fact, a value.
struct VocabFact {
    Q_GADGET
    Q_PROPERTY(QString labelId MEMBER labelId CONSTANT)
    Q_PROPERTY(bool hasValue READ hasValue CONSTANT)
    Q_PROPERTY(vesk::TextKey value READ qmlValue CONSTANT)

public:
    QString labelId; // a text id
    std::optional<TextKey> value;

    [[nodiscard]] bool hasValue() const { return value.has_value(); }

    bool operator==(const VocabFact &) const = default;

private:
    [[nodiscard]] TextKey qmlValue() const { return value.value_or(TextKey()); }
};

// The facts of an entry by its part of speech: a noun's plural; a verb's auxiliary, separability
// (only when true) and Partizip II; an adjective's comparative and superlative; the case a
// preposition governs. Facts without a value in the entry are left out.
[[nodiscard]] QList<VocabFact> vocabFactsFor(const VocabEntry &entry);
// The label of "akk", "dat", "gen" or "wechsel" (trimmed, any case); any other text as it is.
[[nodiscard]] TextKey vocabCaseLabel(const QString &caseText);
// A verb with at least one form in its tables.
[[nodiscard]] bool vocabHasConjugation(const VocabEntry &entry);

// The look of the vocabulary trainer: accents by part of speech (nouns by gender), the text
// colour on an accent, labels and icons of the parts of speech, and what the entry page's
// components show of an entry.
class VocabStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    [[nodiscard]] static QColor entryAccentOf(const VocabEntry &entry);
    [[nodiscard]] static QColor genderAccent(std::optional<VocabGender> gender);
    // White on a dark accent, dark navy on a light one.
    [[nodiscard]] static QColor onAccentOf(const QColor &accent);
    // The text id of the part of speech's plural label; none (empty) for other.
    [[nodiscard]] static QString posLabelIdOf(VocabPos pos);

    static VocabStyle *create(QQmlEngine *, QJSEngine *engine);

    // `entry` is a VocabEntry as the providers hand it to QML.
    Q_INVOKABLE static QColor entryAccent(const QVariant &entry);
    Q_INVOKABLE static QColor onAccent(const QColor &accent);
    Q_INVOKABLE static QString posLabelId(const QString &posId);
    Q_INVOKABLE static QString posIcon(const QString &posId);
    // VocabFact items.
    Q_INVOKABLE static QVariantList facts(const QVariant &entry);
    Q_INVOKABLE static bool hasConjugation(const QVariant &entry);
    // The senses as the cards show them in the gloss language `lang`: {meaning, example,
    // translation, tip}, trimmed, "" for none.
    Q_INVOKABLE static QVariantList senses(const QVariant &entry, const QString &lang);
    // The non-blank meanings in the gloss language, joined by " · ".
    Q_INVOKABLE static QString meaningsLine(const QVariant &entry, const QString &lang);
    // A gapped sentence as words and, for each "___", an empty part where the gap is drawn.
    Q_INVOKABLE static QStringList clozeParts(const QString &sentence);
    // The first sense's German example, "" for none.
    Q_INVOKABLE static QString primaryExample(const QVariant &entry);
    // The tenses with at least one form, in order: {labelId, rows: [{person, form}]}, the person
    // read with "/" for "_".
    Q_INVOKABLE static QVariantList tenses(const QVariant &entry);
    // The example with the word's forms highlighted, as escaped styled text.
    Q_INVOKABLE static QString highlightedExample(const QString &lemma, const QString &text, const QColor &accent);
    // The gloss language of a UI language code: "de", "en", else "fr".
    Q_INVOKABLE static QString glossLanguage(const QString &languageCode);
    // A quiz option or answer as the learner reads it (VocabQuizController::answerText), for
    // pages that have no quiz controller of their own.
    Q_INVOKABLE static vesk::TextKey quizAnswerText(const QString &answer);

private:
    using QObject::QObject;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::VocabFact)
