/*
 * Takes a save from its file or cloud copy to the running game. LoadingGameStateState reads it
 * and, on success, replaces itself with PatchAndSetGameState, which patches the state and gives it
 * to Game. When an old save fails, TryNextSave probes the other saves; if none reads, a new game
 * is started, followed by RemakeBenefitsState. Reads and the cloud deletion answer through
 * callbacks, so each holds a StateWait token and checks it before touching the state.
 */
#include "lifecycle/saves/LoadStates.h"

#include <algorithm>

#include "framework/assets/AssetSystem.h"
#include "framework/numbers/BigNumber.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/IGlobalCurrencyStatusComponent.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/saves/Patches.h"
#include "lifecycle/versions/ProjectVersion.h"
#include "platform/log/Log.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"

namespace Project {

namespace CloudSaves = Larkspire::Utilities::Features::CloudSaves;

void LoadingGameStateState::Enter(Core::IStackStateMachine& stateMachine) {
    if (!saveMeta) {
        stateMachine.StateFailed(this);
        return;
    }
    // Results of an earlier run are cleared; a stale tried list would end the search for another
    // save too soon.
    failure.reset();
    oldCloudSaveFailed = false;
    tried.clear();
    // The wait opens before the read because a save may answer before ReadSaveData returns, as
    // SaveController does.
    const StateWait::Token token = wait.Begin(stateMachine);
    try {
        saveMeta->ReadSaveData([this, token](std::unique_ptr<Core::Entity>,
                                             std::unique_ptr<GameState> gameState,
                                             std::optional<ProjectError> error) {
            if (!token.Alive()) return;
            OnRead(token, std::move(gameState), std::move(error));
        });
    } catch (...) {
        // With a synchronous answer, the exception may come from OnRead or the states it started,
        // not just from the read. A machine still present means this state has not reported yet,
        // so it fails here.
        Core::IStackStateMachine* machine = token.Machine();
        // Raised after the state reported: not this state's failure.
        if (!machine) throw;
        wait.End();
        FailWithException(*machine, *this, ProjectErrors::SaveDeserializationException,
                          std::current_exception());
    }
}

void LoadingGameStateState::OnRead(const StateWait::Token& token,
                                   std::unique_ptr<GameState> gameState,
                                   std::optional<ProjectError> error) {
    Core::IStackStateMachine& machine = *token.Machine();
    if (!error && gameState) {
        // Ended before the machine is told, so an exception out of ReplaceState finds no open wait
        // in Enter and is passed on instead of failing this state a second time.
        wait.End();
        machine.ReplaceState(
            std::make_shared<PatchAndSetGameState>(std::move(gameState), saveMeta));
        return;
    }
    // An answer with neither error nor game state counts as a failure too, so failure is always
    // set before the search for another save dereferences it.
    if (!error) error = ProjectError(ProjectErrors::SaveDeserializationException, "");
    if (saveMeta->Version() >= ProjectVersion::Remake) {
        wait.End();
        machine.StateFailed(this, std::move(error));
        return;
    }
    failure = std::move(error);
    tried.push_back(saveMeta);
    if (saveMeta->IsCloud()) oldCloudSaveFailed = true;
    TryNextSave(token, saveMeta);
}

// Each failed read calls this again from its callback. With saves A, B and C, where A and B fail
// and C reads, tried ends as A, B, C and the state fails with A's error.
void LoadingGameStateState::TryNextSave(const StateWait::Token& token,
                                        std::shared_ptr<ISaveMeta> failed) {
    Core::IStackStateMachine* machine = token.Machine();
    if (!machine) return;
    try {
        const AllSavesController* all = App::AllSavesController();
        std::shared_ptr<ISaveMeta> next = all ? all->GetNextPrioritySave(failed.get()) : nullptr;
        // A save met again ends the search, so it cannot go round in circles.
        if (!next || std::find(tried.begin(), tried.end(), next) != tried.end()) {
            StartNewGame(*machine);
            return;
        }
        tried.push_back(next);
        next->ReadSaveData([this, token, next](std::unique_ptr<Core::Entity>,
                                               std::unique_ptr<GameState> gameState,
                                               std::optional<ProjectError> error) {
            Core::IStackStateMachine* machine = token.Machine();
            if (!machine) return;
            if (!error && gameState) {
                // A good save remains: the loading flow's answer to the error moves on to it.
                wait.End();
                // The state just read is dropped: this was only a probe, and the error reported is
                // that of the save first asked for.
                machine->StateFailed(this, *failure);
                return;
            }
            // Only an old cloud save is marked for deletion; a cloud save of version Remake or
            // later that fails here is kept.
            if (next->IsCloud() && next->Version() < ProjectVersion::Remake)
                oldCloudSaveFailed = true;
            TryNextSave(token, next);
        });
    } catch (...) {
        // Asked again because a synchronous answer may have ended the wait since the pointer was
        // first taken.
        if (!(machine = token.Machine())) throw;
        wait.End();
        FailWithException(*machine, *this, ProjectErrors::SaveDeserializationException,
                          std::current_exception());
    }
}

void LoadingGameStateState::StartNewGame(Core::IStackStateMachine& machine) {
    IGameCycleController* cycle = App::GameCycleController();
    // Created while the wait is still open, so an exception here is caught in TryNextSave and
    // fails the state.
    Core::StackStatePtr newGame = cycle ? cycle->CreatingNewGameStateState() : nullptr;
    wait.End();
    if (!newGame) {
        machine.StateFailed(this, *failure);
        return;
    }
    // The compensation is listed after the new game because it needs the GameInstance entity of
    // that game's state.
    machine.ReplaceState(Core::StackStates{
        std::move(newGame), std::make_shared<RemakeBenefitsState>(oldCloudSaveFailed)});
}

void PatchAndSetGameState::Enter(Core::IStackStateMachine& stateMachine) {
    try {
        if (!gameState) throw std::invalid_argument("gameState");
        // Without a config or a save the patches are skipped and the state is still set.
        if (PatchesConfig* config = Core::AssetSystem::GetObject<PatchesConfig>())
            if (saveMeta) config->PatchGameState(*gameState, *saveMeta);
    } catch (...) {
        FailWithException(stateMachine, *this, ProjectErrors::SaveDeserializationException,
                          std::current_exception());
        return;
    }
    // Reached only when the patches ran through, so a failing patch leaves Game's current state
    // untouched. The move empties gameState, so entering this state again would fail.
    Game::SetGameState(std::move(gameState));
    stateMachine.StateCompleted(this);
}

void RemakeBenefitsState::Enter(Core::IStackStateMachine& stateMachine) {
    // Gems come before the deletion: if granting them raises, the state fails and the cloud copy
    // remains. A missing wallet is only logged and does not stop the deletion.
    try {
        Core::Entity* session = nullptr;
        if (GameState* state = Game::GameState()) {
            const auto& sessions =
                state->General().GetEntitiesByType(Core::TypeAlias::GameInstance);
            if (!sessions.empty()) session = sessions.front();
        }
        IGlobalCurrencyStatusComponent* wallet = nullptr;
        if (session)
            wallet = dynamic_cast<IGlobalCurrencyStatusComponent*>(
                session->GetOrAddComponent(Core::TypeAlias::GlobalCurrencyStatusComponent));
        if (wallet)
            wallet->AddGems(Core::BigNumber(CompensationGems));
        else
            Platform::Log::Error(
                "RemakeBenefitsState: нет кошелька GameInstance, компенсация не начислена");
    } catch (...) {
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
        return;
    }
    if (!deleteCloudSave) {
        stateMachine.StateCompleted(this);
        return;
    }
    const StateWait::Token token = wait.Begin(stateMachine);
    try {
        CloudSaves::CloudSavesManager::Delete([this, token](bool) {
            Core::IStackStateMachine* machine = token.Machine();
            if (!machine) return;
            wait.End();
            machine->StateCompleted(this);
        });
    } catch (...) {
        Core::IStackStateMachine* machine = token.Machine();
        if (!machine) throw;
        wait.End();
        FailWithException(*machine, *this, ProjectErrors::Unknown, std::current_exception());
    }
}

}  // namespace Project
