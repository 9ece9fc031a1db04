/*
 * Supplies the defaults of plain controllers: an initialisation already complete with true, and a
 * scene object looked up on each call.
 */
#include "framework/controllers/EntityController.h"

#include "framework/bindings/EntityBindingsUtility.h"

namespace Core {

Platform::Engine::SceneObject* EntityController::SceneObject() {
    return e ? EntityBindingsUtility::SceneObject(*e) : nullptr;
}

Platform::Tasks::Task<bool> EntityController::Initialize() {
    return Platform::Tasks::Task<bool>::FromResult(true);
}

}  // namespace Core
