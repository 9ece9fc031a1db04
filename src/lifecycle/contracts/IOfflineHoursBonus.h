#pragma once

#include <cstdint>

namespace Project {

// What the offline progress reads of the bought financial managers (the session's master of
// coins): the hours they add to the game's offline-hours limit.
class IOfflineHoursBonus {
public:
    virtual ~IOfflineHoursBonus() = default;
    virtual std::int32_t GetLimitOfflineHoursLimit() const = 0;
};

}  // namespace Project
