/*
 * Offers the player rewards in a timed rotation for one center. Activate starts a per-frame update
 * that counts a cooldown down; when it runs out, the current offer is replaced by the next kind in
 * the settings' rotation that is allowed. The amount of a money offer is fixed when it is made,
 * from the hourly laboratory income, and Effect pays it into the center's wallet. Using an offer
 * brings the longer or shorter relaxation pause, while an unused one is replaced after the
 * rotation time.
 */
#include "economy/offers/AdsOffersController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "facility/centers/CenterController.h"
#include "facility/rooms/LaboratoryController.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/game/Game.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/audio/AudioController.h"

namespace Project {

namespace {

// The square root in large numbers: the grade is halved, an odd one moves a factor 1000 into
// the base first.
Core::BigNumber Sqrt(const Core::BigNumber& value) {
    // Zero and negative values give zero, so std::sqrt never sees a negative base.
    if (value <= Core::BigNumber::Zero) return Core::BigNumber::Zero;
    std::int32_t grade = value.GradeValue();
    float base = value.Base();
    // Testing against 0 also catches negative odd grades, where % yields -1. For base 2.5 and
    // grade 3, the base becomes 2500 and the grade 2; the root is 50 at grade 1, that is 50,000,
    // the root of 2.5 billion.
    if (grade % 2 != 0) {
        base *= 1000.0f;
        grade -= 1;
    }
    return Core::BigNumber::CorrectGrade(std::sqrt(base), grade / 2);
}

}  // namespace

// --- settings ---

AdsOffer::OfferType AdsOffersSettings::NextOffer() const {
    if (offerRotation.empty()) throw std::out_of_range("offerRotation");
    // The position can come from JSON, where up to 1000 is accepted whatever the length of the
    // list, so it is brought back into range before use.
    if (nextOffer < 0 || nextOffer >= static_cast<std::int32_t>(offerRotation.size()))
        nextOffer = 0;
    const AdsOffer::OfferType type = offerRotation[static_cast<std::size_t>(nextOffer)];
    // The position moves on even though the method is const, so each call changes the settings
    // object for whoever shares it. With 3 entries, 2 is followed by 0.
    nextOffer = (nextOffer + 1) % static_cast<std::int32_t>(offerRotation.size());
    return type;
}

Core::BigNumber AdsOffersSettings::GenerateMoney(Core::BigNumber currentIncome) const {
    const Core::BigNumber floor(guaranteedIncome);
    // Income below guaranteedIncome is raised to it, so a center that earns nothing still gets an
    // amount to work with.
    const Core::BigNumber income = currentIncome > floor ? currentIncome : floor;
    const float r = Platform::Engine::Random::Range(minFactor, maxFactor);
    // The root makes the reward grow slower than the income: four times the income pays twice as
    // much. An income of 10,000 with squareIncomeFactor 2 and r 1.5 gives 100 * 2 * 1.5 = 300.
    return Sqrt(income) * Core::BigNumber(squareIncomeFactor) * Core::BigNumber(r);
}

nlohmann::json AdsOffersSettings::ToJson() const {
    nlohmann::json rotationList = nlohmann::json::array();
    for (AdsOffer::OfferType type : offerRotation)
        rotationList.push_back(static_cast<int>(type));
    return {{"relaxation", relaxation},
            {"rotation", rotation},
            {"offerRotation", rotationList},
            {"guaranteedIncome", guaranteedIncome},
            {"squareIncomeFactor", squareIncomeFactor},
            {"minFactor", minFactor},
            {"maxFactor", maxFactor},
            {"nextOffer", nextOffer}};
}

void AdsOffersSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("AdsOffersSettings is not an object");
    // Read into a fresh object and copied at the end, so bad input leaves the current settings
    // untouched and absent keys fall back to their defaults.
    AdsOffersSettings read;
    for (const auto& [key, value] : json.items()) {
        if (key == "offerRotation") {
            if (!value.is_array())
                throw std::invalid_argument("AdsOffersSettings: offerRotation is no array");
            for (const nlohmann::json& entry : value) {
                if (!entry.is_number_integer() || entry.get<std::int64_t>() != 0)
                    throw std::invalid_argument(
                        "AdsOffersSettings: offerRotation holds offer kinds (0 Money)");
                read.offerRotation.push_back(AdsOffer::OfferType::Money);
            }
            continue;
        }
        if (key == "nextOffer") {
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > 1000)
                throw std::invalid_argument("AdsOffersSettings: nextOffer must be 0 to 1000");
            read.nextOffer = value.get<std::int32_t>();
            continue;
        }
        // The remaining keys are all plain floats with the same limits, so the key only picks the
        // target field; null marks an unknown key.
        float* field = key == "relaxation"           ? &read.relaxation
                       : key == "rotation"           ? &read.rotation
                       : key == "guaranteedIncome"   ? &read.guaranteedIncome
                       : key == "squareIncomeFactor" ? &read.squareIncomeFactor
                       : key == "minFactor"          ? &read.minFactor
                       : key == "maxFactor"          ? &read.maxFactor
                                                     : nullptr;
        if (field == nullptr)
            throw std::invalid_argument("AdsOffersSettings: unknown field " + key);
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1.0e9)
            throw std::invalid_argument("AdsOffersSettings: " + key + " must be 0 to 1e9");
        *field = value.get<float>();
    }
    // Can only be checked after the loop, because the two keys may come in either order.
    if (read.minFactor > read.maxFactor)
        throw std::invalid_argument("AdsOffersSettings: minFactor is above maxFactor");
    *this = read;
}

// --- offers ---

void MoneyInstantIncomeOffer::Effect() {
    ICenterController* target = Game::GetCenter(center);
    // The current center is used only if it is of the offer's own type, so the money can't land in
    // another center's wallet.
    if (target == nullptr && Game::CurrentCenter() != nullptr &&
        Game::CurrentCenter()->CenterType() == center)
        target = Game::CurrentCenter();
    auto* wallet = target != nullptr
                       ? dynamic_cast<LocalCurrencyStatusComponent*>(target->LocalCurrency())
                       : nullptr;
    // Without a wallet nothing is paid and no reward sound is played.
    if (wallet == nullptr || !wallet->money) {
        Platform::Log::Error("MoneyInstantIncomeOffer: the center's wallet is gone");
        return;
    }
    wallet->money->Add(money);
    if (auto* audio = Core::Audio::AudioController::Instance())
        audio->Play(Core::Audio::AudioClipType::ButtonClickReward);
}

// --- controller ---

void AdsOffersController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    const auto* authored = dynamic_cast<const AdsOffersSettings*>(
        entity->GetStaticComponent(Core::TypeAlias::AdsOffersSettings));
    if (authored == nullptr)
        Platform::Log::Error("AdsOffersController: the center has no AdsOffersSettings");
    // The cast relies on a center's dimension and its CenterType having the same number.
    Bind(authored, static_cast<CenterType>(entity->GetDimensionName()));
}

void AdsOffersController::Bind(const AdsOffersSettings* offersSettings, CenterType centerType) {
    // Shared by controllers without authored settings, so settings is not null after Bind.
    static const AdsOffersSettings defaults;
    settings = offersSettings != nullptr ? offersSettings : &defaults;
    center = centerType;
}

void AdsOffersController::Activate() {
    // The first offer has to wait for the relaxation time as well. Bind must have run, since
    // settings is read here.
    cooldown = settings->relaxation;
    paused = false;
    pauseSub.Dispose();
    // Without a tutorial paused stays false and offers run freely.
    if (ITutorial* tutorial = Game::Tutorial())
        pauseSub =
            tutorial->AdsFeaturesActive().Subscribe([this](bool active) { paused = !active; });
    offerSub = Platform::Rx::EveryUpdate().Subscribe(
        [this](std::int64_t) { OnUpdate(Platform::Engine::Time::DeltaTime()); });
}

void AdsOffersController::Deactivate() {
    // The update goes first, so that no new offer can appear after the last one is dropped.
    offerSub.Dispose();
    pauseSub.Dispose();
    DropOffer();
}

void AdsOffersController::Disable() {
    Deactivate();
    EntityController::Disable();
}

void AdsOffersController::DropOffer() {
    // Dropping an offer this way publishes no OfferDeactivated; that message comes from
    // OnOfferUsed.
    if (offer.Value()) offer.Value()->Dispose();
    offer.SetValue(nullptr);
}

void AdsOffersController::OnUpdate(float deltaTime) {
    // A pause freezes the cooldown, which later resumes from the same value.
    if (paused) return;
    cooldown -= deltaTime;
    if (cooldown > 0.0f) return;
    if (offer.Value()) offer.Value()->Dispose();
    // May be null when no kind is allowed. The cooldown still restarts below, so the next attempt
    // comes after the rotation time and not on the next frame. With relaxation 60 and rotation 30,
    // attempts come at about 60, 90 and 120 while no offer is used.
    offer.SetValue(GenerateNextOffer());
    if (offer.Value())
        if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
            broker->Publish(Messages::OfferActivated(offer.Value()->Type()));
    cooldown = settings->rotation;
}

void AdsOffersController::OnOfferUsed(AdsOffer* used) {
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::OfferDeactivated{});
    // An offer that was closed without being used is disposed here; one already marked Used is
    // left as it is.
    if (used != nullptr && !used->Used.Value()) used->Dispose();
    offer.SetValue(nullptr);
    cooldown = settings->relaxation;
}

void AdsOffersController::GenerateTargetOffer(AdsOffer::OfferType type) {
    DropOffer();
    // Makes the requested kind directly: CanGenerateOffer is not asked, and the position in the
    // rotation does not move.
    offer.SetValue(GenerateOfferByType(type));
    // A kind that makes no offer publishes nothing.
    if (offer.Value())
        if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
            broker->Publish(Messages::OfferActivated(offer.Value()->Type()));
    cooldown = settings->rotation;
}

bool AdsOffersController::CanGenerateOffer(AdsOffer::OfferType type) const {
    if (type != AdsOffer::OfferType::Money) return false;
    auto* contracts = dynamic_cast<IContractsController*>(Game::ContractsController());
    if (contracts == nullptr) return false;
    int index = 0;
    // Reads the current index through a short subscription, which has to deliver its value during
    // Subscribe; otherwise index stays 0 and the answer is no. Being declared after index, sub is
    // destroyed before it, so the captured reference stays valid.
    auto sub = contracts->ActiveContractIndex().Subscribe([&index](int value) { index = value; });
    // Index 4 is still too early; 5 is the first that allows money offers.
    return index > 4;
}

std::shared_ptr<AdsOffer> AdsOffersController::GenerateNextOffer() {
    const auto& kinds = settings->Offers();
    // This check is what lets the loop below end: at least one kind is allowed, and NextOffer goes
    // round until it comes up. An empty list also returns null here.
    if (std::none_of(kinds.begin(), kinds.end(),
                     [this](AdsOffer::OfferType type) { return CanGenerateOffer(type); }))
        return nullptr;
    for (;;) {
        const AdsOffer::OfferType type = settings->NextOffer();
        // Kinds that are not allowed are skipped, but they still move the rotation on.
        if (CanGenerateOffer(type)) return GenerateOfferByType(type);
    }
}

std::shared_ptr<AdsOffer> AdsOffersController::GenerateOfferByType(AdsOffer::OfferType type) {
    if (type == AdsOffer::OfferType::Money) return CreateMoneyOffer();
    return nullptr;
}

std::shared_ptr<AdsOffer> AdsOffersController::CreateMoneyOffer() {
    Core::BigNumber income = Core::BigNumber::Zero;
    if (const auto* current = dynamic_cast<const CenterController*>(Game::CurrentCenter())) {
        for (const LaboratoryController* laboratory : current->Laboratories)
            if (laboratory != nullptr)
                income = income + current->GetIncomePerHourFromLab(*laboratory);
    } else if (auto* labs = dynamic_cast<ILaboratoryIncome*>(Game::CurrentCenter())) {
        income = labs->LaboratoriesIncomePerHour();
    }
    return std::make_shared<MoneyInstantIncomeOffer>(center, settings->GenerateMoney(income));
}

}  // namespace Project
