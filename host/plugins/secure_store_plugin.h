#pragma once

#include "vesk/platform/secure_store.h"

namespace vesk::host {

// Secrets in the platform's credential store through QtKeychain (the keychain on macOS, the
// Secret Service on Linux), all under one service name. Values are never logged, and there is
// no plain-text fallback: without a credential store every call fails.
class KeychainSecureStorePlugin final : public platform::SecureStorePlugin {
public:
    explicit KeychainSecureStorePlugin(QString service = QStringLiteral("Kolvani"));

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};

} // namespace vesk::host
