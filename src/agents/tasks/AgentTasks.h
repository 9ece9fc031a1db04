#pragma once

#include <memory>
#include <vector>

#include "agents/brain/AgentTask.h"
#include "agents/brain/ReservableCollection.h"
#include "agents/brain/TaskStates.h"
#include "agents/tasks/AgentRoles.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/Subscription.h"

namespace Project {

class GatherAtTheBlockTaskSource;
class TransportMonsterTaskSource;

// Holds a mystic still for a tutorial step until the step cancels it.
class IdleTask final : public StackTask {
public:
    IdleTask() { priority = TaskInfo::ByPriority(1005); }

protected:
    Core::StackStates States() override;
};

// A stunned monster (stars, "Stun") or a knocked-down mystic ("Fall") until cancelled.
class StunTask final : public StackTask {
public:
    StunTask() { priority = TaskInfo::ByPriority(1003); }

protected:
    void OnStart() override;
    void OnCancel() override;
    Core::StackStates States() override;
};

// A new monster dissolves in and plays its appearance clip.
class SpawnTask final : public StackTask {
public:
    SpawnTask() { priority = TaskInfo::ByPriority(20); }
    // The length of the first clip whose name contains "appearance"; 0 without one (logged).
    static float SpawnDuration(IAgent* agent);

protected:
    Core::StackStates States() override;
};

// Runs away from a danger and waits; each `duration` seconds of game time the danger is checked
// again and the panic ends once the agent's area is safe or the agent has left it.
class PanicTask final : public StackTask {
public:
    PanicTask(Platform::Vector3 targetPosition, float duration)
        : targetPosition(targetPosition), duration(duration) {
        priority = TaskInfo::ByPriority(1004);
    }
    void ResetTimer();

protected:
    void OnStart() override;
    void OnCancel() override;
    void OnFinish() override;
    Core::StackStates States() override;

private:
    void OnTimer();
    void Stop();

    Platform::Vector3 targetPosition;
    float duration;
    std::shared_ptr<SimpleTimer> completeTimer;
    Platform::Rx::Subscription engineTimer;
};

// Follows another agent: a fresh move toward it every `period` seconds or on arrival. Mode 0
// walks, 1 runs, 2 walks at `customSpeed`; any other mode completes at once, as does a target
// that is gone.
class FollowState final : public Core::InstantState {
public:
    FollowState(IAgent* agent, IAgent* target, float period, int mode, float distance,
                float customSpeed = 0);
    void Enter(Core::IStackStateMachine& stateMachine) override;
    float customSpeed;

private:
    IAgent* agent;
    Platform::Engine::Ref<Platform::Engine::SceneObject> agentObject;
    IAgent* target;
    Platform::Engine::Ref<Platform::Engine::SceneObject> targetObject;
    float period;
    int mode;
    float distance;
};

using MonsterCollection = ReservableCollection<IAgent*>;

// A mystic chasing a monster of a block fight. It reserves the monster unless another mystic
// had it already; a shared target is given up as soon as any new monster appears.
class FollowMonsterTask final : public StackTask {
public:
    FollowMonsterTask(IAgent* target, std::shared_ptr<MonsterCollection> targets)
        : target(target), targets(std::move(targets)) {}
    IAgent* Target() const { return target; }
    bool TargetAlreadyReserved() const { return targetAlreadyReserved; }

protected:
    void OnStart() override;
    void OnCancel() override { End(); }
    void OnFinish() override { End(); }
    Core::StackStates States() override;

private:
    void End();

    IAgent* target;
    std::shared_ptr<MonsterCollection> targets;
    bool targetAlreadyReserved = false;
    bool reserved = false;
    Platform::Rx::Subscription changeTargetSub;
    Platform::Rx::Subscription finishSub;
};

// A mystic sent to a block walks in through the entrance; arriving marks it inside.
class MoveInToBlockTask final : public StackTask {
public:
    MoveInToBlockTask(std::weak_ptr<GatherAtTheBlockTaskSource> gatherSource, IBlockWork* block)
        : gatherSource(std::move(gatherSource)), block(block) {}

protected:
    void OnFinish() override;
    Core::StackStates States() override;

private:
    std::weak_ptr<GatherAtTheBlockTaskSource> gatherSource;
    IBlockWork* block;
};

// An engineer with eggs takes them to the incubator room, one by one.
class GetRidEggsTask final : public StackTask {
public:
    explicit GetRidEggsTask(IIncubatorRoomWork* room) : room(room) {}
    IIncubatorRoomWork* Room() const { return room; }

protected:
    Core::StackStates States() override;

private:
    IIncubatorRoomWork* room;
};

// Puts eggs into a free store, else shreds them, else keeps the engineer busy; done when the
// bag is empty (a count of 0 or less).
class GetRidEggsDecision final : public CheckCompletionState {
public:
    GetRidEggsDecision(const std::shared_ptr<AgentTask>& task, IIncubatorRoomWork* room)
        : CheckCompletionState(task), room(room) {}

protected:
    bool AdditionalCompletionConditions() override;
    void Continue(Core::IStackStateMachine& stateMachine) override;

private:
    IEggCarrier* Bag() const;
    IIncubatorRoomWork* room;
};

// The caught monster's own walk to its cell entrance, stunned, at the carrier's pace.
class TransportTask_Monster final : public StackTask {
public:
    explicit TransportTask_Monster(Platform::Vector3 position) : position(position) {
        priority = TaskInfo::ByPriority(1004);
    }
    float Speed = 0;
    Platform::Vector3 Position() const { return position; }

protected:
    void OnStart() override;
    void OnCancel() override;
    void OnFinish() override;
    Core::StackStates States() override;

private:
    Platform::Vector3 position;
};

// A mystic carrying a caught monster to its cell: it runs to the monster, starts the monster's
// walk and follows it at distance 1 until the monster arrives. Started tasks are listed
// class-wide so that a nearer mystic can take a transport over.
class TransportTask_Mystic final : public StackTask {
public:
    TransportTask_Mystic(IAgent* target, IContainmentCellWork* cell);

    IAgent* Target() const { return target; }
    IContainmentCellWork* Cell() const { return cell; }
    const std::shared_ptr<TransportTask_Monster>& MonsterTask() const { return transportTask; }

    static std::shared_ptr<TransportTask_Mystic> TryFindActiveTask(IAgent* monster,
                                                                   IAgent* exceptAgent);
    static bool HaveSimilarTask(const TransportTask_Mystic& task);
    // True while a take-over cancels the former carrier's task: no take-over is offered then.
    static bool TakingOver() { return takingOver; }
    static const std::vector<std::shared_ptr<TransportTask_Mystic>>& Tasks() { return tasks; }
    // Drops every listed task (a new game, tests).
    static void Reset() {
        tasks.clear();
        takingOver = false;
    }

protected:
    void OnStart() override;
    void OnCancel() override;
    void OnFinish() override;
    Core::StackStates States() override;

private:
    void Unlist();
    bool TargetAlive() const { return target != nullptr && static_cast<bool>(targetObject); }
    std::shared_ptr<TransportMonsterTaskSource> TransportSource() const;

    IAgent* target;
    Platform::Engine::Ref<Platform::Engine::SceneObject> targetObject;
    IContainmentCellWork* cell;
    std::shared_ptr<TransportTask_Monster> transportTask;
    Platform::Rx::Subscription transportSub;
    Platform::Rx::Subscription cancelSub;

    static inline std::vector<std::shared_ptr<TransportTask_Mystic>> tasks;
    static inline bool takingOver = false;
};

}  // namespace Project
