#pragma once

#include "framework/state_machines/InstantState.h"
#include "presentation/world/input/InputController.h"
#include "scenarios/engine/ScenarioSafety.h"

namespace Project {

// The flows' input switches (loading, relocation, cloud checks). A flow that switches input takes
// it over: a scenario that had restricted it no longer gives it back when it ends.
//
// Switches input to its restricted mode (only allowed objects react) and completes; nothing to
// switch before the input controller exists.
class DisableInputState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        if (InputController* input = InputController::Instance()) input->SwitchToRestricted();
        ScenarioSafety::InputRestricted(false);
        stateMachine.StateCompleted(this);
    }
};

// Switches input back to its regular mode and completes.
class EnableInputState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        if (InputController* input = InputController::Instance()) input->SwitchToRegular();
        ScenarioSafety::InputRestricted(false);
        stateMachine.StateCompleted(this);
    }
};

}  // namespace Project
