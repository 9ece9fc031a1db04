/*
 * Turns four staff jobs (hanging around, resting, researching, draining a cell) into states for an
 * agent's state machine. Each task's States() supplies the opening states, and the instant states
 * among them choose on entry between completing, being replaced by real work and pushing work
 * above themselves. Draining also watches the cell's occupant stream, so that job can end from
 * outside its states.
 */
#include "agents/tasks/StaffWorkTasks.h"

#include "lifecycle/time/WaitStates.h"
#include "platform/log/Log.h"
#include "presentation/world/movement/MoveState.h"

namespace Project {

Core::StackStates HangAroundTask::States() {
    return {
        std::make_shared<HangAroundDecision>(shared_from_this(), hangAroundBehaviour, maxCycles)};
}

bool HangAroundDecision::AdditionalCompletionConditions() {
    // The count starts at -1, so with maxCycles 1 the first call reaches 0 and goes on, and the
    // second reaches 1 and completes.
    ++cyclesPassed;
    return cyclesPassed >= maxCycles && maxCycles > 0;
}

void HangAroundDecision::Continue(Core::IStackStateMachine& stateMachine) {
    auto owner = Task();
    Core::StackStatePtr activity =
        hangAroundBehaviour && owner
            ? hangAroundBehaviour->FindSomethingToDo(owner->Agent(), MoveMode::Walk)
            : nullptr;
    if (!activity) {
        // Nothing to do at all: wait a second rather than deciding again within the frame.
        Platform::Log::Error("HangAroundDecision: the place has nothing to do");
        activity = std::make_shared<WaitState>(1.0f, false);
    }
    stateMachine.PushState(std::move(activity));
}

Core::StackStates RestTask::States() {
    Core::StackStates states;
    if (route) states = route->PatrolStates(Agent());
    if (states.empty()) {
        Platform::Log::Error("RestTask: the center has no patrol route");
        states.push_back(std::make_shared<WaitState>(1.0f, false));
    }
    return states;
}

Core::StackStates ResearchTask::States() {
    return {std::make_shared<ResearchState>(shared_from_this(), laboratory)};
}

void ResearchState::Enter(Core::IStackStateMachine& stateMachine) {
    // The task is held weakly; once it is gone the agent is null and the state completes without
    // asking the laboratory.
    auto owner = task.lock();
    IAgent* agent = owner ? owner->Agent() : nullptr;
    if (!laboratory || !agent) {
        stateMachine.StateCompleted(this);
        return;
    }
    if (IWorkFacility* facility = laboratory->GetFacilityForAgent(agent))
        if (Core::StackStatePtr work = facility->GetInteraction(agent, -1)) {
            stateMachine.ReplaceState(std::move(work));
            return;
        }
    // A limit of 1 allows a single activity before the decision completes.
    stateMachine.ReplaceState(
        std::make_shared<HangAroundDecision>(owner, laboratory->HangAroundBehaviour(), 1));
}

Core::StackStates CollectParaenergyTask::States() {
    return {std::make_shared<CollectParaenergyState>(cell, Agent())};
}

void CollectParaenergyTask::OnStart() {
    if (!cell) {
        Finish();
        return;
    }
    // The subscription is a member of the task, so a strong pointer in its callback would make a
    // cycle that keeps both alive.
    std::weak_ptr<AgentTask> self = weak_from_this();
    // The current occupant comes at once: an empty cell ends the task before its states run.
    sub = cell->OccupantStream().Subscribe([self](IAgent* occupant) {
        if (occupant) return;
        if (auto task = self.lock()) task->Finish();
    });
}

void CollectParaenergyTask::OnCancel() {
    StackTask::OnCancel();
    sub.Dispose();
}

void CollectParaenergyTask::OnFinish() {
    StackTask::OnFinish();
    sub.Dispose();
}

void CollectParaenergyState::Enter(Core::IStackStateMachine& stateMachine) {
    // Checked on entry because the occupant may have left since the task was made.
    if (!cell || !cell->Occupant() || !cell->CellFacility()) {
        stateMachine.StateCompleted(this);
        return;
    }
    Core::StackStatePtr work = cell->CellFacility()->GetInteraction(agent, -1);
    if (!work) {
        stateMachine.StateCompleted(this);
        return;
    }
    stateMachine.PushState(std::move(work));
}

}  // namespace Project
