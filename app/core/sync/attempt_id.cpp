#include "core/sync/attempt_id.h"

#include <QRandomGenerator>

namespace vesk {

QString newAttemptId()
{
    // The system generator draws from the operating system's secure random source.
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return attemptIdFromBytes(bytes);
}

QString attemptIdFromBytes(std::array<std::uint8_t, 16> bytes)
{
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 10
    static constexpr char digits[] = "0123456789abcdef";
    QString hex;
    hex.reserve(32);
    for (const auto byte : bytes) {
        hex.append(QLatin1Char(digits[byte >> 4]));
        hex.append(QLatin1Char(digits[byte & 0x0F]));
    }
    return hex.left(8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-')
        + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20);
}

} // namespace vesk
