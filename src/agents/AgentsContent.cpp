/*
 * Connects the agents to the rest of the game by filling shared registries: saved classes by
 * alias, builders for settings, scene behaviours and assets by name. It also hands the facility
 * layer its staffing and monster implementations and the factories for the states that start and
 * stop agents. Nothing here creates an agent; the registered factories and instances are used
 * later, when content is loaded or a center runs. Aliases that a test may already have taken, and
 * scene names already known, are checked before they are registered. The session reset registered
 * here clears what outlives a single center.
 */
#include "agents/AgentsContent.h"

#include <memory>

#include "agents/areas/AgentAreas.h"
#include "agents/brain/BrainController.h"
#include "agents/complaints/ComplaintsController.h"
#include "agents/fighting/FightingController.h"
#include "agents/guilds/AgentsStates.h"
#include "agents/guilds/CellStaffing.h"
#include "agents/guilds/EngineerStatus.h"
#include "agents/guilds/GuildComponents.h"
#include "agents/guilds/GuildController.h"
#include "agents/guilds/SpawnPoints.h"
#include "agents/guilds/StaffAgents.h"
#include "agents/guilds/StaffController.h"
#include "agents/model/AgentComponents.h"
#include "agents/model/AgentModel.h"
#include "agents/model/BaseAgentController.h"
#include "agents/monsters/BlockMonsters.h"
#include "agents/monsters/MonsterComponents.h"
#include "agents/monsters/MonsterController.h"
#include "agents/monsters/MonstersGuild.h"
#include "agents/monsters/MonstersStatus.h"
#include "agents/mystics/MysticController.h"
#include "agents/mystics/MysticsGuild.h"
#include "agents/tasks/AgentTasks.h"
#include "facility/FacilityContent.h"
#include "facility/contracts/CenterAgentStates.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/game/SessionResets.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/FieldTable.h"

namespace Project {

void RegisterAgentsContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    // Runs before any registration of the agents, so the Find and HasBehaviour checks further down
    // also see what the facility content has put in.
    RegisterFacilityContent();
    // The guilds' staffing is handed over behind interfaces, as pointers to shared instances; no
    // ownership passes.
    ICellStaffing::Install(&GuildCellStaffing::Instance());
    ILaboratoryStaffing::SetCurrent(&GuildLaboratoryStaffing::Instance());
    TypeUtilities::Register<MonstersStatus>(TypeAlias::MonstersStatus);
    TypeUtilities::Register<BrainController>(TypeAlias::BrainController);
    TypeUtilities::Register<FightingSettings>(TypeAlias::FightingSettings);
    TypeUtilities::Register<StaffSettings>(TypeAlias::StaffSettings);
    TypeUtilities::Register<AgentConfigSettings>(TypeAlias::AgentConfigSettings);
    TypeUtilities::Register<RegularStaffSettings>(TypeAlias::RegularStaffSettings);
    TypeUtilities::Register<RegularStaffStatus>(TypeAlias::RegularStaffStatus);
    TypeUtilities::Register<ComplaintsSettings>(TypeAlias::ComplaintsSettings);
    TypeUtilities::Register<ComplaintsController>(TypeAlias::ComplaintsController);
    TypeUtilities::Register<EngineerStatus>(TypeAlias::EngineerStatus);
    FactionInfo::RegisterContentType();
    // A settings class needs two entries under the same alias: the type itself, registered above,
    // and the builder that makes it. The statuses and controllers registered above have no
    // builder. A new settings class has to be added in both places.
    Core::ComponentBuilderFactory::Register<FightingSettingsBuilder>(TypeAlias::FightingSettings);
    Core::ComponentBuilderFactory::Register<StaffSettingsBuilder>(TypeAlias::StaffSettings);
    Core::ComponentBuilderFactory::Register<AgentConfigSettingsBuilder>(
        TypeAlias::AgentConfigSettings);
    Core::ComponentBuilderFactory::Register<RegularStaffSettingsBuilder>(
        TypeAlias::RegularStaffSettings);
    Core::ComponentBuilderFactory::Register<ComplaintsSettingsBuilder>(
        TypeAlias::ComplaintsSettings);
    // Only stores the function; nothing is reset until the session resets are run.
    SessionResets::Register(&ResetAgentsSession);
    // The center's flows start and stop the agents of a center that has a staff controller.
    CenterAgentStates::Register(
        []() -> Core::StackStatePtr {
            // The staff controller is looked up when the factory is called, not at registration,
            // so the answer fits the center running at that moment. Null means that this center
            // gets no agent state at this point.
            if (StaffController::Current() == nullptr) return nullptr;
            return std::make_shared<InitAgentsState>();
        },
        []() -> Core::StackStatePtr {
            // The three factories are told apart only by position: initialise, start the brains,
            // deactivate. They have the same signature, so two of them swapped would still
            // compile.
            if (StaffController::Current() == nullptr) return nullptr;
            return std::make_shared<StartAgentBrainsState>();
        },
        []() -> Core::StackStatePtr {
            // The guard is repeated here because the staff controller may have gone between the
            // start and the end of a center.
            if (StaffController::Current() == nullptr) return nullptr;
            return std::make_shared<DeactivateAgentsState>();
        });
    // Guilds and regular staff.
    TypeUtilities::Register<StaffController>(TypeAlias::StaffController);
    TypeUtilities::Register<EngineersGuild>(TypeAlias::EngineersGuild);
    TypeUtilities::Register<ScientistsGuild>(TypeAlias::ScientistsGuild);
    // The agents' own classes; a test that brings its own agent of the alias keeps it.
    if (!TypeUtilities::Find(TypeAlias::EngineerController))
        TypeUtilities::Register<EngineerController>(TypeAlias::EngineerController);
    // Same rule as for the engineer: Register runs only while the alias is free, so a class put in
    // earlier wins.
    if (!TypeUtilities::Find(TypeAlias::ScientistController))
        TypeUtilities::Register<ScientistController>(TypeAlias::ScientistController);
    TypeUtilities::Register<GuildStatusComponent>(TypeAlias::GuildStatusComponent);
    TypeUtilities::Register<BasicGuildSettings>(TypeAlias::BasicGuildSettings);
    TypeUtilities::Register<EngineersSettings>(TypeAlias::EngineersSettings);
    TypeUtilities::Register<ScientistsSettings>(TypeAlias::ScientistsSettings);
    Core::ComponentBuilderFactory::Register<BasicGuildSettingsBuilder>(
        TypeAlias::BasicGuildSettings);
    Core::ComponentBuilderFactory::Register<EngineersSettingsBuilder>(TypeAlias::EngineersSettings);
    Core::ComponentBuilderFactory::Register<ScientistsSettingsBuilder>(
        TypeAlias::ScientistsSettings);
    // Scene behaviours are keyed by name. The check leaves an existing entry alone, both on a
    // second call of this function and when a test has registered its own behaviour first.
    if (!Platform::Engine::ContentTypes::HasBehaviour("SpawnPoints"))
        SpawnPoints::RegisterContentType();
    // Fighting.
    if (!Platform::Engine::ContentTypes::HasBehaviour("FightingController"))
        Platform::Engine::RegisterBehaviourFields<FightingController>("FightingController");
    // Areas.
    if (!Platform::Engine::ContentTypes::HasBehaviour("AgentAreaMechanic"))
        Platform::Engine::ContentTypes::RegisterBehaviour(
            "AgentAreaMechanic", {},
            [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
                // The mechanic takes nothing from content: its field list is empty and the factory
                // ignores the JSON and the context. Its areas add themselves when they are
                // enabled.
                return std::make_unique<AgentAreaMechanic>();
            });
    if (!Platform::Engine::ContentTypes::HasBehaviour("AgentAreaBehaviour"))
        Platform::Engine::ContentTypes::RegisterBehaviour(
            "AgentAreaBehaviour", {},
            [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
                // Also made without content data. The area finds its mechanic at run time by
                // walking up its parents in Awake, so the scene has to place it below the object
                // that carries the mechanic.
                return std::make_unique<AgentAreaBehaviour>();
            });
    // Monsters and the bestiary.
    TypeUtilities::Register<MonsterSettings>(TypeAlias::MonsterSettings);
    TypeUtilities::Register<ArchetypeProtectionSettings>(TypeAlias::ArchetypeProtectionSettings);
    TypeUtilities::Register<MonsterStatus>(TypeAlias::MonsterStatus);
    if (!TypeUtilities::Find(TypeAlias::MonsterController))
        TypeUtilities::Register<MonsterController>(TypeAlias::MonsterController);
    TypeUtilities::Register<MonstersGuild>(TypeAlias::MonstersGuild);
    TypeUtilities::Register<MonstersController>(TypeAlias::MonstersController);
    Core::ComponentBuilderFactory::Register<MonsterSettingsBuilder>(TypeAlias::MonsterSettings);
    Core::ComponentBuilderFactory::Register<ArchetypeProtectionSettingsBuilder>(
        TypeAlias::ArchetypeProtectionSettings);
    if (!Platform::Engine::ContentTypes::HasBehaviour("MonsterBehaviour"))
        Platform::Engine::RegisterBehaviourFields<MonsterBehaviour>("MonsterBehaviour");
    // The configs are an asset and not a behaviour, so the check has to ask for an asset of that
    // name.
    if (!Platform::Engine::ContentTypes::HasAsset("MonsterConfigs"))
        Platform::Engine::RegisterAssetFields<MonsterConfigs>("MonsterConfigs");
    // Blocks make and spawn their monsters through the agents.
    IBlockMonsters::SetCurrent(&BlockMonsters::Instance());
    // Mystics.
    TypeUtilities::Register<MysticsStatus>(TypeAlias::MysticsStatus);
    TypeUtilities::Register<MysticsSettings>(TypeAlias::MysticsSettings);
    Core::ComponentBuilderFactory::Register<MysticsSettingsBuilder>(TypeAlias::MysticsSettings);
    TypeUtilities::Register<MysticsGuild>(TypeAlias::MysticsGuild);
    // The guild above is registered unconditionally, but the controller yields to one already
    // registered, as with engineers, scientists and monsters.
    if (!TypeUtilities::Find(TypeAlias::MysticController))
        TypeUtilities::Register<MysticController>(TypeAlias::MysticController);
}

// Clears three stores that belong to no single agent or center, so ending a center does not empty
// them. It takes no arguments and needs no running center, which lets it serve both as a
// registered session reset and as a direct call. New static state of the agents should be cleared
// here too.
void ResetAgentsSession() {
    TransportTask_Mystic::Reset();
    ResetFightingSession();
    BaseAgentController::ResetDeadBodies();
}

}  // namespace Project
