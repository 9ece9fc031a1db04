#pragma once

#include <functional>

#include "facility/modules/GenericModuleController.h"
#include "facility/modules/NumerousModuleSettings.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

class CenterController;

// A room of a numbered series: its index, its construction from the series, and the unlock
// of the next room once it is built.
class NumberedModuleController : public ResourceModuleController,
                                 public INumerousModule,
                                 public ISuccessivelyUnlockableModule {
public:
    using Previous = std::function<NumberedModuleController*(int index)>;

    int RoomIndex() const override { return roomIndex; }
    ModuleState CurrentState() const override { return ModuleController::CurrentState(); }
    void SetInitialStateAfterParentModuleBuilt(ModuleState state) override {
        ModuleController::SetInitialStateAfterParentModuleBuilt(state);
    }
    CurrencyCost ConstructionCost() const override { return construction.cost; }
    float ConstructionTime() const override { return construction.time; }

    // The set-up of the load flow: the construction and index from the series, the initial
    // state on a first visit, and the unlock subscriptions, which end with the room's
    // controllers. `previous` gives the series' room at an index (null out of range).
    void Setup(const NumerousModuleSettings& series, int index, bool loading, Previous previous);

private:
    ConstructionInfo construction;
    int roomIndex = 0;
};

class RecoveryChamberController final : public NumberedModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::RecoveryChamberController;
    }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::RecoveryChamber; }
    std::string ModuleName() const override {
        return BaseModuleName() + " " + std::to_string(RoomIndex() + 1);
    }
};

class CorridorController final : public NumberedModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CorridorController; }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Corridor; }
};

}  // namespace Project
