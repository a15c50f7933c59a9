#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Where the values of a stored JSON text lie, found without building them: a store that keeps
// a map of many records in one entry reads or replaces one record by its place in the text, and
// parses only that one. The check of the text is as strict as Qt's parser (what Qt refuses,
// this refuses), so a text it accepts decodes as a whole too.
namespace vesk::json_spans {

// A piece of a text: [start, end).
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    [[nodiscard]] qsizetype size() const { return end - start; }
    bool operator==(const Span &) const = default;
};

// One member of an object: its key (decoded), where its key's text begins (the opening quote)
// and its value's span.
struct Member {
    QString key;
    qsizetype keyStart = 0;
    Span value;
};

// The span of the one JSON value `text` holds, blanks around it allowed; nullopt when the text
// is not exactly one valid JSON value.
[[nodiscard]] std::optional<Span> value(QStringView text);

// The members of the object at `object` (a valid value's span, as value() gives), in written
// order; nullopt when the value there is not an object. A key may stand more than once.
[[nodiscard]] std::optional<QList<Member>> members(QStringView text, Span object);

// The last member of the key (the one a JSON reader takes), or null.
[[nodiscard]] const Member *find(const QList<Member> &members, const QString &key);

// The key as JSON text, quotes and escapes included.
[[nodiscard]] QString keyText(const QString &key);

// `stored` with `removed` units at `at` replaced by `inserted`. A text of megabytes is laid out in
// the buffer of one replaced before (see keepSpare), where no one holds that any more: a copy
// into memory already in use, not into fresh pages the system maps and clears one by one.
[[nodiscard]] QString spliced(QStringView stored, qsizetype at, qsizetype removed, QStringView inserted);
// Keeps the buffer of a stored text that was replaced for the next long splice, where no one
// else holds it.
void keepSpare(QString replaced);

} // namespace vesk::json_spans
