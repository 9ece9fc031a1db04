/*
 * Passes a volume's outdoors flag to the figure whose box enters it, and varies the idle animation
 * of decorative figures. Entry contacts drive the first; a routine started in Start drives the
 * second.
 */
#include "presentation/world/decor/Decor.h"

#include "platform/engine/Random.h"

namespace Project {

void OutdoorsTrigger::OnTriggerEnter(Platform::Engine::BoxCollider& other) {
    Platform::Engine::SceneObject* figure = other.GetSceneObject().Parent();
    if (!figure) return;
    // The skin goes first and ends the search, so a figure that has both gets a single call.
    if (auto* skin = figure->GetBehaviour<IOutdoorsSkin>()) {
        skin->SetOutdoors(outdoors);
        return;
    }
    if (auto* handler = figure->GetBehaviour<IOutdoorsHandler>()) handler->SetOutdoors(outdoors);
}

std::unique_ptr<Platform::Engine::Behaviour> OutdoorsTrigger::Clone() const {
    auto copy = std::make_unique<OutdoorsTrigger>();
    copy->outdoors = outdoors;
    return copy;
}

void AnimatorRoamingBehaviour::Start() {
    if (auto* anim = animator.Get(*this))
        anim->speed = Platform::Engine::Random::Range(animationSpeedMin, animationSpeedMax);
    // The animator is looked up at every step: it may be gone while the figure waits.
    StartRoutine([this, waited = 0.0f](float deltaTime) mutable {
        waited += deltaTime;
        if (waited < animationMovementDelay) return true;
        // Time beyond the delay is dropped: with a delay of 3 and steps of 0.4 the move comes at
        // 3.2, and the count restarts from 0.
        waited = 0;
        if (auto* anim = animator.Get(*this)) {
            // Gives 0 or 1, and is set before the trigger so that the move it starts finds the new
            // index.
            anim->SetInteger(MoveIndex, Platform::Engine::Random::Range(0, 2));
            anim->SetTrigger(Move);
        }
        return true;
    });
}

std::unique_ptr<Platform::Engine::Behaviour> AnimatorRoamingBehaviour::Clone() const {
    auto copy = std::make_unique<AnimatorRoamingBehaviour>();
    copy->animator = animator.CloneFor(*this);
    copy->animationSpeedMin = animationSpeedMin;
    copy->animationSpeedMax = animationSpeedMax;
    copy->animationMovementDelay = animationMovementDelay;
    return copy;
}

}  // namespace Project
