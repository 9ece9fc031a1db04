#pragma once

#include <cstdint>

#include "economy/cards/ChestMechanicController.h"
#include "economy/cards/MysticStoreOffersController.h"
#include "economy/research/ResearchController.h"
#include "economy/skipping/PartialSkippingController.h"
#include "economy/store/InAppStore.h"
#include "economy/store/MasterOfCoins.h"
#include "framework/controllers/EntityController.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The session-wide controllers of the economy that the session controller creates on the
// session entity. Each is the controller of its alias with the members the lifecycle reaches;
// their behaviour comes with the economy's own tasks.

// The contract chain (30100): the index of the active contract, the first at 0.
class ContractsController final : public Core::EntityController, public IContractsController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    Platform::Rx::Observable<int> ActiveContractIndex() const override { return activeIndex; }

private:
    Platform::Rx::ReactiveProperty<int> activeIndex{0};
};

}  // namespace Project
