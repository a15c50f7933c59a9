#pragma once

#include "core/localization/text_key.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace vesk {

// One card of the practice hub. `id` is the skill key: the value the analytics event logs and
// the key that picks the card's thumbnail; it differs from the route name for most skills.
struct UebenSkill {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(vesk::TextKey label MEMBER label CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    Q_PROPERTY(QString routeName MEMBER routeName CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString id;
    // A plain text for the labels that read the same in every language.
    TextKey label;
    QString imagePath;
    QString routeName;
    // The Material icon shown where the picture cannot be.
    QString icon;

    bool operator==(const UebenSkill &) const = default;
};

// The six cards in the order the hub shows them: the five exam skills, then the enrichment area.
[[nodiscard]] const QList<UebenSkill> &uebenSkills();
// The card with this skill key, or none.
[[nodiscard]] const UebenSkill *findUebenSkill(const QString &id);

} // namespace vesk

Q_DECLARE_METATYPE(vesk::UebenSkill)
