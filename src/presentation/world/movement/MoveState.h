#pragma once

#include <cstdint>
#include <memory>

#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/InterruptibleState.h"
#include "platform/math/Vector.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

enum class MoveMode : std::int32_t { Walk = 0, Run = 1, Custom = 2 };

// Walks an agent to a point with the matching animation, and idles on arrival. It ends once: by
// arrival, by its completion timer, or by an interruption. A walk that cannot start (the agent
// off the mesh, no path, the agent gone) waits until the flow is cancelled.
class MoveState : public Core::InterruptibleState {
public:
    class MoveStateBuilder;

    MoveState(Platform::Vector3 destination, IAgent* agent, MoveMode moveMode = MoveMode::Walk,
              float customSpeed = 0, float fadeTime = 0);
    // The transform's position is read now.
    MoveState(Platform::Engine::SceneObject& destinationPoint, IAgent* agent,
              MoveMode moveMode = MoveMode::Walk, float customSpeed = 0, float fadeTime = 0);
    ~MoveState() override;

    Platform::Vector3 destination;
    MoveMode moveMode = MoveMode::Walk;
    float fadeTime = 0;
    float customSpeed = 0;
    int animHash = 0;
    bool overrideArriveDistance = false;
    float arriveDistance = 0;
    bool completeAfterTime = false;
    float completeTime = 0;
    bool ignoreAnimations = false;

    bool Finished() const { return finished; }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    void OnTargetReached();
    void OnCompleteTimer();
    void PlayIdle(float fade);
    void StopWalking();
    // Ends the state once; false when it had ended already.
    bool Finish();
    bool AgentAlive() const { return agent != nullptr && static_cast<bool>(agentObject); }

    IAgent* agent = nullptr;
    Platform::Engine::Ref<Platform::Engine::SceneObject> agentObject;
    Platform::Rx::Subscription afterTimeSub;
    bool finished = false;
    // Lets the movement's callback and the timer find out that the state is gone.
    std::shared_ptr<MoveState*> self;
};

class MoveState::MoveStateBuilder {
public:
    MoveStateBuilder(IAgent* agent, Platform::Vector3 destination);
    MoveStateBuilder(IAgent* agent, Platform::Engine::SceneObject& destination);

    MoveStateBuilder& Run();
    MoveStateBuilder& IgnoreAnimations();
    MoveStateBuilder& CustomMode(int moveAnimHash, float speed);
    MoveStateBuilder& SetArriveDistance(float arriveDistance);
    MoveStateBuilder& CompleteAfterTime(float time);
    std::shared_ptr<MoveState> Build();

private:
    std::shared_ptr<MoveState> state;
};

// The agent's mesh agent stops driving its object's position, rotation and up axis.
class StopNavMeshUpdating : public Core::InstantState {
public:
    explicit StopNavMeshUpdating(IAgent* agent);
    void Enter(Core::IStackStateMachine& machine) override;

private:
    IAgent* agent;
    Platform::Engine::Ref<Platform::Engine::SceneObject> agentObject;
};

// Puts the agent's object at the target's position and rotation.
class WarpToTarget : public Core::InstantState {
public:
    WarpToTarget(Platform::Engine::SceneObject* agentTransform,
                 Platform::Engine::SceneObject* target)
        : agentTransform(agentTransform), target(target) {}
    void Enter(Core::IStackStateMachine& machine) override;

private:
    Platform::Engine::Ref<Platform::Engine::SceneObject> agentTransform;
    Platform::Engine::Ref<Platform::Engine::SceneObject> target;
};

}  // namespace Project
