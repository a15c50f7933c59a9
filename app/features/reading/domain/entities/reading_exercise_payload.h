#pragma once

#include "features/reading/domain/entities/reading_teil.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <variant>

namespace vesk {

enum class ReadingTeilKind { TextTitle, EmailMcq, SituationAnnouncement };

// One Teil of a reading payload. Its kind comes from the Teil record it holds alone; the id is
// the Teil id everywhere else in the module and is independent of kind and position.
struct ReadingTeilSlot {
    QString id;
    std::variant<ReadingTeil1, ReadingTeil2, ReadingTeil3> data;

    [[nodiscard]] static ReadingTeilSlot textTitle(QString id, ReadingTeil1 teil);
    [[nodiscard]] static ReadingTeilSlot emailMcq(QString id, ReadingTeil2 teil);
    [[nodiscard]] static ReadingTeilSlot situationAnnouncement(QString id, ReadingTeil3 teil);

    [[nodiscard]] ReadingTeilKind kind() const { return static_cast<ReadingTeilKind>(data.index()); }

    bool operator==(const ReadingTeilSlot &) const = default;
};

// The content of one Lesen model test: its Teile in the order given.
struct ReadingExercisePayload {
    QString contentRevision;
    QString issuedAt; // ISO 8601 as sent, not parsed
    QList<ReadingTeilSlot> teile;

    // Same as parseReadingExercisePayload / serializeReadingExercisePayload.
    [[nodiscard]] static ReadingExercisePayload fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    // The product tour's payload: slots "1", "2" and "3" of the three kinds, in that order.
    [[nodiscard]] static ReadingExercisePayload classic(ReadingTeil1 teil1, ReadingTeil2 teil2, ReadingTeil3 teil3);

    // The first slot with that id (ids need not be unique).
    [[nodiscard]] std::optional<ReadingTeilSlot> slotById(const QString &slotId) const;

    bool operator==(const ReadingExercisePayload &) const = default;
};

// Fails only with json::JsonError for a value of the wrong kind; missing keys, an empty "teile"
// list and unknown kinds are not errors.
[[nodiscard]] ReadingExercisePayload parseReadingExercisePayload(const QJsonObject &json);
// "contentRevision", "issuedAt", "teile" (each slot with "id", "kind" and its Teil's keys), and
// the legacy copies "teil1".."teil3" for slots "1".."3" of the matching kind.
[[nodiscard]] QJsonObject serializeReadingExercisePayload(const ReadingExercisePayload &payload);

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ReadingTeilSlot)
Q_DECLARE_METATYPE(vesk::ReadingExercisePayload)
