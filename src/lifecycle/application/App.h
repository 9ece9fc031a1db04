#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/errors/ProjectError.h"
#include "framework/state_machines/IStackState.h"
#include "framework/system/DateTime.h"
#include "platform/rx/Observer.h"

namespace Platform::Rx {
class MessageBroker;
template <typename T>
class Subject;
}  // namespace Platform::Rx

namespace Core {
class SequenceSSM;
}

namespace Platform::Engine {
class SceneHandle;
}

namespace Larkspire::Utilities::Localization {
class CommonLocalizationKeys;
class LocalizationController;
}  // namespace Larkspire::Utilities::Localization

namespace Project {

class AllSavesController;
class AppConfig;
class ApplicationState;
class ConsentController;
class IGameCycleController;
class ServerTimeController;
class VersionsController;

// The application root: what lives for the whole process. It holds the application state (and
// resolves the Application and AppTemp dimensions from it), the versions controller, the
// application broker, the server time, localization and consent controllers and the
// controllers of the saves and the game cycle, and it runs the start-up sequence that fills
// them; every member may be null before that.
class App {
public:
    static constexpr const char* UserDataFileName = "userData.dat";
    static constexpr const char* BootSceneName = "Boot";

    // Where start-up stands.
    enum class StartupStatus { NotBegun, Running, Completed, Failed };

    // What a program calls once to start the game, its content types registered: the service
    // assets are loaded (the hook before the first scene) and the boot scene is loaded, whose
    // starter loads the project scene, whose initializer calls Initialize. The frame loop then
    // runs start-up; StartupStatus and StartupError tell how it ends, SetStartupTrace names
    // each state reached.
    static Platform::Engine::SceneHandle Boot(const std::string& bootScene = BootSceneName);
    static StartupStatus GetStartupStatus();

    // Builds the 24 start-up states and runs them, once per process: the guard is set on entry,
    // so a second call while start-up runs starts nothing. The flow's end is reported: a failure
    // is logged, sent to the crash reporter and shown with the technical message, whose button
    // quits the application.
    static void Initialize();
    // The 24 start-up states, in order (what Initialize runs).
    static Core::StackStates StartupStates();
    // Start-up reached its step 21 (the application is initialised).
    static bool IsInited();
    // Initialize was called.
    static bool StartupBegun();
    // The start-up flow while start-up runs and after it ended (null before Initialize).
    static const std::shared_ptr<Core::SequenceSSM>& StartupFlow();
    // The error start-up failed with; null while it runs or after it completed.
    static const ProjectError* StartupError();
    // Ends start-up with the error before its flow could begin (the project scene did not load
    // or cannot start the application): logged, reported, and told by StartupStatus and
    // StartupError. The first error is kept.
    static void FailStartup(ProjectError error);
    // Told the name of each start-up state as it is entered (the progress trace of a run).
    static void SetStartupTrace(std::function<void(const std::string&)> trace);
    // Executed once, by step 22.
    static Platform::Rx::Subject<Platform::Rx::Unit>& OnAppInited();

    // Set by step 10: the project scene's single instance.
    static Project::ServerTimeController* ServerTimeController();
    static void SetServerTimeController(Project::ServerTimeController* controller);
    // The server time now: the server-time controller's approximate time (the zero date-time
    // without one).
    static Core::DateTime Time();

    // Set by step 11.
    static Larkspire::Utilities::Localization::LocalizationController* LocalizationController();
    static void SetLocalizationController(
        std::unique_ptr<Larkspire::Utilities::Localization::LocalizationController> controller);
    // The CommonLocalizationKeys service of the services registry.
    static Larkspire::Utilities::Localization::CommonLocalizationKeys* CommonLocalizationKeys();

    // Set by the last service state of step 14: the presentation's camera controller, held
    // here for the process without knowing its type (null until then).
    static const std::shared_ptr<void>& CameraController();
    static void SetCameraController(std::shared_ptr<void> controller);

    // Set by step 14.
    static Project::ConsentController* ConsentController();
    static void SetConsentController(std::unique_ptr<Project::ConsentController> controller);

    // The persistent data folder followed by "userData.dat".
    static std::filesystem::path UserDataPath();

    static Project::ApplicationState* ApplicationState();
    // Also makes the dimension resolver answer Application and AppTemp from the state.
    static void SetApplicationState(std::unique_ptr<Project::ApplicationState> state);
    // Reads userData.dat, or makes a new state when there is no usable file (an unreadable one
    // is logged), and makes it the application state. Temporaries that killed writes of the
    // file left behind are removed first.
    static void LoadOrCreateAppState();

    static Project::VersionsController* VersionsController();
    // Also makes every serialization context record carry the version.
    static void SetVersionsController(std::unique_ptr<Project::VersionsController> controller);
    // The running version number, 0 while there is no versions controller.
    static std::int32_t Version();

    // The application's settings asset; not owned (the asset system keeps it). Null until
    // start-up set it.
    static const Project::AppConfig* AppConfig();
    static void SetAppConfig(const Project::AppConfig* config);

    static Platform::Rx::MessageBroker* MessageBroker();
    static void SetMessageBroker(std::unique_ptr<Platform::Rx::MessageBroker> broker);

    // The saves controller while it is alive and not disabled, else null. It is owned by the
    // bindings of its dimension; App only watches it.
    static Project::AllSavesController* AllSavesController();
    static void SetAllSavesController(Project::AllSavesController* controller);

    // Not owned; the game cycle removes itself when it is disabled.
    static IGameCycleController* GameCycleController();
    static void SetGameCycleController(IGameCycleController* controller);

    // Forgets every member (tests, shutdown) and the resolver's application group; a start-up
    // still running is dropped.
    static void Reset();

private:
    static void ResetStartup();
};

}  // namespace Project
