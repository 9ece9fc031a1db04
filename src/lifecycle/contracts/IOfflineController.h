#pragma once

#include "framework/system/DateTime.h"

namespace Project {

// What the saves use of a center's offline progress (OfflineController): the date-time the
// player last left or saved the center.
class IOfflineController {
public:
    virtual ~IOfflineController() = default;
    virtual Core::DateTime LastSeen() const = 0;
    virtual void SetLastSeen(Core::DateTime lastSeen) = 0;
};

}  // namespace Project
