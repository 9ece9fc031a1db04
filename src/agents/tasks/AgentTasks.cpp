/*
 * Builds the state sequences of the agents' tasks and switches the animations, flags and effects
 * that go with them. A task's States lists the steps to run, OnStart switches effects on and
 * subscribes to what may end the task, and OnCancel and OnFinish undo that. Timers and
 * subscriptions hold a task weakly, so a callback arriving after the task is gone does nothing. A
 * transport is a pair of tasks: the mystic's task walks to the monster, hands the monster its own
 * walking task, follows it, and finishes once that task has finished. The running transports share
 * one list, through which a new carrier finds and cancels the former one.
 */
#include "agents/tasks/AgentTasks.h"

#include <algorithm>
#include <string>

#include "agents/brain/BrainController.h"
#include "agents/sources/TaskSources.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeSystem.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/MoveState.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

using Platform::Anim::StringToHash;

namespace AgentTaskUtility {

// Without an agent or a buffer the request is dropped silently, so a task may call this while
// ending even if its agent is gone.
void PlayState(IAgent* agent, const char* state, bool randomized, float fadeTime) {
    if (!agent) return;
    if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require())
        buffer->PlayState(agent->AnimationController(), StringToHash(state), randomized, fadeTime);
}

// Writes to the animator directly, while PlayState goes through the buffer.
void SetBool(IAgent* agent, const char* parameter, bool value) {
    if (!agent) return;
    if (Platform::Anim::Animator* animator = agent->AnimationController())
        animator->SetBool(parameter, value);
}

// An agent that is null or has no scene object yields a default vector, which a caller can't tell
// from a real position.
Platform::Vector3 PositionOf(IAgent* agent) {
    Platform::Engine::SceneObject* object = agent ? agent->SceneTransform() : nullptr;
    return object ? object->Position() : Platform::Vector3{};
}

}  // namespace AgentTaskUtility

using AgentTaskUtility::PlayState;
using AgentTaskUtility::PositionOf;
using AgentTaskUtility::SetBool;

namespace {

// A null agent gives null, as does one without effects, so callers need just the one check on the
// result.
IAgentTaskEffects* EffectsOf(IAgent* agent) {
    return dynamic_cast<IAgentTaskEffects*>(agent);
}

}  // namespace

// --- IdleTask, StunTask, SpawnTask --------------------------------------------------------------

Core::StackStates IdleTask::States() {
    // Nothing here completes by itself: the task lasts until it is cancelled from outside.
    return {std::make_shared<WaitForCancellationState>()};
}

void StunTask::OnStart() {
    IAgent* figure = Agent();
    if (!figure) return;
    // A mystic only falls over. Other agents get the Stun parameter and the stars, and OnCancel
    // must make the same distinction.
    if (figure->AgentType() == AgentType::Mystic) {
        PlayState(figure, "Fall", false);
        return;
    }
    PlayState(figure, "Idle", false);
    SetBool(figure, "Stun", true);
    if (IAgentTaskEffects* effects = EffectsOf(figure)) effects->ToggleStunEffect(true);
}

// Undoes OnStart. It belongs to cancelling because the task's only state waits for cancellation. A
// mystic returns early, having had neither the parameter nor the stars set.
void StunTask::OnCancel() {
    StackTask::OnCancel();
    IAgent* figure = Agent();
    if (!figure) return;
    PlayState(figure, "Idle", false);
    if (figure->AgentType() == AgentType::Mystic) return;
    SetBool(figure, "Stun", false);
    if (IAgentTaskEffects* effects = EffectsOf(figure)) effects->ToggleStunEffect(false);
}

Core::StackStates StunTask::States() {
    return {std::make_shared<WaitForCancellationState>()};
}

// Takes the length of the first animator state whose name contains "appearance", in lower case. If
// there is none, an error is logged and the spawn lasts 0.
float SpawnTask::SpawnDuration(IAgent* agent) {
    Platform::Anim::Animator* animator = agent ? agent->AnimationController() : nullptr;
    if (animator && animator->controller)
        for (const auto& state : animator->controller->states)
            if (state.name.find("appearance") != std::string::npos) return state.length;
    Platform::Log::Error("SpawnTask: the agent has no appearance clip");
    return 0;
}

Core::StackStates SpawnTask::States() {
    IAgent* figure = Agent();
    const float duration = SpawnDuration(figure);
    Platform::Engine::Ref<AgentDissolveBehaviour> dissolve(
        figure ? figure->SceneTransform()->GetBehaviour<AgentDissolveBehaviour>() : nullptr);
    // The dissolve takes half the clip and the wait all of it: with a clip of 2 seconds the figure
    // is fully shown after 1, and the task goes on for the whole 2. The dissolve is checked again
    // when the step runs, since it may have gone since the list was built.
    return {
        std::make_shared<Core::ActionState>([dissolve, duration] {
            if (dissolve) dissolve->Show(duration / 2);
        }),
        std::make_shared<SetAnimationsState>(figure ? figure->AnimationController() : nullptr,
                                             StringToHash("Spawn"), false, -1),
        std::make_shared<WaitState>(duration, false),
    };
}

// --- PanicTask ----------------------------------------------------------------------------------

Core::StackStates PanicTask::States() {
    // Reaching the target point does not end the panic: the agent then waits there until the timer
    // or something else cancels the task.
    return {MoveState::MoveStateBuilder(Agent(), targetPosition).Run().Build(),
            std::make_shared<WaitForCancellationState>()};
}

void PanicTask::OnStart() {
    IAgent* figure = Agent();
    if (IAgentTaskEffects* effects = EffectsOf(figure)) effects->TogglePanicEffect(true);
    SetBool(figure, "Panic", true);
    ResetTimer();
}

// Drops both kinds of timer before starting one, so at most one is pending. An ended task gets no
// new timer.
void PanicTask::ResetTimer() {
    if (completeTimer) completeTimer->Cancel();
    completeTimer.reset();
    engineTimer.Dispose();
    if (IsEnded()) return;
    // The timer must not keep the task alive, so it holds a weak pointer and does nothing once the
    // task is gone.
    std::weak_ptr<AgentTask> self = weak_from_this();
    auto fire = [self] {
        if (auto task = std::static_pointer_cast<PanicTask>(self.lock())) task->OnTimer();
    };
    if (TimeSystem* time = Game::TimeSystem())
        completeTimer = time->AddTimer(duration, [fire](ITimer&) { fire(); });
    else
        // Outside a running game the panic still ends: the scaled frame time stands in.
        engineTimer = Platform::Rx::Timer(duration).Subscribe([fire](std::int64_t) { fire(); });
}

// Danger is looked at only when the timer runs out, so panic lasts a whole number of durations.
// With a duration of 5 and an area that calms down after 7 seconds, the check at 5 starts another
// round and the one at 10 cancels the task. No area, or one that is no IDangerArea, counts as
// calm.
void PanicTask::OnTimer() {
    if (IsEnded()) return;
    IAgent* figure = Agent();
    IAgentArea* area = figure ? figure->CurrentArea().Value() : nullptr;
    const auto* danger = dynamic_cast<IDangerArea*>(area);
    if (!danger || !danger->IsDangerous()) {
        Cancel();
        return;
    }
    ResetTimer();
}

// Shared by both ways of ending. The timers go first, so none can fire for a task that is over.
void PanicTask::Stop() {
    if (completeTimer) completeTimer->Cancel();
    completeTimer.reset();
    engineTimer.Dispose();
    IAgent* figure = Agent();
    if (IAgentTaskEffects* effects = EffectsOf(figure)) effects->TogglePanicEffect(false);
    SetBool(figure, "Panic", false);
}

void PanicTask::OnCancel() {
    StackTask::OnCancel();
    Stop();
}

void PanicTask::OnFinish() {
    StackTask::OnFinish();
    Stop();
}

// --- FollowState --------------------------------------------------------------------------------

FollowState::FollowState(IAgent* agent, IAgent* target, float period, int mode, float distance,
                         float customSpeed)
    : customSpeed(customSpeed),
      agent(agent),
      agentObject(agent ? agent->SceneTransform() : nullptr),
      target(target),
      targetObject(target ? target->SceneTransform() : nullptr),
      period(period),
      mode(mode),
      distance(distance) {}

// Pushes one timed move to where the target is now and does not complete itself. When that move
// ends, this state is entered again and aims at the target's new position, so the following goes
// on until the task ends or a scene object is missing.
void FollowState::Enter(Core::IStackStateMachine& stateMachine) {
    // Mode 0 is the builder's default movement, 1 runs, and 2 plays Walk at customSpeed. Another
    // mode, or a missing scene object, completes the state at once.
    if (mode < 0 || mode > 2 || !agentObject || !targetObject) {
        stateMachine.StateCompleted(this);
        return;
    }
    MoveState::MoveStateBuilder builder(agent, targetObject->Position());
    if (mode == 1) builder.Run();
    if (mode == 2) builder.CustomMode(StringToHash("Walk"), customSpeed);
    // A period of at least a frame keeps a target standing next to the agent from spinning
    // this loop within one frame.
    builder.IgnoreAnimations()
        .CompleteAfterTime(std::max(period, 0.001f))
        .SetArriveDistance(distance);
    stateMachine.PushState(builder.Build());
}

// --- FollowMonsterTask --------------------------------------------------------------------------

Core::StackStates FollowMonsterTask::States() {
    // Runs after the monster, aiming anew at least every 3 seconds. The chase has no end of its
    // own; the subscriptions made in OnStart provide it.
    return {std::make_shared<FollowState>(Agent(), target, 3, 1, 0)};
}

void FollowMonsterTask::OnStart() {
    PlayState(Agent(), "Run", true);
    std::weak_ptr<AgentTask> self = weak_from_this();
    // A monster someone else has reserved is only a second choice, so this task gives up as soon
    // as another monster is added and the agent can choose again. A task that made the reservation
    // itself stays with its target.
    if (targets->IsReserved(target)) {
        targetAlreadyReserved = true;
        changeTargetSub = targets->ObserveAdd().Subscribe([self](const auto&) {
            if (auto task = self.lock()) task->Cancel();
        });
    } else {
        // The flag records that the reservation is this task's own, so that End does not free one
        // held by another mystic.
        targets->Reserve(target);
        reserved = true;
    }
    // The pointer is copied so that removals of other monsters are sorted out without touching the
    // task. Removal of the chased one counts as finishing, not cancelling.
    IAgent* chased = target;
    finishSub = targets->ObserveRemove().Subscribe([self, chased](const auto& removed) {
        if (removed.value != chased) return;
        if (auto task = self.lock()) task->Finish();
    });
}

// Clearing the flag after freeing means a repeated call can't release a reservation somebody else
// has made since.
void FollowMonsterTask::End() {
    CancelSequence();
    if (reserved) targets->SetFree(target);
    reserved = false;
    changeTargetSub.Dispose();
    finishSub.Dispose();
    PlayState(Agent(), "Idle", true);
}

// --- MoveInToBlockTask --------------------------------------------------------------------------

Core::StackStates MoveInToBlockTask::States() {
    IAgent* figure = Agent();
    BlockEntranceAreas areas;
    // The entrance is used only if both areas exist and each yields a point. Missing areas lead
    // quietly to the fallback below; areas without a point are logged first.
    if (block && block->EntranceAreas(areas) && areas.outer && areas.inner) {
        const std::optional<Platform::Vector3> outside = areas.outer->RandomPointInsideAnyRect();
        const std::optional<Platform::Vector3> inside = areas.inner->RandomPointInsideAnyRect();
        if (outside && inside) {
            Platform::Engine::Ref<Platform::Engine::SceneObject> object(
                figure ? figure->SceneTransform() : nullptr);
            const Platform::Vector3 from = *outside;
            // The order matters: current movement is interrupted and mesh updating stopped, a
            // frame passes, and only then is the agent warped outside and sent running in. Both
            // points are already fixed when the list is built.
            return {
                std::make_shared<Core::ActionState>([figure, object] {
                    if (!object) return;
                    if (MovementBehaviour* movement = figure->MovementBehaviour())
                        movement->InterruptMovement();
                }),
                std::make_shared<StopNavMeshUpdating>(figure),
                std::make_shared<WaitForFramesState>(1),
                std::make_shared<Core::ActionState>([figure, object, from] {
                    // The scene object stands guard for the raw figure pointer, which must not be
                    // used once the object is gone.
                    if (!object) return;
                    if (Platform::Nav::NavMeshAgent* mesh = figure->MeshAgent()) mesh->Warp(from);
                }),
                MoveState::MoveStateBuilder(figure, *inside).Run().SetArriveDistance(1).Build(),
            };
        }
        Platform::Log::Error("MoveInToBlockTask: the block's entrance areas are empty");
    }
    // Without a hang-around behaviour the agent's own position is the goal, so the run ends where
    // it stands.
    Platform::Vector3 point = PositionOf(figure);
    if (block && block->HangAroundBehaviour())
        point = block->HangAroundBehaviour()->NothingToDoPoint();
    auto run = std::make_shared<MoveState>(point, figure, MoveMode::Custom, 3.5f, -1.0f);
    run->animHash = StringToHash("Run");
    return {run};
}

// Only a finished walk counts as being inside; a cancelled one leaves the status alone. The
// gathering may be gone by now, hence the lock.
void MoveInToBlockTask::OnFinish() {
    StackTask::OnFinish();
    if (auto gather = gatherSource.lock()) gather->SetStatus(Agent(), true);
}

// --- GetRidEggsTask -----------------------------------------------------------------------------

Core::StackStates GetRidEggsTask::States() {
    IAgent* figure = Agent();
    const Platform::Vector3 entrance = room ? room->EntrancePoint() : PositionOf(figure);
    return {MoveState::MoveStateBuilder(figure, entrance).SetArriveDistance(10).Build(),
            std::make_shared<GetRidEggsDecision>(shared_from_this(), room)};
}

// Looked up afresh on every call, and null if the task has gone or its agent carries no bag.
IEggCarrier* GetRidEggsDecision::Bag() const {
    auto owner = Task();
    return owner ? dynamic_cast<IEggCarrier*>(owner->Agent()) : nullptr;
}

bool GetRidEggsDecision::AdditionalCompletionConditions() {
    IEggCarrier* bag = Bag();
    // A damaged count below zero is an empty bag, not one that never empties.
    return !bag || bag->EggsNumber() <= 0 || !room;
}

// Deals with one egg per round: a free store first, then the shredder, then the fallback. Bag and
// room are used unchecked, which relies on AdditionalCompletionConditions having returned false
// just before.
void GetRidEggsDecision::Continue(Core::IStackStateMachine& stateMachine) {
    auto owner = Task();
    IAgent* figure = owner ? owner->Agent() : nullptr;
    IEggCarrier* bag = Bag();
    if (IEggStore* store = room->FreeEggStore(figure)) {
        // The egg changes hands after the interaction, in a single step, so an interaction broken
        // off leaves both bag and store as they were.
        stateMachine.PushStates(
            {store->GetInteraction(figure), std::make_shared<Core::ActionState>([bag, store] {
                 bag->PutEgg();
                 store->AddEgg();
             })});
        return;
    }
    if (Core::StackStatePtr shredder = room->ShredderInteraction(figure)) {
        stateMachine.PushStates(
            {shredder, std::make_shared<Core::ActionState>([bag] { bag->PutEgg(); })});
        return;
    }
    // No egg is put away here, so the bag still holds it when the choice is next made.
    stateMachine.PushState(room->FallbackActivity(figure));
}

// --- Transport ----------------------------------------------------------------------------------

Core::StackStates TransportTask_Monster::States() {
    // Speed is read when this list is built, so the carrier has to set it before handing the task
    // over.
    return {MoveState::MoveStateBuilder(Agent(), position)
                .CustomMode(StringToHash("Walk"), Speed)
                .Build()};
}

void TransportTask_Monster::OnStart() {
    SetBool(Agent(), "Stun", true);
    if (IAgentTaskEffects* effects = EffectsOf(Agent())) effects->ToggleStunEffect(true);
}

// Unlike OnFinish, this takes the stars away too, as no cell will do so for a monster left on the
// way.
void TransportTask_Monster::OnCancel() {
    StackTask::OnCancel();
    SetBool(Agent(), "Stun", false);
    if (IAgentTaskEffects* effects = EffectsOf(Agent())) effects->ToggleStunEffect(false);
}

void TransportTask_Monster::OnFinish() {
    StackTask::OnFinish();
    // The cell takes the stun effect away when the monster arrives.
    SetBool(Agent(), "Stun", false);
}

// The monster walks to the cell's entrance; without a cell its goal is the place where it stands
// now.
TransportTask_Mystic::TransportTask_Mystic(IAgent* target, IContainmentCellWork* cell)
    : target(target),
      targetObject(target ? target->SceneTransform() : nullptr),
      cell(cell),
      transportTask(std::make_shared<TransportTask_Monster>(cell ? cell->EntrancePosition()
                                                                 : PositionOf(target))) {}

// A carrier passes itself as exceptAgent to look past its own entry in the list and find who else
// has the monster.
std::shared_ptr<TransportTask_Mystic> TransportTask_Mystic::TryFindActiveTask(IAgent* monster,
                                                                              IAgent* exceptAgent) {
    for (const auto& task : tasks)
        if (task->target == monster && task->Agent() != exceptAgent) return task;
    return nullptr;
}

// Compares cells, not monsters: two transports to the same cell are similar, and so are two that
// have no cell.
bool TransportTask_Mystic::HaveSimilarTask(const TransportTask_Mystic& task) {
    return std::any_of(tasks.begin(), tasks.end(), [&](const auto& other) {
        return other.get() != &task && other->cell == task.cell;
    });
}

// Null if the source is gone or of another kind; callers then skip telling it.
std::shared_ptr<TransportMonsterTaskSource> TransportTask_Mystic::TransportSource() const {
    return std::dynamic_pointer_cast<TransportMonsterTaskSource>(Source());
}

void TransportTask_Mystic::OnStart() {
    tasks.push_back(std::static_pointer_cast<TransportTask_Mystic>(shared_from_this()));
    if (auto former = TryFindActiveTask(target, Agent())) {
        // The former carrier chooses again while it is cancelled; at an equal distance it would
        // take the monster straight back, and the two would pass it to and fro for ever.
        const bool outer = !takingOver;
        // Cancelling can start further transports before it returns. Only the outermost call
        // lowers the flag, so it stays up through the nested ones.
        takingOver = true;
        former->Cancel();
        if (outer) takingOver = false;
    }
    // Cancelling the former carrier may have ended this task as well, and then nothing more may be
    // set up.
    if (IsEnded()) return;
    // The slower of the two sets the pace, so neither is left behind: 1.2 and 0.8 give 0.8. This
    // must come before either task builds its states, as both copy the value.
    if (IAgent* mystic = Agent(); mystic && TargetAlive())
        transportTask->Speed = std::min(mystic->WalkSpeed(), target->WalkSpeed());
    if (!TargetAlive()) {
        Cancel();
        return;
    }
    std::weak_ptr<AgentTask> self = weak_from_this();
    // The current value comes at once: a monster dead already ends the task here.
    cancelSub = target->Alive().Subscribe([self](bool alive) {
        if (alive) return;
        if (auto task = self.lock()) task->Cancel();
    });
}

Core::StackStates TransportTask_Mystic::States() {
    IAgent* mystic = Agent();
    std::weak_ptr<AgentTask> self = weak_from_this();
    auto start = std::make_shared<Core::ActionState>([self] {
        auto task = std::static_pointer_cast<TransportTask_Mystic>(self.lock());
        if (!task || task->IsEnded() || !task->TargetAlive()) return;
        // The monster gets its task only now that the mystic has reached it, so it does not set
        // off alone.
        if (BrainController* brain = BrainController::Of(task->target))
            brain->ReviewTask(task->transportTask, nullptr);
        // Handing over the task may end this one. Subscribing after that would leave a
        // subscription that Unlist has already passed by.
        if (task->IsEnded()) return;
        // The monster's arrival is noticed by polling its task on each update. Only Finished
        // counts, so a cancelled walk is not taken for a delivery.
        task->transportSub = Platform::Rx::EveryUpdate().Subscribe([self](std::int64_t) {
            auto current = std::static_pointer_cast<TransportTask_Mystic>(self.lock());
            if (current && current->transportTask->TaskStatus() == TaskStatus::Finished)
                current->Finish();
        });
        PlayState(task->Agent(), "Walk", true);
    });
    return {
        MoveState::MoveStateBuilder(mystic, PositionOf(target)).Run().SetArriveDistance(1).Build(),
        start, std::make_shared<FollowState>(mystic, target, 1, 2, 1, transportTask->Speed)};
}

// The list owns its tasks, so erasing may drop the last reference while the members below are
// still needed. Callers therefore hold a shared pointer to the task first.
void TransportTask_Mystic::Unlist() {
    std::erase_if(tasks, [this](const auto& task) { return task.get() == this; });
    transportSub.Dispose();
    cancelSub.Dispose();
}

void TransportTask_Mystic::OnFinish() {
    const AgentTaskPtr keep = shared_from_this();
    StackTask::OnFinish();
    Unlist();
    if (TargetAlive()) {
        if (auto* monster = dynamic_cast<ITransportedMonster*>(target)) {
            monster->RestoreHealth();
            monster->OnArrivedToCell();
        }
    }
    PlayState(Agent(), "Idle", true);
    // The monster is delivered, so its request is withdrawn.
    if (auto transport = TransportSource()) transport->CancelTransport(target);
}

void TransportTask_Mystic::OnCancel() {
    const AgentTaskPtr keep = shared_from_this();
    StackTask::OnCancel();
    Unlist();
    // TargetAlive guards the use of the pointer, while Alive tells whether the monster lives; both
    // are needed here.
    const bool alive = TargetAlive() && target->Alive().Value();
    if (TargetAlive()) {
        BrainController* brain = BrainController::Of(target);
        // Only this task's own walk is stopped. When a second mystic takes over, the former's walk
        // is cancelled here and the living monster stunned, so it waits until the new carrier
        // arrives and hands it another. If the walk was never handed over, the monster is left as
        // it is.
        if (brain && brain->CurrentTask() == transportTask.get()) {
            transportTask->Cancel();
            if (auto* monster = dynamic_cast<ITransportedMonster*>(target); monster && alive)
                monster->Stun();
        }
    }
    PlayState(Agent(), "Idle", true);
    // A living monster keeps its request, so another mystic can still fetch it; only for one dead
    // or gone is it withdrawn.
    if (!alive)
        if (auto transport = TransportSource()) transport->CancelTransport(target);
}

}  // namespace Project
