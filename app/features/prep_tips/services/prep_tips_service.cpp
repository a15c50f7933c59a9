#include "features/prep_tips/services/prep_tips_service.h"

namespace vesk {

PrepTipsService::PrepTipsService(std::shared_ptr<PrepTipsRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<QList<PrepTipSummary>> PrepTipsService::listTips()
{
    const auto repository = m_repository; // alive until the request ends
    co_return co_await repository->listTips();
}

QCoro::Task<PrepTip> PrepTipsService::getTip(QString skill, int teil)
{
    const auto repository = m_repository;
    co_return co_await repository->getTip(std::move(skill), teil);
}

} // namespace vesk
