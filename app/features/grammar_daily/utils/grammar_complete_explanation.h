#pragma once

#include <QString>
#include <QStringList>

namespace vesk {

// An explanation may be a rule of the topic flattened to one line and cut off after 80
// characters ("…" or "..."): such a one, and one equal to a flattened rule, is replaced by the
// whole rule, Markdown and all. Any other explanation comes back unchanged.
[[nodiscard]] QString completeGrammarExplanation(const QString &explanation, const QStringList &rules);

// A rule as one line of plain text: heading marks, "**" and table rows dropped, white space
// runs made one space.
[[nodiscard]] QString flattenGrammarRule(const QString &rule);

} // namespace vesk
