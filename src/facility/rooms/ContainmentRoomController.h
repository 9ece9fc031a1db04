#pragma once

#include "facility/contracts/MonsterContracts.h"
#include "facility/modules/GenericModuleController.h"
#include "framework/serialization/TypeAlias.h"
#include "presentation/world/movement/AgentContracts.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

class FacilityBehaviour;
class ContainmentRoomController;

// One containment cell: a facility of its room and the monster assigned to it.
class CellController final : public IMonsterCell {
public:
    CellController(ContainmentRoomController* room, FacilityBehaviour* facility, int index = 0)
        : module_(room), facility(facility), index(index) {}
    AgentType CellType() const override;
    // The cell facility's tier is above 0.
    bool IsBuilt() const override;
    int Index() const override { return index; }
    bool Occupied() const { return occupant != nullptr; }
    IAgent* Occupant() const { return occupant; }
    void SetOccupant(IAgent* agent) {
        occupant = agent;
        prisonerInside = false;
    }
    void AttachPrisoner(IAgent* monster) override { SetOccupant(monster); }
    void OnPrisonerArrived() override { prisonerInside = occupant != nullptr; }
    bool PrisonerInside() const { return prisonerInside; }
    // The cell facility's own position (the room's spawn points are the cell's).
    std::vector<Platform::Vector3> SpawnPositions() const override;
    FacilityBehaviour* Facility() const { return facility; }

    ContainmentRoomController* module_;

private:
    FacilityBehaviour* facility;
    int index;
    IAgent* occupant = nullptr;
    bool prisonerInside = false;
};

// A containment room: one cell per cell facility, holding monsters of one kind.
class ContainmentRoomController final : public ResourceModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ContainmentRoomController;
    }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::ContainmentRoom; }
    AgentType CellType() const { return cellType; }
    void SetCellType(AgentType type) { cellType = type; }
    // In facility order; made when the room is set up.
    std::vector<CellController*> cells;

protected:
    void PrimeInitialization() override;
    void Disable() override;

private:
    std::vector<std::unique_ptr<CellController>> ownedCells;
    AgentType cellType = AgentType::None;
};

}  // namespace Project
