#pragma once

#include "lifecycle/contracts/GameRootView.h"

namespace Core {
class Component;
}  // namespace Core

namespace Platform::Rx {
class MessageBroker;
}  // namespace Platform::Rx

namespace Project {

class IGameInstanceController;
class TimeSystem;

// The game root as the economy sees it: rebuilt at every load, torn down when the session
// closes. Every member may be null while no game (or no center) is loaded.
class IGame : public IGameRootView {
public:
    // The game's message broker; messages are delivered at once, in subscription order.
    virtual Platform::Rx::MessageBroker* MessageBroker() = 0;
    virtual Project::TimeSystem* TimeSystem() = 0;
    virtual IGameInstanceController* GameInstanceController() = 0;
    // The global wallet component (20003) of the session entity.
    virtual Core::Component* GlobalCurrency() = 0;
    // The local wallet component (20002) of the current center; null without a current center.
    virtual Core::Component* LocalCurrency() = 0;
};

// The loaded game, set by the game root when a game is loaded and cleared when it is torn down.
// Setting it also sets the lifecycle's view of the loaded game (GameRootView).
class Game {
public:
    static IGame* Current() { return current; }
    static void SetCurrent(IGame* game) {
        current = game;
        GameRootView::SetCurrent(game);
    }

    static Platform::Rx::MessageBroker* MessageBroker() {
        return current != nullptr ? current->MessageBroker() : nullptr;
    }
    static Project::TimeSystem* TimeSystem() {
        return current != nullptr ? current->TimeSystem() : nullptr;
    }
    static IGameInstanceController* GameInstanceController() {
        return current != nullptr ? current->GameInstanceController() : nullptr;
    }

private:
    static inline IGame* current = nullptr;
};

}  // namespace Project
