#pragma once

#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/facilities/FacilityTier.h"
#include "facility/modules/ModuleTypes.h"
#include "platform/math/Vector.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

class FacilityCurrencyInfo;
class IFacility;
class ModuleInputHandler;

// Every room of a center.
class IModule {
public:
    virtual ~IModule() = default;
    virtual Project::ModuleType ModuleType() const = 0;
    virtual Platform::Rx::ReactiveProperty<ModuleState>& State() = 0;
    virtual ModuleState CurrentState() const = 0;
    // Notifies the subscribers of State.
    virtual void SetCurrentState(ModuleState state) = 0;
    virtual CurrencyCost ConstructionCost() const = 0;
    virtual Platform::Vector3 FocusTarget() = 0;
    // Null before the room's scene object is bound.
    virtual ModuleInputHandler* InputHandler() const = 0;
};

// A room with facilities, as its facilities see it.
class IFacilitiesModule {
public:
    virtual ~IFacilitiesModule() = default;
    virtual Project::ModuleType ModuleType() const = 0;
    virtual ModuleState CurrentState() const = 0;
    // Called by a facility after its tier rose.
    virtual void OnFacilityUpgrade(IFacility* facility, const FacilityTier& previousTier,
                                   const FacilityTier& currentTier) = 0;
    // Whether the room feeds a bound effect from `source` into facilities of `target`.
    virtual bool BoundExists(FacilityType target, const IFacility* source) const = 0;
    // The room's bubble; null before the room is bound to its status.
    virtual FacilityCurrencyInfo* CurrencyInfo() const = 0;
    // Applies the needs to the staff in the room's area.
    virtual void ApplyAreaEffect(const std::vector<NeedInfo>& needs) = 0;
};

// A room of a numbered series (recovery chambers, corridors).
class INumerousModule {
public:
    virtual ~INumerousModule() = default;
    virtual int RoomIndex() const = 0;
};

// A room of a series whose rooms become available one after another.
class ISuccessivelyUnlockableModule {
public:
    virtual ~ISuccessivelyUnlockableModule() = default;
    virtual void SetInitialStateAfterParentModuleBuilt(ModuleState state) = 0;
    virtual ModuleState CurrentState() const = 0;
};

}  // namespace Project
