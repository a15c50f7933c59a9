#pragma once

#include "core/errors/app_error.h"

#include <QString>

namespace vesk {

// A call that cannot go on in the state it found, such as an answer without a body where a
// record was expected. The detail names the operation ("Listening exercise: empty response
// body"); the learner sees the generic text.
class StateError : public AppError {
public:
    explicit StateError(const QString &detail)
        : AppError(QString::fromLatin1(QT_TRID_NOOP("networkErrorGeneric")), {}, detail)
    {
    }
};

} // namespace vesk
