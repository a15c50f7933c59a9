#include "features/auth/domain/auth_providers.h"

namespace vesk {

const FutureProvider<bool> isGuestSessionProvider{
    "isGuestSession", [](Ref &) -> QCoro::Task<bool> { co_return false; }};
const FutureProvider<QJsonObject> userFromSecureStorageProvider{
    "userFromSecureStorage", [](Ref &) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};
const Provider<QJsonObject> loginStateProvider{"loginState", [](Ref &) { return QJsonObject(); }};
const Provider<QJsonObject> forgotPasswordStateProvider{"forgotPasswordState", [](Ref &) { return QJsonObject(); }};
const Provider<QJsonObject> resetPasswordStateProvider{"resetPasswordState", [](Ref &) { return QJsonObject(); }};

} // namespace vesk
