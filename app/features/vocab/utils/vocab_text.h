#pragma once

#include <QString>

#include <optional>

// Normal forms of vocabulary texts; the JSON mapper applies them to everything it reads.
namespace vesk::VocabText {

// Trim, then every run of white space becomes one space.
[[nodiscard]] QString collapse(const QString &text);
[[nodiscard]] QString lowerFirst(const QString &text);
[[nodiscard]] QString capitalize(const QString &text);
// A noun's lemma is capitalised, every other one starts in lower case.
[[nodiscard]] QString lemma(const QString &text, bool isNoun);
// The article when one is given (trimmed, lower-cased), else the one the gender code names.
[[nodiscard]] std::optional<QString> article(
    const std::optional<QString> &article, const std::optional<QString> &genderCode);
// Position of a person key in "ich", "du", "er_sie_es", "wir", "ihr", "sie_Sie", "sie", "Sie"; 8 otherwise.
[[nodiscard]] int personRank(const QString &personKey);
// Lower case with umlauts folded and "ß" as "ss", for sorting lemmas.
[[nodiscard]] QString sortKey(const QString &text);

} // namespace vesk::VocabText
