#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace vesk {

// One entry of the preparation-tips list; stored by the tips cache as received.
struct PrepTipSummary {
    Q_GADGET
    Q_PROPERTY(QString skill MEMBER skill CONSTANT)
    Q_PROPERTY(int teil MEMBER teil CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString skill;
    int teil = 0;
    QString title;

    // Missing or null members take their defaults; a member of another kind throws json::JsonError.
    [[nodiscard]] static PrepTipSummary fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const PrepTipSummary &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::PrepTipSummary)
