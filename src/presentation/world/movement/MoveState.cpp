/*
 * Turns a walk order into calls on the agent's MovementBehaviour and reports the end to the state
 * machine. PerformState picks animation and speed, starts the walk and, if asked, a timer. Arrival
 * and timer come back through callbacks, and of these two only the first to pass Finish is
 * reported; the interruption methods report to the machine they are given. The builder sets
 * options on a state it has already created, and two instant states stop the mesh agent driving
 * its object or copy a target's pose.
 */
#include "presentation/world/movement/MoveState.h"

#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

// The agent is a raw pointer, so a Ref to its scene object is taken here, while the agent is known
// to exist; AgentAlive relies on it later. A null agent gives an empty Ref.
MoveState::MoveState(Platform::Vector3 destination, IAgent* agent, MoveMode moveMode,
                     float customSpeed, float fadeTime)
    : destination(destination),
      moveMode(moveMode),
      fadeTime(fadeTime),
      customSpeed(customSpeed),
      agent(agent),
      agentObject(agent ? agent->SceneTransform() : nullptr),
      self(std::make_shared<MoveState*>(this)) {}

MoveState::MoveState(Platform::Engine::SceneObject& destinationPoint, IAgent* agent,
                     MoveMode moveMode, float customSpeed, float fadeTime)
    : MoveState(destinationPoint.Position(), agent, moveMode, customSpeed, fadeTime) {}

// The token outlives the state in the callbacks that copied it. Emptying it turns a late arrival
// or timer into a no-op.
MoveState::~MoveState() {
    *self = nullptr;
}

void MoveState::PerformState(Core::IStackStateMachine& machine) {
    int state = 0;
    float speed = 0;
    if (!AgentAlive()) {
        Platform::Log::Error("MoveState: the agent is gone; the walk waits to be cancelled");
        return;
    }
    switch (moveMode) {
        case MoveMode::Walk:
            state = AnimHashes::WalkState();
            speed = agent->WalkSpeed();
            break;
        case MoveMode::Run:
            state = AnimHashes::RunState();
            speed = agent->RunSpeed();
            break;
        case MoveMode::Custom:
            // An explicit animation wins; otherwise the speed chooses. With a walk speed of 1.5, a
            // custom speed of 2 runs, while exactly 1.5 still walks.
            state = animHash != 0                      ? animHash
                    : customSpeed > agent->WalkSpeed() ? AnimHashes::RunState()
                                                       : AnimHashes::WalkState();
            speed = customSpeed;
            break;
        default:
            throw std::out_of_range("moveMode");
    }
    if (!ignoreAnimations)
        if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require())
            buffer->PlayState(agent->AnimationController(), state, true, fadeTime);
    MovementBehaviour* movement = agent->MovementBehaviour();
    if (!movement) {
        Platform::Log::Error("MoveState: the agent has no MovementBehaviour");
        return;
    }
    // The callbacks capture the token and not the state, because the movement or the timer may
    // hold them longer than the state lives.
    std::shared_ptr<MoveState*> token = self;
    movement->MoveTo(
        destination, speed,
        [token] {
            if (*token) (*token)->OnTargetReached();
        },
        overrideArriveDistance, arriveDistance);
    if (finished || !*token) return;
    if (completeAfterTime)
        afterTimeSub = Platform::Rx::Timer(completeTime).Subscribe([token] {
            if (*token) (*token)->OnCompleteTimer();
        });
}

bool MoveState::Finish() {
    if (finished) return false;
    finished = true;
    afterTimeSub.Dispose();
    return true;
}

void MoveState::PlayIdle(float fade) {
    if (ignoreAnimations || !AgentAlive()) return;
    if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require())
        buffer->PlayState(agent->AnimationController(), AnimHashes::IdleState(), false, fade);
}

// InterruptMovement drops the arrival callback, so a walk stopped here does not come back through
// OnTargetReached.
void MoveState::StopWalking() {
    if (!AgentAlive()) return;
    if (MovementBehaviour* movement = agent->MovementBehaviour()) movement->InterruptMovement();
}

void MoveState::OnTargetReached() {
    if (finished) return;
    PlayIdle(fadeTime);
    // With a completion timer the arrival only idles the figure; the state stays open until
    // OnCompleteTimer. A walk of 2 seconds with a timer of 5 therefore ends after 5.
    if (completeAfterTime) return;
    if (Finish() && stateMachine) stateMachine->StateCompleted(this);
}

void MoveState::OnCompleteTimer() {
    if (finished) return;
    PlayIdle(0.2f);
    // The timer may fire while the figure is still on its way, so the walk has to be stopped as
    // well.
    StopWalking();
    if (Finish() && stateMachine) stateMachine->StateCompleted(this);
}

// Finish comes before the report, so anything that still calls back finds the state ended. Cancel
// follows the same steps but reports failure.
void MoveState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    PlayIdle(0.2f);
    afterTimeSub.Dispose();
    StopWalking();
    Finish();
    machine.StateCompleted(this);
}

void MoveState::Cancel(Core::IStackStateMachine& machine) {
    PlayIdle(0.2f);
    afterTimeSub.Dispose();
    StopWalking();
    Finish();
    machine.StateFailed(this);
}

// Leaves the MovementBehaviour alone: a walk it is performing is not interrupted from here.
void MoveState::CompleteOnStart(Core::IStackStateMachine& machine) {
    PlayIdle(0.2f);
    Finish();
    machine.StateCompleted(this);
}

// --- MoveStateBuilder ------------------------------------------------------------------------

MoveState::MoveStateBuilder::MoveStateBuilder(IAgent* agent, Platform::Vector3 destination)
    : state(std::make_shared<MoveState>(destination, agent)) {}

MoveState::MoveStateBuilder::MoveStateBuilder(IAgent* agent,
                                              Platform::Engine::SceneObject& destination)
    : state(std::make_shared<MoveState>(destination, agent)) {}

// Run and CustomMode both write moveMode, so the later call decides.
MoveState::MoveStateBuilder& MoveState::MoveStateBuilder::Run() {
    state->moveMode = MoveMode::Run;
    return *this;
}

MoveState::MoveStateBuilder& MoveState::MoveStateBuilder::IgnoreAnimations() {
    state->ignoreAnimations = true;
    return *this;
}

MoveState::MoveStateBuilder& MoveState::MoveStateBuilder::CustomMode(int moveAnimHash,
                                                                     float speed) {
    state->moveMode = MoveMode::Custom;
    state->animHash = moveAnimHash;
    state->customSpeed = speed;
    return *this;
}

// Takes the place of the mesh agent's own stopping distance for this walk.
MoveState::MoveStateBuilder& MoveState::MoveStateBuilder::SetArriveDistance(float distance) {
    state->overrideArriveDistance = true;
    state->arriveDistance = distance;
    return *this;
}

MoveState::MoveStateBuilder& MoveState::MoveStateBuilder::CompleteAfterTime(float time) {
    state->completeAfterTime = true;
    state->completeTime = time;
    return *this;
}

// Hands out the builder's own state, not a copy: a second Build returns the same object, and later
// builder calls still change it.
std::shared_ptr<MoveState> MoveState::MoveStateBuilder::Build() {
    return state;
}

// --- Small states ----------------------------------------------------------------------------

StopNavMeshUpdating::StopNavMeshUpdating(IAgent* agent)
    : agent(agent), agentObject(agent ? agent->SceneTransform() : nullptr) {}

// The flags stay off until the next MovementBehaviour::MoveTo that takes a speed, which switches
// them on again. An agent that is gone does not hold up the flow.
void StopNavMeshUpdating::Enter(Core::IStackStateMachine& machine) {
    if (agent && agentObject)
        if (Platform::Nav::NavMeshAgent* mesh = agent->MeshAgent()) {
            mesh->updatePosition = false;
            mesh->updateRotation = false;
            mesh->updateUpAxis = false;
        }
    machine.StateCompleted(this);
}

// Writes the object's pose without telling the mesh agent; the next MoveTo makes the agent follow
// its object first. If either object is gone, nothing moves and the state still completes.
void WarpToTarget::Enter(Core::IStackStateMachine& machine) {
    if (agentTransform && target) {
        Platform::Rotation::SetWorldPosition(*agentTransform, target->Position());
        Platform::Rotation::SetWorldRotation(*agentTransform,
                                             Platform::Rotation::WorldRotation(*target));
    }
    machine.StateCompleted(this);
}

}  // namespace Project
