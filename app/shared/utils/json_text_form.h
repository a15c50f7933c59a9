#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// The text form of any JSON value, for tolerant readers that take "the value as text":
// a text as it is, a number in its shortest decimal form (3, 2.5), true/false, "null", and
// arrays or objects as compact JSON.
[[nodiscard]] QString jsonTextForm(const QJsonValue &value);

// Each member of an object as text (key to jsonTextForm of its value); anything but an
// object gives an empty map.
[[nodiscard]] QMap<QString, QString> jsonTextMap(const QJsonValue &value);

// An integer count: an integral number as it is, another number truncated toward zero;
// nullopt for anything else (and for numbers outside the range of int).
[[nodiscard]] std::optional<int> jsonLenientInt(const QJsonValue &value);

// An object of texts, for writing a text map back.
[[nodiscard]] QJsonObject jsonObjectOfTexts(const QMap<QString, QString> &map);

} // namespace vesk
