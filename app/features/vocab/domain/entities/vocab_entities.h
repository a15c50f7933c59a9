#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace vesk {

enum class VocabPos { Noun, Verb, Adj, Adv, Prep, Other };
enum class VocabStatus { Learning, Known };
enum class VocabGender { Masculine, Feminine, Neuter };

// Wire ids are the values' own names.
[[nodiscard]] QString vocabPosId(VocabPos pos);
// Exact, case-sensitive; anything else is other.
[[nodiscard]] VocabPos vocabPosFromId(const std::optional<QString> &id);
[[nodiscard]] QString vocabStatusId(VocabStatus status);
// Exact; anything else is no status (the entry is new).
[[nodiscard]] std::optional<VocabStatus> vocabStatusFromId(const std::optional<QString> &id);
// "der", "die", "das" after trimming and lower-casing; anything else none.
[[nodiscard]] std::optional<VocabGender> vocabGenderFromArticle(const std::optional<QString> &article);

// One meaning of an entry: either per-language texts side by side, or texts already localised
// ("meaning", "exampleGloss", "note"; `localized` is set when "meaning" was sent at all).
struct VocabSense {
    Q_GADGET
    Q_PROPERTY(int sortOrder MEMBER sortOrder CONSTANT)
    Q_PROPERTY(QString exampleDe MEMBER exampleDe CONSTANT)
    Q_PROPERTY(bool localized MEMBER localized CONSTANT)

public:
    int sortOrder = 0;
    QString meaningFr;
    std::optional<QString> meaningEn;
    QString exampleDe;
    std::optional<QString> exampleFr;
    std::optional<QString> exampleEn;
    std::optional<QString> noteFr;
    std::optional<QString> noteEn;
    bool localized = false;
    std::optional<QString> meaning;
    std::optional<QString> exampleGloss;
    std::optional<QString> note;

    // `lang` is the gloss language: "de", "en" or "fr".
    [[nodiscard]] QString meaningFor(const QString &lang) const;
    [[nodiscard]] std::optional<QString> exampleTranslationFor(const QString &lang) const;
    [[nodiscard]] std::optional<QString> noteFor(const QString &lang) const;

    bool operator==(const VocabSense &) const = default;
};

// A verb's tables, each person key to its form in person order.
struct VocabConjugation {
    using Table = QList<QPair<QString, QString>>;

    Table praesens;
    Table praeteritum;
    Table perfekt;
    Table konjunktivIi; // JSON key "konjunktiv_ii"
    Table imperativ;

    [[nodiscard]] bool isEmpty() const;

    bool operator==(const VocabConjugation &) const = default;
};

struct VocabEntry {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString lemma MEMBER lemma CONSTANT)
    Q_PROPERTY(QString pos READ posId CONSTANT)
    Q_PROPERTY(QVariant article READ qmlArticle CONSTANT)
    Q_PROPERTY(QVariant plural READ qmlPlural CONSTANT)
    Q_PROPERTY(QVariant cefrLevel READ qmlCefrLevel CONSTANT)
    Q_PROPERTY(QVariantList senses READ qmlSenses CONSTANT)
    Q_PROPERTY(QVariant progressStatus READ qmlProgressStatus CONSTANT)

public:
    QString id;
    QString lemma;
    VocabPos pos = VocabPos::Other;
    std::optional<QString> article; // nouns only
    std::optional<QString> gender; // the server's code, trimmed
    std::optional<QString> plural;
    std::optional<QString> cefrLevel;
    std::optional<QString> auxiliary;
    std::optional<bool> separable;
    std::optional<QString> partizipIi;
    std::optional<QString> comparative;
    std::optional<QString> superlative;
    std::optional<QString> governsCase; // "akk", "dat", "gen", "wechsel"
    QList<VocabSense> senses; // ascending sortOrder
    std::optional<VocabConjugation> conjugation;
    std::optional<VocabStatus> progressStatus; // none: new

    [[nodiscard]] std::optional<QString> primaryExampleDe() const;
    [[nodiscard]] std::optional<VocabGender> nounGender() const { return vocabGenderFromArticle(article); }
    // A copy with that status; none keeps the current one, so a copy never clears a status.
    [[nodiscard]] VocabEntry withProgressStatus(std::optional<VocabStatus> status) const;

    bool operator==(const VocabEntry &) const = default;

private:
    [[nodiscard]] QString posId() const { return vocabPosId(pos); }
    [[nodiscard]] QVariant qmlArticle() const;
    [[nodiscard]] QVariant qmlPlural() const;
    [[nodiscard]] QVariant qmlCefrLevel() const;
    [[nodiscard]] QVariantList qmlSenses() const;
    [[nodiscard]] QVariant qmlProgressStatus() const;
};

// The weekly pack. QML reads its title, its counts over the whole week and a group's entries.
struct VocabOfTheWeek {
    Q_GADGET
    Q_PROPERTY(int modelltestNumber MEMBER modelltestNumber CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)
    Q_PROPERTY(int knownCount READ knownCount CONSTANT)
    Q_PROPERTY(int learningCount READ learningCount CONSTANT)

public:
    int modelltestNumber = 0;
    QString title;
    std::optional<QDateTime> periodStart;
    std::optional<QDateTime> periodEnd;
    QList<VocabEntry> nouns;
    QList<VocabEntry> verbs;
    QList<VocabEntry> adjectives;
    QList<VocabEntry> adverbs;
    QList<VocabEntry> prepositions;

    // Nouns, verbs, adjectives, adverbs, prepositions, in that order.
    [[nodiscard]] QList<VocabEntry> all() const;
    // Every entry whose id is in the map carries that status; the others stay as they are.
    [[nodiscard]] VocabOfTheWeek withProgress(const QHash<QString, VocabStatus> &statuses) const;
    // The list of that part of speech; none for other.
    [[nodiscard]] QList<VocabEntry> group(VocabPos pos) const;

    [[nodiscard]] int totalCount() const;
    [[nodiscard]] int knownCount() const;
    [[nodiscard]] int learningCount() const;

    // The entries of a group by its wire id (none for any id but the five lists').
    Q_INVOKABLE QVariantList entries(const QString &posId) const;
    Q_INVOKABLE int count(const QString &posId) const;

    bool operator==(const VocabOfTheWeek &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::VocabSense)
Q_DECLARE_METATYPE(vesk::VocabEntry)
Q_DECLARE_METATYPE(vesk::VocabOfTheWeek)
