/*
 * Sells cards' shards for gems, through randomly filled slots and one legendary offer picked by
 * week. A slot is drawn in two steps: the config picks a variant (rarity, count, price), then the
 * status picks an unlocked card of that rarity that no other slot holds. The config's infos
 * remember the picked variants and the status's slotInfos the resulting offers, so both must
 * change together and stay aligned by index. The controller needs its status bound before use; it
 * checks and takes payments, grants shards, requests saves and reacts to the day and week timers.
 */
#include "economy/cards/MysticStoreOffersController.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/core/store/OffersUpdateTimerController.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

using Platform::Engine::ContentContext;

// Looked up at each use rather than stored; the result can be null, so callers test it.
CardCollectionController* Cards() {
    return CardCollectionController::Current();
}

// Without a card collection the list is empty, which callers treat the same as a rarity with
// nothing unlocked.
std::vector<ICard*> UnlockedOf(Rarity rarity) {
    std::vector<ICard*> unlocked;
    if (CardCollectionController* cards = Cards())
        for (ICard* card : cards->GetRarityGroup(rarity))
            if (card->IsUnlocked()) unlocked.push_back(card);
    return unlocked;
}

// The list must not be empty, which both callers check first. The index relies on Range leaving
// out its upper bound: for 3 entries it must give 0, 1 or 2. The reference points into the
// caller's list.
template <typename T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(
        Platform::Engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Multiplier for the shards of a bought slot. With no current center or no obelisk it falls back
// to 1, so the buyer gets exactly the slot's amount.
int TierShards(Rarity rarity) {
    if (ICenterController* center = Game::CurrentCenter())
        if (IObeliskController* obelisk = center->Obelisk())
            return obelisk->TierShards(static_cast<int>(rarity));
    return 1;
}

void SaveToCloud() {
    // With no game cycle controller nothing is saved, and the purchase that asked for the save
    // still counts as done.
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->TryCreateAutoSave(true);
}

// Gems through the wallet; false (nothing spent) when the balance is short.
bool PayGems(std::int32_t gems) {
    const CurrencyCost price = CurrencyCost::Create(Currency::Gems, Core::BigNumber(gems));
    // A price of zero succeeds here without asking the wallet to spend anything.
    if (gems <= 0) return true;
    return price.TrySpend();
}

}  // namespace

// --- configs ---

bool RandomMysticsConfig::IsUnavailable(Project::Rarity rarity) const {
    // A rarity can fill at most as many slots as it has unlocked cards, because the cards in the
    // slots must differ. With 2 unlocked epic cards and 2 epic variants already in infos, drawn is
    // 2 and a third epic variant is ruled out.
    const std::size_t unlocked = UnlockedOf(rarity).size();
    if (unlocked == 0) return true;
    std::size_t drawn = 0;
    for (const SlotVariantSettings* info : infos)
        if (info != nullptr && info->rarity == rarity) ++drawn;
    return drawn >= unlocked;
}

// Depends on the current content of infos, so the slot being drawn must not have its own old entry
// there. The result points into the slot's variant list and stays valid only while that list is
// unchanged. Null means that no variant's rarity has a card left.
const SlotVariantSettings* RandomMysticsConfig::GenerateSlotInfoSettings(
    const SlotSettings& slot) const {
    // Drawn from what may still be offered, so the draw always ends.
    std::vector<const SlotVariantSettings*> available;
    // Weighting comes from repetition: a rarity listed in two variants of a slot is twice as
    // likely as one listed once.
    for (const SlotVariantSettings& variant : slot.infos)
        if (!IsUnavailable(variant.rarity)) available.push_back(&variant);
    if (available.empty()) return nullptr;
    return Pick(available);
}

const std::vector<const SlotVariantSettings*>* RandomMysticsConfig::GetRandomSlotInfos() {
    if (!MysticStoreOffersController::RandomMysticsAvailable()) return nullptr;
    // Cleared first so that draws of the previous round don't use up cards. Each slot then sees
    // the picks of the slots before it, which makes the slot order matter when few cards are
    // unlocked.
    infos.clear();
    for (const SlotSettings& slot : slotInfos)
        infos.push_back(GenerateSlotInfoSettings(slot));
    // The pointer is to the member itself, so a later draw changes what the caller sees. Entries
    // can be null for slots that got no variant.
    return &infos;
}

// Redraws one slot against the current picks of the others. The early returns leave infos
// untouched; after them the old pick is gone even when the result is null, so GetRandomMystic puts
// it back itself.
const SlotVariantSettings* RandomMysticsConfig::GetRandomSlotInfo(std::int32_t slotIndex) {
    if (!MysticStoreOffersController::RandomMysticsAvailable()) return nullptr;
    if (slotIndex < 0 || slotIndex >= MaxCountSlots()) return nullptr;
    const auto at = static_cast<std::size_t>(slotIndex);
    // After a load infos may be shorter than the slot list; the missing entries are filled with
    // null, which counts as no pick.
    if (infos.size() < slotInfos.size()) infos.resize(slotInfos.size(), nullptr);
    // Emptied before the draw so the slot's own old pick doesn't count against its rarity. With 1
    // unlocked epic card held by this slot, epic would otherwise be unavailable to it.
    infos[at] = nullptr;
    infos[at] = GenerateSlotInfoSettings(slotInfos[at]);
    return infos[at];
}

void RandomMysticsConfig::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterAsset(
        "RandomMysticsConfig", {"updatePrice", "slotInfos"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto config = std::make_unique<RandomMysticsConfig>();
            config->updatePrice = at.Int32(value, "updatePrice", 0);
            if (config->updatePrice < 0) at.At("updatePrice").Fail("expected gems >= 0");
            // The slot list may be absent, which gives a config without slots, but a slot that is
            // present needs its variants.
            if (const auto slots = value.find("slotInfos"); slots != value.end()) {
                if (!slots->is_array()) at.At("slotInfos").Fail("expected an array of slots");
                for (std::size_t i = 0; i < slots->size(); ++i) {
                    const ContentContext slotAt = at.At("slotInfos").At(i);
                    const nlohmann::json& slot = (*slots)[i];
                    slotAt.Fields(slot, {"infos"});
                    SlotSettings settings;
                    const nlohmann::json& variants = slotAt.Require(slot, "infos");
                    if (!variants.is_array() || variants.empty())
                        slotAt.At("infos").Fail("a slot needs at least one variant");
                    for (std::size_t j = 0; j < variants.size(); ++j) {
                        const ContentContext variantAt = slotAt.At("infos").At(j);
                        variantAt.Fields(variants[j], {"count", "rarity", "price"});
                        SlotVariantSettings variant;
                        variant.count = variantAt.Int32(variants[j], "count", 1);
                        const std::int32_t rarity = variantAt.Int32(variants[j], "rarity", 0);
                        // Checked before the cast, because static_cast to the enum would accept
                        // any number.
                        if (rarity < 0 || rarity > 2)
                            variantAt.At("rarity").Fail("expected 0 to 2 (Rare, Epic, Legendary)");
                        variant.rarity = static_cast<Rarity>(rarity);
                        variant.price = variantAt.Int32(variants[j], "price", 0);
                        if (variant.count < 1 || variant.price < 0)
                            variantAt.Fail("expected count >= 1 and price >= 0");
                        settings.infos.push_back(variant);
                    }
                    config->slotInfos.push_back(std::move(settings));
                }
            }
            return std::unique_ptr<Platform::Engine::Asset>(std::move(config));
        });
}

void LegendaryMysticOfferConfig::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterAsset(
        "LegendaryMysticOfferConfig", {"title", "description", "prices"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto config = std::make_unique<LegendaryMysticOfferConfig>();
            config->title.localizationKey = at.String(value, "title", "");
            config->description.localizationKey = at.String(value, "description", "");
            // As with the slots above, a missing list is accepted and leaves the offer without
            // prices.
            if (const auto prices = value.find("prices"); prices != value.end()) {
                if (!prices->is_array()) at.At("prices").Fail("expected an array of prices");
                for (std::size_t i = 0; i < prices->size(); ++i) {
                    const ContentContext priceAt = at.At("prices").At(i);
                    priceAt.Fields((*prices)[i], {"count", "price"});
                    Settings settings;
                    settings.count = priceAt.Int32((*prices)[i], "count");
                    settings.price = priceAt.Int32((*prices)[i], "price");
                    if (settings.count < 1 || settings.price < 0)
                        priceAt.Fail("expected count >= 1 and price >= 0");
                    config->LegendaryMysticOfferPriceInfos.push_back(settings);
                }
            }
            return std::unique_ptr<Platform::Engine::Asset>(std::move(config));
        });
}

CardId MysticStoreOffersSettings::GetRewardCard(std::int32_t era) const {
    // Guards the modulo below against a division by zero.
    if (legendaryMysticTypes.empty()) return CardId::None;
    const auto count = static_cast<std::int32_t>(legendaryMysticTypes.size());
    // Wraps the index around the list, also for negative values, since % in C++ keeps the sign.
    // With 3 cards, era 4 gives 1; era -1 gives -1, then 2 after adding 3, so the last card.
    return legendaryMysticTypes[static_cast<std::size_t>(((era % count) + count) % count)];
}

nlohmann::json MysticStoreOffersSettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (CardId id : legendaryMysticTypes)
        list.push_back(static_cast<int>(id));
    return {{"legendaryMysticTypes", list}};
}

void MysticStoreOffersSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw std::invalid_argument("MysticStoreOffersSettings is not an object");
    // Collected in a local list and moved in at the end, so an exception on a bad entry leaves the
    // current cards as they were. An object without the field results in an empty list.
    std::vector<CardId> read;
    for (const auto& [key, value] : json.items()) {
        if (key != "legendaryMysticTypes")
            throw std::invalid_argument("MysticStoreOffersSettings: unknown field " + key);
        if (!value.is_array())
            throw std::invalid_argument(
                "MysticStoreOffersSettings: legendaryMysticTypes is no array");
        for (const nlohmann::json& id : value) {
            // The integer test comes first so that get is called on integers only, and the range
            // is tested in 64 bits before the value is narrowed to 32.
            if (!id.is_number_integer() || id.get<std::int64_t>() < 1 ||
                id.get<std::int64_t>() > 28)
                throw std::invalid_argument(
                    "MysticStoreOffersSettings: legendaryMysticTypes holds card ids 1 to 28");
            read.push_back(static_cast<CardId>(id.get<std::int32_t>()));
        }
    }
    legendaryMysticTypes = std::move(read);
}

// --- status ---

ICard* MysticStoreOffersStatus::GenerateMystic(Rarity rarity) const {
    // Drawn from the cards in no slot, so the draw always ends.
    std::vector<ICard*> free;
    for (ICard* card : UnlockedOf(rarity)) {
        bool taken = false;
        // Bought slots count as well: their card stays taken although the offer is closed.
        for (const auto& slot : slotInfos)
            taken = taken || (slot && slot->CardId == card->Config().CardID());
        if (!taken) free.push_back(card);
    }
    if (free.empty()) return nullptr;
    return Pick(free);
}

// Keeps the present offers as long as one slot is filled, and draws a whole new set otherwise. A
// bought slot is still filled, so buying out the store doesn't bring new cards.
std::vector<std::optional<SlotInfo>>& MysticStoreOffersStatus::GetRandomsMysticCards(
    RandomMysticsConfig& config) {
    for (const auto& slot : slotInfos) {
        if (slot) {
            // The config's picks aren't part of the save, so they are worked out once, on the
            // first use after a load.
            if (restored) {
                RebuildDraws(config);
                restored = false;
            }
            return slotInfos;
        }
    }
    return GetRandomMystics(config);
}

// Replaces the whole set. The old slots are cleared before the draw so their cards are free again,
// and the rebuild flag is dropped because the config's picks are about to be fresh.
std::vector<std::optional<SlotInfo>>& MysticStoreOffersStatus::GetRandomMystics(
    RandomMysticsConfig& config) {
    slotInfos.clear();
    restored = false;
    const auto* variants = config.GetRandomSlotInfos();
    if (variants == nullptr) {
        // When the store isn't available yet, the caller still gets one empty slot per configured
        // slot.
        slotInfos.resize(config.slotInfos.size());
        return slotInfos;
    }
    for (const SlotVariantSettings* variant : *variants) {
        // Cards are added to slotInfos one by one, so GenerateMystic sees the cards of the earlier
        // slots and won't repeat them.
        ICard* card = variant != nullptr ? GenerateMystic(variant->rarity) : nullptr;
        if (card == nullptr)
            slotInfos.emplace_back();
        else
            slotInfos.emplace_back(SlotInfo(card->Config().CardID(), *variant));
    }
    return slotInfos;
}

// Redraws one slot, or changes nothing visible and returns null. On success the pointer leads into
// slotInfos and holds only until that list changes. The old card may come up again, since it isn't
// excluded.
const SlotInfo* MysticStoreOffersStatus::GetRandomMystic(RandomMysticsConfig& config,
                                                         std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(slotInfos.size())) return nullptr;
    // Must run before the old pick is remembered below and before the new draw, which counts the
    // other slots' picks by rarity.
    if (restored) {
        RebuildDraws(config);
        restored = false;
    }
    const auto at = static_cast<std::size_t>(index);
    // A copy rather than a reference, because the slot is overwritten before it is known whether
    // the draw succeeds.
    const std::optional<SlotInfo> previous = slotInfos[at];
    const SlotVariantSettings* previousDraw = at < config.infos.size() ? config.infos[at] : nullptr;
    // The old card takes no part in the distinctness check.
    slotInfos[at] = SlotInfo();
    const SlotVariantSettings* variant = config.GetRandomSlotInfo(index);
    ICard* card = variant != nullptr ? GenerateMystic(variant->rarity) : nullptr;
    if (card == nullptr) {
        // Both halves are put back, the offer and its variant; restoring only one would leave the
        // rarity count out of step with the cards on offer.
        slotInfos[at] = previous;
        if (at < config.infos.size()) config.infos[at] = previousDraw;
        return nullptr;
    }
    slotInfos[at] = SlotInfo(card->Config().CardID(), *variant);
    return &*slotInfos[at];
}

// Recovers the picked variants from the offers by comparing rarity, count and price. An offer
// whose card or variant can't be found keeps a null pick and isn't counted by IsUnavailable.
void MysticStoreOffersStatus::RebuildDraws(RandomMysticsConfig& config) const {
    config.infos.assign(config.slotInfos.size(), nullptr);
    CardCollectionController* cards = Cards();
    for (std::size_t i = 0; i < slotInfos.size() && i < config.slotInfos.size(); ++i) {
        if (!slotInfos[i] || cards == nullptr) continue;
        ICard* card = cards->GetCard(slotInfos[i]->CardId);
        if (card == nullptr) continue;
        for (const SlotVariantSettings& variant : config.slotInfos[i].infos) {
            if (variant.rarity == card->Config().rarity && variant.count == slotInfos[i]->Amount &&
                variant.price == slotInfos[i]->Price) {
                config.infos[i] = &variant;
                // The first match is enough: variants equal in all three values are
                // interchangeable for the draw.
                break;
            }
        }
    }
}

void MysticStoreOffersStatus::SaveBinary(Core::BinaryWriter& writer,
                                         const Core::SerializationContext*) const {
    // The order and width of the fields form the save format and must match LoadBinary step by
    // step.
    writer.WriteBool(OfferActive.Value());
    writer.WriteInt32(static_cast<std::int32_t>(mysticType));
    // Counted ahead of the loop because the reader needs the number of entries before the entries
    // themselves.
    std::int32_t present = 0;
    for (const auto& slot : slotInfos)
        if (slot) ++present;
    writer.WriteInt32(present);
    for (const auto& slot : slotInfos) {
        if (!slot) continue;
        writer.WriteInt32(static_cast<std::int32_t>(slot->CardId));
        writer.WriteInt32(slot->Amount);
        writer.WriteInt32(slot->Price);
        writer.WriteBool(slot->OfferActive);
    }
    writer.WriteInt32(legendaryMysticIndex);
}

void MysticStoreOffersStatus::LoadBinary(Core::BinaryReader& reader,
                                         const Core::SerializationContext*) {
    // All reads go to locals and the members are set only afterwards, so a read that throws leaves
    // the status unchanged.
    const bool active = reader.ReadBool();
    const auto type = static_cast<CardId>(reader.ReadInt32());
    const std::int32_t count = reader.ReadInt32();
    // 13 bytes is the size of one slot entry: three 32-bit integers and one byte for the bool. It
    // has to change together with the slot fields written by SaveBinary.
    reader.RequireItems(count, 13);
    std::vector<std::optional<SlotInfo>> slots;
    for (std::int32_t i = 0; i < count; ++i) {
        SlotInfo slot;
        slot.CardId = static_cast<CardId>(reader.ReadInt32());
        slot.Amount = reader.ReadInt32();
        slot.Price = reader.ReadInt32();
        slot.OfferActive = reader.ReadBool();
        slots.emplace_back(slot);
    }
    const std::int32_t index = reader.ReadInt32();
    OfferActive.SetValue(active);
    mysticType = type;
    slotInfos = std::move(slots);
    legendaryMysticIndex = index;
    // Marks that the config's picks have to be rebuilt; with no slots there is nothing to rebuild.
    restored = !slotInfos.empty();
}

// --- controller ---

MysticStoreOffersController* MysticStoreOffersController::Current() {
    GameInstanceController* instance = Game::GameInstanceController();
    return instance != nullptr
               ? dynamic_cast<MysticStoreOffersController*>(instance->MysticStoreOffersController())
               : nullptr;
}

void MysticStoreOffersController::SetOffers(Core::IEntityController* offersUpdateTimer) {
    offers = dynamic_cast<OffersUpdateTimerController*>(offersUpdateTimer);
}

void MysticStoreOffersController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    // The settings may be missing, which Bind covers, while the status is added to the entity when
    // it isn't there yet.
    Bind(dynamic_cast<const MysticStoreOffersSettings*>(
             entity->GetStaticComponent(Core::TypeAlias::MysticStoreOffersSettings)),
         &entity->GetOrAddComponent<MysticStoreOffersStatus>(
             Core::TypeAlias::MysticStoreOffersStatus));
}

void MysticStoreOffersController::Bind(const MysticStoreOffersSettings* offerSettings,
                                       MysticStoreOffersStatus* offerStatus) {
    static const MysticStoreOffersSettings none;
    settings = offerSettings != nullptr ? offerSettings : &none;
    status = offerStatus;
}

// Fails without a status because the handlers below use it unchecked. Without a message broker it
// still succeeds, but the timers then have no effect here.
Platform::Tasks::Task<bool> MysticStoreOffersController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("MysticStoreOffersController: initialised without its status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        subs.push_back(broker->Receive<Messages::DayTimerCompleted>().Subscribe(
            [this](const Messages::DayTimerCompleted&) { status->RefreshRandomMysticsOffer(); }));
        subs.push_back(broker->Receive<Messages::WeekTimerCompleted>().Subscribe(
            [this](const Messages::WeekTimerCompleted&) {
                // Set ahead of the guard, so the offer reopens even when the timer or clock is
                // missing; the index then stays as it was.
                status->OfferActive.SetValue(true);
                const IServerClock* clock = ServerClock::Current();
                if (offers == nullptr || clock == nullptr) return;
                const Core::DateTime start = offers->WeekTimerStartDate();
                const Core::DateTime now = clock->ApproximateServerTime();
                constexpr std::int64_t TicksPerWeek = 7 * Core::TimeSpan::TicksPerDay;
                // Worked out from the dates instead of being incremented, so repeated or missed
                // messages don't shift it. Ten days after the start, 10 / 7 gives 1 whole week and
                // the index becomes 2; at the start itself it is 1, and before it 0.
                status->legendaryMysticIndex =
                    start > now
                        ? 0
                        : static_cast<std::int32_t>((now - start).Ticks() / TicksPerWeek) + 1;
            }));
    }
    return EntityController::Initialize();
}

void MysticStoreOffersController::Disable() {
    // The handlers capture this and use the status, so they are dropped before the base class is
    // disabled.
    subs.clear();
    EntityController::Disable();
}

CardId MysticStoreOffersController::RewardCard() const {
    return settings->GetRewardCard(status->legendaryMysticIndex);
}

MysticCard* MysticStoreOffersController::LegendaryMysticCard() const {
    CardCollectionController* cards = Cards();
    // Null also when the card found isn't a MysticCard, which makes BuyLegendary refuse.
    return cards != nullptr ? dynamic_cast<MysticCard*>(cards->GetCard(RewardCard())) : nullptr;
}

bool MysticStoreOffersController::RandomMysticsAvailable() {
    CardCollectionController* cards = Cards();
    if (cards == nullptr) return false;
    const std::size_t rare = UnlockedOf(Rarity::Rare).size();
    const std::size_t notLegendary = rare + UnlockedOf(Rarity::Epic).size();
    // Needs at least 2 unlocked rare cards and at least 3 rare and epic ones together. 2 rare and
    // 1 epic are enough, as are 3 rare; 2 rare alone or 1 rare with 5 epic are not. Legendary
    // cards don't count.
    return rare >= 2 && notLegendary > 2;
}

std::vector<std::optional<SlotInfo>>& MysticStoreOffersController::RandomMysticCards(
    RandomMysticsConfig& config) {
    return status->GetRandomsMysticCards(config);
}

const SlotInfo* MysticStoreOffersController::RandomMysticCard(RandomMysticsConfig& config,
                                                              std::int32_t index) {
    return status->GetRandomMystic(config, index);
}

// Everything that can refuse the purchase is tested before PayGems, so gems leave the wallet only
// when the shards can be granted.
bool MysticStoreOffersController::BuySlot(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(status->slotInfos.size())) return false;
    std::optional<SlotInfo>& slot = status->slotInfos[static_cast<std::size_t>(index)];
    CardCollectionController* cards = Cards();
    ICard* card = slot && cards != nullptr ? cards->GetCard(slot->CardId) : nullptr;
    if (!slot || !slot->OfferActive || card == nullptr) return false;
    if (!PayGems(slot->Price)) return false;
    // The tier multiplier is applied at purchase, not when the slot is drawn: an amount of 5 with
    // a multiplier of 2 grants 10 shards.
    card->AddShards(slot->Amount * TierShards(card->Config().rarity));
    // Closed before the save is requested, so the saved state holds the shards and the used-up
    // slot together.
    slot->OfferActive = false;
    SaveToCloud();
    return true;
}

bool MysticStoreOffersController::RedrawSlot(RandomMysticsConfig& config, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(status->slotInfos.size())) return false;
    const CurrencyCost price =
        CurrencyCost::Create(Currency::Gems, Core::BigNumber(config.UpdatePrice()));
    // Affordability is tested before the draw, since the draw already replaces the slot's offer.
    if (config.UpdatePrice() > 0 && !price.CanSpend()) return false;
    if (status->GetRandomMystic(config, index) == nullptr) return false;
    // Paid only after a successful draw; a redraw that finds no card costs nothing and keeps the
    // old offer.
    if (config.UpdatePrice() > 0) price.Spend();
    return true;
}

// The offer has a single active flag, so buying at one price closes it for the other prices too,
// until the week handler opens it again. The count is granted as given, without the tier
// multiplier used for slots.
bool MysticStoreOffersController::BuyLegendary(const LegendaryMysticOfferConfig::Settings& price) {
    MysticCard* card = LegendaryMysticCard();
    if (!status->OfferActive.Value() || card == nullptr) return false;
    if (!PayGems(price.price)) return false;
    card->AddShards(price.count);
    status->OfferActive.SetValue(false);
    SaveToCloud();
    return true;
}

}  // namespace Project
