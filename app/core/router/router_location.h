#pragma once

// A location inside the app ("/path?query") in one canonical form. Deep links and pages hand the
// router text; the guard and the matcher must see the same path, so every location is first brought
// to this form: no empty segments, no trailing "/", each segment percent-encoded the same way.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vesk {

struct Location {
    QString path; // canonical, begins with "/", segments still encoded
    QList<std::pair<QString, QString>> query; // decoded, in order, repeated keys kept

    // Nothing when the text is not an in-app location (it must begin with "/"). A fragment is dropped.
    [[nodiscard]] static std::optional<Location> parse(const QString &text);

    [[nodiscard]] QString toString() const;
    [[nodiscard]] QStringList encodedSegments() const;
    [[nodiscard]] QStringList segments() const; // decoded

    bool operator==(const Location &) const = default;
};

// Percent-encodes everything but the unreserved characters, so a value never adds "/", "?", "#" or "&".
[[nodiscard]] QString encodeLocationComponent(const QString &value);
[[nodiscard]] QString decodePathComponent(const QString &value);
// Query values also read "+" as a space, as forms send them.
[[nodiscard]] QString decodeQueryComponent(const QString &value);

} // namespace vesk
