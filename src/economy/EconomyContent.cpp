#include "economy/EconomyContent.h"

#include "agents/AgentsContent.h"
#include "economy/events/Event_1Controller.h"
#include "economy/session/SessionControllers.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/NeighbourStates.h"

namespace Project {

void RegisterEconomyContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    RegisterAgentsContent();
    TypeUtilities::Register<MasterOfCoins>(TypeAlias::MasterOfCoins);
    TypeUtilities::Register<ResearchController>(TypeAlias::ResearchController);
    TypeUtilities::Register<CardCollectionController>(TypeAlias::CardCollectionController);
    TypeUtilities::Register<ChestMechanicController>(TypeAlias::ChestMechanicController);
    TypeUtilities::Register<InAppsController>(TypeAlias::InAppsController);
    TypeUtilities::Register<ConstructionController>(TypeAlias::ConstructionController);
    TypeUtilities::Register<ContractsController>(TypeAlias::ContractsController);
    TypeUtilities::Register<PartialSkippingController>(TypeAlias::PartialSkippingController);
    TypeUtilities::Register<MysticStoreOffersController>(TypeAlias::MysticStoreOffersController);
    TypeUtilities::Register<Event_1Controller>(TypeAlias::Event_1_Controller);

    NeighbourStates::Installed().resolveEventStatus = [](CenterType eventCenter) {
        return std::make_shared<ResolveEventStatus>(eventCenter);
    };
}

}  // namespace Project
