#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/Currency.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "facility/modules/GenericModuleController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/numbers/BigNumber.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "presentation/world/Interactions.h"
#include "presentation/world/movement/AgentContracts.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

class FacilityBehaviour;
class ContainmentRoomController;
class ICellScientist;
class IPrisoner;

// What a containment room holds and what its instant drain costs (20048, read-only).
class ContainmentRoomSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ContainmentRoomSettings() = default;
    explicit ContainmentRoomSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"cellType": agent type number, "speedUpPerMinuteCost": gems per 100 paraenergy}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    AgentType cellType = AgentType::None;
    float speedUpPerMinuteCost = 2;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class ContainmentRoomSettingsBuilder : public Core::ComponentBuilderOf<ContainmentRoomSettings> {};

// What one drain took from the prisoner.
struct ParaenergyDrain {
    std::int32_t paraenergy = 0;
    Core::BigNumber money;
};

// One containment cell: a facility of its room, the monster bound to it and the cell's own
// scientist, who drains the monster's paraenergy into the room's bubble.
class CellController final : public IContainmentCellWork,
                             public IWorkFacility,
                             public IInteractionHandler {
public:
    CellController(ContainmentRoomController* room, FacilityBehaviour* facility, int index);
    ~CellController() override;
    CellController(const CellController&) = delete;
    CellController& operator=(const CellController&) = delete;

    AgentType CellType() const;
    // The cell facility's tier is above 0.
    bool IsBuilt() const override;
    bool Occupied() const { return Occupant() != nullptr; }
    IAgent* Occupant() const override;
    Platform::Rx::Observable<IAgent*> OccupantStream() override;
    bool OccupantInside() const override { return IsOccupantInside; }
    IWorkFacility* CellFacility() override { return this; }
    // The cell facility's interaction for the agent.
    Core::StackStatePtr GetInteraction(IAgent* agent, int index) override;
    // A finished interaction at the cell is one drain by the cell's scientist.
    void OnStarted(IAgent*, InteractionInfo*) override {}
    void OnCompleted(IAgent* agent, InteractionInfo* info) override;
    void OnInterrupted(IAgent*, InteractionInfo*) override {}
    Platform::Vector3 EntrancePosition() const override;
    // The prisoner now and after every change.
    const Platform::Rx::ReactiveProperty<IPrisoner*>& Prisoner() const { return prisoner; }
    FacilityBehaviour* Facility() const { return facility; }
    int Index() const { return index; }
    ContainmentRoomController* Module() const { return module_; }
    // The facility's tier now, then after each change.
    Platform::Rx::Observable<int> Tier() const;

    // Tier subscription and the scientist of a built cell (spawned at the entrance: a load).
    void Initialize();
    // When the upgraded facility is this cell's and reached tier 1, its scientist is hired at a
    // staff spawn point of the center; then the tier is published.
    void OnFacilityUpgrade(FacilityBehaviour* upgraded);
    // Hires the scientist of a built cell that has none.
    void ValidateStaff(bool justHired);
    ICellScientist* Staff() const { return staff.get(); }

    // The monster is bound to the cell and stops being a combat target.
    void AttachPrisoner(IPrisoner* monster);
    // The monster reached the cell: it idles there, shows its bar, and the arrival is announced.
    void OnPrisonerArrived();
    void ToggleParaenergyCollection(bool value) { IsCollectionForbidden = !value; }
    // One drain of up to `amount`: paraenergy and cash worth the drained share of health go to
    // the room's bubble; the monster dies without trophies once empty. Nothing while collection
    // is forbidden, without an occupant or for an amount of 0 or less.
    ParaenergyDrain CollectParaenergy(std::int32_t amount);
    // The drain of one finished scientist interaction: the tier's collection speed.
    ParaenergyDrain CollectByStaff();
    void KillOccupant();
    // Gems for draining the rest at once: -1 without an occupant.
    std::int32_t ParaenergySpeedUpCost() const;
    // Draining the rest at once is on offer: an occupant inside, collection allowed.
    bool CanSpeedUp() const;
    // Pays the instant drain with gems and drains the whole paraenergy; false (nothing paid)
    // while it is not on offer or the gems are lacking.
    bool SpeedUp();
    // The room goes: the occupant is forgotten, the scientist dismissed.
    void Disable();

    Platform::Rx::Subject<int> onFacilityUpgrade;
    bool IsOccupantInside = false;
    bool IsCollectionForbidden = false;

private:
    ContainmentRoomController* module_;
    FacilityBehaviour* facility;
    int index;
    Platform::Rx::ReactiveProperty<IPrisoner*> prisoner{nullptr};
    std::unique_ptr<ICellScientist> staff;
    Platform::Rx::CompositeDisposable subscriptions;
    bool hiring = false;
};

// A containment room (10034): one cell per facility, holding monsters of one kind.
class ContainmentRoomController final : public ResourceModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ContainmentRoomController;
    }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::ContainmentRoom; }
    // The settings' kind unless set by code.
    AgentType CellType() const;
    void SetCellType(AgentType type) { cellType = type; }
    float ParaenergySpeedUpCost() const {
        return settings != nullptr ? settings->speedUpPerMinuteCost : 2.0f;
    }
    // In facility order; made when the room is set up.
    std::vector<CellController*> cells;

protected:
    void PrimeInitialization() override;
    void PrepareModule() override;
    void InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier& previousTier,
                                const FacilityTier& currentTier) override;
    void Disable() override;

private:
    std::vector<std::unique_ptr<CellController>> ownedCells;
    const ContainmentRoomSettings* settings = nullptr;
    AgentType cellType = AgentType::None;
};

}  // namespace Project
