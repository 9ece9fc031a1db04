/*
 * Runs the application's start-up as one sequence of states and keeps its progress in a single
 * process-wide record. Starter loads the project scene, and AppInitializer in that scene hands
 * over to App::Initialize. The steps fill App's members in turn, so a step may rely on what
 * earlier ones set; two of them replace themselves with sequences of their own. A step that waits
 * holds a StateWait token and reports only while that token still gives it a machine. A failed
 * flow ends in OnStartupEnded, a failure before it in FailStartup, and both store the error that
 * GetStartupStatus checks first.
 */
#include "lifecycle/application/AppStartup.h"

#include <cxxabi.h>

#include <any>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetSystem.h"
#include "framework/controllers/ECF.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/SetCurrentDimension.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/AppConfig.h"
#include "lifecycle/application/ApplicationState.h"
#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/consent/ConsentSettings.h"
#include "lifecycle/consent/ConsentState.h"
#include "lifecycle/consent/UrlButton.h"
#include "lifecycle/contracts/AppSystems.h"
#include "lifecycle/contracts/GameAnalytics.h"
#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/CrashReport.h"
#include "lifecycle/game/GameCycleController.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/screens/LoadingScreenStates.h"
#include "lifecycle/server_time/ServerTimeController.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/states/ApplicationStates.h"
#include "lifecycle/states/ServiceStates.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/WaitStates.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/app/Application.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Scene.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Project {
namespace {

using Platform::Engine::AsyncOperationHandle;
using Platform::Engine::AsyncOperationStatus;

// The whole record of start-up in one object, so ResetStartup can go back to the beginning by
// assigning a fresh one. The status is not stored: GetStartupStatus works it out from error, begun
// and flow.
struct StartupMembers {
    bool begun = false;
    bool isInited = false;
    std::shared_ptr<Core::SequenceSSM> flow;
    std::optional<ProjectError> error;
    std::function<void(const std::string&)> trace;
    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onAppInited;
    // The trace names of the start-up's own steps, held weakly: a freed state's address may be
    // taken by another.
    std::map<const Core::IStackState*, std::pair<std::weak_ptr<Core::IStackState>, std::string>>
        labels;
};

// Built on first use, so it is ready whoever asks first.
StartupMembers& S() {
    static StartupMembers members;
    return members;
}

// Entries are keyed by address, and a new state at a reused address overwrites the old entry. The
// state comes back unchanged, which lets the call sit inside a state list.
Core::StackStatePtr Label(std::string label, Core::StackStatePtr state) {
    S().labels[state.get()] = {state, std::move(label)};
    return state;
}

Core::StackStatePtr Action(std::string label, std::function<void()> action) {
    return Label(std::move(label), std::make_shared<Core::ActionState>(std::move(action)));
}

// The class name of a state without its namespace, for the trace.
std::string StateName(const Core::IStackState& state) {
    // An entry counts only if its weak pointer still leads to this very state. One left by a freed
    // state locks to null, so an unlabelled state at the same address gets its type name instead.
    const auto found = S().labels.find(&state);
    if (found != S().labels.end() && found->second.first.lock().get() == &state)
        return found->second.second;
    const char* mangled = typeid(state).name();
    int status = 0;
    // The result is allocated with malloc, hence the free below, which accepts null. If demangling
    // fails, the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Keeps what follows the last "::", so Core::EmptyState is traced as EmptyState; a name
    // without a namespace stays whole.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The sequence calls this at its end, whether it completed or not. A machine that stopped without
// an error gets an Unknown one, so that GetStartupStatus cannot go on answering Running.
void OnStartupEnded(Core::SequenceSSM& machine) {
    if (machine.IsCompleted()) return;
    ProjectError error =
        machine.Error() ? *machine.Error()
                        : ProjectError(ProjectErrors::Unknown, "start-up stopped without an error");
    // Stored before anything is reported or shown, so code reached from the calls below already
    // sees the Failed status. Without a UI manager, the log and the crash report are all that tell
    // of the failure.
    S().error = error;
    Platform::Log::Error("Start-up failed: " + error.ReportText());
    ReportToCrashReporter(error);
    // The waiting form: a show asked for while another screen (the loading screen) is being
    // prepared would be dropped, and the player would be left without the message.
    if (IUiManagerView* ui = UiManagerView::Current())
        ui->ShowUiElement(ScreenInfo{UiScreens::TechMessageScreen, UiScreens::ExpandedSafe, {}},
                          std::any(TechMessageData{TechScreenMode::StartupFailed,
                                                   [] { Platform::Application::Quit(); }}),
                          UiScreens::OpenOrClose, false, nullptr);
}

// Runs the hook; an exception fails the state with it.
bool RunHook(Core::IStackStateMachine& machine, Core::IStackState& state,
             const std::function<void()>& hook) {
    try {
        AppSystems::Run(hook);
        return true;
    } catch (...) {
        // The machine is told of the failure here, so a caller that gets false must return at once
        // and must not complete the state as well.
        FailWithException(machine, state, ProjectErrors::Unknown, std::current_exception());
        return false;
    }
}

}  // namespace

// ---- App's start-up ----

void App::Initialize() {
    StartupMembers& s = S();
    if (s.begun) return;
    s.begun = true;
    auto flow = std::make_shared<Core::SequenceSSM>(&OnStartupEnded);
    flow->PushStates(StartupStates());
    // Set before Start so that the first state is traced too. The trace is looked up at each
    // entry, so one given by SetStartupTrace during the run is used from the next state on.
    flow->SetEnterObserver([](const Core::IStackState& state) {
        if (S().trace) S().trace(StateName(state));
    });
    // Stored before Start, because steps that finish at once may run inside that call and
    // StartupFlow must already answer them.
    s.flow = flow;
    flow->Start();
}

Core::StackStates App::StartupStates() {
    const IProgress* progress = &SetLoadingState::ManualProgress();
    // The order matters. The settings step needs the asset system made just before it, the
    // application state is loaded before the step that saves it, and isInited is set one step
    // before OnAppInited fires, so its subscribers find IsInited true. The game starts only after
    // both.
    return {
        std::make_shared<ShowLoadingScreen>(progress, true),
        std::make_shared<SetLoadingState>(0.05f, true),
        Label("App.PrepareProjectScene", std::make_shared<PrepareProjectScene>()),
        std::make_shared<CreateAssetSystem>(),
        Action("App.AppConfig",
               [] { SetAppConfig(Core::AssetSystem::GetObject<Project::AppConfig>()); }),
        Action("App.VersionsController",
               [] {
                   // Initialized before it is handed over, since SetVersionsController makes its
                   // version part of the serialization records. The Project:: prefix is needed:
                   // inside App the bare name means the getter.
                   auto versions = std::make_unique<Project::VersionsController>();
                   versions->Initialize();
                   SetVersionsController(std::move(versions));
               }),
        std::make_shared<InAppUpdateState>(),
        Action("UiManager.Initialize",
               [] { AppSystems::Run(AppSystems::Installed().initializeUiManager); }),
        Action("App.MessageBroker",
               [] { SetMessageBroker(std::make_unique<Platform::Rx::MessageBroker>()); }),
        Label("App.FindAppBehaviours", std::make_shared<FindAppBehaviours>()),
        Label("App.InitLocalization", std::make_shared<InitLocalization>()),
        std::make_shared<ConfigureEngineApplication>(),
        Action("UiManager.ActivateMainSafePadding",
               [] { AppSystems::Run(AppSystems::Installed().activateMainSafePadding); }),
        Label("App.InitAppSystems", std::make_shared<InitAppSystems>()),
        std::make_shared<SetLoadingState>(0.15f),
        Label("App.LoadOrCreateAppState", std::make_shared<Project::LoadOrCreateAppState>()),
        Label("App.InitAppControllers", std::make_shared<InitAppControllers>()),
        std::make_shared<SaveApplicationState>(),
        Action("CommonEventsHelper.SendTimePlayedEvent",
               [] {
                   // Without an analytics service the event is skipped and start-up goes on.
                   if (IGameAnalytics* analytics = GameAnalytics::Current())
                       analytics->SendTimePlayedEvent();
               }),
        std::make_shared<SetLoadingState>(0.2f),
        Action("App.isInited", [] { S().isInited = true; }),
        Action("App.OnAppInited", [] { OnAppInited().OnNext(Platform::Rx::Unit{}); }),
        Label("App.StartGameState", std::make_shared<StartGameState>()),
        std::make_shared<Core::EmptyState>(),
    };
}

Platform::Engine::SceneHandle App::Boot(const std::string& bootScene) {
    Larkspire::Utilities::Services::ServiceInitializer::OnBeforeSceneLoad();
    return Platform::Engine::AddressableScenes::LoadSceneAsync(bootScene);
}

App::StartupStatus App::GetStartupStatus() {
    const StartupMembers& s = S();
    // The error is checked first because FailStartup can set one while begun is still false: a
    // project scene that did not load gives Failed, not NotBegun.
    if (s.error) return StartupStatus::Failed;
    if (!s.begun) return StartupStatus::NotBegun;
    if (s.flow && s.flow->IsCompleted()) return StartupStatus::Completed;
    // Also the answer between begun being set and the flow being stored, while the states are
    // built.
    return StartupStatus::Running;
}

bool App::IsInited() {
    return S().isInited;
}

bool App::StartupBegun() {
    return S().begun;
}

const std::shared_ptr<Core::SequenceSSM>& App::StartupFlow() {
    return S().flow;
}

// The pointer leads into the shared record and is good only until ResetStartup clears it.
const ProjectError* App::StartupError() {
    return S().error ? &*S().error : nullptr;
}

// No message screen is shown from here, unlike after a failure of the flow; the log, the crash
// report and the status carry the error.
void App::FailStartup(ProjectError error) {
    if (S().error) return;
    Platform::Log::Error("Start-up failed: " + error.ReportText());
    S().error = error;
    ReportToCrashReporter(error);
}

void App::SetStartupTrace(std::function<void(const std::string&)> trace) {
    S().trace = std::move(trace);
}

Platform::Rx::Subject<Platform::Rx::Unit>& App::OnAppInited() {
    // Made on first request, so subscribers can come long before step 22. ResetStartup destroys
    // the subject, so a reference to it must not be kept beyond that.
    auto& subject = S().onAppInited;
    if (!subject) subject = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    return *subject;
}

void App::ResetStartup() {
    StartupMembers& s = S();
    // The flow goes first: its states may still refer to the other members.
    auto flow = std::move(s.flow);
    // The move has already emptied s.flow, so destructors that run here find StartupFlow null. The
    // flow lives on if someone else holds a copy of the pointer.
    flow.reset();
    // begun is false again after this, so Initialize can run start-up anew. The trace and the
    // OnAppInited subject go too and must be set up again.
    s = StartupMembers{};
}

// ---- Boot behaviours ----

void Starter::Awake() {
    handle = Platform::Engine::AddressableScenes::LoadSceneAsync(projectScene);
    // Nothing else would start the application: a project scene that is missing or has no
    // initializer ends start-up with its reason instead of an empty window.
    handle.OnCompleted([name = projectScene, alive = std::weak_ptr<int>(alive)] {
        // OnDestroy releases the mark, so an expired pointer means the starter is gone. The
        // handler works on its own copy of the scene name and touches no member.
        if (alive.expired()) return;
        const Platform::Engine::Scene* scene = Platform::Engine::SceneManager::GetScene(name);
        if (scene == nullptr) {
            App::FailStartup(
                ProjectError(ProjectErrors::Logic,
                             fmt::format("the project scene \"{}\" could not be loaded", name)));
            return;
        }
        // One initializer anywhere below a root is enough, as its Start then takes over. Null
        // roots are skipped.
        for (const auto& root : scene->Roots())
            if (root && root->GetBehaviourInChildren<AppInitializer>() != nullptr) return;
        App::FailStartup(
            ProjectError(ProjectErrors::Logic,
                         fmt::format("the project scene \"{}\" has no AppInitializer", name)));
    });
}

// Only the authored value is copied. The copy makes its own load and its own alive mark; with a
// shared mark, destroying one starter would not silence its handler while the other lived.
std::unique_ptr<Platform::Engine::Behaviour> Starter::Clone() const {
    auto copy = std::make_unique<Starter>();
    copy->projectScene = projectScene;
    return copy;
}

void AppInitializer::Start() {
    App::Initialize();
}

std::unique_ptr<Platform::Engine::Behaviour> AppInitializer::Clone() const {
    return std::make_unique<AppInitializer>();
}

// The handles follow the order of assets. An empty list gives no handles, a case
// PrepareProjectScene has to settle itself.
std::vector<AsyncOperationHandle> ProjectSceneLoader::Load() {
    std::vector<AsyncOperationHandle> handles;
    handles.reserve(assets.size());
    for (const auto& asset : assets)
        handles.push_back(
            Platform::Engine::Addressables::InstantiateAsync(asset.RuntimeKey(), nullptr));
    return handles;
}

std::unique_ptr<Platform::Engine::Behaviour> ProjectSceneLoader::Clone() const {
    auto copy = std::make_unique<ProjectSceneLoader>();
    copy->assets = assets;
    copy->devOnly = devOnly;
    return copy;
}

// ---- States ----

void PrepareProjectScene::Enter(Core::IStackStateMachine& stateMachine) {
    // Checked before the wait begins, so this early failure leaves no wait open.
    ProjectSceneLoader* loader = ProjectSceneLoader::Instance();
    if (loader == nullptr) {
        stateMachine.StateFailed(
            this,
            ProjectError(ProjectErrors::Logic, "App.PrepareProjectScene: no ProjectSceneLoader"));
        return;
    }
    const StateWait::Token token = wait.Begin(stateMachine);
    // Shared by the completion handlers, which outlive this call; the last one to let go frees it.
    struct Pending {
        std::size_t left = 0;
        std::vector<std::string> failed;
    };
    auto pending = std::make_shared<Pending>();
    std::vector<AsyncOperationHandle> handles = loader->Load();
    // The full count is set before the first handler is attached. Counting up while attaching
    // could reach zero early if a handle had already finished.
    pending->left = handles.size();
    auto finish = [this, token, pending] {
        // The token is asked before any member is touched: without a machine this entry's wait is
        // over, and the state itself may be gone. The wait is then ended before the result is
        // reported, so nothing of the state is used after that.
        Core::IStackStateMachine* machine = token.Machine();
        if (!machine) return;
        wait.End();
        if (pending->failed.empty()) {
            machine->StateCompleted(this);
            return;
        }
        // Joins the keys in the order in which they failed, not in the order of the list: two
        // failures read as "effects, ui-root".
        std::string names;
        for (const auto& name : pending->failed)
            names += (names.empty() ? "" : ", ") + name;
        machine->StateFailed(
            this, ProjectError(ProjectErrors::Logic,
                               "App.PrepareProjectScene: could not instantiate " + names));
    };
    // With no handles no handler would ever run, and the step would wait forever.
    if (handles.empty()) {
        finish();
        return;
    }
    for (auto& handle : handles)
        handle.OnCompleted([pending, finish](AsyncOperationHandle done) {
            // A load that succeeded but produced no object counts as failed too. Failures are
            // gathered rather than reported at once, so the error names them all.
            if (done.Status() != AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                pending->failed.push_back(done.Key());
            // With three assets the count goes 3, 2, 1, 0, and only the handler that reaches 0
            // finishes the step, after its own failure has been noted.
            if (--pending->left == 0) finish();
        });
}

void FindAppBehaviours::Enter(Core::IStackStateMachine& stateMachine) {
    Project::ServerTimeController* serverTime = Project::ServerTimeController::Instance();
    if (serverTime == nullptr) {
        stateMachine.StateFailed(this,
                                 ProjectError(ProjectErrors::Logic,
                                              "App.FindAppBehaviours: no ServerTimeController "
                                              "in the project scene"));
        return;
    }
    App::SetServerTimeController(serverTime);
    // The controller installs itself when it wakes; one made without waking is installed here.
    if (ServerClock::Current() == nullptr) ServerClock::SetCurrent(serverTime);
    // The controller and the clock are in place before the hook runs, so input code can use both.
    if (!RunHook(stateMachine, *this, AppSystems::Installed().findInputController)) return;
    stateMachine.StateCompleted(this);
}

void InitLocalization::Enter(Core::IStackStateMachine& stateMachine) {
    const StateWait::Token token = wait.Begin(stateMachine);
    try {
        // App owns the controller before Initialize is called, so it stays alive while its task
        // works; the task itself is kept in running.
        App::SetLocalizationController(
            std::make_unique<Larkspire::Utilities::Localization::LocalizationController>());
        running = CompleteAfter(wait, token, *this, App::LocalizationController()->Initialize());
    } catch (...) {
        // This catch sees only what is thrown before Enter returns. If the token is no longer
        // alive, the wait is already over and the state must not be ended a second time, so the
        // exception goes on to the caller.
        if (!token.Alive()) throw;
        wait.End();
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
    }
}

void InitAppSystems::Enter(Core::IStackStateMachine& stateMachine) {
    if (!RunHook(stateMachine, *this, AppSystems::Installed().initializeInput)) return;
    if (!RunHook(stateMachine, *this, AppSystems::Installed().initializeEffects)) return;
    // Made before the service states are put in place, as ConsentState is one of them. If either
    // hook above fails, no consent controller is made and no service starts.
    App::SetConsentController(std::make_unique<Project::ConsentController>());
    stateMachine.ReplaceState(ServiceStates());
}

Core::StackStates InitAppSystems::ServiceStates() {
    return {
        std::make_shared<InitAppLovin>(),
        std::make_shared<IosSendAdAttribution>(),
        std::make_shared<InitFirebase>(),
        std::make_shared<InitAnalyticsSystems>(),
        std::make_shared<ConsentState>(),
        std::make_shared<InitCloudSaves>(),
        std::make_shared<WaitForFramesState>(1),
        std::make_shared<InitOnlineServices>(),
        std::make_shared<InitInApps>(),
        Label("App.InitCamera", std::make_shared<InitCamera>()),
    };
}

// A missing createCamera hook is no error: the camera controller stays unset and the step
// completes. An exception from the hook fails it.
void InitCamera::Enter(Core::IStackStateMachine& stateMachine) {
    const auto& create = AppSystems::Installed().createCamera;
    if (!RunHook(stateMachine, *this, [&create] {
            if (create) App::SetCameraController(create());
        }))
        return;
    stateMachine.StateCompleted(this);
}

void LoadOrCreateAppState::Enter(Core::IStackStateMachine& stateMachine) {
    App::LoadOrCreateAppState();
    stateMachine.StateCompleted(this);
}

void InitAppControllers::Enter(Core::IStackStateMachine& stateMachine) {
    // Creation is a step of its own because CreateControllers reads the current dimension, which
    // the step before it has to set. The last step leaves Application current for the rest of
    // start-up.
    stateMachine.ReplaceState(Core::StackStates{
        std::make_shared<Core::SetCurrentDimension>(Core::DimensionName::AppTemp),
        Action("App.CreateAppControllers", &CreateControllers),
        std::make_shared<Core::SetCurrentDimension>(Core::DimensionName::Application),
    });
}

void InitAppControllers::CreateControllers() {
    Core::Dimension* current = Core::Dimension::Current();
    if (current == nullptr) throw std::logic_error("App.InitAppControllers: no current dimension");
    // The game cycle gets a new entity, while the saves controller takes an existing one under its
    // alias if there is one. Each is handed to App before its Initialize is called, so code that
    // runs inside that call can already find it.
    auto* cycle = Core::ECF::CreateWithNewEntity<GameCycleController>(current);
    App::SetGameCycleController(cycle);
    cycle->Initialize().Forget();
    auto* saves = Core::ECF::CreateWithExistingOrNewEntity<AllSavesController>(
        Core::TypeAlias::AllSavesController, current);
    App::SetAllSavesController(saves);
    saves->Initialize().Forget();
}

void StartGameState::Enter(Core::IStackStateMachine& stateMachine) {
    // Read afresh rather than taken for granted: the cycle removes itself from App when it is
    // disabled, which can happen after step 17 made it.
    IGameCycleController* cycle = App::GameCycleController();
    if (cycle == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "App.StartGameState: no game cycle"));
        return;
    }
    cycle->Continue();
    // Completes right after the request, so start-up can be Completed while the game is still
    // being loaded.
    stateMachine.StateCompleted(this);
}

// ---- Content ----

void RegisterStartupContent() {
    using Platform::Engine::ContentContext;
    using Platform::Engine::ContentTypes;
    ContentTypes::RegisterBehaviour(
        "Starter", {"projectScene", "mode"}, [](const nlohmann::json& v, const ContentContext& at) {
            auto starter = std::make_unique<Starter>();
            starter->projectScene = at.String(v, "projectScene");
            // An empty name is refused while the content is read, so the mistake shows there and
            // not later as a scene that cannot be loaded.
            if (starter->projectScene.empty()) at.At("projectScene").Fail("expected a scene name");
            if (at.String(v, "mode", "Additive") != "Additive")
                at.At("mode").Fail("scenes load additively here: expected \"Additive\"");
            return std::unique_ptr<Platform::Engine::Behaviour>(std::move(starter));
        });
    ContentTypes::RegisterBehaviour(
        "AppInitializer", {}, [](const nlohmann::json&, const ContentContext&) {
            return std::unique_ptr<Platform::Engine::Behaviour>(std::make_unique<AppInitializer>());
        });
    ContentTypes::RegisterBehaviour(
        "ProjectSceneLoader", {"assets", "devOnly"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto loader = std::make_unique<ProjectSceneLoader>();
            // A missing key leaves the list empty. Anything but an array of non-empty strings is
            // refused with its place: in ["ui-root", 5] the error points at index 1.
            auto read = [&](const char* key, std::vector<Platform::Engine::AssetReference>& out) {
                const auto it = v.find(key);
                if (it == v.end()) return;
                if (!it->is_array()) at.At(key).Fail("expected an array of addressable keys");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const auto& entry = (*it)[i];
                    if (!entry.is_string() || entry.get<std::string>().empty())
                        at.At(key).At(i).Fail("expected an addressable key");
                    out.emplace_back(entry.get<std::string>());
                }
            };
            read("assets", loader->assets);
            read("devOnly", loader->devOnly);
            return std::unique_ptr<Platform::Engine::Behaviour>(std::move(loader));
        });
    // Takes no keys, but the project scene must hold one, or FindAppBehaviours fails start-up.
    ContentTypes::RegisterBehaviour("ServerTimeController", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::unique_ptr<Platform::Engine::Behaviour>(
                                            std::make_unique<Project::ServerTimeController>());
                                    });
    // The consent types are registered along with the boot behaviours, so one call before Boot
    // covers both.
    ConsentSettings::RegisterContentType();
    UrlButton::RegisterContentType();
}

}  // namespace Project
