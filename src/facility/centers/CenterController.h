#pragma once

#include "framework/controllers/MainController.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/states/StateWait.h"
#include "platform/assets/AddressableScenes.h"

namespace Project {

class CenterModulesSettings;
class CenterSettings;
class CenterStatusComponent;
class OfflineController;

// The main controller of a center's entity (10010): the center's kind, status and wallet, its
// offline progress, and the scene it is shown in. It announces itself with
// Initialized<ICenterController> on its dimension's broker; the game root registers it under
// its type. The rooms, blocks, agents and the center's own mechanics come with the facility's
// own task: a center here is its authored, still empty scene.
class CenterController final : public Core::MainController, public ICenterController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    // Takes the blueprint's settings, takes or adds the status and the wallet (20002).
    void SetEntity(Core::Entity* entity) override;

    Project::CenterType CenterType() const override;
    CenterStatus CurrentStatus() const override;
    // Setting notifies the status component's listeners.
    void SetCurrentStatus(CenterStatus status) override;
    bool EverLoaded() const override;
    void MarkLoaded();
    IBlockController* GetBlock(int) override { return nullptr; }
    IObeliskController* Obelisk() override { return nullptr; }
    IntradayTimeController* CenterTimeController() override { return nullptr; }
    IOfflineController* OfflineController() override;
    Project::OfflineController* Offline() const { return offline; }
    Core::Component* LocalCurrency() override { return localCurrency; }
    const CenterSettings* Settings() const { return settings; }

    // The scene of the center while it is loaded.
    Platform::Engine::SceneHandle SceneHandle;
    // The unload: the status NotActive; the scene is given back by the unload flow.
    void Unload();

    // Replaces itself by LoadCenterState of the session's current center type.
    class LoadLastCenterState final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };

    // Clears the current center, loads the center's scene (named after its type) and waits for
    // it; then, for a center visited before, measures the time away; sets the status Active,
    // the current center and the session's center type, and completes. A center that is not
    // registered, or that goes while the scene loads, fails it with a Logic error, as does a
    // scene that cannot be loaded.
    class LoadCenterState final : public Core::InstantState {
    public:
        explicit LoadCenterState(Project::CenterType centerType) : centerType(centerType) {}
        void Enter(Core::IStackStateMachine& stateMachine) override;

    private:
        void OnLoaded(const StateWait::Token& token, Platform::Engine::SceneHandle handle);

        Project::CenterType centerType;
        StateWait wait;
    };

protected:
    // Creates the center's offline controller on its entity.
    void PrimeInitialization() override;
    void FinishInitialization() override;

private:
    const CenterSettings* settings = nullptr;
    const CenterModulesSettings* modulesSettings = nullptr;
    CenterStatusComponent* centerStatus = nullptr;
    Core::Component* localCurrency = nullptr;
    Project::OfflineController* offline = nullptr;
};

// Starts the loaded center: its offline records, then Game.OnCenterLoad fires and the game's
// timers run.
class PrepareCurrentCenterState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Hands the current center to the player: marks it loaded and replaces itself by showing the
// game view, the welcome-back screen for a center visited before, hiding the loading screen,
// allowing saves, regular input, and the session state WelcomeBack or InGame.
class SwitchToCenterState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Unloads the current center: the game's timers pause, Game.OnCenterUnload fires, the center's
// last-seen time is stamped, the controllers of its realm are disabled, its status becomes
// NotActive, its scene is unloaded and two frames pass. Without a current center it completes.
class UnloadCurrentCenterState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Shows a screen through the UI manager view and completes.
class ShowScreenState final : public Core::InstantState {
public:
    explicit ShowScreenState(std::int32_t elementType) : elementType(elementType) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::int32_t elementType;
};

}  // namespace Project
