#include "scenarios/ScenariosContent.h"

#include "economy/EconomyContent.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "scenarios/steps/InputStates.h"
#include "scenarios/tutorial/Tutorial.h"

namespace Project {

void RegisterScenariosContent() {
    RegisterEconomyContent();
    Core::TypeUtilities::Register<Tutorial>(Core::TypeAlias::Tutorial);
    NeighbourStates::Makers& makers = NeighbourStates::Installed();
    makers.disableInputState = [] { return std::make_shared<DisableInputState>(); };
    makers.enableInputState = [] { return std::make_shared<EnableInputState>(); };
}

}  // namespace Project
