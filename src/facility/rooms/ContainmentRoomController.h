#pragma once

#include "facility/modules/GenericModuleController.h"
#include "framework/serialization/TypeAlias.h"
#include "presentation/world/movement/AgentContracts.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

class FacilityBehaviour;
class ContainmentRoomController;

// One containment cell: a facility of its room and the monster assigned to it.
class CellController {
public:
    CellController(ContainmentRoomController* room, FacilityBehaviour* facility)
        : module_(room), facility(facility) {}
    AgentType CellType() const;
    // The cell facility's tier is above 0.
    bool IsBuilt() const;
    bool Occupied() const { return occupant != nullptr; }
    IAgent* Occupant() const { return occupant; }
    void SetOccupant(IAgent* agent) { occupant = agent; }
    FacilityBehaviour* Facility() const { return facility; }

    ContainmentRoomController* module_;

private:
    FacilityBehaviour* facility;
    IAgent* occupant = nullptr;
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
