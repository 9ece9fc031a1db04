/*
 * Starts the application, reports its progress and takes it down again within one process. Start
 * hooks a trace into the startup flow and loads the boot scene; the query methods then read the
 * live state of App, Game and the game cycle, returning empty values while these do not exist.
 * Shutdown clears the process-wide state in a fixed order, so that a later boot begins afresh. The
 * list of reached states is shared with the trace callback.
 */
#include "lifecycle/runner/GameBoot.h"

#include <fmt/format.h>

#include <utility>

#include "framework/assets/AddressablesHelper.h"
#include "framework/entities/Dimension.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/consent/ConsentState.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameCycleController.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tasks/Scheduler.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"
#include "studio_library/features/analytics/facebook/FacebookManager.h"
#include "studio_library/features/analytics/firebase/FirebaseManager.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"
#include "studio_library/features/online_services/OnlineServicesManager.h"
#include "studio_library/features/purchasing/PurchasingManager.h"

namespace Project {

GameBoot::GameBoot() : reached(std::make_shared<std::vector<std::string>>()) {}

// Shutdown does nothing unless Start has run since the last one, so an explicit call before
// destruction is harmless.
GameBoot::~GameBoot() {
    Shutdown();
}

void GameBoot::Start() {
    started = true;
    // The trace is set before the boot so that the first states are recorded too. It holds its own
    // share of the list rather than a pointer to this object.
    App::SetStartupTrace(
        [reached = reached](const std::string& state) { reached->push_back(state); });
    bootScene = App::Boot();
}

void GameBoot::Shutdown() {
    if (!started) return;
    started = false;
    namespace Features = Larkspire::Utilities::Features;
    // From here on, states passed during the teardown are no longer recorded.
    App::SetStartupTrace(nullptr);
    // The controller is obtained through App, so it must be disabled before App::Reset. The cast
    // is needed because Disable is called on the concrete class; it gives null if there is no
    // controller.
    if (auto* cycle = dynamic_cast<GameCycleController*>(App::GameCycleController()))
        cycle->Disable();
    Core::SequenceSSM::ReleaseDroppedMachines();
    Game::Disable();
    App::Reset();
    Core::Dimension::SetCurrent(nullptr);
    UiManagerView::SetCurrent(nullptr);
    // The analytics routing forgets the back-ends before they go: an event logged after the
    // shutdown (a later boot of the same process) must not reach a freed handler.
    Features::Analytics::LarkAnalytics::Reset();
    // The default back-ends hold the local services, which are function statics of their own.
    Features::Advertising::AppLovin::AppLovinManager::SetImplementation(nullptr);
    Features::CloudSaves::CloudSavesManager::SetImplementation(nullptr);
    Features::Analytics::Firebase::FirebaseManager::SetImplementation(nullptr);
    Features::Analytics::AppsFlyer::AppsFlyerManager::SetImplementation(nullptr);
    Features::Analytics::Facebook::FacebookManager::SetImplementation(nullptr);
    Features::Analytics::DevToDev::DevToDevManager::SetImplementation(nullptr);
    Features::Purchasing::PurchasingManager::SetImplementation(nullptr);
    Features::OnlineServices::OnlineServicesManager::SetImplementation(nullptr);
    ServerClock::SetCurrent(nullptr);
    Platform::Engine::SceneManager::Reset();
    Platform::Engine::Addressables::Reset();
    Core::AddressablesHelper::Reset();
    Platform::Engine::Resources::UnloadAll();
    // Coroutines still waiting for a frame (a screen request queued behind another) end now:
    // no frame will come for them.
    Platform::Tasks::Scheduler::CancelAll();
    // Preferences are saved this late so that values written by the teardown steps above are
    // included.
    Platform::PlayerPrefs::Save();
    // A second pass, for machines dropped by the steps since the first one, such as the cancelled
    // coroutines.
    Core::SequenceSSM::ReleaseDroppedMachines();
}

GameBoot::Status GameBoot::GetStatus() const {
    // The scene is checked first: if it can't load, the startup may never begin, and NotBegun
    // would be reported as Running for ever.
    if (bootScene.IsDone() && bootScene.Failed()) return Status::Failed;
    switch (App::GetStartupStatus()) {
        case App::StartupStatus::Completed:
            return Status::Finished;
        case App::StartupStatus::Failed:
            return Status::Failed;
        case App::StartupStatus::NotBegun:
        case App::StartupStatus::Running:
            return Status::Running;
    }
    return Status::Running;
}

// An error of the startup flow takes precedence; the scene's failure is reported only when the
// flow has none. While all goes well the result is empty.
std::optional<ProjectError> GameBoot::Error() const {
    if (const ProjectError* error = App::StartupError()) return *error;
    if (bootScene.IsDone() && bootScene.Failed())
        return ProjectError(
            ProjectErrors::Logic,
            fmt::format("the boot scene \"{}\" could not be loaded", App::BootSceneName));
    return std::nullopt;
}

std::vector<std::string> GameBoot::TakeStatesReached() {
    // Hands over the states reached since the last call and leaves the list empty. The vector
    // itself stays in place, because the trace callback goes on appending to it.
    return std::exchange(*reached, {});
}

bool GameBoot::ConsentWaiting() const {
    const auto& flow = App::StartupFlow();
    if (!flow) return false;
    // The cast gives null in any other state, and also when the flow has no current state, so both
    // read as not waiting.
    const auto* consent = dynamic_cast<const ConsentState*>(flow->CurrentState());
    return consent && consent->IsWaitingForPlayer();
}

// An empty text stands both for a missing controller and for the state None, so callers can't tell
// the two apart.
std::string GameBoot::SessionState() const {
    const IGameCycleController* cycle = App::GameCycleController();
    if (!cycle) return {};
    switch (cycle->GameCycleState()) {
        case GameCycleState::None:
            return {};
        case GameCycleState::SessionClosed:
            return "SessionClosed";
        case GameCycleState::SessionActive:
            return "SessionActive";
    }
    return {};
}

std::string GameBoot::GameSummary() const {
    const GameInstanceController* game = Game::GameInstanceController();
    if (!game) return {};
    return fmt::format("game {}, session {}", game->GameInstanceId(), game->SessionsCount());
}

namespace {

// The message and save details below exist on the concrete controller, not on the interface. The
// result is null without a controller or with another implementation, and each caller then returns
// its empty value.
const GameCycleController* Cycle() {
    return dynamic_cast<const GameCycleController*>(App::GameCycleController());
}

}  // namespace

int GameBoot::TechMessagesShown() const {
    const GameCycleController* cycle = Cycle();
    return cycle ? cycle->TechMessagesShown() : 0;
}

std::string GameBoot::LastTechMessage() const {
    const GameCycleController* cycle = Cycle();
    return cycle ? cycle->LastTechMessage() : std::string();
}

// Empty means either no controller or no failed autosave on record; otherwise the text is the
// error's own report.
std::optional<std::string> GameBoot::LastSaveError() const {
    const GameCycleController* cycle = Cycle();
    if (!cycle || !cycle->LastAutoSaveError()) return std::nullopt;
    return cycle->LastAutoSaveError()->ReportText();
}

}  // namespace Project
