#pragma once

#include <QString>

#include <stdexcept>

// A present value of the wrong JSON kind is json::JsonTypeError (shared/models/json_fields.h).
namespace vesk::json {

// A value of the right kind that a record still refuses (a missing required member, a number
// out of range, a date that does not parse). Where a record names its message, the text is part
// of the contract.
class JsonFormatError : public std::runtime_error {
public:
    explicit JsonFormatError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace vesk::json
