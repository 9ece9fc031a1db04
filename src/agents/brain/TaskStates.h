#pragma once

#include <memory>

#include "agents/brain/AgentTask.h"
#include "framework/state_machines/InstantState.h"
#include "platform/anim/Animator.h"

namespace Project {

// A decision loop of a task: completes when the task is marked for completion or its own
// condition holds, else pushes more work on top of itself and decides again when that is done.
// The task is held weakly (the task holds its states); a task that is gone completes the loop.
class CheckCompletionState : public Core::InstantState {
public:
    explicit CheckCompletionState(const std::shared_ptr<AgentTask>& task) : task(task) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

protected:
    virtual bool AdditionalCompletionConditions() { return false; }
    virtual void Continue(Core::IStackStateMachine& stateMachine) = 0;
    std::shared_ptr<AgentTask> Task() const { return task.lock(); }

    std::weak_ptr<AgentTask> task;
};

// Completes once the task is marked for completion, checking every `period` seconds of scaled
// time.
class WaitForCompletionState : public Core::InstantState {
public:
    WaitForCompletionState(const std::shared_ptr<AgentTask>& task, float period)
        : task(task), period(period) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::weak_ptr<AgentTask> task;
    float period;
};

// Completes when the clip that plays on layer 0 has run once through, checking every frame (the
// first check only arms it).
class WaitForAnimationEndState : public CheckCompletionState {
public:
    WaitForAnimationEndState(const std::shared_ptr<AgentTask>& task,
                             Platform::Anim::Animator* animator)
        : CheckCompletionState(task), animator(animator) {}

protected:
    bool AdditionalCompletionConditions() override;
    void Continue(Core::IStackStateMachine& stateMachine) override;

private:
    bool isFirstFrame = true;
    Platform::Engine::Ref<Platform::Anim::Animator> animator;
};

}  // namespace Project
