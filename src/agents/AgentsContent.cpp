#include "agents/AgentsContent.h"

#include "agents/brain/BrainController.h"
#include "agents/complaints/ComplaintsController.h"
#include "agents/guilds/EngineerStatus.h"
#include "agents/model/AgentComponents.h"
#include "agents/model/AgentModel.h"
#include "agents/model/BaseAgentController.h"
#include "agents/monsters/MonstersStatus.h"
#include "agents/tasks/AgentTasks.h"
#include "facility/FacilityContent.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/game/SessionResets.h"

namespace Project {

void RegisterAgentsContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    RegisterFacilityContent();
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
    Core::ComponentBuilderFactory::Register<FightingSettingsBuilder>(TypeAlias::FightingSettings);
    Core::ComponentBuilderFactory::Register<StaffSettingsBuilder>(TypeAlias::StaffSettings);
    Core::ComponentBuilderFactory::Register<AgentConfigSettingsBuilder>(
        TypeAlias::AgentConfigSettings);
    Core::ComponentBuilderFactory::Register<RegularStaffSettingsBuilder>(
        TypeAlias::RegularStaffSettings);
    Core::ComponentBuilderFactory::Register<ComplaintsSettingsBuilder>(
        TypeAlias::ComplaintsSettings);
    SessionResets::Register(&ResetAgentsSession);
}

void ResetAgentsSession() {
    TransportTask_Mystic::Reset();
    BaseAgentController::ResetDeadBodies();
}

}  // namespace Project
