#pragma once

#include "framework/system/DateTime.h"

namespace Project {

// What the lifecycle uses of a center's offline progress (the facility's OfflineController):
// the date-time the player last left or saved the center, and the payment of what the center
// earned while the player was away.
class IOfflineController {
public:
    virtual ~IOfflineController() = default;
    virtual Core::DateTime LastSeen() const = 0;
    virtual void SetLastSeen(Core::DateTime lastSeen) = 0;
    // Pays every offline income into the wallet, then clears the multiplier's bonus.
    virtual void AddIncome() = 0;
};

}  // namespace Project
