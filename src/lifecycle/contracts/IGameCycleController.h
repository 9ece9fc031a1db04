#pragma once

#include <cstdint>

#include "framework/state_machines/IStackState.h"

namespace Project {

// The life of a game session: None until the game cycle starts, SessionClosed while no game
// runs or one loads, SessionActive once a load has ended.
enum class GameCycleState : std::int32_t {
    None = 0,
    SessionClosed = 1,
    SessionActive = 2,
};

// What the rest of the game uses of the game cycle (GameCycleController): its save locks, the
// autosave, the new-game step of its loading sequence, the focus reload and the reload of the
// best save. The game cycle implements it and is installed with App::SetGameCycleController.
class IGameCycleController {
public:
    virtual ~IGameCycleController() = default;
    // A non-null lock is held (the same object may be held several times); saving is forbidden
    // with or without one.
    virtual void ForbidSave(const void* lock) = 0;
    // A non-null lock is given back once; saving is allowed again when no lock is held.
    virtual void AllowSave(const void* lock) = 0;
    virtual bool IsSaveForbidden() const = 0;
    // Writes the autosave (and its cloud copy when asked) when saving is allowed now.
    virtual void TryCreateAutoSave(bool createCloudSave) = 0;
    // A new CreatingNewGameStateState: makes an empty game state, sets it on the game root and
    // fills it from the new-game configuration.
    virtual Core::StackStatePtr CreatingNewGameStateState() = 0;
    // The next regain of application focus does not run the reload-after-inactivity check (the
    // flag is cleared at that focus event).
    virtual void DontLoadOnFocus() = 0;
    // Loads the preferred save, or a new game when there is none (closing the running session
    // first).
    virtual void Continue() = 0;
    virtual Project::GameCycleState GameCycleState() const = 0;
};

}  // namespace Project
