#include "framework/state_machines/InstantState.h"

namespace Core {

void InstantState::HandleMessage(IStackStateMachine&, std::string_view) {
    throw NotImplementedError("InstantState does not handle messages");
}

void ActionState::Enter(IStackStateMachine& stateMachine) {
    if (actions) actions();
    stateMachine.StateCompleted(this);
}

void EmptyState::Enter(IStackStateMachine& stateMachine) {
    stateMachine.StateCompleted(this);
}

void FuncState::Enter(IStackStateMachine& stateMachine) {
    stateMachine.ReplaceState(getter ? getter() : nullptr);
}

void CompositeState::Enter(IStackStateMachine& stateMachine) {
    // A copy: the machine releases this state while the list is being pushed.
    stateMachine.ReplaceState(StackStates(states));
}

}  // namespace Core
