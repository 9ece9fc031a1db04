#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scene_objects/SingletonBehaviour.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/states/StateWait.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/assets/Addressables.h"
#include "platform/tasks/Task.h"

namespace Project {

// The boot behaviours and the start-up states that App::Initialize runs.

// In the boot scene: loads the project scene through the addressable loader when it is created.
// Scenes load additively here ("Single" is refused by the reader).
// Authored as {"type": "Starter", "projectScene": "Project"}.
class Starter final : public Platform::Engine::Behaviour {
public:
    std::string projectScene;
    // The project scene's load (valid once the object woke).
    const Platform::Engine::SceneHandle& Handle() const { return handle; }

protected:
    void Awake() override;
    void OnDestroy() override { alive.reset(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Engine::SceneHandle handle;
    // Held while the starter lives: a load that ends after the boot scene went tells nobody.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// In the project scene: starts the application when it starts. Authored as
// {"type": "AppInitializer"}.
class AppInitializer final : public Platform::Engine::Behaviour {
protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The project scene's list of what start-up instantiates (the UI root, the effects, the input
// objects, ...). `devOnly` is read by nothing. Authored as
// {"type": "ProjectSceneLoader", "assets": ["ui-root", ...], "devOnly": []}.
class ProjectSceneLoader final : public Core::Quillmoth::SingletonBehaviour<ProjectSceneLoader> {
public:
    std::vector<Platform::Engine::AssetReference> assets;
    std::vector<Platform::Engine::AssetReference> devOnly;

    const std::vector<Platform::Engine::AssetReference>& GetAssets() const { return assets; }
    // Instantiates every asset (no parent), all started together; the instances are kept for
    // the process.
    std::vector<Platform::Engine::AsyncOperationHandle> Load();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Step 3: waits until every asset of the project scene's loader is instantiated. Without a
// loader, or when an instantiation fails, it fails with a Logic error naming it.
class PrepareProjectScene final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    StateWait wait;
};

// Step 10: the server-time controller of the project scene (it is also the server clock) and
// the input controller. Without a server-time controller it fails with a Logic error.
class FindAppBehaviours final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Step 11: a new localization controller, awaited until it is ready; an error while it starts
// fails the state with a ProjectError carrying the exception.
class InitLocalization final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    StateWait wait;
    Platform::Tasks::Task<> running;
};

// Step 14: input and effects start, the consent controller is made, and the state replaces
// itself by the ten service states.
class InitAppSystems final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    // The ten service states, in order.
    static Core::StackStates ServiceStates();
};

// The last service state: a new camera controller, initialised and activated.
class InitCamera final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Step 16: reads userData.dat or makes a new application state.
class LoadOrCreateAppState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Step 17: replaces itself by the AppTemp dimension made current, the game cycle and saves
// controllers made there (their initialisations started, not awaited), and the Application
// dimension made current.
class InitAppControllers final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    // The game cycle and the saves controllers, made and started in the current dimension.
    static void CreateControllers();
};

// Step 23: the game cycle continues the best saved game or starts a new one, without waiting.
class StartGameState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Registers the boot behaviours' JSON forms.
void RegisterStartupContent();

}  // namespace Project
