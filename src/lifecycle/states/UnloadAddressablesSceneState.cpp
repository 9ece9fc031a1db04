#include "lifecycle/states/UnloadAddressablesSceneState.h"

namespace Project {

void UnloadAddressablesSceneState::Enter(Core::IStackStateMachine& stateMachine) {
    const StateWait::Token token = wait.Begin(stateMachine);
    Platform::Engine::AddressableScenes::UnloadSceneAsync(handle).OnCompleted([this, token] {
        Core::IStackStateMachine* machine = token.Machine();
        if (!machine) return;
        wait.End();
        machine->StateCompleted(this);
    });
}

void UnloadAddressablesSceneState::HandleMessage(Core::IStackStateMachine& stateMachine,
                                                 std::string_view) {
    wait.End();
    stateMachine.StateFailed(this);
}

}  // namespace Project
