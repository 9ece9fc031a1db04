#pragma once

#include <memory>
#include <utility>

#include "framework/messages/IMessage.h"
#include "framework/numbers/BigNumber.h"

namespace Project::Messages {

struct AdsOfferEffectAppliedMessage : ObjectMessage<AdsOffer*> {
    using ObjectMessage::ObjectMessage;
};

// An upgrade was paid or a price was spent.
struct CashSpentMessage : IMessage {
    ModuleType module;
    Core::BigNumber amount;

    CashSpentMessage(ModuleType module, Core::BigNumber amount) : module(module), amount(amount) {}
};

struct ChestOpenedMessage : IMessage {
    ChestType chestHadToBeOpened;
    ChestType chestReallyOpened;

    ChestOpenedMessage(ChestType chestHadToBeOpened, ChestType chestReallyOpened)
        : chestHadToBeOpened(chestHadToBeOpened), chestReallyOpened(chestReallyOpened) {}
};

struct DayTimerCompleted : IMessage {};

struct WeekTimerCompleted : IMessage {};

struct LimitedOfferPurchasedMessage : ObjectMessage<LimitedOfferType> {
    using ObjectMessage::ObjectMessage;
};

struct PartialSkippingCooldownComplete : IMessage {
    EntityInfoType Type;

    explicit PartialSkippingCooldownComplete(EntityInfoType type) : Type(type) {}
};

// A price button shows a price. The price is a copy taken by the publisher.
struct ShowSoftCurrencyMessage : IMessage {
    std::shared_ptr<const CurrencyCost> Price;

    explicit ShowSoftCurrencyMessage(std::shared_ptr<const CurrencyCost> price)
        : Price(std::move(price)) {}
};

struct HideSoftCurrencyMessage : IMessage {};

// The weekly event was completed after the player travelled there.
struct EventFinishedMessage : IMessage {
    CenterType Center;
    explicit EventFinishedMessage(CenterType center) : Center(center) {}
};

}  // namespace Project::Messages
