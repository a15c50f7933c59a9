#include "features/prep_tips/domain/prep_tips_providers.h"

#include "core/providers/http_client_provider.h"
#include "features/prep_tips/data/prep_tips_repository_impl.h"

#include <QVariantList>

namespace vesk {

const Provider<std::shared_ptr<PrepTipsRepository>> prepTipsRepositoryProvider{"prepTipsRepository",
    [](Ref &ref) -> std::shared_ptr<PrepTipsRepository> {
        return std::make_shared<PrepTipsRepositoryImpl>(*ref.watch(httpClientProvider), PrepTipsLocalStorage());
    },
    {}};

const Provider<std::shared_ptr<PrepTipsService>> prepTipsServiceProvider{"prepTipsService",
    [](Ref &ref) { return std::make_shared<PrepTipsService>(ref.watch(prepTipsRepositoryProvider)); }, {}};

const FutureProvider<QList<PrepTipSummary>> prepTipsListProvider{"prepTipsList",
    [](Ref &ref) -> QCoro::Task<QList<PrepTipSummary>> {
        const auto service = ref.read(prepTipsServiceProvider);
        co_return co_await service->listTips();
    },
    [](const QList<PrepTipSummary> &tips) {
        QVariantList list;
        for (const auto &tip : tips)
            list.append(QVariant::fromValue(tip));
        return QVariant(list);
    }};

const FutureProviderFamily<PrepTip, PrepTipKey> prepTipProvider{
    "prepTip", [](Ref &ref, PrepTipKey key) -> QCoro::Task<PrepTip> {
        const auto service = ref.read(prepTipsServiceProvider);
        co_return co_await service->getTip(key.skill, key.teil);
    }};

} // namespace vesk
