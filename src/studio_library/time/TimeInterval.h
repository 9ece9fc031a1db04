#pragma once

#include <cstdint>

namespace Larkspire::Utilities::Time {

// An editor-set interval; fields stay as entered (not normalised). Some configs read it as a
// day of the month with a time of day instead of a length.
struct TimeInterval {
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;

    // In 32-bit arithmetic, wrapping as the authored configs expect.
    std::int32_t TotalSeconds() const {
        const auto total =
            static_cast<std::uint32_t>(days) * 86400u + static_cast<std::uint32_t>(hours) * 3600u +
            static_cast<std::uint32_t>(minutes) * 60u + static_cast<std::uint32_t>(seconds);
        return static_cast<std::int32_t>(total);
    }
    friend bool operator==(const TimeInterval&, const TimeInterval&) = default;
};

}  // namespace Larkspire::Utilities::Time
