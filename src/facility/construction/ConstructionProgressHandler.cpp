/*
 * Shows a room's construction progress on a material of its visual. Enabling resolves the material
 * and finds the room's controller through the parents, then subscribes to its state; entering
 * Constructing starts a periodic update that reads the timer from the construction controller.
 * Disabling ends both subscriptions.
 */
#include "facility/construction/ConstructionProgressHandler.h"

#include "facility/construction/ConstructionController.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/Asset.h"
#include "platform/rx/FrameObservables.h"

namespace Project {

int ConstructionProgressHandler::Progress() {
    static const int id = Platform::Engine::Material::PropertyToID("_Progress");
    return id;
}

void ConstructionProgressHandler::OnEnable() {
    renderer.target = nullptr;
    if (Platform::Engine::MeshRenderer* mesh = renderer.renderer.Get(*this)) {
        const auto index = static_cast<std::size_t>(renderer.materialIndex);
        // An index out of range leaves the target null and the updates write nothing: with two
        // materials, 0 and 1 are valid, while 2 and -1 are not.
        if (renderer.materialIndex >= 0 && index < mesh->sharedMaterials.size())
            renderer.target = mesh->sharedMaterials[index];
    }
    controller = nullptr;
    // The search starts at this object itself and stops at the nearest ConstructionBehaviour, even
    // if that one has no entity yet.
    for (const Platform::Engine::SceneObject* at = &GetSceneObject(); at != nullptr;
         at = at->Parent())
        if (auto* look = at->GetBehaviour<ConstructionBehaviour>()) {
            if (look->Entity() != nullptr)
                controller = dynamic_cast<ModuleController*>(
                    Core::EntityBindingsUtility::ExistingMainController(*look->Entity()));
            break;
        }
    if (controller == nullptr) return;
    stateSub = controller->State().Subscribe(
        [this](ModuleState state) { OnStateChanged(static_cast<int>(state)); });
}

void ConstructionProgressHandler::OnStateChanged(int state) {
    // Dropped on each state change, so leaving Constructing stops the updates and entering it
    // again never leaves two running.
    timerSub = {};
    if (state != static_cast<int>(ModuleState::Constructing) || controller == nullptr) return;
    auto* construction = dynamic_cast<ConstructionController*>(Game::ConstructionController());
    if (construction == nullptr || controller->Entity() == nullptr) return;
    // Held weakly: a finished construction drops its timer, and the bar then stays full.
    std::weak_ptr<SimpleTimer> timer =
        construction->ConstructionTimer(controller->Entity()->EntityId());
    // A timer at 0.35 writes 0.35; once it is released, or if the room had no record at all, the
    // lock fails and 1 is written.
    auto update = [this, timer](std::int64_t) {
        const std::shared_ptr<SimpleTimer> held = timer.lock();
        if (renderer.target != nullptr)
            renderer.target->SetFloat(Progress(), held != nullptr ? held->Progress() : 1.0f);
    };
    update(0);  // the first tick at once
    timerSub = Platform::Rx::Interval(UpdateTime).Subscribe(update);
}

// Both callbacks capture this as a raw pointer, so they must not outlive the enabled period.
void ConstructionProgressHandler::OnDisable() {
    stateSub = {};
    timerSub = {};
    controller = nullptr;
}

// Copies only the configuration, with the renderer link adapted to the clone; target, controller
// and subscriptions stay empty until the clone is enabled.
std::unique_ptr<Platform::Engine::Behaviour> ConstructionProgressHandler::Clone() const {
    auto copy = std::make_unique<ConstructionProgressHandler>();
    copy->renderer.renderer = renderer.renderer.CloneFor(*this);
    copy->renderer.materialIndex = renderer.materialIndex;
    return copy;
}

}  // namespace Project
