#pragma once

#include <functional>
#include <vector>

#include "lifecycle/game/SessionComponents.h"
#include "platform/rx/Observable.h"

namespace Project {

// Whether the player is idle in the game now: the session is active and in one of the given
// states, optionally no scenario runs and the UI manager prepares no screen, and every added
// condition holds. Triggers, popups and the store ask it.
class GameStatusBuilder {
public:
    static GameStatusBuilder Custom(Project::SessionState sessionState, bool noActiveTutorial,
                                    bool uiManagerReady);
    // InGame, no active scenario, the UI manager ready.
    static GameStatusBuilder Default();

    GameStatusBuilder& AddCondition(std::function<bool()> condition);
    GameStatusBuilder& IgnoreTutorial();
    GameStatusBuilder& IgnoreUiManager();

    // The check now, false at the first condition that fails: the game cycle's session is
    // active; there is a session controller; its state has a bit in common with the mask; when
    // asked, there is a tutorial runner and no scenario runs; when asked, the UI manager
    // prepares no screen; every added condition, in the order added.
    bool BuildAsResult() const;
    // One value at the first late update at which the check holds, then completion.
    Platform::Rx::Observable<Platform::Rx::Unit> BuildAsObservable() const;

    Project::SessionState sessionState = Project::SessionState::InGame;
    bool noActiveTutorial = true;
    bool uiManagerReady = true;
    std::vector<std::function<bool()>> conditions;
};

}  // namespace Project
