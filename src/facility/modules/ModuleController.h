#pragma once

#include <map>
#include <vector>

#include "facility/facilities/FacilityInfo.h"
#include "facility/modules/IModule.h"
#include "facility/modules/ModuleComponents.h"
#include "facility/modules/ModuleGroup.h"
#include "framework/controllers/MainController.h"
#include "platform/rx/Subscription.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

class ConstructionBehaviour;
class FacilitiesStatus;
class FacilityBehaviour;
class IRoomAgentArea;

// The base of every room's main controller: its state, construction look, input handler, agent
// area and hourly work once built.
class ModuleController : public Core::MainController, public IModule {
public:
    // Gets or adds the saved state; takes the construction and basic settings.
    void SetEntity(Core::Entity* entity) override;

    Platform::Rx::ReactiveProperty<ModuleState>& State() override;
    ModuleState CurrentState() const override;
    void SetCurrentState(ModuleState state) override;
    bool IsBuilt() const { return CurrentState() == ModuleState::Built; }
    CurrencyCost ConstructionCost() const override;
    virtual float ConstructionTime() const;
    // Gems per remaining minute of a speed-up.
    float SpeedUpPerMinuteCost() const;
    // Available and paid: the construction starts, the state becomes Constructing and
    // ModuleConstructingMessage goes out. Otherwise false, nothing paid.
    bool StartConstruction();
    // The gems to finish now; empty unless Constructing with a running timer.
    CurrencyCost SpeedUpCost() const;
    // Constructing and the gems paid: the construction finishes now. Otherwise nothing.
    void ForceCompleteConstruction();
    Platform::Vector3 FocusTarget() override;
    ModuleInputHandler* InputHandler() const override { return inputHandler; }

    std::string BaseModuleName() const;
    virtual std::string ModuleName() const { return BaseModuleName(); }
    std::string ModuleDescription() const;
    std::string Picture() const;
    std::vector<Stat> DisplayedStats() const;
    // The room's group for paging (a ModuleGroupElement on its construction look's object).
    bool HasGroup() const { return groupElement != nullptr; }
    ModuleGroupElement* GroupElement() const { return groupElement; }
    // The next (previous) room of the group of type T passing the condition, cycling; the room
    // itself when it has no group (as the room screen pages).
    template <typename T>
    T* Next(const std::function<bool(T*)>& condition) {
        return groupElement != nullptr ? groupElement->Next<T>(condition) : dynamic_cast<T*>(this);
    }
    template <typename T>
    T* Previous(const std::function<bool(T*)>& condition) {
        return groupElement != nullptr ? groupElement->Previous<T>(condition)
                                       : dynamic_cast<T*>(this);
    }

    // The construction look shows Built, the state becomes Built, the room starts its work and
    // ModuleBuiltMessage goes out.
    void OnBuilt();
    // Nothing for the current state; Built runs OnBuilt; else the look and the state follow.
    virtual void SetInitialStateAfterParentModuleBuilt(ModuleState state);
    // Applies the needs to every staff member in the room's area, last to first.
    void ApplyAreaEffect(const std::vector<NeedInfo>& needs);
    // One Body blow of the amount to every monster in the area, last to first.
    void ApplyDamageAreaEffect(float amount);
    virtual int GetDamageBuff() const { return 0; }
    // The hourly work (combat false).
    virtual void Tick(bool combat) {}

    ConstructionBehaviour* Construction() const { return constructionBehaviour; }
    IRoomAgentArea* AgentArea() const { return agentArea; }

protected:
    void PrimeInitialization() override;
    void FinishInitialization() override;
    virtual void InnerOnBuilt();
    void InitAgentArea();

    ModuleInputHandler* inputHandler = nullptr;
    const BasicModuleSettings* basicModuleSettings = nullptr;
    const ConstructionSettings* constructionSettings = nullptr;
    ModuleStateComponent* moduleStateComponent = nullptr;
    ConstructionBehaviour* constructionBehaviour = nullptr;
    ModuleGroupElement* groupElement = nullptr;
    IRoomAgentArea* agentArea = nullptr;
    // OnBuilt ran for this binding (a Built value coming back through the state stream again
    // starts nothing twice).
    bool builtRan = false;
};

// A room with facilities: pairs each facility with its config and saved tier, links the bound
// effects, and re-publishes every upgrade.
class FacilitiesModuleController : public ModuleController, public IFacilitiesModule {
public:
    // Also takes the blueprint's FacilitiesStatus and FacilitiesSettings (none: an error).
    void SetEntity(Core::Entity* entity) override;

    Project::ModuleType ModuleType() const override = 0;
    ModuleState CurrentState() const override { return ModuleController::CurrentState(); }
    void OnFacilityUpgrade(IFacility* facility, const FacilityTier& previousTier,
                           const FacilityTier& currentTier) override;
    bool BoundExists(FacilityType target, const IFacility* source) const override;
    FacilityCurrencyInfo* CurrencyInfo() const override;
    void ApplyAreaEffect(const std::vector<NeedInfo>& needs) override {
        ModuleController::ApplyAreaEffect(needs);
    }
    // The room's facilities in slot order.
    virtual std::vector<FacilityBehaviour*> Facilities() const = 0;
    int GetDamageBuff() const override;
    void Tick(bool combat) override;

    int FacilitiesAmount() const;
    // Tiers reached over all tiers, 0 to 1.
    float FacilitiesRate() const;
    int TotalTiers = 0;
    int CurrentTiers = 0;
    FacilitiesStatus* Status() const { return facilitiesStatus; }
    const FacilitiesSettings* Settings() const { return facilitiesSettings; }

protected:
    void FinishInitialization() override;
    void InnerOnBuilt() override;
    virtual void PrepareModule() {}
    virtual void InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier& previousTier,
                                        const FacilityTier& currentTier) {}
    // Pairs the facilities with their configs and slots and links the bound effects.
    void SetupFacilities();
    void SetupBoundEffect(FacilityType target);
    void PrepareFacilities();
    // The number of facilities paired with configs.
    std::size_t PairedCount() const;

    FacilitiesStatus* facilitiesStatus = nullptr;
    const FacilitiesSettings* facilitiesSettings = nullptr;
    std::map<FacilityType, std::vector<FacilityBehaviour*>> targetsToSources;
};

// The scene side of a room's agent area, as the room uses it: the agents subsystem's area
// behaviour implements it on the room's scene object.
class IRoomAgentArea {
public:
    virtual ~IRoomAgentArea() = default;
    virtual void SetModule(ModuleController* module) = 0;
    // The agents in the area, oldest first.
    virtual std::vector<IAgent*> Agents() const = 0;
};

}  // namespace Project
