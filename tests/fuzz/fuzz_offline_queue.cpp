// Fuzz target: reading the stored offline queue. The stored text may be anything a crash, an
// older version or a damaged disk left behind; reading it never throws, every item read survives
// a write and a read unchanged, and turning the items into pending attempts never throws either.

#include "core/sync/offline_submit_queue.h"

#include "support/fake_preferences.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vesk::test::FakePreferences preferences;
    preferences.setString(vesk::OfflineSubmitQueue::storageKey,
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const vesk::OfflineSubmitQueue queue(&preferences);

    const auto items = queue.loadAll();
    for (const auto &item : items) {
        if (vesk::OfflineSubmitQueueItem::fromJson(item.toJson()) != item)
            std::abort();
    }
    for (const auto &item : items)
        (void)vesk::pendingAttemptsFromQueue(item.module, items, item.teilId.value_or(QString()));
    return 0;
}
