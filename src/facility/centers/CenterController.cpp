#include "facility/centers/CenterController.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include "facility/centers/CenterComponents.h"
#include "facility/centers/OfflineController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/screens/LoadingScreenStates.h"
#include "lifecycle/states/ControllerStates.h"
#include "lifecycle/states/UnloadAddressablesSceneState.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeSystem.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Project {

using Core::TypeAlias;

void CenterController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (entity == nullptr) return;
    settings = entity->GetComponent<CenterSettings>(TypeAlias::CenterSettings);
    modulesSettings = entity->GetComponent<CenterModulesSettings>(TypeAlias::CenterModulesSettings);
    centerStatus =
        &entity->GetOrAddComponent<CenterStatusComponent>(TypeAlias::CenterStatusComponent);
    localCurrency = entity->GetOrAddComponent(TypeAlias::LocalCurrencyStatusComponent);
}

Project::CenterType CenterController::CenterType() const {
    return modulesSettings != nullptr ? modulesSettings->centerType : Project::CenterType::None;
}

CenterStatus CenterController::CurrentStatus() const {
    return centerStatus != nullptr ? centerStatus->centerStatus : CenterStatus::None;
}

void CenterController::SetCurrentStatus(CenterStatus status) {
    if (centerStatus == nullptr) return;
    centerStatus->centerStatus = status;
    Core::EcsReactiveExtensions::PublishChanged(*centerStatus, *e);
}

bool CenterController::EverLoaded() const {
    return centerStatus != nullptr && centerStatus->everLoaded;
}

void CenterController::MarkLoaded() {
    if (centerStatus != nullptr) centerStatus->everLoaded = true;
}

IOfflineController* CenterController::OfflineController() {
    return offline;
}

void CenterController::Unload() {
    SetCurrentStatus(CenterStatus::NotActive);
}

void CenterController::PrimeInitialization() {
    offline = dynamic_cast<Project::OfflineController*>(
        Core::EntityBindingsUtility::GetOrCreateController(*e, TypeAlias::OfflineController));
    if (offline != nullptr) offline->Setup(this);
}

void CenterController::FinishInitialization() {
    PublishInitialized<ICenterController>(this);
}

void CenterController::LoadLastCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    GameInstanceController* session = Game::GameInstanceController();
    if (session == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "LoadLastCenterState: no session controller"));
        return;
    }
    stateMachine.ReplaceState(NeighbourStates::LoadCenterState(session->CurrentCenterType()));
}

void CenterController::LoadCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    Game::SetCurrentCenter(nullptr);
    auto* center = dynamic_cast<CenterController*>(Game::GetCenter(centerType));
    if (center == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic,
                               fmt::format("LoadCenterState: no center {}",
                                           CenterExtensions::CenterTypeName(centerType))));
        return;
    }
    const char* sceneName = CenterExtensions::CenterTypeName(centerType);
    // A scene left by a load that was dropped before it ended goes first.
    if (Platform::Engine::SceneManager::GetScene(sceneName) != nullptr)
        Platform::Engine::SceneManager::UnloadScene(sceneName);
    Platform::Engine::SceneHandle handle =
        Platform::Engine::AddressableScenes::LoadSceneAsync(sceneName);
    center->SceneHandle = handle;
    const StateWait::Token token = wait.Begin(stateMachine);
    handle.OnCompleted([this, token, handle] {
        if (token.Alive()) OnLoaded(token, handle);
    });
}

void CenterController::LoadCenterState::OnLoaded(const StateWait::Token& token,
                                                 Platform::Engine::SceneHandle handle) {
    Core::IStackStateMachine& machine = *token.Machine();
    wait.End();
    // The game may have changed while the scene loaded: the center is looked up again.
    auto* center = dynamic_cast<CenterController*>(Game::GetCenter(centerType));
    GameInstanceController* session = Game::GameInstanceController();
    const char* name = CenterExtensions::CenterTypeName(centerType);
    if (handle.Scene() == nullptr) {
        machine.StateFailed(this, ProjectError(ProjectErrors::Logic,
                                               fmt::format("LoadCenterState: no scene {}", name)));
        return;
    }
    if (center == nullptr || session == nullptr) {
        machine.StateFailed(
            this, ProjectError(ProjectErrors::Logic,
                               fmt::format("LoadCenterState: the center {} went while its scene "
                                           "loaded",
                                           name)));
        return;
    }
    Core::Dimension::SetCurrent(&Core::DimensionsUtility::GetDimension(center->BoundedDimension()));
    if (center->EverLoaded() && center->Offline() != nullptr)
        center->Offline()->CalculateAwayInterval();
    center->SetCurrentStatus(CenterStatus::Active);
    Game::SetCurrentCenter(center);
    session->SetCurrentCenterType(centerType);
    machine.StateCompleted(this);
}

void PrepareCurrentCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.ReplaceState(Core::StackStates{
        std::make_shared<Core::ActionState>([] {
            if (auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter()))
                if (center->Offline() != nullptr) center->Offline()->CalculateOfflineProgress();
        }),
        std::make_shared<Core::ActionState>([] {
            if (auto* load = Game::OnCenterLoad()) load->OnNext();
        }),
        std::make_shared<Core::ActionState>([] {
            if (TimeSystem* timers = Game::TimeSystem()) timers->RunTime();
        }),
    });
}

void SwitchToCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    if (center == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "SwitchToCenterState: no current center"));
        return;
    }
    const bool loadedBefore = center->EverLoaded();
    center->MarkLoaded();
    stateMachine.ReplaceState(Core::StackStates{
        std::make_shared<ShowScreenState>(UiScreens::GameView),
        std::make_shared<ShowScreenState>(loadedBefore ? UiScreens::WelcomeBack
                                                       : UiScreens::Unknown),
        std::make_shared<HideLoadingScreen>(),
        std::make_shared<AllowSave>(),
        NeighbourStates::EnableInputState(),
        std::make_shared<SetSessionState>(loadedBefore ? SessionState::WelcomeBack
                                                       : SessionState::InGame),
    });
}

void UnloadCurrentCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    GameState* state = Game::GameState();
    if (center == nullptr || state == nullptr) {
        stateMachine.StateCompleted(this);
        return;
    }
    Core::Dimension* realm = &state->GetRealm(center->BoundedDimension());
    const Platform::Engine::SceneHandle scene = center->SceneHandle;
    // The center is reached through the registry at each step: it may go meanwhile.
    const Project::CenterType type = center->CenterType();
    const auto current = [type]() -> CenterController* {
        return dynamic_cast<CenterController*>(Game::GetCenter(type));
    };
    stateMachine.ReplaceState(Core::StackStates{
        std::make_shared<Core::ActionState>([] {
            if (TimeSystem* timers = Game::TimeSystem()) timers->PauseTime();
        }),
        std::make_shared<Core::ActionState>([] {
            if (auto* unload = Game::OnCenterUnload()) unload->OnNext();
        }),
        std::make_shared<Core::ActionState>([current] {
            CenterController* unloading = current();
            if (unloading == nullptr || unloading->Offline() == nullptr) return;
            if (const IServerClock* clock = ServerClock::Current())
                unloading->Offline()->SetLastSeen(clock->ApproximateServerTime());
        }),
        std::make_shared<DisableMainControllersForEntityTypes>(
            realm, false,
            std::vector<TypeAlias>{
                TypeAlias::Scenario, TypeAlias::LaboratoryController, TypeAlias::ObeliskController,
                TypeAlias::ContainmentRoomController, TypeAlias::RecoveryChamberController,
                TypeAlias::GenericModuleController, TypeAlias::CorridorController,
                TypeAlias::BlockController, TypeAlias::EngineersGuild, TypeAlias::ScientistsGuild,
                TypeAlias::MysticsGuild, TypeAlias::MonstersGuild, TypeAlias::EngineerController,
                TypeAlias::ScientistController, TypeAlias::MysticController,
                TypeAlias::MonsterController}),
        std::make_shared<Core::ActionState>([current] {
            if (CenterController* unloading = current()) unloading->Unload();
        }),
        std::make_shared<UnloadAddressablesSceneState>(scene),
        std::make_shared<WaitForFramesState>(2),
    });
}

void ShowScreenState::Enter(Core::IStackStateMachine& stateMachine) {
    if (elementType != UiScreens::Unknown)
        if (IUiManagerView* ui = UiManagerView::Current())
            ui->ShowUiElement(elementType, {}, UiScreens::OpenOrClose);
    stateMachine.StateCompleted(this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in CenterController.h.
Core::TypeAlias Project::CenterController::GetTypeAlias() const {
    return Core::TypeAlias::CenterController;
}
