#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/cards/CardCollectionController.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "platform/assets/Asset.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

class OffersUpdateTimerController;

// One variant a random slot can draw: packs of shards of a card of a rarity for gems.
struct SlotVariantSettings {
    std::int32_t count = 1;
    Project::Rarity rarity = Project::Rarity::Rare;
    std::int32_t price = 0;
    std::int32_t Count() const { return count; }
    Project::Rarity Rarity() const { return rarity; }
};

struct SlotSettings {
    std::vector<SlotVariantSettings> infos;
    const std::vector<SlotVariantSettings>& Infos() const { return infos; }
};

// The draw rules of the daily row of random mystic slots (a unique config asset). The variant
// drawn for each slot is kept on the config while the game runs.
class RandomMysticsConfig : public Platform::Engine::ScriptableObject {
public:
    static constexpr const char* FullTypeName = "Project.RandomMysticsConfig";

    std::int32_t updatePrice = 0;
    std::vector<SlotSettings> slotInfos;
    // Per slot, the variant drawn for it (null: none).
    std::vector<const SlotVariantSettings*> infos;

    std::int32_t MaxCountSlots() const { return static_cast<std::int32_t>(slotInfos.size()); }
    std::int32_t UpdatePrice() const { return updatePrice; }

    // Null unless random mystics are available; else a variant per slot (null for a slot whose
    // variants are all of rarities the player cannot be offered more of).
    const std::vector<const SlotVariantSettings*>* GetRandomSlotInfos();
    // A new variant for one slot, its old one not counted; null when not available, out of
    // range or none fits.
    const SlotVariantSettings* GetRandomSlotInfo(std::int32_t slotIndex);
    // A random variant among those whose rarity is still available; null when none is.
    const SlotVariantSettings* GenerateSlotInfoSettings(const SlotSettings& slot) const;
    bool IsUnavailable(Project::Rarity rarity) const;

    // {"type": "RandomMysticsConfig", "updatePrice", "slotInfos": [{"infos": [{"count",
    //  "rarity", "price"}]}]}.
    static void RegisterContentType();
};

// The weekly legendary offer's texts and prices (a unique config asset).
class LegendaryMysticOfferConfig : public Platform::Engine::ScriptableObject {
public:
    static constexpr const char* FullTypeName = "Project.LegendaryMysticOfferConfig";
    struct Settings {
        std::int32_t count = 0;
        std::int32_t price = 0;
    };
    Larkspire::Utilities::Localization::LocalizableText title;
    Larkspire::Utilities::Localization::LocalizableText description;
    std::vector<Settings> LegendaryMysticOfferPriceInfos;

    // {"type": "LegendaryMysticOfferConfig", "title", "description", "prices": [{"count",
    //  "price"}]}.
    static void RegisterContentType();
};

// The weekly legendary rotation (40500, read-only, on the session blueprint).
class MysticStoreOffersSettings final : public Core::PlainComponent,
                                        public Core::IJsonSerializable {
public:
    std::vector<CardId> legendaryMysticTypes;

    MysticStoreOffersSettings() = default;
    explicit MysticStoreOffersSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::MysticStoreOffersSettings;
    }
    // The entry at era modulo the length; None for an empty rotation.
    CardId GetRewardCard(std::int32_t era) const;

    // {"legendaryMysticTypes": [card ids]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<MysticStoreOffersSettings>(*this);
    }
};

// One random slot of the day.
struct SlotInfo {
    Project::CardId CardId = Project::CardId::None;
    std::int32_t Amount = 0;
    std::int32_t Price = 0;
    bool OfferActive = true;
    SlotInfo() = default;
    SlotInfo(Project::CardId cardId, const SlotVariantSettings& variant)
        : CardId(cardId), Amount(variant.count), Price(variant.price) {}
};

// The day's slots and the week's legendary offer (25035). Body: OfferActive byte, mysticType
// int32, the count of present slots then each (id, amount, price, active byte), the legendary
// index int32.
class MysticStoreOffersStatus final : public Core::BinaryComponent {
public:
    Platform::Rx::ReactiveProperty<bool> OfferActive{true};
    CardId mysticType = CardId::None;
    std::vector<std::optional<SlotInfo>> slotInfos;
    std::int32_t legendaryMysticIndex = 0;
    // Whether slotInfos came from a save (the config's draws are then rebuilt from them).
    bool restored = false;

    MysticStoreOffersStatus() = default;
    explicit MysticStoreOffersStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::MysticStoreOffersStatus;
    }

    // Today's row when it holds a slot, else a new draw.
    std::vector<std::optional<SlotInfo>>& GetRandomsMysticCards(RandomMysticsConfig& config);
    // A whole new row: a locked (empty) slot wherever nothing may be offered.
    std::vector<std::optional<SlotInfo>>& GetRandomMystics(RandomMysticsConfig& config);
    // The slot redrawn; null (the slot left as it was) when nothing can be drawn for it.
    const SlotInfo* GetRandomMystic(RandomMysticsConfig& config, std::int32_t index);
    const SlotInfo* GetRandomsMysticCard(RandomMysticsConfig& config, std::int32_t index) {
        return GetRandomMystic(config, index);
    }
    // An unlocked card of the rarity in no slot; null when there is none.
    ICard* GenerateMystic(Rarity rarity) const;
    void RefreshRandomMysticsOffer() {
        slotInfos.clear();
        restored = false;
    }
    // The config's draws made to match the slots (after a load).
    void RebuildDraws(RandomMysticsConfig& config) const;

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

// The store's mystic offers (25036), on the session entity.
class MysticStoreOffersController final : public Core::EntityController,
                                          public IMysticStoreOffersController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::MysticStoreOffersController;
    }
    static MysticStoreOffersController* Current();

    void SetOffers(Core::IEntityController* offersUpdateTimer) override;
    void Setup(Core::IEntityController* offersUpdateTimer) { SetOffers(offersUpdateTimer); }
    void SetEntity(Core::Entity* entity) override;
    void Bind(const MysticStoreOffersSettings* settings, MysticStoreOffersStatus* status);
    // A new row at every day step; the legendary offer reopens on the week's card at every
    // week step.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    CardId RewardCard() const;
    MysticCard* LegendaryMysticCard() const;
    Platform::Rx::ReactiveProperty<bool>& OfferActive() { return status->OfferActive; }
    // At least 2 rare cards unlocked and more than 2 unlocked cards that are not legendary.
    static bool RandomMysticsAvailable();

    std::vector<std::optional<SlotInfo>>& RandomMysticCards(RandomMysticsConfig& config);
    const SlotInfo* RandomMysticCard(RandomMysticsConfig& config, std::int32_t index);

    // Buying an active slot: its price in gems, its packs of shards (packs x the tier's shards
    // of the rarity), the slot closed, a save also to the cloud. False when it cannot be paid or
    // the slot is not on offer.
    bool BuySlot(std::int32_t index);
    // A bought slot redrawn for the config's update price; nothing is charged when nothing can
    // be drawn (the slot stays as it was).
    bool RedrawSlot(RandomMysticsConfig& config, std::int32_t index);
    // This week's legendary shards for the price of the entry; closes the offer.
    bool BuyLegendary(const LegendaryMysticOfferConfig::Settings& price);

    MysticStoreOffersStatus* Status() const { return status; }

private:
    const MysticStoreOffersSettings* settings = nullptr;
    MysticStoreOffersStatus* status = nullptr;
    OffersUpdateTimerController* offers = nullptr;
    std::vector<Platform::Rx::Subscription> subs;
};

class MysticStoreOffersSettingsBuilder
    : public Core::ComponentBuilderOf<MysticStoreOffersSettings> {};

}  // namespace Project
