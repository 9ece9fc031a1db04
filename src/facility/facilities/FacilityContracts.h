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

// What facilities need of the economy: the VIP campaign's factor on the current center's income.
// The economy installs its source at registration; without one the factor is 1.
class CenterIncomeFactor {
public:
    using Source = float (*)();
    static void Install(Source source);
    static float Current();
};

}  // namespace Project
