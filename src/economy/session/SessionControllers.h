#pragma once

#include <cstdint>

#include "framework/controllers/EntityController.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The session-wide controllers of the economy that the session controller creates on the
// session entity. Each is the controller of its alias with the members the lifecycle reaches;
// their behaviour comes with the economy's own tasks.

// The financial managers and the extra hours of offline progress they give (10006).
class MasterOfCoins final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    // The hours that active offline managers add to a center's offline cap.
    std::int32_t GetLimitOfflineHoursLimit() const { return 0; }
};

// The research of the game (40009).
class ResearchController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
};

// The player's collection of mystic cards (25003).
class CardCollectionController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
};

// The chests and what they open (25000); its Cards is the card collection.
class ChestMechanicController final : public Core::EntityController,
                                      public IChestMechanicController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    void SetCards(Core::IEntityController* cardCollection) override {
        Cards = dynamic_cast<CardCollectionController*>(cardCollection);
    }
    CardCollectionController* Cards = nullptr;
};

// The store's purchases (3007).
class InAppsController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
};

// The rooms under construction (10035).
class ConstructionController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
};

// The contract chain (30100): the index of the active contract, the first at 0.
class ContractsController final : public Core::EntityController, public IContractsController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    Platform::Rx::Observable<int> ActiveContractIndex() const override { return activeIndex; }

private:
    Platform::Rx::ReactiveProperty<int> activeIndex{0};
};

// The cooldowns that gems or an advertisement can skip in part (40017).
class PartialSkippingController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
};

// The store's mystic offers (25036); its offers follow the offer timers.
class MysticStoreOffersController final : public Core::EntityController,
                                          public IMysticStoreOffersController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    void SetOffers(Core::IEntityController* offersUpdateTimer) override {
        offers = offersUpdateTimer;
    }
    Core::IEntityController* offers = nullptr;
};

}  // namespace Project
