#pragma once

#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/facilities/FacilityTier.h"
#include "platform/tasks/Task.h"

namespace Project {

class FacilityInfo;
class FacilitiesStatus;
class IFacilitiesModule;

// One saved slot of a room's facilities status: the facility's tier, 0 not built.
struct FacilitiesStatusInfo {
    std::int32_t tier = 0;
};

// One upgradeable facility of a room.
class IFacility {
public:
    virtual ~IFacility() = default;
    virtual Project::FacilityType FacilityType() const = 0;
    virtual const Project::FacilityInfo* FacilityInfo() const = 0;
    // The next tier's price; empty when there is no next tier.
    virtual CurrencyCost NextTierCost() const = 0;
    virtual bool IsAreaEffect() const = 0;
    // With the bound effect for a bound target.
    virtual FacilityTier CurrentTierInfo() const = 0;
    virtual FacilityTier NextTierInfo() const = 0;
    // The saved tier: 0 not built, -1 without status.
    virtual int CurrentTier() const = 0;
    virtual int MaxTier() const = 0;
    virtual bool IsFinalTier() const = 0;
    // Called by the room before anything else; the status slot outlives the facility.
    virtual void Setup(IFacilitiesModule* module, FacilitiesStatusInfo* status,
                       const Project::FacilityInfo* info) = 0;
    virtual void SetupBound(bool isBoundTarget, const FacilityTier& boundEffect) = 0;
    virtual bool IsBoundSource() const = 0;
    virtual const std::vector<Project::FacilityType>& BoundTargetTypes() const = 0;
    virtual bool IsBoundTargetFor(const IFacility* source) const = 0;
    virtual void Prepare() = 0;
    virtual bool IsBuilt() const = 0;
    virtual bool IsUpgradeForbidden() const = 0;
    virtual void SetUpgradeForbidden(bool forbidden) = 0;
    // Whether the tier rose.
    virtual Platform::Tasks::Task<bool> Upgrade(bool force) = 0;
    virtual void Tick(bool combat) = 0;
};

}  // namespace Project
