#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/errors/ProjectError.h"
#include "platform/assets/AddressableScenes.h"

namespace Project {

// The one place that knows how the game starts: what a run starts before its first frame, and
// what it can ask of the start-up while the frames run.
class GameBoot {
public:
    enum class Status { Running, Finished, Failed };

    GameBoot();
    // Shuts the game down when Start ran and Shutdown did not.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Starts the game: the services, then the boot scene, whose behaviours start the
    // application; the frames then run its start-up.
    void Start();
    // Takes the game down in order once the loop is over (the quit has saved what it saves):
    // the game cycle and the session, the application's members, the service back-ends, the
    // scenes and the loads, and the preferences written. Nothing is left for the static
    // destructors, which run in no useful order. Safe to call again.
    void Shutdown();
    Status GetStatus() const;
    // Set once the start-up failed (a boot scene that does not load is a Logic error).
    std::optional<ProjectError> Error() const;
    // The names of the start-up states entered since the last call, in order.
    std::vector<std::string> TakeStatesReached();
    // Whether the consent dialog is showing and waits for the player.
    bool ConsentWaiting() const;
    // The game cycle's state once it exists ("SessionClosed", "SessionActive"), empty before.
    std::string SessionState() const;
    // "game ID, session N" of the running game, empty while there is none: a continued game
    // keeps its id and counts one more session.
    std::string GameSummary() const;
    // How many technical messages a failed load showed, and the last one's mode and error.
    int TechMessagesShown() const;
    std::string LastTechMessage() const;
    // The error of the last autosave when it failed (the quit save, at the end of a run).
    std::optional<std::string> LastSaveError() const;

private:
    // Shared with the trace callback that fills it.
    std::shared_ptr<std::vector<std::string>> reached;
    Platform::Engine::SceneHandle bootScene;
    bool started = false;
};

}  // namespace Project
