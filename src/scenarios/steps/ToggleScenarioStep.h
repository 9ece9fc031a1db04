#pragma once

#include "framework/state_machines/IStackStateMachine.h"
#include "lifecycle/contracts/ScenarioStep.h"

namespace Project {

// A step that switches something on (toggle set) or off, then completes within Enter.
class ToggleScenarioStep : public ScenarioStep {
public:
    bool toggle = false;

    void Enter(Core::IStackStateMachine& stateMachine) override {
        if (toggle)
            ToggleOn();
        else
            ToggleOff();
        stateMachine.StateCompleted(this);
    }

protected:
    virtual void ToggleOn() = 0;
    virtual void ToggleOff() = 0;
};

}  // namespace Project
