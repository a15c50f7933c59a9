#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// Where a word stands in an example sentence: the inflected form found and its position.
struct VocabLemmaToken {
    QString text;
    qsizetype position = 0;

    bool operator==(const VocabLemmaToken &) const = default;
};

// One stretch of a text, shown plain or highlighted.
struct VocabTextRun {
    QString text;
    bool highlighted = false;

    bool operator==(const VocabTextRun &) const = default;
};

// The first whole word of the sentence that starts with the lemma's stem (the lemma less its
// last two letters, at least three), ignoring case. A lemma shorter than three letters finds
// nothing: its stem would match too much.
[[nodiscard]] std::optional<VocabLemmaToken> vocabFindLemmaToken(const QString &sentence, const QString &lemma);

// The text cut at every match of the lemma's stem: the matches highlighted, the rest plain.
// An empty text, a lemma without a stem or a text without a match gives one plain run.
[[nodiscard]] QList<VocabTextRun> vocabHighlightLemma(const QString &lemma, const QString &text);

// The runs as styled text for a QML Text in StyledText format: every run escaped, the
// highlighted ones bold and underlined in `highlightColor` (a colour name such as "#7a4de8").
// The sentence comes from the backend: escaping keeps its own markup from being read.
[[nodiscard]] QString vocabHighlightMarkup(const QString &lemma, const QString &text, const QString &highlightColor);

} // namespace vesk
