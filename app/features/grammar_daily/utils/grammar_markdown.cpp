#include "features/grammar_daily/utils/grammar_markdown.h"

#include <QList>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <utility>

namespace vesk {

namespace {

// Fragments as (position, length), collected first: editing while iterating would invalidate
// the iterators.
QList<std::pair<int, int>> fragmentsWhere(const QTextDocument &document, bool (*wanted)(const QTextCharFormat &))
{
    QList<std::pair<int, int>> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && wanted(fragment.charFormat()))
                found.append({fragment.position(), fragment.length()});
        }
    }
    return found;
}

void select(QTextCursor &cursor, const std::pair<int, int> &range)
{
    cursor.setPosition(range.first);
    cursor.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
}

} // namespace

QString grammarMarkdownToRichText(const QString &markdown)
{
    QTextDocument document;
    // Without HTML: markup inside the Markdown stays text, so no <img> can come from it.
    document.setMarkdown(markdown,
        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Images go, last first so that the earlier positions stay right.
    const auto images = fragmentsWhere(document, [](const QTextCharFormat &format) { return format.isImageFormat(); });
    for (auto it = images.crbegin(); it != images.crend(); ++it) {
        select(cursor, *it);
        cursor.removeSelectedText();
    }
    // Links become their words: no anchor, and none of the link's colour or underline.
    const auto links = fragmentsWhere(document, [](const QTextCharFormat &format) { return format.isAnchor(); });
    for (const auto &range : links) {
        select(cursor, range);
        QTextCharFormat format = cursor.charFormat();
        format.setAnchor(false);
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearProperty(QTextFormat::AnchorName);
        format.clearProperty(QTextFormat::IsAnchor);
        format.clearForeground();
        format.clearProperty(QTextFormat::TextUnderlineStyle);
        format.setFontUnderline(false);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();

    QString html = document.toHtml();
    // The page sets the font and colour: drop the document's own defaults.
    static const QRegularExpression bodyStyle(QStringLiteral("<body style=\"[^\"]*\">"));
    html.replace(bodyStyle, QStringLiteral("<body>"));
    // Room inside the cells of a rule's table.
    html.replace(QStringLiteral("<table "), QStringLiteral("<table cellpadding=\"4\" "));
    return html;
}

QString grammarNormalizeExplanation(const QString &explanation)
{
    QString text = explanation.trimmed();
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        text.replace(QStringLiteral(" - "), QStringLiteral("\n\n- "));
    return text;
}

} // namespace vesk
