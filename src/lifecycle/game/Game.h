#pragma once

#include <memory>

namespace Platform::Rx {
class MessageBroker;
}

namespace Project {

class GameState;
class IGameInstanceController;

// The root of one loaded game, as far as the saves need it: the game state, from which the
// dimension resolver answers General, GameTemp and the realms, the game's message broker, and
// the session controller. Rebuilt at each load (Initialize) and torn down when the session
// closes (Disable); between the two resolving a game dimension fails.
class Game {
public:
    static Project::GameState* GameState();
    static void SetGameState(std::unique_ptr<Project::GameState> gameState);

    static Platform::Rx::MessageBroker* MessageBroker();

    // Disable, then a new game broker.
    static void Initialize();
    // Disposes the broker (ending every subscription made on it) and drops the game state and
    // the session controller.
    static void Disable();

    // Not owned; the session controller sets itself when its initialisation ends.
    static IGameInstanceController* GameInstanceController();
    static void SetGameInstanceController(IGameInstanceController* controller);
};

}  // namespace Project
