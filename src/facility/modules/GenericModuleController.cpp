/*
 * Finds a room's facilities and idle spots through its scene object. PrimeInitialization caches
 * the behaviour that Facilities asks on each later call, so before that step, or without such a
 * behaviour, the list is empty. PrepareModule walks the object's tree for the spots.
 */
#include "facility/modules/GenericModuleController.h"

#include "facility/modules/IdleSpots.h"
#include "facility/modules/ModuleBehaviours.h"

namespace Project {

void ResourceModuleController::PrimeInitialization() {
    ModuleController::PrimeInitialization();
    Platform::Engine::SceneObject* object = SceneObject();
    moduleBehaviour = object != nullptr ? object->GetBehaviour<GenericModuleBehaviour>() : nullptr;
}

void ResourceModuleController::PrepareModule() {
    Platform::Engine::SceneObject* object = SceneObject();
    if (object == nullptr) return;
    std::vector<Platform::Engine::SceneObject*> stack{object};
    while (!stack.empty()) {
        Platform::Engine::SceneObject* at = stack.back();
        stack.pop_back();
        for (HangAroundBehaviour* spot : at->GetBehaviours<HangAroundBehaviour>())
            spot->Prepare();
        // An explicit stack replaces recursion, so a deep tree costs no call depth; a destroyed
        // child is skipped with everything beneath it.
        for (const auto& child : at->Children())
            if (!child->IsDestroyed()) stack.push_back(child.get());
    }
}

std::vector<FacilityBehaviour*> ResourceModuleController::Facilities() const {
    return moduleBehaviour != nullptr ? moduleBehaviour->Facilities()
                                      : std::vector<FacilityBehaviour*>{};
}

}  // namespace Project
