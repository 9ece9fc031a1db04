#pragma once

#include "framework/state_machines/InstantState.h"
#include "presentation/world/input/InputController.h"

namespace Project {

// Switches input to its restricted mode (only allowed objects react) and completes; nothing to
// switch before the input controller exists.
class DisableInputState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        if (InputController* input = InputController::Instance()) input->SwitchToRestricted();
        stateMachine.StateCompleted(this);
    }
};

// Switches input back to its regular mode and completes.
class EnableInputState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        if (InputController* input = InputController::Instance()) input->SwitchToRegular();
        stateMachine.StateCompleted(this);
    }
};

}  // namespace Project
