#pragma once

#include <QString>

namespace vesk {

// A rule or a note of the backend (Markdown with tables) as rich text that is safe to show:
// headings, emphasis, lists, tables and code kept; images left out, so nothing is ever fetched;
// links kept as their plain words, so nothing can be opened; HTML inside the Markdown shown as
// the text it is. The result holds no <img>, no href and no style for the page's font or colour.
[[nodiscard]] QString grammarMarkdownToRichText(const QString &markdown);

// An explanation made ready for Markdown: trimmed, and when written on one line, every " - "
// starts a list item on a line of its own (after a blank line). Text with line breaks keeps its
// dashes as written.
[[nodiscard]] QString grammarNormalizeExplanation(const QString &explanation);

} // namespace vesk
