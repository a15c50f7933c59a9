#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// The backend's answer to a listening submission: the key, and the score when it gave one.
struct ListeningSubmitResult {
    QMap<QString, QString> answerKey; // question id -> expected answer, normalised
    std::optional<int> score; // not clamped
    std::optional<QString> attemptId; // trimmed; none when empty

    // "answerKey" (else "answer_key"): an object whose non-null values are taken as text and
    // normalised, anything else reads as no key. "score" (else "note"): an integer as it is,
    // another number rounded half away from zero, anything else parsed from its text (none when
    // that is no whole number). "attemptId" (else "attempt_id") must be text: any other kind
    // throws json::JsonError.
    [[nodiscard]] static ListeningSubmitResult fromJson(const QJsonObject &json);

    bool operator==(const ListeningSubmitResult &) const = default;
};

} // namespace vesk
