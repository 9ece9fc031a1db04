#pragma once

#include <memory>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/GameState.h"

namespace Testing {

// The one stand-in of the game cycle for every test: it records the save locks, autosaves,
// new games and continues it is asked for, and its new-game state sets a fresh game state with
// a session entity. An active session unless the test sets `state`.
class FakeGameCycle : public Project::IGameCycleController {
public:
    void ForbidSave(const void* lock) override { forbids.push_back(lock); }
    void AllowSave(const void* lock) override { allows.push_back(lock); }
    bool IsSaveForbidden() const override { return false; }
    void TryCreateAutoSave(bool createCloudSave) override { autosaves.push_back(createCloudSave); }
    Core::StackStatePtr CreatingNewGameStateState() override {
        ++newGames;
        return std::make_shared<Core::ActionState>([] {
            auto state = std::make_unique<Project::GameState>();
            auto session = std::make_unique<Core::Entity>();
            session->AddOrReplace(
                std::make_unique<Core::TypeComponent>(Core::TypeAlias::GameInstance));
            state->General().AddEntity(std::move(session));
            Project::Game::SetGameState(std::move(state));
        });
    }
    void DontLoadOnFocus() override { ++dontLoadOnFocus; }
    void Continue() override { ++continues; }
    Project::GameCycleState GameCycleState() const override { return state; }

    std::vector<const void*> forbids, allows;
    std::vector<bool> autosaves;
    int newGames = 0;
    int continues = 0;
    int dontLoadOnFocus = 0;
    Project::GameCycleState state = Project::GameCycleState::SessionActive;
};

}  // namespace Testing
