/*
 * Unloads a scene and reports to the state machine through a wait token. A message ends the wait
 * first, so an unload callback that comes later finds no machine and reports nothing.
 */
#include "lifecycle/states/UnloadAddressablesSceneState.h"

namespace Project {

void UnloadAddressablesSceneState::Enter(Core::IStackStateMachine& stateMachine) {
    const StateWait::Token token = wait.Begin(stateMachine);
    try {
        Platform::Engine::AddressableScenes::UnloadSceneAsync(handle).OnCompleted([this, token] {
            Core::IStackStateMachine* machine = token.Machine();
            if (!machine) return;
            wait.End();
            machine->StateCompleted(this);
        });
    } catch (...) {
        // With the wait already over, this state may be gone, so the exception passes on before
        // any member is touched.
        if (!token.Alive()) throw;
        wait.End();
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
    }
}

void UnloadAddressablesSceneState::HandleMessage(Core::IStackStateMachine& stateMachine,
                                                 std::string_view) {
    wait.End();
    stateMachine.StateFailed(this);
}

}  // namespace Project
