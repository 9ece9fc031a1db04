/*
 * Puts engineers and scientists into their guild when they spawn and takes them out when they die.
 * Both find the guild through FindGuild, which tries the current center's StaffController and then
 * the agent's own dimension. Spawning is a coroutine around the base spawn, so the agent may be
 * gone when it resumes. On death the guild is looked up first, the base death runs, and the
 * removal comes last.
 */
#include "agents/guilds/StaffAgents.h"

#include <memory>

#include "agents/guilds/GuildController.h"
#include "agents/guilds/StaffController.h"
#include "framework/entities/DimensionsUtility.h"

namespace Project {

namespace {

// The current center's guild; without a current center (a realm set up alone), the guild
// entity of the agent's own dimension.
template <typename G>
G* FindGuild(const Core::Entity* agentEntity, G* Project::StaffController::*field,
             Core::TypeAlias guildAlias) {
    // A current center whose guild pointer is still null also falls through to the dimension
    // search below.
    if (StaffController* staff = StaffController::Current())
        if (G* guild = staff->*field) return guild;
    if (!agentEntity) return nullptr;
    Core::Dimension* dimension =
        Core::DimensionsUtility::TryGetDimension(agentEntity->GetDimensionName());
    if (!dimension) return nullptr;
    for (Core::Entity* entity : dimension->GetEntitiesByType(guildAlias))
        if (entity)
            if (G* guild = Core::EntityBindingsUtility::MainController<G>(*entity)) return guild;
    return nullptr;
}

// The base spawn, then the agent joins the guild (when it is still there after the wait).
template <typename Agent, typename Spawn>
Platform::Tasks::Task<bool> SpawnIntoGuild(Agent* agent, Spawn baseSpawn) {
    // The coroutine has only a raw agent pointer; this weak reference, taken before the wait,
    // tells afterwards whether the agent still exists without keeping it alive.
    std::weak_ptr<Core::IEntityController> alive = agent->weak_from_this();
    const bool spawned = co_await baseSpawn();
    if (!spawned || alive.expired()) co_return false;
    if (auto* guild = agent->TheGuild()) guild->AddAgent(agent);
    co_return true;
}

}  // namespace

// --- Engineers ---------------------------------------------------------------------------------

EngineersGuild* EngineerController::TheGuild() const {
    return FindGuild(e, &StaffController::EngineersGuild, Core::TypeAlias::EngineersGuild);
}

IRegularStaffGuild* EngineerController::Guild() const {
    return TheGuild();
}

// False without a guild or a status. The test is equality, so with a maximum of 3 a count of 4
// does not read as filled.
bool EngineerController::EggBagFilled() const {
    const EngineersGuild* guild = TheGuild();
    return guild && eggStatus && eggStatus->currentEggsNumber.Value() == guild->MaxEggsNumber();
}

// A null entity clears the status pointer: EggsNumber then reads 0 and PutEgg does nothing, but
// CurrentEggsNumber must not be called.
void EngineerController::SetEntity(Core::Entity* entity) {
    RegularStaffAgentController::SetEntity(entity);
    eggStatus = entity ? &entity->GetOrAddComponent<EngineerStatus>(Core::TypeAlias::EngineerStatus)
                       : nullptr;
}

Platform::Tasks::Task<bool> EngineerController::Spawn(const IPointInfo& spawnInfo) {
    // Copied because the spawnInfo reference may not outlive a suspension; the lambda carries the
    // copy into the coroutine frame.
    const PointInfo at(spawnInfo.Position());
    return SpawnIntoGuild(this, [this, at]() { return RegularStaffAgentController::Spawn(at); });
}

void EngineerController::Die() {
    // The entity goes with the death: the controller is held until it has left its guild.
    const std::shared_ptr<Core::IEntityController> self = shared_from_this();
    // Looked up before the base death, since the fallback search needs the entity.
    EngineersGuild* guild = TheGuild();
    RegularStaffAgentController::Die();
    if (guild) guild->RemoveAgent(this);
}

// --- Scientists --------------------------------------------------------------------------------

ScientistsGuild* ScientistController::TheGuild() const {
    return FindGuild(e, &StaffController::ScientistsGuild, Core::TypeAlias::ScientistsGuild);
}

IRegularStaffGuild* ScientistController::Guild() const {
    return TheGuild();
}

Platform::Tasks::Task<bool> ScientistController::Spawn(const IPointInfo& spawnInfo) {
    const PointInfo at(spawnInfo.Position());
    return SpawnIntoGuild(this, [this, at]() { return RegularStaffAgentController::Spawn(at); });
}

void ScientistController::Die() {
    // Keeps this valid for RemoveAgent, even if the base death drops the last other reference.
    const std::shared_ptr<Core::IEntityController> self = shared_from_this();
    ScientistsGuild* guild = TheGuild();
    RegularStaffAgentController::Die();
    if (guild) guild->RemoveAgent(this);
}

}  // namespace Project
