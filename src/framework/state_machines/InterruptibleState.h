#pragma once

#include <string_view>

#include "framework/state_machines/IInterruptibleState.h"
#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/IStackStateMachine.h"

namespace Core {

// Base of states that wait (timers, answers, frames) and can be interrupted. Entering an
// already interrupted machine skips the work: a Complete interruption completes the state on
// start, a Cancel one cancels it. Every state cancels by stopping its work and failing
// without an error, so a cancelled machine is failed without error.
class InterruptibleState : public IStackState, public IInterruptibleState {
public:
    void Interrupt(IStackStateMachine& stateMachine, InterruptionMode mode) override;
    void Enter(IStackStateMachine& stateMachine) override;
    void HandleMessage(IStackStateMachine& stateMachine, std::string_view context) override;

protected:
    // Does the state's work.
    virtual void PerformState(IStackStateMachine& stateMachine) = 0;
    // Stops the running work and reports completed.
    virtual void InterruptAndComplete(IStackStateMachine& stateMachine) = 0;
    // Stops the work and reports failed.
    virtual void Cancel(IStackStateMachine& stateMachine) = 0;
    // Reports completed without doing the work.
    virtual void CompleteOnStart(IStackStateMachine& stateMachine) = 0;

    // The machine that entered the state last; null before the first Enter.
    IStackStateMachine* stateMachine = nullptr;
};

}  // namespace Core
