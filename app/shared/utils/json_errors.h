#pragma once

#include <stdexcept>
#include <string>

#include <QString>

namespace vesk {

// Base of every failure of a record's JSON reader, so a store can treat "unreadable" as one case.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const QString &message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};

// A present value of the wrong JSON kind (a number sent as text where text is not accepted,
// a list element that is not an object, ...).
class JsonTypeError : public JsonReadError {
public:
    using JsonReadError::JsonReadError;
};

// A value of the right kind that the record still refuses (a missing required member, a number
// out of range, a date that does not parse). The message text is part of the contract.
class JsonFormatError : public JsonReadError {
public:
    using JsonReadError::JsonReadError;
};

} // namespace vesk
