#include "scenarios/ScenariosContent.h"

#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "scenarios/steps/InputStates.h"
#include "scenarios/tutorial/Tutorial.h"

namespace Project {

void RegisterScenariosContent() {
    Core::TypeUtilities::Register<Tutorial>(Core::TypeAlias::Tutorial);
    NeighbourStates::Makers& makers = NeighbourStates::Installed();
    makers.disableInputState = [] { return std::make_shared<DisableInputState>(); };
    makers.enableInputState = [] { return std::make_shared<EnableInputState>(); };
}

}  // namespace Project
