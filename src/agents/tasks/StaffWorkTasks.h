/*
 * Declares the staff's long-running jobs, each as a task paired, where a choice has to wait until
 * the state is entered, with a state that makes it. The tasks pass their place, and where needed
 * themselves or their agent, on to those states. Places are held as plain pointers that nothing
 * here deletes, so they have to outlive the tasks and states using them.
 */
#pragma once

#include <memory>

#include "agents/brain/AgentTask.h"
#include "agents/brain/TaskStates.h"
#include "agents/tasks/AgentRoles.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "platform/rx/Subscription.h"

namespace Project {

// Idles at a place for a number of activities; 0 or fewer cycles never end by themselves.
class HangAroundTask final : public StackTask {
public:
    HangAroundTask(IHangAroundBehaviour* hangAroundBehaviour, int maxCycles)
        : hangAroundBehaviour(hangAroundBehaviour), maxCycles(maxCycles) {}
    int MaxCycles() const { return maxCycles; }

protected:
    Core::StackStates States() override;

private:
    IHangAroundBehaviour* hangAroundBehaviour;
    int maxCycles;
};

// Picks one activity at a time and counts how many times it was asked whether to complete; the
// count lives in this object, so a new decision starts afresh.
class HangAroundDecision final : public CheckCompletionState {
public:
    HangAroundDecision(const std::shared_ptr<AgentTask>& task,
                       IHangAroundBehaviour* hangAroundBehaviour, int maxCycles)
        : CheckCompletionState(task),
          hangAroundBehaviour(hangAroundBehaviour),
          maxCycles(maxCycles) {}
    int CyclesPassed() const { return cyclesPassed; }

protected:
    bool AdditionalCompletionConditions() override;
    void Continue(Core::IStackStateMachine& stateMachine) override;

private:
    IHangAroundBehaviour* hangAroundBehaviour;
    int maxCycles;
    // One below zero because the check made before the first activity is counted too.
    int cyclesPassed = -1;
};

// A mystic walks the center's patrol route.
class RestTask final : public StackTask {
public:
    explicit RestTask(IRestRoute* route) : route(route) {}

protected:
    Core::StackStates States() override;

private:
    // May be null: the task then waits one second instead of patrolling.
    IRestRoute* route;
};

// A scientist works one facility of the laboratory, or hangs around once when none is free.
class ResearchTask final : public StackTask {
public:
    explicit ResearchTask(ILaboratoryWork* laboratory) : laboratory(laboratory) {}
    ILaboratoryWork* Laboratory() const { return laboratory; }

protected:
    Core::StackStates States() override;

private:
    ILaboratoryWork* laboratory;
};

class ResearchState final : public Core::InstantState {
public:
    ResearchState(const std::shared_ptr<AgentTask>& task, ILaboratoryWork* laboratory)
        : task(task), laboratory(laboratory) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    // Weak, so that a state still on a stack does not keep its task alive.
    std::weak_ptr<AgentTask> task;
    ILaboratoryWork* laboratory;
};

// A scientist drains an occupied cell until its prisoner leaves.
class CollectParaenergyTask final : public StackTask {
public:
    explicit CollectParaenergyTask(IContainmentCellWork* cell) : cell(cell) {}
    IContainmentCellWork* Cell() const { return cell; }

protected:
    void OnStart() override;
    void OnCancel() override;
    void OnFinish() override;
    Core::StackStates States() override;

private:
    IContainmentCellWork* cell;
    // Set in OnStart only when there is a cell, and disposed on both cancel and finish.
    Platform::Rx::Subscription sub;
};

class CollectParaenergyState final : public Core::InstantState {
public:
    CollectParaenergyState(IContainmentCellWork* cell, IAgent* agent) : cell(cell), agent(agent) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    IContainmentCellWork* cell;
    IAgent* agent;
};

}  // namespace Project
