#pragma once

#include "core/errors/app_error.h"

namespace vesk {

// The speaking module's failure: the key of the text a page shows for it.
class SpeakingException : public AppError {
public:
    explicit SpeakingException(QString messageKey, QString detail = {})
        : AppError(std::move(messageKey), {}, std::move(detail))
    {
    }

    // "SpeakingException(" + the message key + ")".
    [[nodiscard]] QString toString() const { return QStringLiteral("SpeakingException(") + messageKey() + u')'; }
};

} // namespace vesk
