/*
 * Holds the non-template part of the guilds: activation, starting the brains, the lookup of
 * settings on the entity and the shared source of staff levels. Activate makes and spawns the
 * agents but starts no brain; StartAgentBrains is a separate, later step.
 */
#include "agents/guilds/GuildController.h"

#include <utility>

namespace Project {

namespace {

// A function-local static is built on first use, so a source can be set even during static
// initialization.
StaffLevels::Source& LevelSource() {
    static StaffLevels::Source source;
    return source;
}

}  // namespace

Platform::Tasks::Task<> GuildController::Activate() {
    InnerActivate();
    co_await CreateAgents();
}

void GuildController::StartAgentBrains() {
    for (BaseAgentController* agent : AllAgents())
        if (agent)
            if (BrainController* brain = agent->TheBrain()) brain->StartBrain();
}

void GuildController::SetEntity(Core::Entity* entity) {
    // The base runs first; a null entity then clears the cached settings pointer.
    MainController::SetEntity(entity);
    basicSettings =
        entity ? entity->GetComponent<BasicGuildSettings>(Core::TypeAlias::BasicGuildSettings)
               : nullptr;
}

void StaffLevels::SetSource(Source source) {
    LevelSource() = std::move(source);
}

// Null, from a missing source or from the source itself, makes Level() fall back to ownLevel.
Platform::Rx::ReactiveProperty<int>* StaffLevels::Find(AgentType type) {
    return LevelSource() ? LevelSource()(type) : nullptr;
}

void EngineersGuild::SetEntity(Core::Entity* entity) {
    RegularStaffGuildController<EngineerController>::SetEntity(entity);
    settings = entity ? entity->GetComponent<EngineersSettings>(Core::TypeAlias::EngineersSettings)
                      : nullptr;
}

void ScientistsGuild::SetEntity(Core::Entity* entity) {
    RegularStaffGuildController<ScientistController>::SetEntity(entity);
    settings = entity
                   ? entity->GetComponent<ScientistsSettings>(Core::TypeAlias::ScientistsSettings)
                   : nullptr;
}

}  // namespace Project
