#pragma once

#include "facility/contracts/BlockAgents.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/states/StateWait.h"
#include "platform/tasks/Task.h"

namespace Project {

// Activates the current center's staff guilds together, then its monsters guild, then sets up
// its blocks and spawns or respawns their monsters, block by block. A staff controller not yet
// loaded is loaded and activated first. Fails when there is no current center.
class InitAgentsState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    StateWait wait;
    Platform::Tasks::Task<> running;
};

// Starts every brain of the staff guilds (engineers, scientists, mystics), then the monsters'.
class StartAgentBrainsState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Disables every agent of the staff guilds, then of the monsters guild; the staff controller
// then forgets its guilds (they are restored from the links at the next start).
class DeactivateAgentsState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

}  // namespace Project
