/*
 * Brings a center's agents in, starts their brains and takes them out again, one state for each
 * step. Bringing them in is a coroutine that waits on guilds and spawns, so it compares the
 * current center with the one it began with after its waits and ends early if they differ. The
 * other two states do their work inside Enter and complete there, even when no staff controller
 * exists.
 */
#include "agents/guilds/AgentsStates.h"

#include <stdexcept>
#include <vector>

#include "agents/guilds/StaffController.h"
#include "agents/monsters/MonstersGuild.h"
#include "facility/centers/CenterController.h"
#include "facility/rooms/LaboratoryController.h"
#include "lifecycle/game/Game.h"
#include "platform/tasks/WhenAll.h"

namespace Project {

namespace {

// The center may go while the agents spawn: every step after a wait asks again.
CenterController* Current() {
    return dynamic_cast<CenterController*>(Game::CurrentCenter());
}

Platform::Tasks::Task<> InitAgents() {
    CenterController* center = Current();
    StaffController* staff = StaffController::Current();
    if (!center || !staff) throw std::logic_error("InitAgentsState: no current center");
    // Read once, before anything loads, and used to the end: it tells the loads whether to
    // restore, and the last loop whether to spawn initial monsters or respawn them.
    const bool firstLoad = !center->EverLoaded();
    if (!staff->Loaded()) {
        staff->Load(*center, !firstLoad);
        staff->Activate();
    }
    // The monsters guild is made (first visit) or restored before anything looks for it.
    if (auto* monsters = dynamic_cast<MonstersController*>(center->MonstersController)) {
        monsters->Setup(*center);
        if (!monsters->Loaded()) monsters->Load(!firstLoad);
        monsters->Activate();
    }
    std::vector<Platform::Tasks::Task<>> activations;
    for (GuildController* guild : staff->AllGuilds())
        activations.push_back(guild->Activate());
    co_await Platform::Tasks::WhenAll(std::move(activations));

    // The staff pointer is fetched again because the old one may not have outlived the wait; the
    // assignment inside the condition is intended.
    if (Current() != center || !(staff = StaffController::Current())) co_return;
    // The laboratories were prepared before the scientists guild existed: they hire now.
    for (LaboratoryController* laboratory : center->Laboratories)
        if (laboratory != nullptr && laboratory->IsBuilt()) laboratory->ValidateStaff(false);
    if (GuildController* monsters = staff->MonstersGuild()) {
        co_await monsters->Activate();
        if (Current() != center) co_return;
    }
    // A copy, so the list being walked stays the same if the center's own changes during a spawn.
    // The first loop sets up every block before the second spawns anything.
    std::vector<IBlockController*> blocks = center->Blocks;
    for (IBlockController* block : blocks)
        if (auto* agents = dynamic_cast<IBlockAgents*>(block)) agents->Setup();
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        auto* agents = dynamic_cast<IBlockAgents*>(blocks[k]);
        if (!agents) continue;
        // A named task: gcc destroys a task made by a conditional inside co_await twice.
        Platform::Tasks::Task<> spawn =
            firstLoad ? agents->SpawnInitialMonsters() : agents->TryRespawnMonsters();
        co_await spawn;
        if (Current() != center) co_return;
    }
}

}  // namespace

// The task is kept in a member because the work goes on after Enter returns; a local one would end
// with the call.
void InitAgentsState::Enter(Core::IStackStateMachine& stateMachine) {
    const StateWait::Token token = wait.Begin(stateMachine);
    running = CompleteAfter(wait, token, *this, InitAgents());
}

void StartAgentBrainsState::Enter(Core::IStackStateMachine& stateMachine) {
    if (StaffController* staff = StaffController::Current()) {
        for (GuildController* guild : staff->AllGuilds())
            guild->StartAgentBrains();
        if (GuildController* monsters = staff->MonstersGuild()) monsters->StartAgentBrains();
    }
    stateMachine.StateCompleted(this);
}

void DeactivateAgentsState::Enter(Core::IStackStateMachine& stateMachine) {
    if (StaffController* staff = StaffController::Current()) {
        for (GuildController* guild : staff->AllGuilds())
            guild->Deactivate();
        if (GuildController* monsters = staff->MonstersGuild()) monsters->InnerDeactivate();
        // Comes last: the controller forgets its guilds here, so the calls above would no longer
        // find them.
        staff->Deactivate();
    }
    // Reached through the center, so the monsters controller is deactivated even without a staff
    // controller.
    if (auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter())) {
        if (auto* monsters = dynamic_cast<MonstersController*>(center->MonstersController))
            monsters->Deactivate();
    }
    stateMachine.StateCompleted(this);
}

}  // namespace Project
