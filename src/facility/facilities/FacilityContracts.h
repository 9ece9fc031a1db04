#pragma once

#include <vector>

#include "facility/facilities/FacilityTier.h"

namespace Project {

// What facilities and rooms need of the agents: a staff member whose needs a facility changes.
// The agents' staff controller implements it.
class IStaffStatsReceiver {
public:
    virtual ~IStaffStatsReceiver() = default;
    virtual void ApplyStatsEffect(const std::vector<NeedInfo>& needs) = 0;
};

// What facilities need of the economy: the VIP campaign's factor on the current center's income,
// read from the current center's campaign; 1 without a current center or campaign.
class CenterIncomeFactor {
public:
    using Source = float (*)();
    // A source that replaces the current center's campaign (null: the campaign again).
    static void Install(Source source);
    static float Current();
};

}  // namespace Project
