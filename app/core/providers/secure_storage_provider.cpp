#include "core/providers/secure_storage_provider.h"

#include "core/plugins/plugin_access.h"
#include "core/storage/ov_secure_storage.h"

namespace vesk {

const Provider<std::shared_ptr<OvSecureStorage>> ovSecureStorageProvider{"ovSecureStorage",
    [](Ref &) { return std::make_shared<OvSecureStorage>(secureStorePlugin(), sharedPreferences()); }, {}};

} // namespace vesk
