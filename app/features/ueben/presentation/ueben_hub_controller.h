#pragma once

#include "features/ueben/domain/ueben_skill.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The practice hub's cards and their taps. It lives as long as the hub page that holds it.
class UebenHubController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // UebenSkill records, in the hub's order.
    Q_PROPERTY(QVariantList skills READ skills CONSTANT)

public:
    // The name of the detached task a tap starts (runningDetachedTasks).
    static inline const QString selectTaskName = QStringLiteral("ueben skill card");
    static inline const QString hubRouteName = QStringLiteral("ueben");

    explicit UebenHubController(QObject *parent = nullptr);

    [[nodiscard]] static QVariantList skills();

    // A tap on a card: the "ueben_skill_card_selected" event with the skill key, awaited, then
    // the skill's route, replacing the location, unless the hub was left (or is gone) by then.
    // An unknown key does nothing.
    Q_INVOKABLE void select(const QString &skillId);

private:
    [[nodiscard]] QCoro::Task<void> logThenOpen(UebenSkill skill);
};

} // namespace vesk
