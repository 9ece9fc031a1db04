#pragma once

#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/InstantState.h"

namespace Project {

class IProgress;

// Shows the loading screen (Loading, 4) through the UI manager view with the pair (the
// progress to follow, whether the background shows) and completes. A message handed to it
// fails it without an error.
class ShowLoadingScreen final : public Core::IStackState {
public:
    ShowLoadingScreen(const IProgress* progressSource, bool showBackground)
        : progressSource(progressSource), showBackground(showBackground) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;
    void HandleMessage(Core::IStackStateMachine& stateMachine, std::string_view context) override;

private:
    const IProgress* progressSource;
    bool showBackground;
    Core::IStackStateMachine* stateMachine = nullptr;
    bool interrupted = false;
};

// Hides the loading screen and completes.
class HideLoadingScreen final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

}  // namespace Project
