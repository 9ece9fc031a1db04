#pragma once

#include <string_view>

#include "framework/state_machines/IStackState.h"

namespace Project {

// The base of the steps of a scenario: a stack state that may also hear the scenario's
// messages. A step that does not wait for one ignores it.
class ScenarioStep : public Core::IStackState {
public:
    void HandleMessage(Core::IStackStateMachine& stateMachine, std::string_view context) override {}
};

}  // namespace Project
