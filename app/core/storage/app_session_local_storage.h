#pragma once

#include <QCoroTask>

namespace vesk {

// Stand-in for the logout wipe: the account's caches and histories it clears do not exist
// yet, so clearAll() has nothing to remove; the wipe's owner fills in its steps.
class AppSessionLocalStorage {
public:
    [[nodiscard]] static AppSessionLocalStorage &instance();
    [[nodiscard]] QCoro::Task<void> clearAll();
};

} // namespace vesk
