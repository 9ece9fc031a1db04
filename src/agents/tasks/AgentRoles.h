#pragma once

#include <cstdint>

#include "framework/state_machines/IStackState.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

class IContainmentCellWork;

// What the tasks switch on an agent beyond walking. The agent controllers implement these; a
// figure without one of them simply shows nothing of that kind.

// The stun stars and the panic icon over an agent, and its stunned flag.
class IAgentTaskEffects {
public:
    virtual ~IAgentTaskEffects() = default;
    virtual void ToggleStunEffect(bool active) = 0;
    virtual void TogglePanicEffect(bool value) = 0;
    virtual void SetStunned(bool stun) = 0;
};

// An area that may turn dangerous (a breach or a fight inside it).
class IDangerArea {
public:
    virtual ~IDangerArea() = default;
    virtual bool IsDangerous() const = 0;
};

// A caught monster as its transport to a cell sees it.
class ITransportedMonster {
public:
    virtual ~ITransportedMonster() = default;
    // The cell it is bound to; null when it has none.
    virtual IContainmentCellWork* Cell() = 0;
    virtual bool Stun() = 0;
    virtual void RestoreHealth() = 0;
    virtual void OnArrivedToCell() = 0;
};

// The egg bag of an engineer.
class IEggCarrier {
public:
    virtual ~IEggCarrier() = default;
    virtual std::int32_t EggsNumber() const = 0;
    virtual void PutEgg() = 0;
};

// The patrol route of the current center that resting mystics walk.
class IRestRoute {
public:
    virtual ~IRestRoute() = default;
    virtual Core::StackStates PatrolStates(IAgent* agent) = 0;
};

// A figure's dissolve: it appears and fades out over a time.
class AgentDissolveBehaviour : public Platform::Engine::Behaviour {
public:
    void Show(float duration) {
        shown = true;
        lastDuration = duration;
    }
    void Hide(float duration) {
        shown = false;
        lastDuration = duration;
    }
    bool shown = false;
    float lastDuration = 0;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<AgentDissolveBehaviour>();
    }
};

// Shared helpers of the tasks.
namespace AgentTaskUtility {
// Cross-fades the agent's animator to the named state through the frame's animation buffer.
void PlayState(IAgent* agent, const char* state, bool randomized, float fadeTime = 0.2f);
void SetBool(IAgent* agent, const char* parameter, bool value);
Platform::Vector3 PositionOf(IAgent* agent);
}  // namespace AgentTaskUtility

}  // namespace Project
