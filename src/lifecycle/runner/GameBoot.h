#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/errors/ProjectError.h"

namespace Project {

// The one place that knows how the game starts: what a run starts before its first frame, and
// what it can ask of the start-up while the frames run.
class GameBoot {
public:
    enum class Status { Running, Finished, Failed };

    // Starts the game; the frames then run its start-up.
    void Start();
    Status GetStatus() const;
    // Set once the start-up failed.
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
};

}  // namespace Project
