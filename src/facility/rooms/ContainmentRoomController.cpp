#include "facility/rooms/ContainmentRoomController.h"

#include "facility/facilities/FacilityBehaviour.h"

namespace Project {

AgentType CellController::CellType() const {
    return module_ != nullptr ? module_->CellType() : AgentType::None;
}

bool CellController::IsBuilt() const {
    return facility != nullptr && facility->IsBuilt();
}

std::vector<Platform::Vector3> CellController::SpawnPositions() const {
    if (facility == nullptr) return {};
    return {facility->GetSceneObject().Position()};
}

void ContainmentRoomController::PrimeInitialization() {
    ResourceModuleController::PrimeInitialization();
    cells.clear();
    ownedCells.clear();
    for (FacilityBehaviour* facility : Facilities()) {
        if (facility == nullptr) continue;
        ownedCells.push_back(
            std::make_unique<CellController>(this, facility, static_cast<int>(ownedCells.size())));
        cells.push_back(ownedCells.back().get());
    }
}

void ContainmentRoomController::Disable() {
    cells.clear();
    ownedCells.clear();
    ResourceModuleController::Disable();
}

}  // namespace Project
