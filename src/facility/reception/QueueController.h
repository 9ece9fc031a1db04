#pragma once

#include <memory>
#include <vector>

#include "framework/controllers/EntityBehaviour.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/state_machines/InterruptibleState.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/math/Vector.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Link.h"
#include "presentation/world/InteractionPositions.h"

namespace Project {

class IAgent;

// One agent standing in a queue, as a state on the agent's machine: it walks to its place and
// stands there until the queue's owner interrupts it (completion) or cancels it (failure).
class AgentInQueue final : public Core::InterruptibleState {
public:
    // Moves within this squared distance are no moves.
    static constexpr float SamePlace = 1e-10f;

    AgentInQueue(IAgent* agent, Platform::Vector3 target) : Agent(agent), target(target) {}

    // A new place: nothing when it is the same; else, while active, the walk there restarts.
    void MoveToPositionInQueue(Platform::Vector3 newTarget);
    Platform::Vector3 Target() const { return target; }
    bool IsActive() const { return isActive; }
    // How many walks the state started (a move within the same place starts none).
    int Walks() const { return walks; }

    IAgent* Agent;

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    void Walk();
    void StopMoving();

    Platform::Vector3 target;
    bool isActive = false;
    int walks = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Lines agents up at fixed places and moves each one up when the head leaves (10019).
class QueueController : public Core::EntityBehaviour, public INavigationSource {
public:
    bool vectorsMode = false;
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> queuePositions;
    Platform::Engine::Link<Platform::Engine::SceneObject> firstPosition;
    Platform::Vector3 offset{0, 0, 2};
    int maxQueueLength = 8;

    static const Platform::Engine::FieldTable<QueueController>& Fields();
    Core::TypeAlias GetTypeAlias() const override;
    // Allocates the slots and the length.
    void SetEntity(Core::Entity* entity) override;

    int Length() const { return agentsInQueueCount; }
    const Platform::Rx::ReactiveProperty<int>& LengthReactive() const { return lengthReactive; }
    bool HasSpaceForAgent() const { return agentsInQueueCount < maxQueueLength; }
    bool CanAccomodateAgent(IAgent*) const { return HasSpaceForAgent(); }
    // Appends the agent at the tail (callers ask HasSpaceForAgent first); the state is run by the
    // caller on the agent's machine.
    std::shared_ptr<AgentInQueue> EnqueueAgent(IAgent* agent);
    Core::StackStatePtr AccommodateAgent(IAgent* agent) { return EnqueueAgent(agent); }
    // The head, or none on an empty queue (which stays as it is).
    std::shared_ptr<AgentInQueue> DequeueAgent();
    // The first min(count, length) states, head first; a count of 0 or less takes none and
    // changes nothing.
    std::vector<std::shared_ptr<AgentInQueue>> DequeueAgents(int count);
    void PurgeQueue();
    Platform::Vector3 GetPosition(int index) const;
    int PositionsCount() const;
    const std::vector<std::shared_ptr<AgentInQueue>>& Slots() const { return agentsInQueue; }

    std::string NavigationName() const override;
    std::vector<Destination> Destinations() override;
    std::vector<Platform::Vector3> DestinationPoints() const;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Prepare();
    void MoveUp(int places);

    std::vector<std::shared_ptr<AgentInQueue>> agentsInQueue;
    int agentsInQueueCount = 0;
    int positionsCount = 0;
    bool prepared = false;
    Platform::Rx::ReactiveProperty<int> lengthReactive{0};
};

}  // namespace Project
