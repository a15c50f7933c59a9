#pragma once

#include "core/providers/providers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace vesk {

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<bool> isGuestSessionProvider;
extern const FutureProvider<QJsonObject> userFromSecureStorageProvider;
// The sign-in, forgotten-password and reset-password forms.
extern const Provider<QJsonObject> loginStateProvider;
extern const Provider<QJsonObject> forgotPasswordStateProvider;
extern const Provider<QJsonObject> resetPasswordStateProvider;

} // namespace vesk
