#include "facility/modules/GenericModuleController.h"

#include "facility/modules/ModuleBehaviours.h"

namespace Project {

void ResourceModuleController::PrimeInitialization() {
    ModuleController::PrimeInitialization();
    Platform::Engine::SceneObject* object = SceneObject();
    moduleBehaviour = object != nullptr ? object->GetBehaviour<GenericModuleBehaviour>() : nullptr;
}

std::vector<FacilityBehaviour*> ResourceModuleController::Facilities() const {
    return moduleBehaviour != nullptr ? moduleBehaviour->Facilities()
                                      : std::vector<FacilityBehaviour*>{};
}

}  // namespace Project
