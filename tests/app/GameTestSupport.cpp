/*
 * Runs the whole game inside a test process, one simulated frame at a time. Start registers the
 * content, then builds the loop, a local time server, the project scene and the application
 * services; Stop takes them down and keeps the clock reading for the next Start. RunUntil, Play
 * and Sleep move the loop's clock and then copy it into serverTicks, the counter the time server
 * answers from, so game time and server time advance together. ChangedDataSet stands apart: it
 * prepares an edited copy of the data folder.
 */
#include "GameTestSupport.h"

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "agents/AgentsContent.h"
#include "economy/EconomyContent.h"
#include "economy/core/EconomyCoreContent.h"
#include "facility/FacilityContent.h"
#include "framework/assets/AssetSystem.h"
#include "framework/entities/Dimension.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/AppConfig.h"
#include "lifecycle/application/ApplicationState.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/rules/RuleConfig.h"
#include "lifecycle/server_time/NTPTime.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeOfDayHandler.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/app/Application.h"
#include "platform/assets/Addressables.h"
#include "platform/network/Reachability.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "presentation/world/WorldContent.h"
#include "presentation/world/camera/CameraContracts.h"
#include "scenarios/ScenariosContent.h"
#include "screens/ScreensContent.h"
#include "studio_library/StudioLibrary.h"

namespace Testing {

// Start calls this on every run and some tests call it directly, so within one process each
// registration here has to bear being repeated.
void RegisterWholeGame() {
    Core::RegisterAssetContentTypes();
    Platform::Ui::RegisterUiContentTypes();
    Larkspire::Utilities::RegisterStudioLibraryContent();
    Project::RegisterRuleContentTypes();
    Project::TimeOfDayHandler::RegisterContentType();
    Project::RegisterLifecycleContent();
    Project::RegisterEconomyCoreContent();
    Project::RegisterPresentationWorldContent();
    Project::RegisterFacilityContent();
    Project::RegisterAgentsContent();
    Project::RegisterEconomyContent();
    Project::RegisterScenariosContent();
    Project::RegisterScreensContent();
}

// Searches from the newest request back and skips hide requests, so a message that has since been
// hidden is still returned. The pointer leads into requests: don't keep it across another show or
// hide, which may reallocate the vector. If the newest matching request holds data of another
// type, the result is null and older ones are not tried.
const Project::TechMessageData* RecordingScreens::LastTechMessage() const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->shown && it->elementType == Project::UiScreens::TechMessageScreen)
            return std::any_cast<Project::TechMessageData>(&it->data);
    return nullptr;
}

// Counts show requests, not what is on screen: an element shown twice and hidden once gives 2.
int RecordingScreens::Shown(std::int32_t elementType) const {
    int count = 0;
    for (const Request& request : requests)
        if (request.shown && request.elementType == elementType) ++count;
    return count;
}

void GameTest::Start() {
    using Platform::Engine::SceneManager;
    RegisterWholeGame();
    // These flows run without the project scene's world camera: nothing reads the centers'
    // camera settings (the booted game's tests check those).
    Project::CameraGame::SetCurrent(nullptr);
    // Zero on the fixture's first run, later the reading Stop saved, so timers and saves never see
    // time go backwards between runs.
    loop.emplace(clockStart);
    Platform::Reachability::Force(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);

    // 2030-06-01 12:00 UTC, then as the loop's clock moves.
    const std::int64_t base = Core::DateTime(2030, 6, 1, 12, 0, 0, Core::DateTimeKind::Utc).Ticks();
    // The lambda holds its own share of the counter and reads it at each request, so a reply
    // carries the time of asking. With the loop's clock at 90 seconds it answers 12:01:30.
    timeServer.emplace([ticks = serverTicks, base](std::span<const std::uint8_t> request) {
        return std::vector<UdpResponder::Reply>{{UdpResponder::SoundReply(request, base + *ticks)}};
    });
    SyncTimeServer();
    // The time settings are process-wide; Stop puts these back.
    savedNtp = Project::NTPTime::Settings();
    Project::NtpSettings local;
    local.servers = {"127.0.0.1"};
    local.port = timeServer->Port();
    local.receiveTimeout = std::chrono::milliseconds(500);
    Project::NTPTime::SetSettings(local);

    auto& project = SceneManager::CreateScene("Project");
    auto& assets = project.CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
    project.CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
    serverTime = &project.CreateObject("ServerTime").AddBehaviour<Project::ServerTimeController>();
    // The asset system must be ready before the AppConfig lookup below.
    assets.Initialize();
    Project::ServerClock::SetCurrent(serverTime);

    Project::App::Reset();
    Project::App::SetAppConfig(Core::AssetSystem::GetObject<Project::AppConfig>());
    auto versions = std::make_unique<Project::VersionsController>();
    versions->Initialize();
    Project::App::SetVersionsController(std::move(versions));
    Project::App::SetMessageBroker(std::make_unique<Platform::Rx::MessageBroker>());
    Project::App::LoadOrCreateAppState();
    // Each run gets a new TestCloud over the same shared state, so a save stored in one run is
    // there to load in the next.
    CloudSaves::CloudSavesManager::SetImplementation(std::make_unique<TestCloud>(cloud));
    Firebase::FirebaseManager::SetImplementation(
        std::make_unique<RecordingCrashReporter>(crashReports));
    // The fixture keeps ownership of screens, and its requests pile up across runs, since neither
    // Start nor Stop clears them.
    Project::UiManagerView::SetCurrent(&screens);
    Project::SetLoadingState::ManualProgress().SetProgress(0.0f, true);

    // The two application controllers, as start-up makes them.
    Core::Dimension& temp = Project::App::ApplicationState()->Temp();
    cycle = Core::ECF::CreateWithNewEntity<Project::GameCycleController>(&temp);
    Project::App::SetGameCycleController(cycle);
    // Neither Initialize is awaited, here or for the saves below, so Start may return before they
    // finish; tests run frames until the state they need is reached.
    cycle->Initialize().Forget();
    saves = Core::ECF::CreateWithExistingOrNewEntity<Project::AllSavesController>(
        Core::TypeAlias::AllSavesController, &temp);
    saves->Initialize().Forget();
    Project::App::SetAllSavesController(saves);
}

// Several of these process-wide slots hold plain pointers to objects with shorter lives, such as
// the fixture's screens, so they are emptied before those objects go.
void ReleaseGameServices() {
    Core::SequenceSSM::ReleaseDroppedMachines();
    Project::Game::Disable();
    Project::App::Reset();
    Core::Dimension::SetCurrent(nullptr);
    Project::UiManagerView::SetCurrent(nullptr);
    CloudSaves::CloudSavesManager::SetImplementation(nullptr);
    Firebase::FirebaseManager::SetImplementation(nullptr);
    // The clock is a behaviour in the project scene, so its pointer is cleared before the scenes
    // are reset.
    Project::ServerClock::SetCurrent(nullptr);
    Platform::Engine::SceneManager::Reset();
    Platform::Engine::Addressables::Reset();
}

void GameTest::Stop() {
    // The cycle is disabled while the application still exists; both controller pointers are then
    // dropped, as the application reset below ends the dimension they were created in.
    if (cycle != nullptr) cycle->Disable();
    cycle = nullptr;
    saves = nullptr;
    ReleaseGameServices();
    // Has to be read before the loop is destroyed. This is what carries a Sleep made before Stop
    // over into the next run.
    if (loop) clockStart = loop->Clock().Now();
    loop.reset();
    Project::NTPTime::SetSettings(savedNtp);
    timeServer.reset();
    Platform::Reachability::Force(std::nullopt);
    Platform::Application::SetFocus(true);
    // A second pass, for any machines dropped since the one at the top of ReleaseGameServices.
    Core::SequenceSSM::ReleaseDroppedMachines();
}

// Falls back to clockStart while there is no loop. The cast cuts off any fraction of a tick.
void GameTest::SyncTimeServer() {
    const double seconds = loop ? loop->Clock().Now() : clockStart;
    *serverTicks = static_cast<std::int64_t>(seconds * Core::TimeSpan::TicksPerSecond);
}

// The check runs before each frame and once more after the last, so a condition met by the final
// frame still counts, and one that already holds costs no frame.
bool GameTest::RunUntil(const std::function<bool()>& done, int maxFrames, double delta) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        // Network replies take real time, which simulated frames don't give. The default 3000
        // frames pause for at least 1.5 real seconds in total, longer than the 500 ms receive
        // timeout.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        loop->RunFrame(delta);
        SyncTimeServer();
        Core::SequenceSSM::ReleaseDroppedMachines();
    }
    return done();
}

// Whole frames only, so the clock can overshoot: 1.1 seconds takes five frames and ends at 1.25.
// The 1e-9 keeps a rounding error from adding one more frame.
void GameTest::Play(double seconds) {
    const double until = loop->Clock().Now() + seconds;
    while (loop->Clock().Now() + 1e-9 < until) {
        loop->RunFrame(0.25);
        SyncTimeServer();
        Core::SequenceSSM::ReleaseDroppedMachines();
    }
}

// Whatever falls due in the skipped time is met by the next frame or the next run, not here.
void GameTest::Sleep(double seconds) {
    loop->Clock().Advance(seconds);
    SyncTimeServer();
}

ChangedDataSet::ChangedDataSet(const std::string& relative, const std::string& from,
                               const std::string& to) {
    // The process id separates test processes running side by side, the counter the copies within
    // one process.
    static int counter = 0;
    namespace fs = std::filesystem;
    folder = fs::temp_directory_path() /
             ("pv-changed-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::copy(fs::path(PARAVAULT_SOURCE_DIR) / "data", folder, fs::copy_options::recursive);
    std::stringstream text;
    // A file that can't be read leaves the text empty, so the search below fails and Changed() is
    // false.
    text << std::ifstream(folder / relative).rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    changed = at != std::string::npos;
    if (changed) content.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // anyone opens the folder.
    std::ofstream(folder / relative, std::ios::trunc) << content;
}

ChangedDataSet::~ChangedDataSet() {
    // With an error code, a failed removal is reported here instead of thrown; an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace Testing
