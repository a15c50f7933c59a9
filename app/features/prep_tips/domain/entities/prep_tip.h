#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace vesk {

// One preparation-tip sheet (skill and Teil). Fetched each time, never stored.
struct PrepTip {
    Q_GADGET
    Q_PROPERTY(QString skill MEMBER skill CONSTANT)
    Q_PROPERTY(int teil MEMBER teil CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString objective MEMBER objective CONSTANT)
    Q_PROPERTY(QStringList strategy MEMBER strategy CONSTANT)
    Q_PROPERTY(QStringList traps MEMBER traps CONSTANT)
    Q_PROPERTY(QString practiceHint MEMBER practiceHint CONSTANT)

public:
    QString skill;
    int teil = 0;
    QString title;
    QString objective;
    QStringList strategy;
    QStringList traps;
    QString practiceHint;

    // As PrepTipSummary; a list holding anything but texts throws json::JsonError.
    [[nodiscard]] static PrepTip fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const PrepTip &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::PrepTip)
