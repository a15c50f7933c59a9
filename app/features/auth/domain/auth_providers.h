#pragma once

#include "core/providers/providers.h"
#include "shared/models/user/user_model.h"

#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class AuthRepository;
class AuthService;

// The account calls over the app's HTTP client (watched).
extern const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;
// The account operations over the repository, the credential store and the app's logout wipe.
extern const Provider<std::shared_ptr<AuthService>> authServiceProvider;
// The signed-in learner from the credential store's "user_data"; nothing when none is stored or
// the record cannot be read. QML sees the UserModel, or null.
extern const FutureProvider<std::optional<UserModel>> userFromSecureStorageProvider;
// Whether an earlier installation left a guest (demo) session behind.
extern const FutureProvider<bool> isGuestSessionProvider;

} // namespace vesk
