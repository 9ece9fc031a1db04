/*
 * Keeps a line of agents and walks them forward as places free up. EnqueueAgent wraps an agent in
 * an AgentInQueue state aimed at its place and hands that state back; the walk begins once a state
 * machine performs it. Taking agents from the front goes through MoveUp, which shifts the
 * remaining states and gives them new targets. The occupied slots of agentsInQueue therefore run
 * without a break from 0 to agentsInQueueCount - 1, and lengthReactive publishes that count.
 * Places come either from a start point plus a repeated offset (vectorsMode) or from a list of
 * scene objects.
 */
#include "facility/reception/QueueController.h"

#include <algorithm>
#include <limits>

#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/IStackStateMachine.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldTable.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/IAgent.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;

namespace {

constexpr float FadeTime = 0.2f;

void PlayState(IAgent* agent, const char* state) {
    if (agent == nullptr) return;
    if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require())
        buffer->PlayState(agent->AnimationController(), Platform::Anim::StringToHash(state), true,
                          FadeTime);
}

}  // namespace

void AgentInQueue::PerformState(Core::IStackStateMachine&) {
    isActive = true;
    Walk();
}

void AgentInQueue::Walk() {
    if (Agent == nullptr) return;
    MovementBehaviour* movement = Agent->MovementBehaviour();
    // Played before the move is ordered, so that if the move ends at once, the Idle from its
    // callback comes after Walk and not before it.
    PlayState(Agent, "Walk");
    ++walks;
    if (movement == nullptr) return;
    std::weak_ptr<bool> live = alive;
    IAgent* agent = Agent;
    movement->MoveTo(
        target, Agent->WalkSpeed(),
        [this, live, agent] {
            // The callback can outlive this state, so the weak pointer is tested first; isActive
            // belongs to the state and may be read only while it lives. A state that has been
            // stopped must not put the agent into Idle over whatever it does next.
            if (live.expired() || !isActive) return;
            PlayState(agent, "Idle");
        },
        false, 0);
}

void AgentInQueue::StopMoving() {
    // Cleared before the interruption, so that a completion callback run by it finds the state
    // inactive and plays nothing.
    isActive = false;
    if (Agent != nullptr)
        if (MovementBehaviour* movement = Agent->MovementBehaviour()) movement->InterruptMovement();
}

void AgentInQueue::MoveToPositionInQueue(Platform::Vector3 newTarget) {
    const Platform::Vector3 d = newTarget - target;
    // SamePlace is compared with a squared distance, which saves the root. A skipped shift leaves
    // target as it was, so several small shifts in one direction add up until they count as a
    // move.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= SamePlace) return;
    target = newTarget;
    // A state not yet performed, or already stopped, just remembers the new place; PerformState
    // will walk straight to it.
    if (!isActive) return;
    if (Agent != nullptr)
        if (MovementBehaviour* movement = Agent->MovementBehaviour()) movement->InterruptMovement();
    Walk();
}

void AgentInQueue::InterruptAndComplete(Core::IStackStateMachine& machine) {
    // The walk is stopped before the machine is told, so a movement started by the machine's next
    // state is not interrupted by this one.
    StopMoving();
    machine.StateCompleted(this);
}

void AgentInQueue::Cancel(Core::IStackStateMachine& machine) {
    StopMoving();
    machine.StateFailed(this);
}

// Unlike InterruptAndComplete, leaves the agent's current movement alone and clears just the flag.
void AgentInQueue::CompleteOnStart(Core::IStackStateMachine& machine) {
    isActive = false;
    machine.StateCompleted(this);
}

const FieldTable<QueueController>& QueueController::Fields() {
    using T = QueueController;
    static const auto table =
        FieldTable<T>()
            .Field("vectorsMode", &T::vectorsMode, F::Bool())
            .Field("queuePositions", &T::queuePositions,
                   F::ArrayOf(F::LinkTo<Platform::Engine::SceneObject>()))
            .Field("firstPosition", &T::firstPosition, F::LinkTo<Platform::Engine::SceneObject>())
            .Field("offset", &T::offset, F::VectorOf<Platform::Vector3, 3>())
            .Field("maxQueueLength", &T::maxQueueLength, F::Number<int>(0, 1000));
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> QueueController::Clone() const {
    return Fields().Clone(*this);
}

Core::TypeAlias QueueController::GetTypeAlias() const {
    return Core::TypeAlias::QueueController;
}

void QueueController::SetEntity(Core::Entity* entity) {
    Core::EntityBehaviour::SetEntity(entity);
    // Forces Prepare to run again, so a new binding starts with an empty line. States still in the
    // slots are released without being completed or failed.
    prepared = false;
    Prepare();
}

void QueueController::Prepare() {
    if (prepared) return;
    prepared = true;
    // A negative length has to be raised to 0 first, since converted to an unsigned size it would
    // ask for an enormous list.
    agentsInQueue.assign(static_cast<std::size_t>(std::max(0, maxQueueLength)), nullptr);
    agentsInQueueCount = 0;
    positionsCount = vectorsMode ? maxQueueLength : static_cast<int>(queuePositions.size());
    lengthReactive.SetValue(0);
}

int QueueController::PositionsCount() const {
    return vectorsMode ? maxQueueLength : static_cast<int>(queuePositions.size());
}

Platform::Vector3 QueueController::GetPosition(int index) const {
    const int last = PositionsCount() - 1;
    // Agents beyond the last place share it. With no places last is -1 and the index becomes 0,
    // which is why the list branch below must check last before it reads the list.
    index = std::max(0, std::min(index, last));
    if (vectorsMode) {
        Platform::Engine::SceneObject* first = firstPosition.Get(*this);
        const Platform::Vector3 origin = first != nullptr ? first->Position() : Platform::Vector3{};
        // With the first place at x 0, an offset of 1 along x and maxQueueLength 4, index 2 stands
        // at x 2 and index 9 at x 3. The offset is added as it is, without the first object's
        // rotation.
        return origin + offset * static_cast<float>(index);
    }
    if (last < 0) return GetSceneObject().Position();
    Platform::Engine::SceneObject* place =
        queuePositions[static_cast<std::size_t>(index)].Get(*this);
    return place != nullptr ? place->Position() : GetSceneObject().Position();
}

std::shared_ptr<AgentInQueue> QueueController::EnqueueAgent(IAgent* agent) {
    Prepare();
    const int index = agentsInQueueCount;
    // The prepared size is no limit on the line: an agent past it gets a new slot, while
    // GetPosition keeps it at the last place.
    if (index >= static_cast<int>(agentsInQueue.size())) agentsInQueue.resize(index + 1);
    ++agentsInQueueCount;
    lengthReactive.SetValue(agentsInQueueCount);
    auto state = std::make_shared<AgentInQueue>(agent, GetPosition(index));
    agentsInQueue[static_cast<std::size_t>(index)] = state;
    return state;
}

// Callers pass from 1 to agentsInQueueCount places. With A, B, C in line and one place leaving,
// slot 0 is emptied, B moves to 0, C to 1, and the count becomes 2. Going upwards matters, because
// the slot being filled has already been vacated.
void QueueController::MoveUp(int places) {
    // The leaving places are emptied first: no slot keeps a state that left the line.
    for (int i = 0; i < places && i < static_cast<int>(agentsInQueue.size()); ++i)
        agentsInQueue[static_cast<std::size_t>(i)] = nullptr;
    for (int i = places; i < agentsInQueueCount; ++i) {
        std::shared_ptr<AgentInQueue> state = std::move(agentsInQueue[static_cast<std::size_t>(i)]);
        agentsInQueue[static_cast<std::size_t>(i)] = nullptr;
        if (state) state->MoveToPositionInQueue(GetPosition(i - places));
        agentsInQueue[static_cast<std::size_t>(i - places)] = std::move(state);
    }
    agentsInQueueCount -= places;
    lengthReactive.SetValue(agentsInQueueCount);
}

std::shared_ptr<AgentInQueue> QueueController::DequeueAgent() {
    if (agentsInQueueCount <= 0) return nullptr;
    // Copied before MoveUp empties the slot, so the state stays alive for the caller, who decides
    // whether to complete or cancel it.
    std::shared_ptr<AgentInQueue> head = agentsInQueue[0];
    MoveUp(1);
    return head;
}

std::vector<std::shared_ptr<AgentInQueue>> QueueController::DequeueAgents(int count) {
    // Asking for more agents than are waiting takes the whole line. A zero or negative count
    // returns nothing, which also keeps negative places out of MoveUp.
    const int taken = std::min(count, agentsInQueueCount);
    if (taken <= 0) return {};
    std::vector<std::shared_ptr<AgentInQueue>> heads(agentsInQueue.begin(),
                                                     agentsInQueue.begin() + taken);
    MoveUp(taken);
    return heads;
}

// Lets go of the states without stopping them: an agent whose state is still held elsewhere goes
// on walking to its place. The slots themselves stay allocated.
void QueueController::PurgeQueue() {
    std::fill(agentsInQueue.begin(), agentsInQueue.end(), nullptr);
    agentsInQueueCount = 0;
    lengthReactive.SetValue(0);
}

std::string QueueController::NavigationName() const {
    return GetSceneObject().Name();
}

std::vector<Platform::Vector3> QueueController::DestinationPoints() const {
    std::vector<Platform::Vector3> points;
    if (vectorsMode) {
        for (int i = 0; i < maxQueueLength; ++i)
            points.push_back(GetPosition(i));
        return points;
    }
    // Unresolved links are left out, so a point's index here can differ from its place in line;
    // GetPosition falls back to the queue object's own position instead.
    for (const auto& link : queuePositions)
        if (Platform::Engine::SceneObject* place = link.Get(*this))
            points.push_back(place->Position());
    return points;
}

std::vector<INavigationSource::Destination> QueueController::Destinations() {
    std::vector<Destination> list;
    if (vectorsMode) {
        // A computed line is one destination carrying all its points, tied to the first place's
        // object, whereas listed places below become separate destinations with one point apiece.
        list.push_back({firstPosition.Get(*this), DestinationPoints(), 1});
        return list;
    }
    for (const auto& link : queuePositions)
        if (Platform::Engine::SceneObject* place = link.Get(*this))
            list.push_back({place, {place->Position()}, 1});
    return list;
}

}  // namespace Project
