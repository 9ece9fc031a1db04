#include "scenarios/engine/ScenarioTrigger.h"

#include <stdexcept>

#include "framework/state_machines/IStackStateMachine.h"

namespace Project {

void ScenarioTrigger::Enter(Core::IStackStateMachine& stateMachine) {
    stackStateMachine.value = &stateMachine;
    // A machine interrupted already (a cancelled scenario going on past a step that completed
    // on the interruption) stops here.
    if (stateMachine.InterruptionMode() != Core::InterruptionMode::NotInterrupted) {
        Interrupt(stateMachine, stateMachine.InterruptionMode());
        return;
    }
    Enable();
}

void ScenarioTrigger::Interrupt(Core::IStackStateMachine& stateMachine,
                                Core::InterruptionMode mode) {
    if (mode != Core::InterruptionMode::Complete && mode != Core::InterruptionMode::Cancel)
        throw std::out_of_range("mode");
    Cancel();
    stackStateMachine.value = nullptr;
    listeners.value.clear();
    stateMachine.StateFailed(this);
}

void ScenarioTrigger::InvokeOnTrigger() {
    // Both may end this trigger's run (the machine moves on, a listener cancels the scenario):
    // the listeners are taken first.
    std::vector<Listener> calling = listeners.value;
    if (Core::IStackStateMachine* machine = stackStateMachine.value) machine->StateCompleted(this);
    for (const Listener& listener : calling)
        if (listener) listener();
}

}  // namespace Project
