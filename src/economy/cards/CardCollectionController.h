#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "agents/model/AgentModel.h"
#include "agents/mystics/MysticCard.h"
#include "economy/core/wallet/Rarity.h"
#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "facility/centers/OfflineController.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/CenterType.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "studio_library/localization/Localization.h"

namespace Project {

class ICard;
class CardData;
class ResearchController;

// One upgrade step of a rarity: the shards a level-up takes and what else it costs.
struct UpgradeCost {
    std::int32_t shards = 0;
    TotalCurrencyInfo resources;
    CurrencyCost Resources() const { return resources.ToCost(); }
};

// One card's authored data. The game's cards are mystics.
class CardConfig {
public:
    virtual ~CardConfig() = default;

    CardId cardID = CardId::None;
    Larkspire::Utilities::Localization::LocalizableText title;
    Larkspire::Utilities::Localization::LocalizableText nameText;
    Rarity rarity = Rarity::Rare;
    AgentFactionType faction = AgentFactionType::Brood;
    bool ageClassified = false;
    std::int32_t ageValue = 0;

    CardId CardID() const { return cardID; }
    virtual std::unique_ptr<ICard> CreateCard(CardData& data,
                                              const std::vector<UpgradeCost>& upgradeCost,
                                              ResearchController* researchController) const = 0;
    static bool ValidateCardID(CardId id) { return id != CardId::None; }
};

// A mystic's card: the blueprint of its agent and its Body, damage and damage per second by
// level.
class MysticCardConfig final : public CardConfig {
public:
    MysticCardValues values;
    // Finds the faction's stat and damage research and makes the card over them.
    std::unique_ptr<ICard> CreateCard(CardData& data, const std::vector<UpgradeCost>& upgradeCost,
                                      ResearchController* researchController) const override;
};

// The cards of one rarity with the level-up table they share: entry i is the cost of leaving
// level i (entry 0 unlocks); a card above the table keeps paying the last entry.
struct CardGroup {
    std::vector<UpgradeCost> upgradeCost;
    std::vector<std::shared_ptr<const CardConfig>> cards;
};

// The collection's authored data (read-only, on the session blueprint).
class CardCollectionSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    std::vector<CardId> newGameCards;
    CardGroup rare;
    CardGroup epic;
    CardGroup legendary;
    std::vector<AgentFactionType> factions;

    CardCollectionSettings() = default;
    explicit CardCollectionSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::CardCollectionSettings;
    }
    const std::vector<AgentFactionType>& Factions() const { return factions; }

    // {"newGameCards": [ids], "factions": [numbers], "rare" | "epic" | "legendary":
    //  {"upgradeCost": [{"shards", "resources": [currency entries]}],
    //   "cards": [{"cardID", "faction", "title", "name", "ageClassified", "ageValue",
    //              "bodyPerLevel": [floats]}]}}; a card id is listed once in all groups.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<CardCollectionSettings>(*this);
    }
};

// A card's saved record.
class CardData : public Core::IBinarySerializable {
public:
    CardId cardId = CardId::None;
    std::int32_t level = 0;
    std::int32_t shards = 0;

    CardData() = default;
    explicit CardData(CardId id) : cardId(id) {}
    // int32 id, int32 level, int32 shards.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

// A mystic's record (25006): the card's, then the mystic's current Body as a float.
class MysticData final : public CardData {
public:
    float body = 0.0f;

    MysticData() = default;
    explicit MysticData(Core::BlankTag) {}
    explicit MysticData(CardId id) : CardData(id) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::MysticData; }
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

// The mystic records of the game (25005): a one-byte count, then each record with its alias.
class MysticCollectionStatus final : public Core::BinaryComponent {
public:
    std::vector<std::unique_ptr<MysticData>> data;

    MysticCollectionStatus() = default;
    explicit MysticCollectionStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::MysticCollectionStatus;
    }
    bool HasData(CardId id) const { return GetData(id) != nullptr; }
    MysticData* GetData(CardId id) const;
    MysticData& CreateAndAddData(CardId id);

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

class ICard {
public:
    virtual ~ICard() = default;
    virtual const CardConfig& Config() const = 0;
    virtual bool IsUnlocked() const = 0;
    virtual void AddShards(std::int32_t amount) = 0;
    virtual Platform::Rx::ReactiveProperty<std::int32_t>& Shards() = 0;
    virtual Platform::Rx::ReactiveProperty<std::int32_t>& Level() = 0;
    virtual const UpgradeCost& LevelUpCost() const = 0;
    virtual bool CanLevelUp() const = 0;
    virtual void LevelUp() = 0;
    virtual void OnCreated() = 0;
    virtual float Progress() const = 0;
};

// A card over its saved record and its rarity's upgrade table. A locked card rises to level 1
// as soon as its shards reach the unlock cost; later levels come only from LevelUp, whose caller
// pays the resources first.
template <typename D, typename C>
class Card : public ICard {
public:
    Card(const C& config, D& data, const std::vector<UpgradeCost>& upgradeCost)
        : config(config), data(data), upgradeCost(upgradeCost) {
        shards.SetValue(data.shards);
        level.SetValue(data.level);
    }

    const CardConfig& Config() const override { return config; }
    const C& TypedConfig() const { return config; }
    bool IsUnlocked() const override { return data.level > 0; }
    Platform::Rx::ReactiveProperty<std::int32_t>& Shards() override { return shards; }
    Platform::Rx::ReactiveProperty<std::int32_t>& Level() override { return level; }
    const UpgradeCost& LevelUpCost() const override {
        static const UpgradeCost none;
        if (upgradeCost.empty()) return none;
        const auto last = static_cast<std::int32_t>(upgradeCost.size()) - 1;
        const std::int32_t at =
            level.Value() < 0 ? 0 : (level.Value() > last ? last : level.Value());
        return upgradeCost[static_cast<std::size_t>(at)];
    }
    bool CanLevelUp() const override { return data.shards >= LevelUpCost().shards; }
    float Progress() const override {
        const std::int32_t cost = LevelUpCost().shards;
        return cost == 0 ? 1.0f : static_cast<float>(data.shards) / static_cast<float>(cost);
    }
    void AddShards(std::int32_t amount) override {
        data.shards += amount;
        shards.SetValue(data.shards);
        if (data.level <= 0 && CanLevelUp()) LevelUp();
    }
    void LevelUp() override {
        data.shards -= LevelUpCost().shards;
        shards.SetValue(data.shards);
        data.level += 1;
        level.SetValue(data.level);
    }
    void OnCreated() override {}

    D& Data() { return data; }

protected:
    const C& config;
    D& data;
    const std::vector<UpgradeCost>& upgradeCost;
    Platform::Rx::ReactiveProperty<std::int32_t> shards{0};
    Platform::Rx::ReactiveProperty<std::int32_t> level{0};
};

// The game's one card kind: a mystic whose record keeps its current Body. Its stat and damage
// multipliers follow the faction's researches.
class MysticCard final : public Card<MysticData, MysticCardConfig>, public IMysticCard {
public:
    MysticCard(const MysticCardConfig& config, MysticData& data,
               const std::vector<UpgradeCost>& upgradeCost, ResearchController* research = nullptr);
    ~MysticCard() override { Dispose(); }

    // IMysticCard
    CardId MysticCardID() const override { return config.cardID; }
    AgentFactionType Faction() const override { return config.faction; }
    const MysticCardValues& Values() const override { return config.values; }
    Platform::Rx::ReactiveProperty<std::int32_t>& Level() override { return level; }
    bool IsUnlocked() const override { return Card::IsUnlocked(); }
    float Body() const override { return data.body; }
    void SetBody(float value) override { data.body = value; }

    // After the base: the Body is full at the new level, MysticLevelUp goes out and the level-up
    // is logged.
    void LevelUp() override;
    // A new record starts with full Body.
    void OnCreated() override;
    // Ends the research watches.
    void Dispose() { sub.Dispose(); }

private:
    Platform::Rx::CompositeDisposable sub;
};

// The player's cards by rarity (25003), on the session entity.
class CardCollectionController final : public Core::EntityController,
                                       public IOfflineMysticHealth,
                                       public IMysticCards {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::CardCollectionController;
    }
    // The game's collection, or null.
    static CardCollectionController* Current();

    void SetEntity(Core::Entity* entity) override;
    void Bind(const CardCollectionSettings* settings, MysticCollectionStatus* status);
    // Makes the cards from the configs and the records, then the new-game cards.
    Platform::Tasks::Task<bool> Initialize() override;

    // Every listed new-game card that is still locked gets one shard.
    void InitializeInitialMystics();
    // The first card of that id, or null.
    ICard* GetCard(CardId id) const;
    // Another value is a std::out_of_range("rarity").
    const std::vector<ICard*>& GetRarityGroup(Rarity rarity) const;
    // Every card is a mystic; the center does not change the count.
    std::int32_t CountSummonedMystics(CenterType centerType) const;
    // The health regained away: every mystic card's Body rises by the amount, up to its
    // maximum.
    void RegainBody(float amount) override;
    // IMysticCards
    std::vector<IMysticCard*> MysticCards() const override;
    IMysticCard* GetMysticCard(CardId id) const override;

    const CardCollectionSettings* Settings = nullptr;
    std::vector<ICard*> Rare;
    std::vector<ICard*> Epic;
    std::vector<ICard*> Legendary;
    std::vector<ICard*> All;

private:
    std::vector<ICard*> Create(const CardGroup& group);

    MysticCollectionStatus* status = nullptr;
    std::vector<std::unique_ptr<ICard>> owned;
};

class CardCollectionSettingsBuilder : public Core::ComponentBuilderOf<CardCollectionSettings> {};

}  // namespace Project
