#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controllers/MainController.h"
#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/SequenceSSM.h"
#include "framework/system/DateTime.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/ScreenData.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"

namespace Project {

class ISaveMeta;

// The cycle state of the game cycle's entity (5015). Body: the state as an int32.
class GameCycleComponent final : public Core::BinaryComponent {
public:
    GameCycleComponent() = default;
    explicit GameCycleComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    Project::GameCycleState gameCycleState = Project::GameCycleState::None;
};

// The life of a game session (3004), one for the process, on an entity of the temporary
// application dimension: continues the best saved game or starts a new one, loads a chosen
// save, closes the running session before any load, answers failed loads by their error code,
// reloads after a long absence, writes the autosave when focus is lost or the application
// quits, checks the cloud save when cloud sign-in completes during a session, and keeps the
// save locks.
//
// Every flow it starts holds the controller weakly: a flow that ends after the controller was
// disabled does nothing more. Disabling it drops its flows, its retry and its subscriptions.
class GameCycleController final : public Core::MainController, public IGameCycleController {
public:
    // The wait before a retry after no connection.
    static constexpr double RetryDelaySeconds = 1.0;

    Core::TypeAlias GetTypeAlias() const override;
    // Also takes or adds the entity's GameCycleComponent.
    void SetEntity(Core::Entity* entity) override;
    void Disable() override;

    Project::GameCycleState GameCycleState() const override;
    // A new value is stored, its change published, then OnSessionClosed or OnSessionStart
    // fires; the same value does nothing.
    void SetGameCycleState(Project::GameCycleState state);
    // Null before the prime initialisation.
    Platform::Rx::Subject<Platform::Rx::Unit>* OnSessionStart() { return onSessionStart.get(); }
    Platform::Rx::Subject<Platform::Rx::Unit>* OnSessionClosed() { return onSessionClosed.get(); }

    // The loading progress 0.25, the cloud save refreshed, then the preferred save loaded, or
    // a new game with tutorials when there is none.
    void Continue() override;
    void NewGame(bool enableTutorial);
    // Loads the save; nothing for null.
    void HotLoadGame(std::shared_ptr<ISaveMeta> saveMeta);
    // The loading sequence: 29 steps for a new game with the intro, 27 otherwise; null save
    // is a new game. Whether it is one and whether the intro plays are fixed here.
    Core::StackStates LoadingGameStates(std::shared_ptr<ISaveMeta> save);
    Core::StackStatePtr CreatingNewGameStateState() override;

    void TryCreateAutoSave(bool createCloudSave) override;
    void ForbidSave(const void* lock) override;
    void AllowSave(const void* lock) override;
    bool IsSaveForbidden() const override { return isSaveForbidden; }
    void DontLoadOnFocus() override { dontLoadOnFocus = true; }
    // The session is active and saving is allowed.
    bool ShouldSave() const;

    // The focus and quit events of the application (subscribed by the prime initialisation).
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

    // The error of the last autosave when it failed; cleared by one that was written.
    const std::optional<ProjectError>& LastAutoSaveError() const { return lastAutoSaveError; }
    // The technical messages a failed load showed, counted, and the last one's mode and error
    // as text ("LoadingFailed: NoEntityWithType NewGame ...").
    int TechMessagesShown() const { return techMessagesShown; }
    const std::string& LastTechMessage() const { return lastTechMessage; }

    const std::vector<const void*>& SaveLocks() const { return saveLocks; }
    bool LostFocusInGame() const { return lostFocusInGame; }
    // The flow of the last load (null before the first); its machine stays until the next.
    const std::shared_ptr<Core::SequenceSSM>& LoadingFlow() const { return loadingFlow; }

protected:
    // The subjects, the cycle state SessionClosed, the focus and quit subscriptions.
    void PrimeInitialization() override;
    // The cloud check at the first readiness of cloud sign-in.
    void FinishInitialization() override;

private:
    // A strong hold on the controller for a flow's step, or null once it is disabled or gone.
    static std::shared_ptr<GameCycleController> Lock(
        const std::weak_ptr<Core::IEntityController>& weak);
    // The action on the controller while it lives and is not disabled.
    std::function<void()> WithSelf(void (GameCycleController::*action)());
    void StartPreferredSave();
    void OnNewGame(Core::SequenceSSM& machine);
    void OnLoading(Core::SequenceSSM& machine, const std::shared_ptr<ISaveMeta>& saveMeta);
    void GiveUpSave(const std::shared_ptr<ISaveMeta>& saveMeta, const ProjectError& error);
    // Shows the technical message whose button waits 1000 ms and continues.
    // The technical message a failed new game or load shows for its error.
    void ShowFailure(const ProjectError& error);
    void ShowRetry(TechScreenMode mode);
    void ShowStorePage(TechScreenMode mode);
    void ShowTechMessage(TechScreenMode mode, std::function<void()> action);
    // The failure the next technical message answers, for LastTechMessage.
    std::string failureShown;
    void OnNoConnection();
    void OnCloudReady();
    void OnCloudChecked();
    // Seconds without focus after which the game reloads: the application config's, 120
    // without one.
    std::int32_t MaxInactiveTimeBeforeReload() const;

    GameCycleComponent* gameCycleComponent = nullptr;
    bool lostFocusInGame = false;
    bool dontLoadOnFocus = false;
    Core::DateTime lostFocusTime;
    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onSessionStart;
    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onSessionClosed;
    std::vector<const void*> saveLocks;
    bool isSaveForbidden = false;
    std::optional<ProjectError> lastAutoSaveError;
    int techMessagesShown = 0;
    std::string lastTechMessage;

    Platform::Rx::CompositeDisposable subscriptions;
    Platform::Rx::Subscription retry;
    std::shared_ptr<Core::SequenceSSM> continueFlow;
    std::shared_ptr<Core::SequenceSSM> loadingFlow;
    std::shared_ptr<Core::SequenceSSM> cloudCheckFlow;
};

// Closes a running session: with a game state it replaces itself by hiding every screen,
// showing the loading screen, unloading the current center, disabling the controllers of
// GameTemp and General, switching effects off and tearing the game root down. Without one it
// completes.
class CloseSessionState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Makes an empty game state, sets it on the game root, makes its general dimension the
// current one and creates the entities of the first game config of GlobalGameConfigs, each in
// its dimension, in order. Without the configs, or with a dimension that does not resolve, it
// fails with a Logic error.
class CreatingNewGameStateState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

}  // namespace Project
