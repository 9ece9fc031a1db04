#pragma once

#include "framework/state_machines/IStackState.h"

namespace Project {

// The agents' steps in the center's prepare and unload flows. The agents sit above the
// facility, so their registration hands the steps in; without it each step is an empty state.
class CenterAgentStates {
public:
    using Make = Core::StackStatePtr (*)();
    static void Register(Make init, Make startBrains, Make deactivate);
    static void Clear();

    // After the center's controllers are initialised: the guilds activate and spawn.
    static Core::StackStatePtr Init();
    // Last in the preparation: the brains start.
    static Core::StackStatePtr StartBrains();
    // In the unload, before the guilds' and agents' controllers are disabled.
    static Core::StackStatePtr Deactivate();
};

}  // namespace Project
