#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/ISaveMeta.h"
#include "lifecycle/states/StateWait.h"

namespace Project {

// Reads a save and hands its game state on to PatchAndSetGameState. A save of the current
// generation (version number 1100 or more) that fails to read fails the state with the read's
// error, and the loading flow answers it. An older save that fails to read is replaced by a
// new game with a compensation, but only when no other save remains usable: while the next
// save by priority (or one after it) still reads, the state fails with the error too, so the
// flow goes on to that save and no good save is thrown away.
class LoadingGameStateState final : public Core::InstantState {
public:
    explicit LoadingGameStateState(std::shared_ptr<ISaveMeta> saveMeta)
        : saveMeta(std::move(saveMeta)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

    const std::shared_ptr<ISaveMeta>& SaveMeta() const { return saveMeta; }

private:
    void OnRead(const StateWait::Token& token, std::unique_ptr<GameState> gameState,
                std::optional<ProjectError> error);
    // Reads the next save after `failed` by priority, then the one after it, until one reads.
    void TryNextSave(const StateWait::Token& token, std::shared_ptr<ISaveMeta> failed);
    void StartNewGame(Core::IStackStateMachine& machine);

    std::shared_ptr<ISaveMeta> saveMeta;
    std::optional<ProjectError> failure;
    // The cloud save failed to read too while it was old.
    bool oldCloudSaveFailed = false;
    std::vector<std::shared_ptr<ISaveMeta>> tried;
    StateWait wait;
};

// Applies the configured patches to the game state, makes it the game root's state and
// completes. A patch that raises fails it with SaveDeserializationException.
class PatchAndSetGameState final : public Core::InstantState {
public:
    PatchAndSetGameState(std::unique_ptr<GameState> gameState, std::shared_ptr<ISaveMeta> saveMeta)
        : gameState(std::move(gameState)), saveMeta(std::move(saveMeta)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::unique_ptr<GameState> gameState;
    std::shared_ptr<ISaveMeta> saveMeta;
};

// The compensation for an old save that could not be read: 3000 gems in the session entity's
// wallet; then, when the cloud save was such an old save, the cloud copy is deleted and the
// state completes when the deletion answers, whatever the answer.
class RemakeBenefitsState final : public Core::InstantState {
public:
    static constexpr int CompensationGems = 3000;

    explicit RemakeBenefitsState(bool deleteCloudSave = true) : deleteCloudSave(deleteCloudSave) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

    bool DeletesCloudSave() const { return deleteCloudSave; }

private:
    bool deleteCloudSave;
    StateWait wait;
};

}  // namespace Project
