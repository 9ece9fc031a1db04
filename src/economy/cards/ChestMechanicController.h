#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/cards/CardCollectionController.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

enum class ChestType : std::int32_t {
    Rare = 0,
    Epic = 1,
    Rare_Gems = 10,
    Epic_Gems = 11,
    Free = 60,
    Free_Epic = 61,
    Ads_Reward_Epic = 62,
    Tutorial_Doruv = 70,
    Tutorial_Thessa = 71,
    Event_Drifter = 80,
};

// The chance of one content of a chest: (100 / stepsToGetLucky)% more with every miss.
struct ChanceSettings {
    std::int32_t stepsToGetLucky = 10;
    // (100 / steps, integer division; 0 for 0 steps) x (streak + 1) >= a draw from 1 to 100.
    bool RollChance(std::int32_t badLuckStreak) const;
};

struct ChestContentInfo {
    Rarity shardRarity = Rarity::Rare;
    ChanceSettings chanceSettings;
};

struct ChestStatistic;
struct SpecificChestAvailableSettings;
struct ChestOpeningResult;

// One chest type's authored data.
class ChestConfig {
public:
    virtual ~ChestConfig() = default;

    ChestType chestType = ChestType::Rare;
    Larkspire::Utilities::Localization::LocalizableText title;
    bool specificCost = false;
    TotalCurrencyInfo cost;
    std::vector<TotalCurrencyInfo> costs;
    bool costProgression = false;
    float costMultiplier = 0.0f;
    bool luckMechanic = false;
    std::int32_t amountToGetLucky = 0;
    std::vector<ChestContentInfo> contents;

    bool IsAdsChest() const {
        return chestType == ChestType::Free || chestType == ChestType::Free_Epic;
    }
    bool IsAdsRewardChest() const { return chestType == ChestType::Ads_Reward_Epic; }
    CurrencyCost BaseCost() const { return cost.ToCost(); }
    std::int32_t AvailableCount() const { return static_cast<std::int32_t>(costs.size()); }
    // The series entry at the index clamped to the series; empty without a series.
    CurrencyCost BaseCostIndex(std::int32_t index) const;
    float CostMultiplier(std::int32_t opened) const { return costMultiplier * opened + 1.0f; }
    bool IsNextLucky(std::int32_t badLuckStreak) const {
        return badLuckStreak + 1 >= amountToGetLucky;
    }

    // A uniformly random faction of the card settings.
    virtual AgentFactionType RollFaction(const CardCollectionController& cards) const;
    // A card of the rolled rarity, the rolled faction first, locked rare cards before all;
    // null when the rarity has no card.
    virtual ICard* Roll(const ChestOpeningResult& result, CardCollectionController& cards) const;
    ChestOpeningResult RollPreliminaryResult(ChestStatistic& statistic,
                                             SpecificChestAvailableSettings& series,
                                             const CardCollectionController& cards) const;
};

// A chest of one faction.
class FactionChestConfig final : public ChestConfig {
public:
    AgentFactionType faction = AgentFactionType::Brood;
    AgentFactionType RollFaction(const CardCollectionController&) const override { return faction; }
};

// A tutorial chest: always the same card.
class TutorialChestConfig final : public ChestConfig {
public:
    CardId card = CardId::None;
    ICard* Roll(const ChestOpeningResult& result, CardCollectionController& cards) const override;
};

// The chests' authored data (25001, read-only, on the session blueprint).
class ChestsSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    std::int32_t adsChests = 0;
    std::vector<std::shared_ptr<const ChestConfig>> chests;

    ChestsSettings() = default;
    explicit ChestsSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ChestsSettings; }

    // No config of the type is a std::out_of_range("type").
    const ChestConfig& GetChestConfig(ChestType type) const;
    std::vector<const ChestConfig*> GetChestConfigsWithSpecificCost() const;

    // {"adsChests", "chests": [{"chestType", "kind": "Chest" | "FactionChest" |
    //  "TutorialChest", "title", "specificCost", "cost": [currencies], "costs": [[currencies]],
    //  "costProgression", "costMultiplier", "luckMechanic", "amountToGetLucky",
    //  "contents": [{"shardRarity", "stepsToGetLucky"}], "faction", "card"}]}: one config per
    //  type, at least one content each (a rolled content must exist).
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ChestsSettings>(*this);
    }
};

struct ChestStatistic {
    ChestType type = ChestType::Rare;
    std::int32_t chestsOpened = 0;
    std::uint8_t badLuckStreak = 0;
    // Per content index, not saved.
    std::vector<std::uint8_t> chestContentBadLuckStreak;
    std::uint8_t& ContentStreak(std::size_t index);
};

struct SpecificChestAvailableSettings {
    ChestType chestType = ChestType::Rare;
    Platform::Rx::ReactiveProperty<std::int32_t> avalableChestCount{0};
    std::int32_t chestsOpened = 0;
    std::int32_t defaultChestsOpened = 0;
    void ResetSettings() {
        chestsOpened = 0;
        avalableChestCount.SetValue(defaultChestsOpened);
    }
};

// The chests' saved state (25002).
class ChestsStatus final : public Core::BinaryComponent {
public:
    Platform::Rx::ReactiveProperty<bool> FreeChestAvailable{true};
    Platform::Rx::ReactiveProperty<std::int32_t> AdsChestsAvailable{0};
    std::vector<std::unique_ptr<ChestStatistic>> statistics;
    std::vector<std::unique_ptr<SpecificChestAvailableSettings>> specificChestsAvailable;

    ChestsStatus() = default;
    explicit ChestsStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ChestsStatus; }

    ChestStatistic& GetStatistic(ChestType type);
    SpecificChestAvailableSettings& GetSpecificChestAvailableSettings(ChestType type);
    void ResetSpecificChestsAvailableSettings();

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

struct ShardResult {
    Rarity rarity = Rarity::Rare;
    AgentFactionType faction = AgentFactionType::Brood;
    Project::CardId CardId = Project::CardId::None;
    std::int32_t Amount = 0;
};

struct ChestOpeningResult {
    const ChestConfig* chestConfig = nullptr;
    ShardResult shard;
};

// Opens chests and keeps their statistics (25000), on the session entity. Paying is the
// popup's business.
class ChestMechanicController final : public Core::EntityController,
                                      public IChestMechanicController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ChestMechanicController;
    }
    static ChestMechanicController* Current();

    void SetCards(Core::IEntityController* cardCollection) override {
        Cards = dynamic_cast<CardCollectionController*>(cardCollection);
    }
    void SetEntity(Core::Entity* entity) override;
    void Bind(const ChestsSettings* settings, ChestsStatus* status);
    // Series lengths from the configs; the day step refills the free chest, the ad chests and
    // every series.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    Platform::Rx::ReactiveProperty<bool>& FreeChestAvailable() {
        return status->FreeChestAvailable;
    }
    Platform::Rx::ReactiveProperty<std::int32_t>& AdsChestsAvailable() {
        return status->AdsChestsAvailable;
    }
    std::int32_t DefaultAdsChestsCount() const { return settings->adsChests; }

    const Project::ChestConfig& ChestConfig(ChestType type) const {
        return settings->GetChestConfig(type);
    }
    // What Open(type) would open now.
    const Project::ChestConfig& ChestOverridenConfig(ChestType type) const;
    Project::ChestStatistic& ChestStatistic(ChestType type) { return status->GetStatistic(type); }
    SpecificChestAvailableSettings& GetSpecificChestAvailableSettings(ChestType type) {
        return status->GetSpecificChestAvailableSettings(type);
    }
    void OverrideNextChest(ChestType toOverride, ChestType next);

    // Whether the day's stock has the chest: a free or ad chest while the free one or an ad
    // chest is left, a series chest while its series has one, the ad-reward chest while the
    // current center's campaign has it to give; others always.
    bool CanOpen(ChestType type);
    // Opens the chest: rolls, grants the shards, autosaves (also to the cloud) and publishes
    // ChestOpenedMessage. A chest the day's stock lacks is refused (nullopt, logged), so no
    // counter goes below zero.
    std::optional<ChestOpeningResult> Open(ChestType chestType);

    CurrencyCost Cost(const Project::ChestConfig& chest);
    bool IsAvailable(const Project::ChestConfig& chest);
    bool IsNextLucky(const Project::ChestConfig& chest);
    std::int32_t LeftToGetLucky(const Project::ChestConfig& chest);

    CardCollectionController* Cards = nullptr;

private:
    const ChestsSettings* settings = nullptr;
    ChestsStatus* status = nullptr;
    bool overrideNextChest = false;
    ChestType chestTypeToOverride = ChestType::Rare;
    ChestType nextChestType = ChestType::Rare;
    Platform::Rx::Subscription sub;
};

class ChestsSettingsBuilder : public Core::ComponentBuilderOf<ChestsSettings> {};

}  // namespace Project
