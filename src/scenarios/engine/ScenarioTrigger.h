#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/state_machines/IInterruptibleState.h"
#include "lifecycle/contracts/ScenarioStep.h"

namespace Project {

// Decides when a scenario becomes eligible. Armed by the scenario on its clone (Enable), it
// fires its listeners; placed in a step list, it holds the scenario there until it fires.
class ScenarioTrigger : public ScenarioStep, public Core::IInterruptibleState {
public:
    using Listener = std::function<void()>;

    // As a step: remembers the machine and starts watching.
    void Enter(Core::IStackStateMachine& stateMachine) override;
    // Complete or Cancel: stops watching, forgets the machine and the listeners and fails the
    // step; any other mode is a std::out_of_range("mode").
    void Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) override;
    // Starts watching; may fire at once.
    virtual void Enable() = 0;
    // Stops watching.
    virtual void Cancel() {}

    void AddListener(Listener listener) { listeners.value.push_back(std::move(listener)); }
    void RemoveListeners() { listeners.value.clear(); }

protected:
    // Reports completion to the machine it runs in as a step, then calls the listeners.
    void InvokeOnTrigger();

    Fresh<Core::IStackStateMachine*> stackStateMachine;

private:
    Fresh<std::vector<Listener>> listeners;
};

// Tested by the scenario when its last needed trigger fires. Conditions hold no run state, so
// the authored ones are asked directly.
class ScenarioCondition {
public:
    virtual ~ScenarioCondition() = default;
    virtual bool IsMet() const = 0;
};

}  // namespace Project
