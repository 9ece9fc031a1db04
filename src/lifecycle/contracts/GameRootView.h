#pragma once

namespace Project {

class ICenterController;
class IContractsController;
class ITutorialObjects;

// What the time-of-day handlers and the game rules read of the loaded game. The game root
// provides it; every member may be null while no game (or no center) is loaded.
class IGameRootView {
public:
    virtual ~IGameRootView() = default;
    virtual ICenterController* CurrentCenter() = 0;
    virtual IContractsController* ContractsController() = 0;
    virtual ITutorialObjects* TutorialObjects() = 0;
};

// The view of the loaded game, set by the game root when a game is loaded and cleared when it
// is torn down.
class GameRootView {
public:
    static IGameRootView* Current() { return current; }
    static void SetCurrent(IGameRootView* view) { current = view; }

    static ICenterController* CurrentCenter() {
        return current != nullptr ? current->CurrentCenter() : nullptr;
    }

private:
    static inline IGameRootView* current = nullptr;
};

}  // namespace Project
