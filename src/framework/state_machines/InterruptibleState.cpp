/*
 * Routes an interruption, or the mode found on entry, to the matching hook of the derived state.
 * After a Complete interruption, the running state gets InterruptAndComplete and interruptible
 * states entered later get CompleteOnStart.
 */
#include "framework/state_machines/InterruptibleState.h"

#include <stdexcept>

namespace Core {

void InterruptibleState::Interrupt(IStackStateMachine& machine, InterruptionMode mode) {
    switch (mode) {
        case InterruptionMode::Complete:
            InterruptAndComplete(machine);
            return;
        case InterruptionMode::Cancel:
            Cancel(machine);
            return;
        // Not a request a state can carry out, so it ends in the throw below.
        case InterruptionMode::NotInterrupted:
            break;
    }
    throw std::out_of_range("mode");
}

void InterruptibleState::Enter(IStackStateMachine& machine) {
    // Stored before the dispatch so that the hooks called below can already use it.
    stateMachine = &machine;
    switch (machine.InterruptionMode()) {
        case InterruptionMode::NotInterrupted:
            PerformState(machine);
            return;
        case InterruptionMode::Cancel:
            Cancel(machine);
            return;
        case InterruptionMode::Complete:
            CompleteOnStart(machine);
            return;
    }
    throw std::out_of_range("InterruptionMode");
}

void InterruptibleState::HandleMessage(IStackStateMachine&, std::string_view) {
    throw NotImplementedError("InterruptibleState does not handle messages");
}

}  // namespace Core
