#pragma once

#include "facility/modules/ModuleController.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

class GenericModuleBehaviour;

// A room whose facilities come from its GenericModuleBehaviour.
class ResourceModuleController : public FacilitiesModuleController {
public:
    std::vector<FacilityBehaviour*> Facilities() const override;

protected:
    void PrimeInitialization() override;
    // The room's idle spots start loading their decor.
    void PrepareModule() override;
    GenericModuleBehaviour* moduleBehaviour = nullptr;
};

// A generic room (10012).
class GenericModuleController final : public ResourceModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::GenericModuleController;
    }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Generic; }
};

// The technical room (10011); no center lists one.
class TechnicalRoomController final : public ResourceModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::TechnicalRoomController;
    }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::TechnicalRoom; }
};

}  // namespace Project
