#pragma once

#include "core/providers/providers.h"
#include "features/prep_tips/domain/entities/prep_tip.h"
#include "features/prep_tips/domain/entities/prep_tip_summary.h"
#include "features/prep_tips/domain/prep_tips_repository.h"
#include "features/prep_tips/services/prep_tips_service.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <memory>

namespace vesk {

// Which sheet: a skill and a Teil number.
struct PrepTipKey {
    Q_GADGET
    Q_PROPERTY(QString skill MEMBER skill CONSTANT)
    Q_PROPERTY(int teil MEMBER teil CONSTANT)
public:
    QString skill;
    int teil = 0;

    bool operator==(const PrepTipKey &) const = default;
};

[[nodiscard]] inline size_t qHash(const PrepTipKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.skill, key.teil);
}

// Over the container's HTTP client, which it watches, and a tips store of its own.
extern const Provider<std::shared_ptr<PrepTipsRepository>> prepTipsRepositoryProvider;
extern const Provider<std::shared_ptr<PrepTipsService>> prepTipsServiceProvider;
// Loaded once per run and never dropped: a failure stays until the next start. QML sees a
// list of PrepTipSummary.
extern const FutureProvider<QList<PrepTipSummary>> prepTipsListProvider;
// One sheet per key, kept for the run like the list.
extern const FutureProviderFamily<PrepTip, PrepTipKey> prepTipProvider;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::PrepTipKey)
