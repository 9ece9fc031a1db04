/*
 * Keeps the root of the loaded game in one static Members object, from which the static accessors
 * answer. Initialize tears down the previous session, makes a new broker and listens on it for
 * controllers that announce themselves; their announcements fill the session, tutorial, event and
 * center entries, and their pre-destroy calls empty them again. SetGameState has to come after
 * Initialize, which drops the state held before, and controllers have to announce themselves after
 * it too, or no listener hears them. LoadCenter runs the move to another center as a sequence of
 * states, and a failed move is reported and continued from the saves.
 */
#include "lifecycle/game/Game.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/controllers/MainController.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/reactive/ReactiveMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/GameAnalytics.h"
#include "lifecycle/contracts/GameRootView.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/CrashReport.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/game/SessionResets.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/screens/LoadingScreenStates.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"

namespace Project {
namespace {

using Platform::Rx::Subject;
using Platform::Rx::Unit;

// What the time-of-day handlers, the rules and the save writer read of the loaded game.
class RootView final : public IGameRootView {
public:
    ICenterController* CurrentCenter() override { return Game::CurrentCenter(); }
    IContractsController* ContractsController() override {
        // The cast of a null pointer is null, so this answers null without a session as well as
        // for a controller that lacks the interface.
        return dynamic_cast<IContractsController*>(Game::ContractsController());
    }
    ITutorialObjects* TutorialObjects() override { return Game::Tutorial(); }
};

// The unique_ptr members are owned here. The raw pointers are borrowed: whoever made the object
// destroys it, and the entry has to be emptied by then.
struct Members {
    std::unique_ptr<Project::GameState> gameState;
    std::unique_ptr<Platform::Rx::MessageBroker> messageBroker;
    std::unique_ptr<Project::TimeSystem> timeSystem;
    // Takes precedence over the owned time system. Neither Initialize nor Disable touches it, so
    // it stays in use across sessions until UseTimeSystem(nullptr).
    Project::TimeSystem* externalTimeSystem = nullptr;
    Project::GameInstanceController* gameInstanceController = nullptr;
    ITutorial* tutorial = nullptr;
    IEventController* event1Controller = nullptr;
    ICenterController* currentCenter = nullptr;
    // In the order of first registration; an emptied entry keeps its place.
    std::vector<std::pair<CenterType, ICenterController*>> centers;
    // Made anew by each Initialize, so subscriptions to a previous session's subjects do not carry
    // over.
    std::unique_ptr<Subject<Unit>> onCenterLoad;
    std::unique_ptr<Subject<Unit>> onCenterUnload;
    // The announcement listeners and the pre-destroy subscriptions of the announced.
    Platform::Rx::CompositeDisposable announcements;
    // The running relocation, or the last finished one, which is held until the next LoadCenter or
    // Disable.
    std::shared_ptr<Core::SequenceSSM> relocation;
    RootView view;
};

// The object is built at the first call and is then shared by the whole process.
Members& M() {
    static Members members;
    return members;
}

// Maps a dimension name to a dimension of the loaded game. The broker is handed over as a plain
// pointer, so this has to run again whenever a new broker is made.
void InstallResolver() {
    Core::DimensionsUtility::SetGameSource(
        [](Core::DimensionName name) -> Core::Dimension* {
            // Read at each lookup and not captured, so a state replaced later is found at once;
            // until one is set, every name answers null.
            Project::GameState* state = M().gameState.get();
            if (!state) return nullptr;
            switch (name) {
                case Core::DimensionName::General:
                    return &state->General();
                case Core::DimensionName::GameTemp:
                    return &state->Temp();
                case Core::DimensionName::Realm1:
                case Core::DimensionName::Realm2:
                case Core::DimensionName::Event1:
                    return &state->GetRealm(name);
                default:
                    return nullptr;
            }
        },
        M().messageBroker.get());
}

// Names a controller for the error log: by its entity's text when it has an entity, else by its
// address.
std::string Describe(const void* controller, const Core::IEntityController* asController) {
    if (controller == nullptr) return "null";
    if (asController != nullptr && asController->Entity() != nullptr)
        return asController->Entity()->ToString();
    return fmt::format("{}", controller);
}

// The member takes the value when it is empty; the value it already holds clears it (the
// pre-destroy call); another value is refused with the logged error.
template <typename T>
void SetController(T*& member, T* value, const char* typeName) {
    // Two nulls also meet here and leave the member null.
    if (member == value) {
        member = nullptr;
        return;
    }
    if (member != nullptr) {
        Platform::Log::Error(
            fmt::format("{0} controller: {1} value: {2}", typeName,
                        Describe(member, dynamic_cast<const Core::IEntityController*>(member)),
                        Describe(value, dynamic_cast<const Core::IEntityController*>(value))));
        return;
    }
    member = value;
}

// Keeps one entry per center type. A center that is created again takes over the place of its
// emptied entry, so the order that Centers and LastRegularCenter rely on does not shift. When a
// new center has already replaced the old one, the late pre-destroy call of the old one finds
// another pointer and changes nothing.
void RegisterCenter(ICenterController* center, bool destroyed) {
    auto& centers = M().centers;
    const CenterType type = center->CenterType();
    for (auto& [key, held] : centers) {
        if (key != type) continue;
        if (!destroyed)
            held = center;
        else if (held == center)
            held = nullptr;  // a disabled center is gone from the registry at once
        return;
    }
    // A destroyed center whose type was never registered adds no entry.
    if (!destroyed) centers.emplace_back(type, center);
}

// Takes the announcements of T on the game broker; `setController(controller, destroyed)` runs
// when one is announced and again when it is about to be disabled.
template <typename T, typename F>
void ListenControllerInitialization(F setController) {
    Platform::Rx::MessageBroker* broker = M().messageBroker.get();
    broker->Receive<Core::Initialized<T>>()
        .Subscribe([setController](const Core::Initialized<T>& message) {
            T* controller = message.inited;
            if (controller == nullptr) return;
            setController(controller, false);
            auto* main = dynamic_cast<Core::IMainController*>(controller);
            // Without a main controller and its entity there is no pre-destroy event to follow, so
            // such an entry stays set until Disable or an explicit change.
            if (main == nullptr || main->Entity() == nullptr) return;
            Core::EcsReactiveExtensions::OnPreDestroy(*main)
                .Subscribe([setController, controller](Core::IMainController*) {
                    setController(controller, true);
                })
                .AddTo(M().announcements);
        })
        .AddTo(M().announcements);
}

// Runs when the relocation ends; a successful end needs nothing more.
void OnRelocated(Core::SequenceSSM& machine) {
    if (!machine.IsFailed() || machine.Error() == nullptr) return;
    ProjectError error = *machine.Error();
    // The cause's own code gives way to Relocation, but its message stays: a missing
    // loadCenterState maker fails as Logic and is reported as Relocation with the name of that
    // state.
    error.code = ProjectErrors::Relocation;
    ReportToCrashReporter(error);
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->Continue();
}

}  // namespace

namespace {

std::vector<SessionResets::Reset>& RegisteredResets() {
    // A local static exists as soon as it is first used, so resets can be registered during static
    // initialisation in any order.
    static std::vector<SessionResets::Reset> resets;
    return resets;
}

}  // namespace

void SessionResets::Register(Reset reset) {
    if (reset == nullptr) return;
    auto& resets = RegisteredResets();
    // Registering the same reset twice keeps one entry, so it runs once per session.
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

// Runs the resets in the order of registration. A reset must not register a new one, because
// growing the vector would invalidate this loop.
void SessionResets::RunAll() {
    for (Reset reset : RegisteredResets())
        reset();
}

void Game::Initialize() {
    // Makes the call valid with or without a game loaded; everything below starts from empty
    // members.
    Disable();
    // The previous session's agents and tasks are gone with its game state.
    SessionResets::RunAll();
    Members& members = M();
    members.messageBroker = std::make_unique<Platform::Rx::MessageBroker>();
    members.onCenterLoad = std::make_unique<Subject<Unit>>();
    members.onCenterUnload = std::make_unique<Subject<Unit>>();
    members.centers.clear();
    // Needs the new broker, and comes before the listeners so that a controller announcing itself
    // can already look up dimensions.
    InstallResolver();
    ListenControllerInitialization<ICenterController>(
        [](ICenterController* center, bool destroyed) { RegisterCenter(center, destroyed); });
    // The destroyed flag is ignored here and in the two listeners below: SetController sees the
    // second call with the same pointer as the removal.
    ListenControllerInitialization<Project::GameInstanceController>(
        [](Project::GameInstanceController* controller, bool) {
            SetController(M().gameInstanceController, controller, "GameInstanceController");
        });
    ListenControllerInitialization<ITutorial>(
        [](ITutorial* controller, bool) { SetController(M().tutorial, controller, "Tutorial"); });
    ListenControllerInitialization<IEventController>([](IEventController* controller, bool) {
        SetController(M().event1Controller, controller, "Event_1Controller");
    });
    members.timeSystem = std::make_unique<Project::TimeSystem>();
    members.timeSystem->Initialize();
    GameRootView::SetCurrent(&members.view);
}

void Game::Disable() {
    Members& members = M();
    // Dropped first: its states must not run on into a game being torn down.
    std::shared_ptr<Core::SequenceSSM> relocation = std::move(members.relocation);
    relocation.reset();
    // Has to come before the members are nulled: a pre-destroy call arriving afterwards would find
    // its member empty, and SetController would store the dying controller in it.
    members.announcements.Clear();
    if (members.messageBroker) members.messageBroker->Dispose();
    if (members.timeSystem) members.timeSystem->Disable();
    // A view installed by someone else is left in place.
    if (GameRootView::Current() == &members.view) GameRootView::SetCurrent(nullptr);
    // The resolver lets go of the broker before it is destroyed.
    Core::DimensionsUtility::ClearGameSource();
    members.gameInstanceController = nullptr;
    members.tutorial = nullptr;
    members.event1Controller = nullptr;
    members.currentCenter = nullptr;
    members.centers.clear();
    members.onCenterLoad.reset();
    members.onCenterUnload.reset();
    members.timeSystem.reset();
    members.messageBroker.reset();
    // The game state goes last, when neither the resolver nor any member leads into it any more.
    members.gameState.reset();
}

Project::GameState* Game::GameState() {
    return M().gameState.get();
}

void Game::SetGameState(std::unique_ptr<Project::GameState> gameState) {
    M().gameState = std::move(gameState);
    InstallResolver();
}

Platform::Rx::MessageBroker* Game::MessageBroker() {
    return M().messageBroker.get();
}

Project::TimeSystem* Game::TimeSystem() {
    return M().externalTimeSystem != nullptr ? M().externalTimeSystem : M().timeSystem.get();
}

void Game::UseTimeSystem(Project::TimeSystem* system) {
    M().externalTimeSystem = system;
}

Project::GameInstanceController* Game::GameInstanceController() {
    return M().gameInstanceController;
}

// Passing the controller already held clears the member. Passing null while one is held is refused
// with the logged error, so null cannot be used to empty it.
void Game::SetGameInstanceController(Project::GameInstanceController* controller) {
    SetController(M().gameInstanceController, controller, "GameInstanceController");
}

ITutorial* Game::Tutorial() {
    return M().tutorial;
}

ICenterController* Game::CurrentCenter() {
    return M().currentCenter;
}

// Stores the pointer only; the statuses of the centers and the session's center type are left to
// the caller.
void Game::SetCurrentCenter(ICenterController* center) {
    M().currentCenter = center;
}

// Null before Initialize and after Disable. The subject is destroyed with the session, so a caller
// should not keep the pointer.
Platform::Rx::Subject<Unit>* Game::OnCenterLoad() {
    return M().onCenterLoad.get();
}

Platform::Rx::Subject<Unit>* Game::OnCenterUnload() {
    return M().onCenterUnload.get();
}

// Signals at most once. Without a loaded game it never signals, so callers can subscribe without a
// null check.
Platform::Rx::Observable<Unit> Game::OnFirstUnload() {
    Subject<Unit>* unload = M().onCenterUnload.get();
    return unload != nullptr ? unload->First() : Platform::Rx::Observable<Unit>::Never();
}

Core::Component* Game::GlobalCurrency() {
    auto* session = M().gameInstanceController;
    return session != nullptr ? session->GlobalCurrency() : nullptr;
}

Core::Component* Game::Monsters() {
    auto* session = M().gameInstanceController;
    return session != nullptr ? session->MonstersStatus() : nullptr;
}

namespace {
// Asks the session controller anew at each call, so the accessors below hold no pointer that could
// outlive a session; they answer null without one.
Core::IEntityController* SessionController(Core::TypeAlias alias) {
    auto* session = M().gameInstanceController;
    return session != nullptr ? session->GetController(alias) : nullptr;
}
}  // namespace

Core::IEntityController* Game::MasterOfCoins() {
    return SessionController(Core::TypeAlias::MasterOfCoins);
}
Core::IEntityController* Game::Chests() {
    return SessionController(Core::TypeAlias::ChestMechanicController);
}
Core::IEntityController* Game::Cards() {
    return SessionController(Core::TypeAlias::CardCollectionController);
}
Core::IEntityController* Game::ConstructionController() {
    return SessionController(Core::TypeAlias::ConstructionController);
}
Core::IEntityController* Game::ContractsController() {
    return SessionController(Core::TypeAlias::ContractsController);
}
Core::IEntityController* Game::ResearchController() {
    return SessionController(Core::TypeAlias::ResearchController);
}

Core::Component* Game::LocalCurrency() {
    ICenterController* center = M().currentCenter;
    return center != nullptr ? center->LocalCurrency() : nullptr;
}

// Null stands for both a type never registered and one whose center is gone.
ICenterController* Game::GetCenter(CenterType type) {
    for (const auto& [key, center] : M().centers)
        if (key == type) return center;
    return nullptr;
}

// Answers a copy, so the registry may change while a caller walks the result. With onlyUnlocked
// just the status Locked is left out; None, Active and NotActive all pass.
std::vector<ICenterController*> Game::Centers(bool onlyUnlocked) {
    std::vector<ICenterController*> result;
    for (const auto& entry : M().centers) {
        ICenterController* center = entry.second;
        if (center == nullptr) continue;
        if (onlyUnlocked && center->CurrentStatus() == CenterStatus::Locked) continue;
        result.push_back(center);
    }
    return result;
}

// "Last" means last in the order of first registration, not the highest type or the latest
// visited. Centers that are not regular are passed over wherever they stand.
CenterType Game::LastRegularCenter() {
    CenterType last = CenterType::None;
    bool found = false;
    for (ICenterController* center : Centers(true)) {
        if (!CenterExtensions::IsRegular(center->CenterType())) continue;
        last = center->CenterType();
        found = true;
    }
    // Callers need at least one unlocked regular center; there is no value for "none".
    if (!found) throw std::logic_error("LastRegularCenter: no unlocked regular center");
    return last;
}

IEventController* Game::GetEventController(CenterType eventCenterType) {
    if (eventCenterType == CenterType::Event1) return M().event1Controller;
    throw std::out_of_range("eventCenterType");
}

// Empties the registry entry before purging the realm, so a lookup during the purge no longer
// finds the center, and a pre-destroy call from it changes nothing.
void Game::PurgeEventCenter(CenterType eventCenterType) {
    auto& centers = M().centers;
    bool present = false;
    for (auto& [key, center] : centers)
        if (key == eventCenterType) {
            center = nullptr;
            present = true;
        }
    // The empty entry reserves the type's place in the order for a center made later.
    if (!present) centers.emplace_back(eventCenterType, nullptr);
    Project::GameState* state = M().gameState.get();
    if (state == nullptr) {
        Platform::Log::Error("PurgeEventCenter: no game state");
        return;
    }
    state->GetRealm(CenterExtensions::AsDimensionName(eventCenterType)).Purge();
}

// Starts a move to another center and returns without waiting for its end. A request for the
// current center, for an unregistered one, or during a running relocation is dropped silently.
void Game::LoadCenter(CenterType type) {
    Project::GameInstanceController* session = M().gameInstanceController;
    if (session == nullptr) {
        Platform::Log::Error("LoadCenter: no session controller");
        return;
    }
    if (type == session->CurrentCenterType()) return;
    ICenterController* center = GetCenter(type);
    if (center == nullptr) return;
    // The sequence sets this state itself, in its third step, which closes the door to a second
    // request.
    if (session->SessionState() == SessionState::Relocation) return;

    // EverLoaded is read before the sequence runs, because it turns true once the center is
    // switched to and a first visit would then be logged as a repeat.
    if (IGameAnalytics* analytics = GameAnalytics::Current())
        analytics->LogRelocation(type, !center->EverLoaded());
    // A failed relocation continues from the saves: a local save written now keeps what the
    // player did since the last one.
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->TryCreateAutoSave(false);
    // The autosave above has to precede this list, whose first state forbids saving. All states
    // are built now but entered in turn: the loading screen covers the unload, and the old center
    // is gone before the event status is resolved and the new center is loaded.
    Core::StackStates states = {
        std::make_shared<ForbidSave>(),
        NeighbourStates::DisableInputState(),
        std::make_shared<Project::SetSessionState>(SessionState::Relocation),
        NeighbourStates::HideUiState(UiScreens::All),
        std::make_shared<ShowLoadingScreen>(&SetLoadingState::ManualProgress(), true),
        NeighbourStates::UnloadCurrentCenterState(),
        NeighbourStates::TurnOffEffects(),
        NeighbourStates::ResolveEventStatus(CenterType::Event1),
        NeighbourStates::LoadCenterState(type),
        NeighbourStates::PrepareCurrentCenterState(),
        NeighbourStates::SwitchToCenterState(),
        std::make_shared<HideLoadingScreen>(),
    };
    // Keeps the earlier machine alive until the new one is stored; it is released at the end of
    // this function.
    std::shared_ptr<Core::SequenceSSM> previous = std::move(M().relocation);
    M().relocation = Core::SequenceSSM::CreateAndRun(OnRelocated, std::move(states));
}

// Gives a new game its starting center; a session that already has a current center passes through
// unchanged.
void Game::ResetCenterStatuses::Enter(Core::IStackStateMachine& stateMachine) {
    Project::GameInstanceController* session = M().gameInstanceController;
    if (session == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "ResetCenterStatuses: no session controller"));
        return;
    }
    if (session->CurrentCenterType() != CenterType::None) {
        stateMachine.StateCompleted(this);
        return;
    }
    // Checked before anything is written, so a failure leaves the session and the statuses as they
    // were.
    ICenterController* first = GetCenter(CenterType::Center1);
    if (first == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::NoEntityWithType,
                               "ResetCenterStatuses: the new game holds no Center1 center"));
        return;
    }
    session->SetCurrentCenterType(CenterType::Center1);
    // Locks Center1 as well, so its own status has to be set after the loop. With three centers
    // the result is Center1 NotActive and the other two Locked.
    for (ICenterController* center : Centers(false))
        center->SetCurrentStatus(CenterStatus::Locked);
    first->SetCurrentStatus(CenterStatus::NotActive);
    stateMachine.StateCompleted(this);
}

}  // namespace Project
