#include "agents/AgentsContent.h"

#include "agents/monsters/MonstersStatus.h"
#include "facility/FacilityContent.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

void RegisterAgentsContent() {
    RegisterFacilityContent();
    Core::TypeUtilities::Register<MonstersStatus>(Core::TypeAlias::MonstersStatus);
}

}  // namespace Project
