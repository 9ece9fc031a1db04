#pragma once

#include "facility/modules/GenericModuleController.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Project {

// The reception (30500): a facilities room whose lockers come from its generic room behaviour;
// no center lists one yet.
class ReceptionController final : public ResourceModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Reception; }
};

}  // namespace Project
