#pragma once

#include "framework/state_machines/InstantState.h"

namespace Project {

// Switches input to its restricted mode (only allowed objects react) and completes. The input
// controller comes with the presentation's input task; until then there is nothing to switch.
class DisableInputState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        stateMachine.StateCompleted(this);
    }
};

// Switches input back to its regular mode and completes.
class EnableInputState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        stateMachine.StateCompleted(this);
    }
};

}  // namespace Project
