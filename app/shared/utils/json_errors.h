#pragma once

#include "core/errors/app_error.h"

#include <QString>

namespace vesk::json {

// The one failure of the JSON readers: a present member of another kind, a missing member that
// a record requires, or a value of the right kind that a record still refuses (a number out of
// range, a date that does not parse). The detail names the member for the log; where a record
// documents its message, that text is the detail. A learner only ever sees the generic message.
class JsonError : public AppError {
public:
    explicit JsonError(const QString &detail)
        : AppError(QString::fromLatin1(QT_TRID_NOOP("networkErrorGeneric")), {}, detail)
    {
    }
};

} // namespace vesk::json
