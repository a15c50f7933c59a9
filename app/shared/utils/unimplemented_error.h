#pragma once

#include <stdexcept>

namespace vesk {

// Something that must be supplied from outside was not: a provider that only `main`'s
// overrides can give, read in a container without them.
class UnimplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace vesk
