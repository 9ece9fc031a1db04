#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Platform::Rx {
class MessageBroker;
}

namespace Project {

class AllSavesController;
class AppConfig;
class ApplicationState;
class IGameCycleController;
class VersionsController;

// The application root: what lives for the whole process. It holds the application state (and
// resolves the Application and AppTemp dimensions from it), the versions controller, the
// application broker and the controllers of the saves and the game cycle. The start-up
// sequence fills it; every member may be null before that.
class App {
public:
    static constexpr const char* UserDataFileName = "userData.dat";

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

    // Forgets every member (tests, shutdown) and the resolver's application group.
    static void Reset();
};

}  // namespace Project
