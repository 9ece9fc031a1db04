/*
 * Runs the life of a game session as sequences of states: it closes the running session, checks
 * the network, loads a save or builds a new game, and then marks the session active. Continue
 * settles the cloud save and picks what to start; HotLoadGame and NewGame both run the list made
 * by LoadingGameStates, and their end callbacks choose between success, another save and a message
 * to the player. The cycle state, held in the entity's component, gates autosaves, the focus
 * handling and the cloud check. Callbacks reach the controller through weak references, so a flow
 * or timer that outlives it does nothing to it.
 */
#include "lifecycle/game/GameCycleController.h"

#include "framework/serialization/TypeAlias.h"

#include <algorithm>
#include <any>

#include <fmt/format.h>

#include "framework/assets/AssetSystem.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/SetCurrentDimension.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/AppConfig.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/CrashReport.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/game/GlobalGameConfigs.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/ISaveMeta.h"
#include "lifecycle/saves/LoadStates.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/saves/SaveStates.h"
#include "lifecycle/screens/LoadingScreenStates.h"
#include "lifecycle/server_time/ServerTimeController.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/states/ControllerStates.h"
#include "lifecycle/states/StateWait.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"

namespace Project {
namespace {

using Core::TypeAlias;
namespace CloudSaves = Larkspire::Utilities::Features::CloudSaves;

const char* TechScreenModeName(TechScreenMode mode) {
    switch (mode) {
        case TechScreenMode::NoInternet:
            return "NoInternet";
        case TechScreenMode::IncompatibleSave:
            return "IncompatibleSave";
        case TechScreenMode::ObsoleteVersion:
            return "ObsoleteVersion";
        case TechScreenMode::LoadingFailed:
            return "LoadingFailed";
        case TechScreenMode::StartupFailed:
            return "StartupFailed";
    }
    return "Unknown";
}

// Falls back to a value-initialised DateTime with a logged error, so the focus handling has a
// value to subtract even without a clock.
Core::DateTime ServerNow() {
    if (IServerClock* clock = ServerClock::Current()) return clock->ApproximateServerTime();
    Platform::Log::Error("GameCycleController: no server clock");
    return {};
}

}  // namespace

// The state is written as its number in one Int32, which LoadBinary reads back the same way;
// renumbering the enumerators would change the meaning of data already written.
void GameCycleComponent::SaveBinary(Core::BinaryWriter& writer,
                                    const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(gameCycleState));
}

void GameCycleComponent::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    gameCycleState = static_cast<Project::GameCycleState>(reader.ReadInt32());
}

// A null entity clears the component pointer. From then on GameCycleState answers None and
// SetGameCycleState does nothing, so neither needs the entity to be present.
void GameCycleController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    gameCycleComponent =
        entity != nullptr
            ? &entity->GetOrAddComponent<GameCycleComponent>(TypeAlias::GameCycleComponent)
            : nullptr;
}

// Subscriptions and the pending retry go first, so that neither a platform event nor the timer can
// start a new flow while the old ones are being dropped.
void GameCycleController::Disable() {
    MainController::Disable();
    subscriptions.Clear();
    retry.Dispose();
    // Dropped flows end with their states; none of them calls back any more.
    std::shared_ptr<Core::SequenceSSM> flows[] = {std::move(continueFlow), std::move(loadingFlow),
                                                  std::move(cloudCheckFlow)};
    // The flow members are already null here, because they were moved into the array; code run by
    // a flow's destruction finds no half-destroyed sequence through them.
    for (auto& flow : flows)
        flow.reset();
    // Unregisters only itself: if another controller has taken the place in App by now, that one
    // stays registered.
    if (App::GameCycleController() == this) App::SetGameCycleController(nullptr);
}

// Gives null when the controller is gone, is of another class or is being disabled. Otherwise the
// returned pointer keeps it alive for the length of the caller's work.
std::shared_ptr<GameCycleController> GameCycleController::Lock(
    const std::weak_ptr<Core::IEntityController>& weak) {
    auto self = std::dynamic_pointer_cast<GameCycleController>(weak.lock());
    if (!self || self->IsDisabling()) return nullptr;
    return self;
}

// The function holds a weak reference, so it can be stored in a subscription or flow that the
// controller itself owns without the two keeping each other alive.
std::function<void()> GameCycleController::WithSelf(void (GameCycleController::*action)()) {
    return [weak = weak_from_this(), action] {
        if (auto self = Lock(weak)) ((*self).*action)();
    };
}

Project::GameCycleState GameCycleController::GameCycleState() const {
    return gameCycleComponent != nullptr ? gameCycleComponent->gameCycleState
                                         : Project::GameCycleState::None;
}

// Setting the current state again is silent, so the session events fire on changes only. Reloading
// from an active game goes SessionActive, SessionClosed, SessionActive and fires each event once;
// a first load, already closed by PrimeInitialization, fires only the start.
void GameCycleController::SetGameCycleState(Project::GameCycleState state) {
    if (gameCycleComponent == nullptr || gameCycleComponent->gameCycleState == state) return;
    gameCycleComponent->gameCycleState = state;
    // Published after the field is written, so an observer that reads the component sees the new
    // state.
    Core::EcsReactiveExtensions::PublishChanged(*gameCycleComponent, *e);
    if (state == Project::GameCycleState::SessionClosed && onSessionClosed)
        onSessionClosed->OnNext();
    else if (state == Project::GameCycleState::SessionActive && onSessionStart)
        onSessionStart->OnNext();
}

// The subjects are created before the state is set, because SetGameCycleState skips an event whose
// subject is null. Setting SessionClosed also overrides whatever state the component held before.
void GameCycleController::PrimeInitialization() {
    onSessionStart = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    onSessionClosed = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    SetGameCycleState(Project::GameCycleState::SessionClosed);
    std::weak_ptr<Core::IEntityController> weak = weak_from_this();
    Platform::Application::FocusChanged()
        .Subscribe([weak](bool focused) {
            if (auto self = Lock(weak)) self->OnApplicationFocus(focused);
        })
        .AddTo(subscriptions);
    Platform::Application::Quitting()
        .First()
        .Subscribe([weak](Platform::Rx::Unit) {
            if (auto self = Lock(weak)) self->OnApplicationQuit();
        })
        .AddTo(subscriptions);
}

// Waits for the first true value and then ends, so the cloud check is started at most once by this
// subscription, however often readiness changes later.
void GameCycleController::FinishInitialization() {
    CloudSaves::CloudSavesManager::IsReady()
        .Where([](bool ready) { return ready; })
        .First()
        .Subscribe([check = WithSelf(&GameCycleController::OnCloudReady)](bool) { check(); })
        .AddTo(subscriptions);
}

// Also the way back in after a retry, a long absence or a newer cloud save. The cloud save is
// resolved before StartPreferredSave runs, so the choice of save can take its result into account.
void GameCycleController::Continue() {
    if (IsDisabling()) return;
    Core::StackStates states = {
        std::make_shared<SetLoadingState>(0.25f, true),
        std::make_shared<AllSavesController::ResolveCloudSave>(),
        std::make_shared<Core::ActionState>(WithSelf(&GameCycleController::StartPreferredSave)),
    };
    // The old sequence is moved to a local and released on return, after the new one is stored.
    // NewGame, HotLoadGame and OnCloudReady replace their flows the same way.
    std::shared_ptr<Core::SequenceSSM> previous = std::move(continueFlow);
    continueFlow = Core::SequenceSSM::CreateAndRun(std::move(states));
}

// With no saves controller or no preferred save, the player gets a new game with the tutorial.
void GameCycleController::StartPreferredSave() {
    AllSavesController* saves = App::AllSavesController();
    std::shared_ptr<ISaveMeta> preferred = saves != nullptr ? saves->PreferredAutoSave() : nullptr;
    if (preferred)
        HotLoadGame(std::move(preferred));
    else
        NewGame(true);
}

void GameCycleController::NewGame(bool enableTutorial) {
    if (IsDisabling()) return;
    // Has to be set before LoadingGameStates is called, which reads it to decide on the intro.
    // With enableTutorial false the flag is true and the list is built without the video.
    ITutorial::SkipCenterScenarios = !enableTutorial;
    std::weak_ptr<Core::IEntityController> weak = weak_from_this();
    Core::StackStates states = LoadingGameStates(nullptr);
    std::shared_ptr<Core::SequenceSSM> previous = std::move(loadingFlow);
    loadingFlow = Core::SequenceSSM::CreateAndRun(
        [weak](Core::SequenceSSM& machine) {
            if (auto self = Lock(weak)) self->OnNewGame(machine);
        },
        std::move(states));
}

// A null save is ignored and leaves a running load untouched. The callback keeps its own reference
// to the save, since OnLoading needs to know which one to back up or give up.
void GameCycleController::HotLoadGame(std::shared_ptr<ISaveMeta> saveMeta) {
    if (!saveMeta || IsDisabling()) return;
    std::weak_ptr<Core::IEntityController> weak = weak_from_this();
    Core::StackStates states = LoadingGameStates(saveMeta);
    std::shared_ptr<Core::SequenceSSM> previous = std::move(loadingFlow);
    loadingFlow = Core::SequenceSSM::CreateAndRun(
        [weak, saveMeta](Core::SequenceSSM& machine) {
            if (auto self = Lock(weak)) self->OnLoading(machine, saveMeta);
        },
        std::move(states));
}

// A null save means a new game. The states run in list order and many rely on what an earlier one
// left behind, so moving one needs a check of both its neighbours and the failure handling in
// OnLoading.
Core::StackStates GameCycleController::LoadingGameStates(std::shared_ptr<ISaveMeta> save) {
    using Core::DimensionName;
    const bool newGame = save == nullptr;
    // Decided while the list is built, not when the intro's turn comes: by then a state further up
    // in the list has already reset the flag.
    const bool playIntro = newGame && !ITutorial::SkipCenterScenarios;
    std::weak_ptr<Core::IEntityController> weak = weak_from_this();
    const auto setCycleState = [weak](Project::GameCycleState state) {
        return std::make_shared<Core::ActionState>([weak, state] {
            if (auto self = Lock(weak)) self->SetGameCycleState(state);
        });
    };
    Core::StackStates states;
    states.push_back(std::make_shared<Project::ForbidSave>());
    states.push_back(NeighbourStates::DisableInputState());
    // Tears down the old game before SessionClosed is announced, so listeners to that event run
    // when its game state is already gone.
    states.push_back(std::make_shared<CloseSessionState>());
    states.push_back(setCycleState(Project::GameCycleState::SessionClosed));
    states.push_back(std::make_shared<SetLoadingState>(0.3f, true));
    states.push_back(std::make_shared<SetLoadingState>(0.7f));
    // The network steps stand between the teardown and the new game state. A failure here
    // therefore leaves Game::GameState() null, which OnLoading takes as a sign that the save
    // itself is not to blame.
    states.push_back(std::make_shared<ServerTimeController::EnsureNetworkConnectionExists>());
    states.push_back(std::make_shared<ServerTimeController::UpdateServerTimestamp>());
    // Must come before the game state is created or loaded: Initialize starts with Disable, which
    // would forget a state stored earlier.
    states.push_back(std::make_shared<Core::ActionState>([] { Game::Initialize(); }));
    if (newGame)
        states.push_back(CreatingNewGameStateState());
    else
        states.push_back(std::make_shared<LoadingGameStateState>(save));
    // General is answered from the game state, so it can be made current only after the step that
    // stores that state.
    states.push_back(std::make_shared<Core::SetCurrentDimension>(DimensionName::General));
    states.push_back(std::make_shared<SetLoadingState>(0.75f));
    states.push_back(std::make_shared<InitMainControllersForEntityTypes>(
        true, std::vector<TypeAlias>{TypeAlias::GameInstance, TypeAlias::Event_1_Controller,
                                     TypeAlias::CenterController}));
    // The event's centers live in their own dimension, so it is made current just for their
    // initialisation and General is restored straight after.
    states.push_back(std::make_shared<Core::SetCurrentDimension>(DimensionName::Event1));
    states.push_back(std::make_shared<InitMainControllersForEntityTypes>(
        false, std::vector<TypeAlias>{TypeAlias::CenterController}));
    states.push_back(std::make_shared<Core::SetCurrentDimension>(DimensionName::General));
    // Works on the registered centers, so it follows both initialisation steps; for a save whose
    // session already has a center it changes nothing.
    states.push_back(std::make_shared<Game::ResetCenterStatuses>());
    states.push_back(std::make_shared<InitOrCreate>(TypeAlias::Tutorial));
    states.push_back(std::make_shared<SetLoadingState>(0.85f));
    states.push_back(NeighbourStates::ResolveEventStatus(CenterType::Event1));
    states.push_back(NeighbourStates::LoadLastCenterState());
    states.push_back(NeighbourStates::PrepareCurrentCenterState());
    // Reset after the center has been prepared, so the skip covers that preparation but does not
    // carry over to later center loads.
    states.push_back(
        std::make_shared<Core::ActionState>([] { ITutorial::SkipCenterScenarios = false; }));
    states.push_back(std::make_shared<SetLoadingState>(0.95f));
    // The loading screen is shown again after the video, so the switch to the center that follows
    // is covered as in a load without the intro.
    if (playIntro) {
        states.push_back(NeighbourStates::PlayVideoState(VideoType::Intro));
        states.push_back(
            std::make_shared<ShowLoadingScreen>(&SetLoadingState::ManualProgress(), true));
    }
    states.push_back(NeighbourStates::SwitchToCenterState());
    // Until this step ShouldSave answers false, so no autosave can be made from a game that is
    // still being put together.
    states.push_back(setCycleState(Project::GameCycleState::SessionActive));
    states.push_back(std::make_shared<SendAutoEvent<SessionStartEvent>>());
    return states;
}

Core::StackStatePtr GameCycleController::CreatingNewGameStateState() {
    return std::make_shared<Project::CreatingNewGameStateState>();
}

// Success needs no work here. A failure has no other save to fall back on, so it goes to the
// player; the copied error gets the "NewGame " prefix to tell it from a failed save load in the
// reports.
void GameCycleController::OnNewGame(Core::SequenceSSM& machine) {
    if (!machine.IsFailed()) return;
    if (machine.Error() == nullptr) {
        Platform::Log::Error("NewGame: the load failed without an error");
        return;
    }
    ProjectError error = *machine.Error();
    error.message = "NewGame " + error.message;
    ReportToCrashReporter(error);
    ShowFailure(error);
}

// Stores the text that ShowTechMessage puts after the mode name: report text "A" with inner text
// "B" under NoInternet ends up as "NoInternet: A (B)". Connection trouble offers a retry, while
// save and version mismatches lead to the store page.
void GameCycleController::ShowFailure(const ProjectError& error) {
    failureShown = error.ReportText();
    if (const std::string inner = InnerErrorText(error); !inner.empty())
        failureShown += " (" + inner + ")";
    switch (error.code) {
        case ProjectErrors::NoConnection:
        case ProjectErrors::ServerTimeFetchingFailed:
            ShowRetry(TechScreenMode::NoInternet);
            break;
        case ProjectErrors::IncompatibleSave:
            ShowStorePage(TechScreenMode::IncompatibleSave);
            break;
        case ProjectErrors::ObsoleteVersion:
            ShowStorePage(TechScreenMode::ObsoleteVersion);
            break;
        default:
            // A defective configuration: the player is not left on the loading screen.
            ShowRetry(TechScreenMode::LoadingFailed);
            break;
    }
}

void GameCycleController::OnLoading(Core::SequenceSSM& machine,
                                    const std::shared_ptr<ISaveMeta>& saveMeta) {
    if (machine.IsCompleted()) {
        // Only a local save that has just proved loadable is copied to the backup; a backup is not
        // copied onto itself and a cloud save is left out.
        if (saveMeta->IsLocal() && !saveMeta->IsBackup())
            if (AllSavesController* saves = App::AllSavesController())
                saves->SaveToBackup(*saveMeta);
        return;
    }
    if (machine.Error() == nullptr) {
        Platform::Log::Error("HotLoadGame: the load failed without an error");
        return;
    }
    const ProjectError error = *machine.Error();
    ReportToCrashReporter(error);
    // Separates a bad save from bad surroundings. Unreadable saves are given up at once, whereas a
    // missing connection or a version mismatch says nothing against the file, so the save is kept
    // and the player is told.
    switch (error.code) {
        case ProjectErrors::NoSaveAtPath:
        case ProjectErrors::SaveDeserializationException:
        case ProjectErrors::NoEntityWithType:
            GiveUpSave(saveMeta, error);
            break;
        case ProjectErrors::NoConnection:
        case ProjectErrors::ServerTimeFetchingFailed:
        case ProjectErrors::IncompatibleSave:
        case ProjectErrors::ObsoleteVersion:
            ShowFailure(error);
            break;
        default:
            // The save read and became the game state, then the game could not be built from it
            // (a center it names does not exist, ...): loading it again fails again, so it is
            // given up like a damaged one. Before that point the retry stays.
            if (Game::GameState() != nullptr)
                GiveUpSave(saveMeta, error);
            else
                ShowFailure(error);
            break;
    }
}

// Moves down the line of saves: set this one aside, load the next by priority, and start a new
// game when none is left. A cloud save's failure is reported a second time under its own code.
void GameCycleController::GiveUpSave(const std::shared_ptr<ISaveMeta>& saveMeta,
                                     const ProjectError& error) {
    if (saveMeta->IsCloud())
        ReportToCrashReporter(
            ProjectError(ProjectErrors::CloudSaveFail, error.ReportText(), error.innerException));
    AllSavesController* saves = App::AllSavesController();
    // The backup ends the line: it is not set aside and no further save is tried.
    if (saveMeta->IsBackup()) {
        ReportToCrashReporter(
            ProjectError(ProjectErrors::BackupSaveFail, error.ReportText(), error.innerException));
        NewGame(true);
        return;
    }
    // The next game's autosave would be written over it: the file is kept for a look later.
    if (saves != nullptr) saves->SetAside(*saveMeta);
    std::shared_ptr<ISaveMeta> next =
        saves != nullptr ? saves->GetNextPrioritySave(saveMeta.get()) : nullptr;
    if (next)
        HotLoadGame(std::move(next));
    else
        NewGame(true);
}

void GameCycleController::ShowTechMessage(TechScreenMode mode, std::function<void()> action) {
    // Count and text are recorded before the UI is looked up, so they are kept even when there is
    // no UI manager to show the message.
    ++techMessagesShown;
    lastTechMessage = fmt::format("{}: {}", TechScreenModeName(mode), failureShown);
    IUiManagerView* ui = UiManagerView::Current();
    if (ui == nullptr) {
        Platform::Log::Error("GameCycleController: no UI manager for the technical message");
        return;
    }
    ui->ShowUiElement(UiScreens::TechMessageScreen,
                      std::any(TechMessageData{mode, std::move(action)}), UiScreens::OpenOrClose);
}

void GameCycleController::ShowRetry(TechScreenMode mode) {
    ShowTechMessage(mode, WithSelf(&GameCycleController::OnNoConnection));
}

void GameCycleController::ShowStorePage(TechScreenMode mode) {
    ShowTechMessage(mode, [] { Platform::Application::OpenURL(AppConfig::StoreURL()); });
}

// Waits RetryDelaySeconds, in scaled time, and then goes through Continue, so the save is chosen
// afresh instead of repeating the failed load. The handle is kept so that Disable can cancel the
// wait.
void GameCycleController::OnNoConnection() {
    retry = Platform::Rx::Timer(RetryDelaySeconds, Platform::Rx::TimeKind::Scaled)
                .Subscribe(
                    [again = WithSelf(&GameCycleController::Continue)](std::int64_t) { again(); });
}

// Leaving the application saves and notes the time; coming back reloads the game after too long an
// absence. Both times come from the server clock, not the device's.
void GameCycleController::OnApplicationFocus(bool focused) {
    if (!focused) {
        // Outside an active session or while saving is forbidden, the loss is not noted, so the
        // later return does not trigger a reload.
        if (GameCycleState() != Project::GameCycleState::SessionActive || isSaveForbidden) return;
        lostFocusInGame = true;
        lostFocusTime = ServerNow();
        TryCreateAutoSave(false);
        return;
    }
    // dontLoadOnFocus covers a single return: it is cleared here whether or not a loss had been
    // noted.
    if (!lostFocusInGame || dontLoadOnFocus) {
        lostFocusInGame = false;
        dontLoadOnFocus = false;
        return;
    }
    lostFocusInGame = false;
    // The limit itself is still allowed: with a limit of 300, an absence of 300 seconds keeps the
    // game and 301 reloads it.
    if ((ServerNow() - lostFocusTime).TotalSeconds() > MaxInactiveTimeBeforeReload()) Continue();
}

void GameCycleController::OnApplicationQuit() {
    TryCreateAutoSave(false);
}

std::int32_t GameCycleController::MaxInactiveTimeBeforeReload() const {
    if (const Project::AppConfig* config = App::AppConfig())
        return config->MaxInactiveTimeBeforeReload();
    // Without a loaded configuration, the default of a freshly constructed one applies.
    return Project::AppConfig().maxInactiveTimeBeforeReload;
}

// Matters only when the cloud becomes ready during play, since Continue resolves the cloud save
// itself before a load. Saving and input are held off while the cloud save is resolved.
void GameCycleController::OnCloudReady() {
    if (GameCycleState() != Project::GameCycleState::SessionActive) return;
    Core::StackStates states = {
        std::make_shared<Project::ForbidSave>(),
        NeighbourStates::DisableInputState(),
        std::make_shared<AllSavesController::ResolveCloudSave>(),
        std::make_shared<Project::AllowSave>(),
        NeighbourStates::EnableInputState(),
    };
    std::shared_ptr<Core::SequenceSSM> previous = std::move(cloudCheckFlow);
    cloudCheckFlow =
        Core::SequenceSSM::CreateAndRun([checked = WithSelf(&GameCycleController::OnCloudChecked)](
                                            Core::SequenceSSM&) { checked(); },
                                        std::move(states));
}

void GameCycleController::OnCloudChecked() {
    // Checked again because the session may have closed while the flow was running.
    if (GameCycleState() != Project::GameCycleState::SessionActive) return;
    GameInstanceController* session = Game::GameInstanceController();
    AllSavesController* saves = App::AllSavesController();
    if (session == nullptr || saves == nullptr || !saves->CloudSave()) return;
    // Only a strictly longer play time wins: 3601 seconds in the cloud against 3600 here reloads,
    // equal times keep the running game.
    if (saves->CloudSave()->TotalTimePlayed() > session->TotalTimePlayed()) Continue();
}

// Does nothing without a game state or while ShouldSave refuses. The sequence runs detached, not
// in a member, so Disable does not drop a save that is being written.
void GameCycleController::TryCreateAutoSave(bool createCloudSave) {
    if (Game::GameState() == nullptr || !ShouldSave()) return;
    std::weak_ptr<Core::IEntityController> weak = weak_from_this();
    Core::SequenceSSM::RunDetached(
        [weak](Core::SequenceSSM& machine) {
            std::optional<ProjectError> failure;
            if (machine.IsFailed()) {
                failure = machine.Error() != nullptr
                              ? *machine.Error()
                              : ProjectError(ProjectErrors::Saves, "the autosave was not written");
                Platform::Log::Error("Autosave: " + failure->ReportText());
            }
            // Locks the weak reference directly instead of through Lock, so the result is stored
            // even while the controller is being disabled. A successful save stores an empty value
            // and so clears the previous error.
            if (auto self = std::dynamic_pointer_cast<GameCycleController>(weak.lock()))
                self->lastAutoSaveError = std::move(failure);
        },
        {std::make_shared<CreateAutoSaveState>(createCloudSave)});
}

// Locks are counted by entry: the same pointer given twice needs two AllowSave calls. A null lock
// forbids saving without leaving an entry, so the next AllowSave lifts it if no other lock is
// held.
void GameCycleController::ForbidSave(const void* lock) {
    if (lock != nullptr) saveLocks.push_back(lock);
    isSaveForbidden = true;
}

void GameCycleController::AllowSave(const void* lock) {
    if (lock != nullptr) {
        const auto found = std::find(saveLocks.begin(), saveLocks.end(), lock);
        if (found != saveLocks.end()) saveLocks.erase(found);
    }
    // Saving returns only when the last entry is gone: after locks A and B, releasing A leaves B
    // and saving stays forbidden; releasing B allows it. An unknown lock removes nothing.
    isSaveForbidden = !saveLocks.empty();
}

bool GameCycleController::ShouldSave() const {
    return GameCycleState() == Project::GameCycleState::SessionActive && !isSaveForbidden;
}

// With no game loaded it completes at once, as on the first start. Otherwise it replaces itself
// with the teardown, in which controllers are disabled before Game::Disable, because their
// dimensions are resolved through the game state that call forgets.
void CloseSessionState::Enter(Core::IStackStateMachine& stateMachine) {
    if (Game::GameState() == nullptr) {
        stateMachine.StateCompleted(this);
        return;
    }
    stateMachine.ReplaceState(Core::StackStates{
        NeighbourStates::HideUiState(UiScreens::All),
        std::make_shared<ShowLoadingScreen>(&SetLoadingState::ManualProgress(), true),
        NeighbourStates::UnloadCurrentCenterState(),
        std::make_shared<DisableAllControllersInDimension>(Core::DimensionName::GameTemp),
        std::make_shared<DisableAllControllersInDimension>(Core::DimensionName::General),
        NeighbourStates::TurnOffEffects(),
        std::make_shared<Core::ActionState>([] { Game::Disable(); }),
    });
}

void CreatingNewGameStateState::Enter(Core::IStackStateMachine& stateMachine) {
    const GlobalGameConfigs* configs = Core::AssetSystem::GetObject<GlobalGameConfigs>();
    // Only the first game configuration is used, so an empty list fails like a missing asset. The
    // Logic code reaches the default case of ShowFailure and the player is offered a retry.
    if (configs == nullptr || configs->gameConfigs.empty()) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "Нет GlobalGameConfigs для новой игры"));
        return;
    }
    auto state = std::make_unique<GameState>();
    GameState* made = state.get();
    // Stored before the entities are created, because GetDimension finds the game's dimensions
    // through it. If a creation throws, the partly filled state stays in Game, and the next load's
    // CloseSessionState finds it and tears it down.
    Game::SetGameState(std::move(state));
    Core::Dimension::SetCurrent(&made->General());
    try {
        for (const EntityCreationInfo& info : configs->gameConfigs.front().entityCreationInfos)
            Core::DimensionsUtility::GetDimension(info.dimensionName).CreateEntity(info.config);
    } catch (...) {
        FailWithException(stateMachine, *this, ProjectErrors::Logic, std::current_exception());
        return;
    }
    stateMachine.StateCompleted(this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in GameCycleController.h.
Core::TypeAlias Project::GameCycleComponent::GetTypeAlias() const {
    // SetEntity asks for the component under this same alias, so the two have to be changed
    // together.
    return Core::TypeAlias::GameCycleComponent;
}
Core::TypeAlias Project::GameCycleController::GetTypeAlias() const {
    return Core::TypeAlias::GameCycleController;
}
