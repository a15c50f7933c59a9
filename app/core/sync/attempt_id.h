#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace vesk {

// A client attempt id: a random UUID version 4, lowercase, groups 8-4-4-4-12. Every
// submission carries one so that the server can recognise a repeated submission.
[[nodiscard]] QString newAttemptId();

// The id made from 16 given bytes (version and variant bits are set here).
[[nodiscard]] QString attemptIdFromBytes(std::array<std::uint8_t, 16> bytes);

} // namespace vesk
