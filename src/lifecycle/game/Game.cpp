#include "lifecycle/game/Game.h"

#include "framework/entities/DimensionsUtility.h"
#include "lifecycle/saves/GameState.h"
#include "platform/rx/MessageBroker.h"

namespace Project {
namespace {

struct Members {
    std::unique_ptr<Project::GameState> gameState;
    std::unique_ptr<Platform::Rx::MessageBroker> messageBroker;
    IGameInstanceController* gameInstanceController = nullptr;
};

Members& M() {
    static Members members;
    return members;
}

void InstallResolver() {
    Core::DimensionsUtility::SetGameSource(
        [](Core::DimensionName name) -> Core::Dimension* {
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

}  // namespace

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

void Game::Initialize() {
    Disable();
    M().messageBroker = std::make_unique<Platform::Rx::MessageBroker>();
    InstallResolver();
}

void Game::Disable() {
    Members& members = M();
    if (members.messageBroker) members.messageBroker->Dispose();
    // The resolver lets go of the broker before it is destroyed.
    Core::DimensionsUtility::ClearGameSource();
    members.messageBroker.reset();
    members.gameState.reset();
    members.gameInstanceController = nullptr;
}

IGameInstanceController* Game::GameInstanceController() {
    return M().gameInstanceController;
}

void Game::SetGameInstanceController(IGameInstanceController* controller) {
    M().gameInstanceController = controller;
}

}  // namespace Project
