#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/offers/VipCampaignController.h"
#include "framework/messages/IMessage.h"
#include "framework/numbers/BigNumber.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

class ICenterController;

namespace Messages {

// An ad offer was made (its kind).
struct OfferActivated : IMessage {
    AdsOffer::OfferType OfferType;
    explicit OfferActivated(AdsOffer::OfferType type) : OfferType(type) {}
};

// The ad offer was opened and its screen closed.
struct OfferDeactivated : IMessage {};

}  // namespace Messages

// What the ad offers read of a center: the cash its laboratories earn per game hour.
class ILaboratoryIncome {
public:
    virtual ~ILaboratoryIncome() = default;
    virtual Core::BigNumber LaboratoriesIncomePerHour() const = 0;
};

// The rotating ad offers' authored values (25034, read-only, on the center blueprint). The
// cursor nextOffer moves on the shared settings at run time and is never saved.
class AdsOffersSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    float relaxation = 80.0f;
    float rotation = 20.0f;
    std::vector<AdsOffer::OfferType> offerRotation;
    float guaranteedIncome = 20.0f;
    float squareIncomeFactor = 150.0f;
    float minFactor = 0.5f;
    float maxFactor = 1.5f;
    mutable std::int32_t nextOffer = 0;

    AdsOffersSettings() = default;
    explicit AdsOffersSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::AdsOffersSettings; }
    float Relaxation() const { return relaxation; }
    float Rotation() const { return rotation; }
    const std::vector<AdsOffer::OfferType>& Offers() const { return offerRotation; }

    // The entry at the cursor; the cursor moves on, wrapping. An empty rotation is a
    // std::out_of_range("offerRotation").
    AdsOffer::OfferType NextOffer() const;
    // sqrt(max(income, guaranteedIncome)) x squareIncomeFactor x r, r uniform in
    // [minFactor, maxFactor] from the game's generator, all in large numbers.
    Core::BigNumber GenerateMoney(Core::BigNumber currentIncome) const;

    // {"relaxation", "rotation", "offerRotation": [0], "guaranteedIncome",
    //  "squareIncomeFactor", "minFactor", "maxFactor", "nextOffer"}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<AdsOffersSettings>(*this);
    }
};

// A one-off sum of cash for the offering center's wallet.
class MoneyInstantIncomeOffer final : public AdsOffer {
public:
    MoneyInstantIncomeOffer(CenterType center, Core::BigNumber money)
        : center(center), money(money) {}
    Project::AdSource AdSource() const override { return AdSource::MoneyOffer; }
    OfferType Type() const override { return OfferType::Money; }
    // The money into the center's cash (its wallet, whether current or not), the reward sound.
    void Effect() override;
    Core::BigNumber Money() const { return money; }

private:
    CenterType center;
    Core::BigNumber money;
};

// A center's rotating ad offers (25033).
class AdsOffersController final : public Core::EntityController, public ICenterMechanic {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::AdsOffersController; }

    void SetEntity(Core::Entity* entity) override;
    void Bind(const AdsOffersSettings* settings, CenterType center);
    // Rest first; paused while the tutorials hold ads back; counts down every frame.
    void Activate() override;
    // Stops the frame count and throws the current offer away.
    void Deactivate() override;
    void Disable() override;

    void OnUpdate(float deltaTime);
    // The ad-offer screen closed: OfferDeactivated, the offer used, rest again.
    void OnOfferUsed(AdsOffer* used);
    // A money offer at once (no contract condition); any other kind makes and publishes
    // nothing.
    void GenerateTargetOffer(AdsOffer::OfferType type);
    bool CanGenerateOffer(AdsOffer::OfferType type) const;
    std::shared_ptr<AdsOffer> GenerateNextOffer();
    std::shared_ptr<AdsOffer> GenerateOfferByType(AdsOffer::OfferType type);
    std::shared_ptr<AdsOffer> CreateMoneyOffer();

    void Pause() { paused = true; }
    void Resume() { paused = false; }
    void SetCooldown(float seconds) { cooldown = seconds; }
    float Cooldown() const { return cooldown; }

    Platform::Rx::ReactiveProperty<std::shared_ptr<AdsOffer>> offer;
    bool paused = false;

private:
    void DropOffer();

    const AdsOffersSettings* settings = nullptr;
    CenterType center = CenterType::None;
    float cooldown = 0.0f;
    Platform::Rx::Subscription offerSub;
    Platform::Rx::Subscription pauseSub;
};

class AdsOffersSettingsBuilder : public Core::ComponentBuilderOf<AdsOffersSettings> {};

}  // namespace Project
