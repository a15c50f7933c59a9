#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace vesk {

// The stored weekly pack: the server's object as received, with the time and language of the
// fetch. Stored as {"fetchedAt", "lang", "payload"}.
struct VocabWeekCache {
    QDateTime fetchedAt; // written as local time, without a zone designator
    QString lang = QStringLiteral("fr");
    QJsonObject payload;

    // Nothing when "fetchedAt" does not parse or "payload" is not an object; "lang" defaults to "fr".
    [[nodiscard]] static std::optional<VocabWeekCache> fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const VocabWeekCache &) const = default;
};

} // namespace vesk
