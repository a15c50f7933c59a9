#pragma once

#include "core/providers/providers.h"
#include "shared/models/user/user_model.h"

#include <QJsonObject>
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

// Stand-ins of the sign-in, forgotten-password and reset-password forms, with the names and kinds
// the rest of the app uses, until those forms are built.
extern const Provider<QJsonObject> loginStateProvider;
extern const Provider<QJsonObject> forgotPasswordStateProvider;
extern const Provider<QJsonObject> resetPasswordStateProvider;

} // namespace vesk
