#include "lifecycle/runner/GameBoot.h"

#include <fmt/format.h>

#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/assets/Addressables.h"

namespace Project {

// Until the application start-up exists the UI root's canvases are the whole game.
void GameBoot::Start() {
    Platform::Engine::Addressables::InstantiateAsync("ui-root", nullptr);
}

GameBoot::Status GameBoot::GetStatus() const {
    return Status::Finished;
}

std::optional<ProjectError> GameBoot::Error() const {
    return std::nullopt;
}

std::vector<std::string> GameBoot::TakeStatesReached() {
    return {};
}

bool GameBoot::ConsentWaiting() const {
    return false;
}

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

}  // namespace Project
