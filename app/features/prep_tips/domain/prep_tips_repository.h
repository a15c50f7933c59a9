#pragma once

#include "features/prep_tips/domain/entities/prep_tip.h"
#include "features/prep_tips/domain/entities/prep_tip_summary.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vesk {

// Where the preparation tips come from.
class PrepTipsRepository {
public:
    virtual ~PrepTipsRepository() = default;
    // The list of sheets; the stored list when the request fails.
    [[nodiscard]] virtual QCoro::Task<QList<PrepTipSummary>> listTips() = 0;
    // One sheet, always asked of the backend.
    [[nodiscard]] virtual QCoro::Task<PrepTip> getTip(QString skill, int teil) = 0;
};

} // namespace vesk
