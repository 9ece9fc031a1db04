#pragma once

#include "framework/system/TimeSpan.h"

namespace Project {

// What the saves use of the session controller (GameInstanceController).
class IGameInstanceController {
public:
    virtual ~IGameInstanceController() = default;
    // The time played in this game up to now.
    virtual Core::TimeSpan TotalTimePlayed() const = 0;
};

}  // namespace Project
