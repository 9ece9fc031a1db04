#include "agents/AgentsContent.h"

#include "agents/monsters/MonstersStatus.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

void RegisterAgentsContent() {
    Core::TypeUtilities::Register<MonstersStatus>(Core::TypeAlias::MonstersStatus);
}

}  // namespace Project
