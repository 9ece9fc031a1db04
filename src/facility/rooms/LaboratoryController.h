#pragma once

#include "facility/modules/GenericModuleController.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

class IFacility;

// A laboratory: scientists research at its income facilities.
class LaboratoryController final : public ResourceModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::LaboratoryController; }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Laboratory; }
    // The facilities staff work at that earn per interaction, in slot order.
    std::vector<IFacility*> InteractableFacilities() const;
};

}  // namespace Project
