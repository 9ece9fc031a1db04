// The states that load, prepare, hand over and unload a center.
#include <fmt/format.h>

#include <exception>
#include <memory>
#include <vector>

#include "facility/centers/CenterBehaviour.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/IMechanic.h"
#include "facility/centers/OfflineController.h"
#include "facility/contracts/CenterAgentStates.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/screens/LoadingScreenStates.h"
#include "lifecycle/states/ControllerStates.h"
#include "lifecycle/states/UnloadAddressablesSceneState.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeSystem.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Scheduler.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/manager/UiStates.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/lighting/DayNightMaterialsController.h"

namespace Project {

using Core::TypeAlias;

namespace {

// Looked up anew by each state when it is entered, so a state deep in a sequence sees the center
// that is current then. The result is null when there is no current center or when it is of
// another class, and callers must test it.
CenterController* Current() {
    return dynamic_cast<CenterController*>(Game::CurrentCenter());
}

// Shows the screen and waits until the UI manager has shown it, so that the hide of the loading
// screen that follows cannot drop it while its template loads. Without a UI manager in the
// scenes the screen goes to the UI manager view, which shows it without waiting.
Core::StackStatePtr ShowScreenAndWait(std::int32_t elementType) {
    if (Core::UI::UiManager::Instance() != nullptr)
        return std::make_shared<Core::UI::ShowUiElements>(
            static_cast<Core::UI::UiElementType>(elementType));
    // The fallback completes at once and shows nothing for UiScreens::Unknown, so a caller may
    // pass Unknown to mean no screen.
    return std::make_shared<ShowScreenState>(elementType);
}

// Wraps a step so that it runs when the sequence reaches it, not when the list is built. The steps
// below therefore look up their timers, tutorial and signals inside the lambda and skip what is
// null at that moment.
Core::StackStatePtr Action(std::function<void()> action) {
    return std::make_shared<Core::ActionState>(std::move(action));
}

}  // namespace

// Reads the center type that the last successful LoadCenterState stored in the session, and hands
// over to the load of that type.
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
    // Cleared before anything can fail, so the states that use Current() find no center while the
    // scene loads, and a failed load leaves none behind. OnLoaded sets it again as one of its last
    // steps.
    Game::SetCurrentCenter(nullptr);
    auto* center = dynamic_cast<CenterController*>(Game::GetCenter(centerType));
    if (center == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic,
                               fmt::format("LoadCenterState: no center {}",
                                           CenterExtensions::CenterTypeName(centerType))));
        return;
    }
    // The type's name is also the scene's addressable name, so renaming one without the other
    // makes the load fail.
    const char* sceneName = CenterExtensions::CenterTypeName(centerType);
    // A scene left by a load that was dropped before it ended goes first.
    if (Platform::Engine::SceneManager::GetScene(sceneName) != nullptr)
        Platform::Engine::SceneManager::UnloadScene(sceneName);
    Platform::Engine::SceneHandle handle =
        Platform::Engine::AddressableScenes::LoadSceneAsync(sceneName);
    // Stored before the load ends; UnloadCurrentCenterState later copies this field to know which
    // scene to give back.
    center->SceneHandle = handle;
    const StateWait::Token token = wait.Begin(stateMachine);
    // The completion may come after this state has been dropped, so the token is tested before the
    // captured state is touched.
    handle.OnCompleted([this, token, handle] {
        if (token.Alive()) OnLoaded(token, handle);
    });
}

void CenterController::LoadCenterState::OnLoaded(const StateWait::Token& token,
                                                 Platform::Engine::SceneHandle handle) {
    // The machine comes from the token, since this runs from the scene's completion and not from a
    // call of the state machine; it is taken before the wait is ended.
    Core::IStackStateMachine& machine = *token.Machine();
    wait.End();
    const char* name = CenterExtensions::CenterTypeName(centerType);
    // Reports the failure but does not leave the method; each use must be followed by a return, or
    // the state would also complete.
    const auto fail = [&](const std::string& text) {
        machine.StateFailed(this, ProjectError(ProjectErrors::Logic, text));
    };
    // The game may have changed while the scene loaded: the center is looked up again.
    auto* center = dynamic_cast<CenterController*>(Game::GetCenter(centerType));
    GameInstanceController* session = Game::GameInstanceController();
    // A load that failed still completes its handle, but without a scene, so this test comes
    // before the scene is dereferenced below.
    if (handle.Scene() == nullptr) {
        fail(fmt::format("LoadCenterState: no scene {}", name));
        return;
    }
    if (center == nullptr || session == nullptr) {
        fail(fmt::format("LoadCenterState: the center {} went while its scene loaded", name));
        return;
    }
    // This runs from the scene's completion, inside the frame loop, which would only log what
    // it raised and leave the flow waiting on the loading screen for ever: whatever goes wrong
    // while the rooms are made or restored fails the state, so the game cycle's error handling
    // runs.
    try {
        Core::Dimension& realm = Core::DimensionsUtility::GetDimension(center->BoundedDimension());
        // The realm must be current before the rooms are linked, and it stays so afterwards:
        // PrepareCurrentCenterState takes its realm from Dimension::Current().
        Core::Dimension::SetCurrent(&realm);
        // MarkLoaded is called only in SwitchToCenterState, so through the whole first load this
        // is false and the rooms are made; on later visits it is true and they are restored.
        const bool loading = center->EverLoaded();
        // Measured here, ahead of the mechanics and the day clock; CalculateOfflineProgressState
        // comes later, in the preparation of the center.
        if (loading && center->Offline() != nullptr) center->Offline()->CalculateAwayInterval();
        if (!center->LinkScene(*handle.Scene(), realm, loading)) {
            fail(fmt::format("LoadCenterState: the scene {} holds no CenterBehaviour", name));
            return;
        }
        // A first visit makes the center's scenario entities in its own realm.
        if (!loading && center->Entity() != nullptr)
            if (ITutorial* tutorial = Game::Tutorial())
                tutorial->CreateScenarios(*center->Entity(), center->BoundedDimension());
        // Reached only once the rooms are linked and any first-visit scenarios made, so a failure
        // above leaves the status untouched and no current center. Subscribers of the status are
        // notified before the center becomes the current one.
        center->SetCurrentStatus(CenterStatus::Active);
        Game::SetCurrentCenter(center);
        // This is the value LoadLastCenterState reads, so a load that failed earlier does not
        // change which center is loaded next time.
        session->SetCurrentCenterType(centerType);
    } catch (...) {
        FailWithException(machine, *this, ProjectErrors::Logic, std::current_exception());
        return;
    }
    // Outside the try block on purpose of scope: an exception raised by whatever the completion
    // starts must not be reported as a failure of this load, which has already ended.
    machine.StateCompleted(this);
}

void PrepareCurrentCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    // The realm is the current dimension now, as the load left it.
    Core::Dimension* realm = Core::Dimension::Current();
    GameState* state = Game::GameState();
    // Without a game state there is no temporary dimension, and an EmptyState takes the place of
    // its scenario step below.
    Core::Dimension* temp = state != nullptr ? &state->Temp() : nullptr;
    // The order carries dependencies. Rooms and blocks are initialised before the mechanics and
    // agents that work in them, the offline records are asked for before the day clock starts to
    // run, and the load signal, the timers and the tutorial come last, when the rest is in place.
    stateMachine.ReplaceState(Core::StackStates{
        std::make_shared<InitMainControllersForEntityTypes>(
            realm, false,
            std::vector<TypeAlias>{TypeAlias::LaboratoryController, TypeAlias::ObeliskController,
                                   TypeAlias::ContainmentRoomController,
                                   TypeAlias::RecoveryChamberController,
                                   TypeAlias::GenericModuleController,
                                   TypeAlias::CorridorController, TypeAlias::BlockController}),
        // The guilds are the agents' start's to load and activate (below): on a first visit they
        // do not exist yet here, so initialising them only on later visits would make the two
        // differ and rewrite their saved initialisation mark at every load.
        NeighbourStates::ApplyEventState(CenterType::Event1),
        std::make_shared<CenterController::ActivateMechanicsState>(),
        std::make_shared<Core::FuncState>([] { return CenterAgentStates::Init(); }),
        std::make_shared<Core::FuncState>([] { return CenterAgentStates::StartBrains(); }),
        std::make_shared<CalculateOfflineProgressState>(),
        std::make_shared<CenterController::StartCenterTime>(),
        std::make_shared<InitMainControllersForEntityTypes>(
            realm, false, std::vector<TypeAlias>{TypeAlias::Scenario}),
        temp != nullptr ? Core::StackStatePtr(std::make_shared<InitMainControllersForEntityTypes>(
                              temp, false, std::vector<TypeAlias>{TypeAlias::Scenario}))
                        : std::make_shared<Core::EmptyState>(),
        std::make_shared<PrepareCameraState>(),
        Action([] {
            if (auto* load = Game::OnCenterLoad()) load->OnNext();
        }),
        Action([] {
            if (TimeSystem* timers = Game::TimeSystem()) timers->RunTime();
        }),
        Action([] {
            if (ITutorial* tutorial = Game::Tutorial()) tutorial->Enable();
        }),
    });
}

void CenterController::ActivateMechanicsState::Enter(Core::IStackStateMachine& stateMachine) {
    // Without a current center this does nothing and still completes, so the sequence goes on; the
    // other states that act on Current() do the same, except SwitchToCenterState, which fails.
    if (CenterController* center = Current()) center->ActivateMechanics();
    stateMachine.StateCompleted(this);
}

void CalculateOfflineProgressState::Enter(Core::IStackStateMachine& stateMachine) {
    if (CenterController* center = Current())
        if (center->Offline() != nullptr) center->Offline()->CalculateOfflineProgress();
    stateMachine.StateCompleted(this);
}

namespace {

// The center's day and night look follows its clock from the start of its time until the center
// unloads (the look goes with the scene, the clock with the center).
void ActivateCenterLighting(CenterController& center, IntradayTimeController& clock) {
    // The lighting behaviour sits on the center's scene object; a scene without one simply keeps
    // its look, and nothing is subscribed.
    Platform::Engine::SceneObject* object = center.SceneObject();
    auto* lighting =
        object != nullptr ? object->GetBehaviour<DayNightMaterialsController>() : nullptr;
    if (lighting == nullptr) return;
    lighting->Activate(clock);
    if (center.Entity() == nullptr) return;
    // The unload signal may come after the scene object is destroyed, so the callback keeps a
    // checked reference instead of the raw pointer and does nothing once the behaviour is gone.
    const Platform::Engine::Ref<DayNightMaterialsController> held(lighting);
    // Tying the subscription to the center's entity ends it with that entity. Without an entity
    // the lighting still runs, but nothing here would switch it off.
    Core::EcsRxDisposableExtensions::AddToEntity(
        Game::OnFirstUnload().Subscribe([held](Platform::Rx::Unit) {
            if (DayNightMaterialsController* alive = held.Get()) alive->Deactivate();
        }),
        *center.Entity());
}

}  // namespace

void CenterController::StartCenterTime::Enter(Core::IStackStateMachine& stateMachine) {
    if (CenterController* center = Current())
        if (IntradayTimeController* clock = center->CenterTimeController()) {
            // Activated first, then set running; StopCenterTime undoes the two in the opposite
            // order. The lighting follows last, so it binds to a clock that already runs.
            clock->Activate();
            clock->RunTime();
            ActivateCenterLighting(*center, *clock);
        }
    stateMachine.StateCompleted(this);
}

void SwitchToCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    CenterController* center = Current();
    if (center == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "SwitchToCenterState: no current center"));
        return;
    }
    // Must be read before MarkLoaded, which would make a first visit look like a return. On a
    // first visit the value is false, giving no second screen and the session state InGame; on the
    // next it is true, giving the WelcomeBack screen and state.
    const bool loadedBefore = center->EverLoaded();
    center->MarkLoaded();
    // The screens are shown while the loading screen still covers the scene. Saves and input are
    // allowed only after it is hidden, so neither happens on a center that is half handed over.
    stateMachine.ReplaceState(Core::StackStates{
        ShowScreenAndWait(UiScreens::GameView),
        ShowScreenAndWait(loadedBefore ? UiScreens::WelcomeBack : UiScreens::Unknown),
        std::make_shared<HideLoadingScreen>(),
        std::make_shared<AllowSave>(),
        NeighbourStates::EnableInputState(),
        std::make_shared<SetSessionState>(loadedBefore ? SessionState::WelcomeBack
                                                       : SessionState::InGame),
    });
}

void UnloadCurrentCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    CenterController* center = Current();
    GameState* state = Game::GameState();
    // Completing instead of failing lets a flow ask for an unload without knowing whether a center
    // is loaded.
    if (center == nullptr || state == nullptr) {
        stateMachine.StateCompleted(this);
        return;
    }
    // Both dimensions are resolved once, here, and the steps below keep plain pointers to them, so
    // the game state has to outlive the sequence.
    Core::Dimension* realm = &state->GetRealm(center->BoundedDimension());
    Core::Dimension* temp = &state->Temp();
    // The handle held now: the center's own field changes with its next load.
    const Platform::Engine::SceneHandle scene = center->SceneHandle;
    // The center is reached through the registry at each step: it may go meanwhile.
    const Project::CenterType type = center->CenterType();
    // Broadly the preparation in reverse: timers, tutorial and signal first, then agents, clock
    // and mechanics, and only then the controllers they use. The scene goes after the center has
    // forgotten its rooms, and the assets are released last, when the scene no longer holds them.
    stateMachine.ReplaceState(Core::StackStates{
        Action([] {
            if (TimeSystem* timers = Game::TimeSystem()) timers->PauseTime();
        }),
        Action([] {
            if (ITutorial* tutorial = Game::Tutorial()) tutorial->Reset();
        }),
        Action([] {
            if (auto* unload = Game::OnCenterUnload()) unload->OnNext();
        }),
        std::make_shared<PreUnloadCenterState>(temp),
        std::make_shared<PreUnloadCenterState>(realm),
        // The agents stop before their guilds' and their own controllers are disabled.
        std::make_shared<Core::FuncState>([] { return CenterAgentStates::Deactivate(); }),
        std::make_shared<CenterController::StopCenterTime>(),
        std::make_shared<CenterController::DeactivateMechanicsState>(),
        std::make_shared<DisableMainControllersForEntityTypes>(
            temp, true, std::vector<TypeAlias>{TypeAlias::Scenario}),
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
        Action([type] {
            // By now the center may have gone, in which case this step is skipped; the scene is
            // still unloaded, because the next state works from the copied handle.
            if (auto* unloading = dynamic_cast<CenterController*>(Game::GetCenter(type)))
                unloading->Unload();
        }),
        std::make_shared<UnloadAddressablesSceneState>(scene),
        std::make_shared<WaitForFramesState>(2),
        std::make_shared<CenterController::UnloadUnusedAssetsState>(),
    });
}

void PreUnloadCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    if (dimension != nullptr) {
        // Listeners are gathered before the first is called, so what they do to the dimension's
        // entities cannot disturb this walk. Only main controllers that already exist are asked;
        // none is created just to hear about the unload.
        std::vector<IPrepareToCenterUnload*> told;
        for (Core::Entity* entity : dimension->GetAllEntities())
            if (entity != nullptr)
                if (auto* listener = dynamic_cast<IPrepareToCenterUnload*>(
                        Core::EntityBindingsUtility::ExistingMainController(*entity)))
                    told.push_back(listener);
        // With listeners A, B and C in entity order, the calls go C, B, A, so later entities are
        // told before the earlier ones they may rest on.
        for (auto it = told.rbegin(); it != told.rend(); ++it)
            (*it)->OnPreCenterUnload();
    }
    stateMachine.StateCompleted(this);
}

void CenterController::StopCenterTime::Enter(Core::IStackStateMachine& stateMachine) {
    if (CenterController* center = Current())
        if (IntradayTimeController* clock = center->CenterTimeController()) {
            // The clock is stopped before its stamps are dropped. The sequence runs this ahead of
            // DeactivateMechanicsState, so no hourly tick reaches mechanics that are being
            // switched off.
            clock->PauseTime();
            clock->Deactivate();
        }
    stateMachine.StateCompleted(this);
}

void CenterController::DeactivateMechanicsState::Enter(Core::IStackStateMachine& stateMachine) {
    if (CenterController* center = Current()) {
        center->DeactivateMechanics();
        // The stamp needs both an offline controller and a server clock; if either is missing, the
        // earlier last-seen time stays as it was. It is taken after the mechanics are off, so it
        // marks the end of the center's activity.
        if (center->Offline() != nullptr)
            if (const IServerClock* clock = ServerClock::Current())
                center->Offline()->SetLastSeen(clock->ApproximateServerTime());
    }
    stateMachine.StateCompleted(this);
}

namespace {

Platform::Tasks::Task<> ReleaseUnusedAssets() {
    // Asked for before the frame is awaited, so the engine has that frame to drop what the release
    // has just freed.
    Core::AddressablesHelper::UnloadUnusedAssets();
    // The engine lets go of what nothing references by the next frame.
    co_await Platform::Tasks::NextFrame();
}

}  // namespace

void CenterController::UnloadUnusedAssetsState::Enter(Core::IStackStateMachine& stateMachine) {
    const StateWait::Token token = wait.Begin(stateMachine);
    // The task is kept in a member so that it lives as long as the state does; CompleteAfter ends
    // the state through the token when the release finishes, or fails it with the error raised.
    running = CompleteAfter(wait, token, *this, ReleaseUnusedAssets(), ProjectErrors::Logic);
}

void CenterController::UnloadUnusedAssetsState::HandleMessage(
    Core::IStackStateMachine& stateMachine, std::string_view) {
    // The wait ends before the failure is reported, so that a release finishing afterwards does
    // not end the same state a second time.
    wait.End();
    stateMachine.StateFailed(this);
}

void ShowScreenState::Enter(Core::IStackStateMachine& stateMachine) {
    // Unknown stands for no screen, as on a first visit. With no view present the request is
    // dropped, and in both cases the state completes so that the sequence goes on.
    if (elementType != UiScreens::Unknown)
        if (IUiManagerView* ui = UiManagerView::Current())
            ui->ShowUiElement(elementType, {}, UiScreens::OpenOrClose);
    stateMachine.StateCompleted(this);
}

}  // namespace Project
