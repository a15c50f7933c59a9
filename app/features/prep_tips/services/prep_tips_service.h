#pragma once

#include "features/prep_tips/domain/prep_tips_repository.h"

#include <memory>

namespace vesk {

// The tips as the pages ask for them; the repository decides where they come from.
class PrepTipsService {
public:
    explicit PrepTipsService(std::shared_ptr<PrepTipsRepository> repository);

    [[nodiscard]] QCoro::Task<QList<PrepTipSummary>> listTips();
    [[nodiscard]] QCoro::Task<PrepTip> getTip(QString skill, int teil);

private:
    std::shared_ptr<PrepTipsRepository> m_repository;
};

} // namespace vesk
