#include "shared/widgets/set_aside_attempts.h"

#include "core/storage/attempts_store_base.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>

namespace vesk {

void offerSetAsideAttempts(AttemptsStoreBase &store)
{
    try {
        if (store.recoverSetAside())
            VkSnackBar::showInfo(TextKey(QT_TRID_NOOP("storedAttemptsNotRecovered")));
    } catch (const std::exception &error) {
        qWarning().noquote() << "Set-aside attempts of" << store.entryKey() << "stay aside:" << error.what();
    }
}

} // namespace vesk
