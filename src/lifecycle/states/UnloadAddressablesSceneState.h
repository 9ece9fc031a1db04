#pragma once

#include "framework/state_machines/InstantState.h"
#include "lifecycle/states/StateWait.h"
#include "platform/assets/AddressableScenes.h"

namespace Project {

// Unloads the scene of a load handle (releasing it) and completes when the unload has
// finished. A message from the machine fails it without an error.
class UnloadAddressablesSceneState final : public Core::InstantState {
public:
    explicit UnloadAddressablesSceneState(Platform::Engine::SceneHandle handle)
        : handle(std::move(handle)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;
    void HandleMessage(Core::IStackStateMachine& stateMachine, std::string_view context) override;

private:
    Platform::Engine::SceneHandle handle;
    StateWait wait;
};

}  // namespace Project
