/*
 * Runs one interaction of an agent with an object as a single state of an outer flow. FromInfo
 * copies a point's settings into a composite state, Build binds the agent, and entering the state
 * assembles a list of steps and runs them as an inner sequence. The end of that sequence comes
 * back through OnFinished, which frees the point and reports to the outer machine; a failed run
 * first goes through Reset to stop movement, put items away and tell the listeners. If the flow is
 * dropped midway, the destructor does a shorter clean-up instead. The point's occupied flag and
 * handler list are shared with its owner through the info.
 */
#include "presentation/world/Interactions.h"

#include <algorithm>

#include "lifecycle/time/WaitStates.h"
#include "platform/log/Log.h"
#include "presentation/world/EquipmentController.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

using Composite = InteractionBuilder::CompositeInteractionState;

namespace {

// Tells the listeners that the interaction started (or completed). A handler that cancels the
// task meanwhile interrupts it: the remaining handlers are still told, and it then fails
// instead of completing.
//
// The states hold their interaction weakly (it owns them) and keep it alive while they call out,
// since a handler's reaction may end the flow that holds the interaction.
class HandlersState : public Core::IStackState, public Core::IInterruptibleState {
public:
    HandlersState(std::weak_ptr<Composite> owner, bool completedStep)
        : owner(std::move(owner)), completedStep(completedStep) {}

    void Enter(Core::IStackStateMachine& machine) override {
        if (std::shared_ptr<Composite> keep = owner.lock())
            keep->ForEachHandler([&](IInteractionHandler& handler, IAgent* agent) {
                if (completedStep)
                    handler.OnCompleted(agent, keep->info.get());
                else
                    handler.OnStarted(agent, keep->info.get());
            });
        // Also reached when the interaction is gone: nobody is told and the step still completes.
        // After an interruption StateFailed was already sent, so completing as well would report
        // the step twice.
        if (!interrupted) machine.StateCompleted(this);
    }
    void HandleMessage(Core::IStackStateMachine&, std::string_view) override {}
    // The mode makes no difference, each one fails the step. The flag is set first so that it
    // already holds while the machine reacts.
    void Interrupt(Core::IStackStateMachine& machine, Core::InterruptionMode mode) override {
        interrupted = true;
        machine.StateFailed(this);
    }

private:
    std::weak_ptr<Composite> owner;
    bool completedStep;
    bool interrupted = false;
};

// Last step of the clean-up started by Reset, so listeners hear of the interruption after the
// steps that put items away and start the idle animations.
class OnInterruptedState : public Core::InstantState {
public:
    explicit OnInterruptedState(std::weak_ptr<Composite> owner) : owner(std::move(owner)) {}
    void Enter(Core::IStackStateMachine& machine) override {
        if (std::shared_ptr<Composite> keep = owner.lock())
            keep->ForEachHandler([&](IInteractionHandler& handler, IAgent* agent) {
                handler.OnInterrupted(agent, keep->info.get());
            });
        machine.StateCompleted(this);
    }

private:
    std::weak_ptr<Composite> owner;
};

}  // namespace

// --- InteractionInfo -------------------------------------------------------------------------

InteractionInfo::InteractionInfo()
    : agentState(AnimHashes::IdleState()), targetState(AnimHashes::ActionState()) {}

void InteractionInfo::AddHandler(IInteractionHandler* handler) {
    // Made on first use. An interaction built earlier copied a null pointer and does not see
    // handlers added later, while one built afterwards shares this list and does.
    if (!Handlers) Handlers = std::make_shared<std::vector<IInteractionHandler*>>();
    // Adding the same handler twice keeps one entry, so one removal is enough.
    if (std::find(Handlers->begin(), Handlers->end(), handler) == Handlers->end())
        Handlers->push_back(handler);
}

void InteractionInfo::RemoveHandler(IInteractionHandler* handler) {
    if (!Handlers) return;
    // Removing an unknown handler changes nothing. An emptied list is kept, so interactions
    // already built go on sharing it.
    std::erase(*Handlers, handler);
}

// --- InteractionBuilder ----------------------------------------------------------------------

InteractionBuilder InteractionBuilder::FromInfo(std::shared_ptr<InteractionInfo> info) {
    InteractionBuilder builder;
    builder.state = std::make_shared<CompositeInteractionState>();
    CompositeInteractionState& s = *builder.state;
    // Without an info the state keeps its defaults: no approach point, no items, animation state
    // 0, and no listeners to call.
    if (info) {
        s.approachPoint = info->approach;
        s.moveMode = info->moveMode;
        s.handleWarp = info->warpOnApproach;
        s.warpPoint = info->warp;
        s.randomizeAnimationTime = info->randomizeAnimationTime;
        s.targetState = info->targetState;
        s.targetAnimator = info->targetAnimator;
        s.animationState = info->agentState;
        s.items = info->items;
        // Shares the list by pointer, unlike the settings above, which are copies that later edits
        // to the point do not reach.
        s.handlers = info->Handlers;
    }
    // Moved last, because the copies above still read through info.
    s.info = std::move(info);
    return builder;
}

std::shared_ptr<Core::IStackState> InteractionBuilder::Build(IAgent* agent, float waitTime) {
    // Build returns the one state made by FromInfo, not a copy. Calling it twice on a builder
    // rebinds the first result to the second agent.
    state->agent = agent;
    // Tracks the figure beside the raw agent pointer, so AgentAlive can tell when that pointer
    // must no longer be followed.
    state->agentObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(
        agent ? agent->SceneTransform() : nullptr);
    state->waitTime = waitTime;
    state->handleWait = true;
    return state;
}

// --- CompositeInteractionState ---------------------------------------------------------------

Composite::~CompositeInteractionState() {
    // A state that was never entered has no sequence, and a finished one has already freed the
    // point in OnFinished, so neither needs anything here.
    if (!ssm || ssm->IsFinished()) return;
    if (info) info->IsOccupied = false;
    if (AgentAlive())
        if (MovementBehaviour* movement = agent->MovementBehaviour()) {
            // Locks to null once the movement is gone. The checks below also pass over one that
            // was replaced or has ended.
            const std::shared_ptr<MovementInfo> ours = walk.lock();
            if (ours && ours == movement->CurrentMovement() &&
                ours->status == MovementStatus::Active)
                movement->InterruptMovement();
        }
    // Called directly, since weak references to this object no longer lock once its destruction
    // has begun, so a step could not do it.
    DisarmAll();
}

Platform::Anim::Animator* Composite::AgentAnimator() const {
    return AgentAlive() ? agent->AnimationController() : nullptr;
}

void Composite::DisarmAll() {
    // Checked on every call, as the figure may vanish during the run. An interaction that fails
    // after its put-away step comes here twice, the second time from Reset.
    if (!AgentAlive()) return;
    if (EquipmentController* equipment = agent->EquipmentController())
        equipment->DisarmAndReleaseAll();
}

void Composite::PerformState(Core::IStackStateMachine& machine) {
    // Set before the sequence starts: a sequence that ended at once would clear the flag in
    // OnFinished, and setting it afterwards would leave the point occupied.
    if (info) info->IsOccupied = true;
    Core::StackStates states;
    states.reserve(11);
    // Read once on entry, so an approach point that moves later does not change where this walk
    // leads.
    Platform::Vector3 approach = approachPoint ? approachPoint->Position() : Platform::Vector3{};
    if (!approachPoint)
        Platform::Log::Error(
            "Interaction without an approach point: the agent walks to the origin");
    states.push_back(std::make_shared<MoveState>(approach, agent, moveMode, 3.5f, -1.0f));
    // Both steps are added or neither. If warping is asked for but the warp point is gone, the
    // agent stays where the walk ended.
    if (handleWarp && warpPoint) {
        states.push_back(std::make_shared<StopNavMeshUpdating>(agent));
        states.push_back(std::make_shared<WarpToTarget>(
            AgentAlive() ? agent->SceneTransform() : nullptr, warpPoint.Get()));
    }
    // A strong reference would close a cycle from interaction to sequence to step and back, and
    // the destructor would then not run for a dropped flow. This relies on the state being owned
    // by a shared pointer, as FromInfo makes it.
    const std::weak_ptr<Composite> weak = weak_from_this();
    if (!items.empty())
        states.push_back(std::make_shared<Core::ActionState>([weak] {
            std::shared_ptr<Composite> self = weak.lock();
            if (!self || !self->AgentAlive()) return;
            if (EquipmentController* equipment = self->agent->EquipmentController())
                equipment->Equip(self->items);
        }));
    states.push_back(std::make_shared<HandlersState>(weak, false));
    // State 0 means the agent gets no animation step, and the same test below skips its return to
    // idle. The target's steps are added either way.
    if (animationState != 0)
        states.push_back(std::make_shared<SetAnimationsState>(AgentAnimator(), animationState,
                                                              randomizeAnimationTime, -1.0f));
    states.push_back(
        std::make_shared<SetAnimationsState>(targetAnimator.Get(), targetState, false, -1.0f));
    if (waitTime > 0)
        states.push_back(std::make_shared<WaitState>(waitTime, false));
    else
        states.push_back(std::make_shared<WaitForCancellationState>());
    states.push_back(std::make_shared<Core::ActionState>([weak] {
        if (std::shared_ptr<Composite> self = weak.lock()) self->DisarmAll();
    }));
    if (animationState != 0)
        states.push_back(std::make_shared<SetAnimationsState>(
            AgentAnimator(), AnimHashes::IdleState(), true, -1.0f));
    states.push_back(std::make_shared<SetAnimationsState>(targetAnimator.Get(),
                                                          AnimHashes::IdleState(), false, -1.0f));
    states.push_back(std::make_shared<HandlersState>(weak, true));
    // The callback can run before ssm is assigned, when all steps end at once. OnFinished reads
    // the sequence it is given, not ssm, so it works then too.
    ssm = Core::SequenceSSM::CreateAndRun(
        [weak](Core::SequenceSSM& done) {
            if (std::shared_ptr<Composite> self = weak.lock()) self->OnFinished(done);
        },
        std::move(states));
    // The walk the move step started (the first step runs at once), so that a drop stops that
    // walk only, never a later one of the same figure.
    if (ssm && !ssm->IsFinished() && AgentAlive())
        if (MovementBehaviour* movement = agent->MovementBehaviour())
            walk = movement->CurrentMovement();
}

void Composite::OnFinished(Core::SequenceSSM& finished) {
    // Freed before the outer machine is told, so whatever that machine runs next finds the point
    // free.
    if (info) info->IsOccupied = false;
    Core::IStackStateMachine* machine = stateMachine;
    if (!finished.IsFailed()) {
        if (machine) machine->StateCompleted(this);
        return;
    }
    // Clean-up starts before the failure is reported, while the outer flow has not yet moved on.
    Reset();
    if (machine) machine->StateFailed(this);
}

void Composite::Reset() {
    // The pointer stays set when the figure is destroyed, so this stops only an interaction built
    // with no agent. With the figure gone the clean-up still runs, and the listeners get a null
    // agent.
    if (!agent) return;
    if (AgentAlive())
        if (MovementBehaviour* movement = agent->MovementBehaviour()) movement->InterruptMovement();
    const std::weak_ptr<Composite> weak = weak_from_this();
    // Runs as a separate sequence that is not stored in ssm, so a further Cancel does not reach
    // it.
    Core::SequenceSSM::RunDetached({std::make_shared<Core::ActionState>([weak] {
                                        if (std::shared_ptr<Composite> self = weak.lock())
                                            self->DisarmAll();
                                    }),
                                    std::make_shared<StartSyncedAnimations>(
                                        AgentAnimator(), AnimHashes::IdleState(), true,
                                        targetAnimator.Get(), AnimHashes::IdleState(), false),
                                    std::make_shared<OnInterruptedState>(weak)});
}

// Like CompleteOnStart, throws before changing anything, so the inner sequence and the occupied
// flag are left as they were.
void Composite::InterruptAndComplete(Core::IStackStateMachine&) {
    throw Core::NotImplementedError("CompositeInteractionState: only Cancel interrupts it");
}

void Composite::CompleteOnStart(Core::IStackStateMachine&) {
    throw Core::NotImplementedError("CompositeInteractionState: only Cancel interrupts it");
}

void Composite::Cancel(Core::IStackStateMachine& machine) {
    if (ssm) {
        // Nothing is reported here: the end of the sequence reaches the outer machine through
        // OnFinished, and failing the state here too would report it twice.
        ssm->Cancel();
        return;
    }
    // Cancelled before it began (entered in a cancelled flow): nothing to undo, but the flow
    // must still hear that it ended.
    machine.StateFailed(this);
}

}  // namespace Project
