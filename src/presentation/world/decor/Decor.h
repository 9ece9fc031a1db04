#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/physics/TriggerContacts.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// What a figure's skin controller does with the outdoors flag (the agents' looks implement it):
// switch its materials to their outdoors copies or back.
class IOutdoorsSkin {
public:
    virtual ~IOutdoorsSkin() = default;
    virtual void SetOutdoors(bool outdoors) = 0;
};

// The same for a figure that has no skin controller, only an outdoors handler.
class IOutdoorsHandler {
public:
    virtual ~IOutdoorsHandler() = default;
    virtual void SetOutdoors(bool outdoors) = 0;
};

// A volume that tells a figure coming in whether it is outdoors now: the figure is the parent of
// the entering box's object. Leaving changes nothing (the next volume decides).
class OutdoorsTrigger : public Platform::Engine::Behaviour,
                        public Platform::Engine::ITriggerListener {
public:
    bool outdoors = false;

    void OnTriggerEnter(Platform::Engine::BoxCollider& other) override;
    void OnTriggerExit(Platform::Engine::BoxCollider&) override {}

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A decorative figure that changes its idle movement now and then: a random playback speed
// when it starts, then every delay a random move of two and the move trigger.
class AnimatorRoamingBehaviour : public Platform::Engine::Behaviour {
public:
    static constexpr const char* MoveIndex = "moveindex";
    static constexpr const char* Move = "move";

    Platform::Engine::Link<Platform::Anim::Animator> animator;
    float animationSpeedMin = 1;
    float animationSpeedMax = 2;
    float animationMovementDelay = 3;  // seconds of scaled time

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
