#pragma once

#include <QJsonObject>
#include <QMetaType>

namespace vesk {

// The model test that every module trains on this week. The backend's object also carries an
// id, a title and a period; they are checked on reading but not kept.
struct ModelltestOfTheWeek {
    int number = 1; // at least 1

    // Throws json::JsonError for a member of the wrong kind, and for a number below 1 or a period
    // date that is missing or does not parse with the detail "ModelltestOfTheWeek: invalid number"
    // / "... invalid periodStart" / "... invalid periodEnd".
    [[nodiscard]] static ModelltestOfTheWeek fromJson(const QJsonObject &json);

    bool operator==(const ModelltestOfTheWeek &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ModelltestOfTheWeek)
