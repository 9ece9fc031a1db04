#pragma once

#include "facility/modules/GenericModuleController.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"

namespace Project {

// The obelisk room; its level is the sum of its facilities' tiers.
class ObeliskController final : public ResourceModuleController, public IObeliskController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ObeliskController; }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Obelisk; }
    int Level() const override { return CurrentTiers; }
};

}  // namespace Project
