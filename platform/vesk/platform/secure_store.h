#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vesk::platform {

// A failure of the credential store, with the platform's own code and message.
class SecureStoreError : public std::runtime_error {
public:
    SecureStoreError(QString code, QString message)
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
        , m_message(std::move(message))
    {
    }
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// Secrets by key in the platform's credential store (never in preferences, never logged).
class SecureStorePlugin : public Plugin {
public:
    // The stored value, or nullopt when there is none. Throws SecureStoreError.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Deleting an absent key succeeds.
    [[nodiscard]] virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace vesk::platform
