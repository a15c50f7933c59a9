#include "core/storage/app_session_local_storage.h"

namespace vesk {

AppSessionLocalStorage &AppSessionLocalStorage::instance()
{
    static AppSessionLocalStorage storage;
    return storage;
}

QCoro::Task<void> AppSessionLocalStorage::clearAll()
{
    co_return;
}

} // namespace vesk
