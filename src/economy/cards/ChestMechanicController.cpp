/*
 * Decides which chest an opening gives, rolls its rarity, faction and card, adds the shards and
 * keeps the counters that limit and price later openings. ChestsSettings holds the checked JSON
 * configs, ChestsStatus the saved counters, and ChestMechanicController joins them. Open asks
 * CanOpen, spends the free or ad allowance, applies an override, then lets the config roll in two
 * steps: RollPreliminaryResult for rarity and faction, Roll for the card. SetEntity or Bind must
 * come first, then Initialize, and Cards must be set before Open. A day-timer message refills the
 * allowances.
 */
#include "economy/cards/ChestMechanicController.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/offers/VipCampaignController.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/game/Game.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

// Callers lean on [[noreturn]]: the readers use a value right after its check, and Price has no
// return after its catch. The where part is a path such as /chests/2/costs/1, which leads to the
// bad entry.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::invalid_argument("ChestsSettings: " + where + ": " + what);
}

// The pointer goes into the object, so it lasts no longer than that JSON. Null means the key is
// absent; a key holding JSON null gives a real pointer and fails type checks such as Flag's.
const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool Flag(const nlohmann::json& object, const char* key, const std::string& where) {
    const nlohmann::json* value = Field(object, key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) Fail(where + "/" + key, "expected true or false");
    return value->get<bool>();
}

// Bounds are compared in 64 bits before narrowing, so 4294967296 is refused and does not wrap to
// 0. 5.0 is refused too, since it is a JSON float. The fallback is returned without a range check.
std::int32_t Whole(const nlohmann::json& object, const char* key, std::int32_t low,
                   std::int32_t high, std::int32_t fallback, const std::string& where) {
    const nlohmann::json* value = Field(object, key);
    if (value == nullptr) return fallback;
    if (!value->is_number_integer() || value->get<std::int64_t>() < low ||
        value->get<std::int64_t>() > high)
        Fail(where + "/" + key,
             "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value->get<std::int32_t>();
}

// Adds the path of the price to the message of a std::invalid_argument; other exceptions pass
// through unchanged.
TotalCurrencyInfo Price(const nlohmann::json& value, const std::string& where) {
    try {
        return TotalCurrencyInfo::FromJson(value);
    } catch (const std::invalid_argument& error) {
        Fail(where, error.what());
    }
}

// Takes the 64-bit value so that the test comes before the cast to ChestType. The numbers have
// gaps, so a range would not do: 11 passes, 12 does not. A new chest type must be listed here or
// ReadChest refuses its config.
bool IsChestType(std::int64_t value) {
    switch (value) {
        case 0:
        case 1:
        case 10:
        case 11:
        case 60:
        case 61:
        case 62:
        case 70:
        case 71:
        case 80:
            return true;
        default:
            return false;
    }
}

nlohmann::json PriceJson(const TotalCurrencyInfo& price) {
    nlohmann::json list = nlohmann::json::array();
    for (const CurrencyInfo& info : price.currencies)
        list.push_back({{"type", static_cast<int>(info.type)}, {"amount", info.amount}});
    return list;
}

std::shared_ptr<ChestConfig> ReadChest(const nlohmann::json& entry, const std::string& at) {
    if (!entry.is_object()) Fail(at, "expected a chest object");
    // Without this list a misspelt optional field would silently fall back to its default. The
    // list is shared by the three kinds, so a plain Chest may carry faction or card, which are
    // then not read. A new field needs its name here as well as its reading code below.
    static const char* const Keys[] = {"chestType",
                                       "kind",
                                       "title",
                                       "specificCost",
                                       "cost",
                                       "costs",
                                       "costProgression",
                                       "costMultiplier",
                                       "luckMechanic",
                                       "amountToGetLucky",
                                       "contents",
                                       "faction",
                                       "card"};
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* k : Keys)
            known = known || key == k;
        if (!known) Fail(at, "unknown field " + key);
    }
    // The kind is settled before the shared fields because it fixes the class of the object, and
    // with it which Roll runs. A missing kind means Chest, which is how ToJson leaves plain
    // chests.
    const std::string kind = entry.value("kind", std::string("Chest"));
    std::shared_ptr<ChestConfig> chest;
    if (kind == "Chest") {
        chest = std::make_shared<ChestConfig>();
    } else if (kind == "FactionChest") {
        auto faction = std::make_shared<FactionChestConfig>();
        // Whole limits the number to 0 to 20 and the next check cuts out the gap from 5 to 19: 4
        // and 20 pass, 7 fails. An absent faction becomes 0.
        const std::int32_t value = Whole(entry, "faction", 0, 20, 0, at);
        if (value > 4 && value != 20) Fail(at + "/faction", "expected a faction (0 to 4 or 20)");
        faction->faction = static_cast<AgentFactionType>(value);
        chest = faction;
    } else if (kind == "TutorialChest") {
        auto tutorial = std::make_shared<TutorialChestConfig>();
        tutorial->card = static_cast<CardId>(Whole(entry, "card", 1, 28, 0, at));
        if (tutorial->card == CardId::None) Fail(at + "/card", "a tutorial chest names its card");
        chest = tutorial;
    } else {
        Fail(at + "/kind", "expected Chest, FactionChest or TutorialChest");
    }
    const nlohmann::json* type = Field(entry, "chestType");
    if (type == nullptr || !type->is_number_integer() || !IsChestType(type->get<std::int64_t>()))
        Fail(at + "/chestType", "expected a chest type");
    chest->chestType = static_cast<ChestType>(type->get<std::int32_t>());
    if (const nlohmann::json* title = Field(entry, "title")) {
        if (!title->is_string()) Fail(at + "/title", "expected a localization key");
        chest->title.localizationKey = title->get<std::string>();
    }
    chest->specificCost = Flag(entry, "specificCost", at);
    if (const nlohmann::json* cost = Field(entry, "cost")) chest->cost = Price(*cost, at + "/cost");
    if (const nlohmann::json* costs = Field(entry, "costs")) {
        if (!costs->is_array()) Fail(at + "/costs", "expected an array of prices");
        for (std::size_t i = 0; i < costs->size(); ++i)
            chest->costs.push_back(Price((*costs)[i], at + "/costs/" + std::to_string(i)));
    }
    // BaseCostIndex answers an empty cost when there are no prices, so a series without them would
    // be sold for nothing.
    if (chest->specificCost && chest->costs.empty())
        Fail(at + "/costs", "a chest sold as a series needs its prices");
    chest->costProgression = Flag(entry, "costProgression", at);
    if (const nlohmann::json* multiplier = Field(entry, "costMultiplier")) {
        if (!multiplier->is_number() || multiplier->get<double>() < 0 ||
            multiplier->get<double>() > 1000)
            Fail(at + "/costMultiplier", "expected a number from 0 to 1000");
        chest->costMultiplier = multiplier->get<float>();
    }
    chest->luckMechanic = Flag(entry, "luckMechanic", at);
    // The limit keeps the streak within the one byte that SaveBinary writes: RollPreliminaryResult
    // clears it before it reaches amountToGetLucky, so counting takes it to 254 at most.
    chest->amountToGetLucky = Whole(entry, "amountToGetLucky", 0, 255, 0, at);
    const nlohmann::json* contents = Field(entry, "contents");
    if (contents == nullptr || !contents->is_array() || contents->empty())
        Fail(at + "/contents", "a chest needs at least one content");
    // The order of the contents has meaning: RollPreliminaryResult tries the last one first and
    // gives the first one when none hits.
    for (std::size_t i = 0; i < contents->size(); ++i) {
        const std::string where = at + "/contents/" + std::to_string(i);
        const nlohmann::json& item = (*contents)[i];
        if (!item.is_object()) Fail(where, "expected a content object");
        for (const auto& [key, value] : item.items())
            if (key != "shardRarity" && key != "stepsToGetLucky")
                Fail(where, "unknown field " + key);
        ChestContentInfo content;
        content.shardRarity = static_cast<Rarity>(Whole(item, "shardRarity", 0, 2, 0, where));
        // Above 100 steps, the integer division in RollChance would round down to 0 and the
        // content could not hit. A plain 0 is accepted and has that same effect; an absent value
        // means 10 steps.
        content.chanceSettings.stepsToGetLucky = Whole(item, "stepsToGetLucky", 0, 100, 10, where);
        chest->contents.push_back(content);
    }
    return chest;
}

}  // namespace

// --- configs ---

bool ChanceSettings::RollChance(std::int32_t badLuckStreak) const {
    // The chance grows by one step with each miss in a row. With 10 steps the step is 10, so a
    // streak of 0 hits on rolls up to 10 and a streak of 9 reaches 100 and is certain. The
    // division rounds down: 30 steps give a step of 3, certain only from a streak of 33 (3 * 34 =
    // 102). With 0 steps the product stays 0, below the lowest roll of 1.
    const std::int32_t step = stepsToGetLucky == 0 ? 0 : 100 / stepsToGetLucky;
    return step * (badLuckStreak + 1) >= Platform::Engine::Random::Range(1, 101);
}

// An index below 0 gives the first price and one past the end of the series repeats the last, so
// Cost can pass chestsOpened as it is.
CurrencyCost ChestConfig::BaseCostIndex(std::int32_t index) const {
    if (costs.empty()) return CurrencyCost::Empty();
    const std::int32_t last = AvailableCount() - 1;
    const std::int32_t at = index < 0 ? 0 : (index > last ? last : index);
    return costs[static_cast<std::size_t>(at)].ToCost();
}

AgentFactionType ChestConfig::RollFaction(const CardCollectionController& cards) const {
    // One branch is an existing list and the other a temporary, so the conditional yields a copy,
    // which the reference keeps alive until the function returns.
    const auto& factions =
        cards.Settings != nullptr ? cards.Settings->Factions() : std::vector<AgentFactionType>{};
    if (factions.empty()) return AgentFactionType::Brood;
    return factions[static_cast<std::size_t>(
        Platform::Engine::Random::Range(0, static_cast<int>(factions.size())))];
}

// Counts the opening before it rolls, so it must run once per real opening and cannot serve as a
// preview. The result points at this config, which must outlive it.
ChestOpeningResult ChestConfig::RollPreliminaryResult(ChestStatistic& statistic,
                                                      SpecificChestAvailableSettings& series,
                                                      const CardCollectionController& cards) const {
    statistic.chestsOpened += 1;
    if (specificCost) {
        series.chestsOpened += 1;
        series.avalableChestCount.SetValue(AvailableCount() - series.chestsOpened);
    }
    // From the last content down; when not even the first hits, the first is taken.
    std::size_t chosen = 0;
    // Each content that is tried and misses gets a higher chance next time. If entry 1 misses and
    // entry 0 hits, entry 1's streak rises by 1 and entry 0's returns to 0; if entry 1 hits, entry
    // 0 was not tried and keeps its streak. The stop at 255 prevents the byte from wrapping to 0
    // and losing the built-up chance.
    for (std::size_t i = contents.size(); i-- > 0;) {
        std::uint8_t& streak = statistic.ContentStreak(i);
        if (contents[i].chanceSettings.RollChance(streak)) {
            chosen = i;
            break;
        }
        if (streak < 255) streak += 1;
    }
    // When all contents miss, chosen is still 0, so the first content's streak is cleared although
    // the loop has just raised it.
    statistic.ContentStreak(chosen) = 0;
    Rarity rarity = contents.empty() ? Rarity::Rare : contents[chosen].shardRarity;
    if (luckMechanic) {
        // This streak counts openings of the chest, apart from the streaks of its contents. With
        // amountToGetLucky at 5, four openings raise it to 4; at the fifth, 4 + 1 < 5 is false, so
        // it clears and the rarity goes through NextRarity. A value of 0 or 1 makes each opening
        // lucky.
        if (statistic.badLuckStreak + 1 < amountToGetLucky) {
            statistic.badLuckStreak += 1;
        } else {
            statistic.badLuckStreak = 0;
            rarity = RarityExtensions::NextRarity(rarity);
        }
    }
    ChestOpeningResult result;
    result.chestConfig = this;
    result.shard.rarity = rarity;
    result.shard.faction = RollFaction(cards);
    return result;
}

// Cards of the rolled faction are preferred; if the rarity has none, its whole group stands in.
// Null comes back only when the group is empty, and Open then logs it and adds no shards.
ICard* ChestConfig::Roll(const ChestOpeningResult& result, CardCollectionController& cards) const {
    const std::vector<ICard*>& group = cards.GetRarityGroup(result.shard.rarity);
    std::vector<ICard*> pool;
    for (ICard* card : group)
        if (card->Config().faction == result.shard.faction) pool.push_back(card);
    if (pool.empty()) pool = group;
    // While Rare cards are still locked, a Rare roll picks among them whatever their faction,
    // replacing the faction pool. The card given can therefore differ in faction from the one in
    // the result.
    if (result.shard.rarity == Rarity::Rare) {
        std::vector<ICard*> locked;
        for (ICard* card : group)
            if (!card->IsUnlocked()) locked.push_back(card);
        if (!locked.empty()) pool = locked;
    }
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(
        Platform::Engine::Random::Range(0, static_cast<int>(pool.size())))];
}

// The card is fixed and the preliminary roll plays no part, so the rarity in the result need not
// be the card's own. It is null when the collection lacks the card.
ICard* TutorialChestConfig::Roll(const ChestOpeningResult&, CardCollectionController& cards) const {
    return cards.GetCard(card);
}

// An unconfigured type throws, so callers must ask for types the settings list. The reference
// points into chests and ends when FromJson replaces them.
const ChestConfig& ChestsSettings::GetChestConfig(ChestType type) const {
    for (const auto& chest : chests)
        if (chest->chestType == type) return *chest;
    throw std::out_of_range("type");
}

std::vector<const ChestConfig*> ChestsSettings::GetChestConfigsWithSpecificCost() const {
    std::vector<const ChestConfig*> list;
    for (const auto& chest : chests)
        if (chest->specificCost) list.push_back(chest.get());
    return list;
}

nlohmann::json ChestsSettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& chest : chests) {
        nlohmann::json entry = {{"chestType", static_cast<int>(chest->chestType)},
                                {"title", chest->title.localizationKey},
                                {"specificCost", chest->specificCost},
                                {"cost", PriceJson(chest->cost)},
                                {"costProgression", chest->costProgression},
                                {"costMultiplier", chest->costMultiplier},
                                {"luckMechanic", chest->luckMechanic},
                                {"amountToGetLucky", chest->amountToGetLucky}};
        nlohmann::json costs = nlohmann::json::array();
        for (const TotalCurrencyInfo& price : chest->costs)
            costs.push_back(PriceJson(price));
        entry["costs"] = costs;
        nlohmann::json contents = nlohmann::json::array();
        for (const ChestContentInfo& content : chest->contents)
            contents.push_back({{"shardRarity", static_cast<int>(content.shardRarity)},
                                {"stepsToGetLucky", content.chanceSettings.stepsToGetLucky}});
        entry["contents"] = contents;
        // A plain chest gets no kind, which ReadChest takes as Chest. A new subclass needs a
        // branch here, or it is read back as a plain chest without its own fields.
        if (const auto* faction = dynamic_cast<const FactionChestConfig*>(chest.get())) {
            entry["kind"] = "FactionChest";
            entry["faction"] = static_cast<int>(faction->faction);
        } else if (const auto* tutorial = dynamic_cast<const TutorialChestConfig*>(chest.get())) {
            entry["kind"] = "TutorialChest";
            entry["card"] = static_cast<int>(tutorial->card);
        }
        list.push_back(entry);
    }
    return {{"adsChests", adsChests}, {"chests", list}};
}

void ChestsSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) Fail("", "expected an object");
    for (const auto& [key, value] : json.items())
        if (key != "adsChests" && key != "chests") Fail("", "unknown field " + key);
    // Everything goes into a fresh object that replaces this one at the end, so an exception on
    // the way leaves the current settings as they were. Absent keys thereby return to their
    // defaults and not to earlier values.
    ChestsSettings read;
    read.adsChests = Whole(json, "adsChests", 0, 100, 0, "");
    if (const nlohmann::json* chests = Field(json, "chests")) {
        if (!chests->is_array()) Fail("/chests", "expected an array of chests");
        for (std::size_t i = 0; i < chests->size(); ++i) {
            const std::string at = "/chests/" + std::to_string(i);
            auto chest = ReadChest((*chests)[i], at);
            // GetChestConfig stops at the first match, so a second config of the same type could
            // not be reached.
            for (const auto& other : read.chests)
                if (other->chestType == chest->chestType)
                    Fail(at + "/chestType", "a second config of the chest type");
            read.chests.push_back(std::move(chest));
        }
    }
    *this = std::move(read);
}

// --- status ---

std::uint8_t& ChestStatistic::ContentStreak(std::size_t index) {
    // Grows on demand with new slots at 0, so a chest may gain contents later. Growth can move the
    // bytes: do not keep the reference across a call with a higher index. RollPreliminaryResult
    // starts at the last content, so its later calls do not grow the list.
    if (chestContentBadLuckStreak.size() <= index) chestContentBadLuckStreak.resize(index + 1, 0);
    return chestContentBadLuckStreak[index];
}

// Creates the record on first use. Records are held by pointer, so a reference stays valid when
// later types are added, but not across LoadBinary, which replaces them.
ChestStatistic& ChestsStatus::GetStatistic(ChestType type) {
    for (auto& statistic : statistics)
        if (statistic->type == type) return *statistic;
    statistics.push_back(std::make_unique<ChestStatistic>());
    statistics.back()->type = type;
    return *statistics.back();
}

// Open asks for this record whatever the chest, so chests not sold as a series get one too, and it
// is saved with the others.
SpecificChestAvailableSettings& ChestsStatus::GetSpecificChestAvailableSettings(ChestType type) {
    for (auto& series : specificChestsAvailable)
        if (series->chestType == type) return *series;
    specificChestsAvailable.push_back(std::make_unique<SpecificChestAvailableSettings>());
    specificChestsAvailable.back()->chestType = type;
    return *specificChestsAvailable.back();
}

void ChestsStatus::ResetSpecificChestsAvailableSettings() {
    for (auto& series : specificChestsAvailable)
        series->ResetSettings();
}

// Order and widths are the save format and must match LoadBinary. The content streaks are not
// written and build up again from 0 after a load; defaultChestsOpened is not written either, and
// Initialize sets it from the config.
void ChestsStatus::SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(statistics.size()));
    for (const auto& statistic : statistics) {
        writer.WriteInt32(static_cast<std::int32_t>(statistic->type));
        writer.WriteInt32(statistic->chestsOpened);
        writer.WriteByte(statistic->badLuckStreak);
    }
    writer.WriteInt32(static_cast<std::int32_t>(specificChestsAvailable.size()));
    for (const auto& series : specificChestsAvailable) {
        writer.WriteInt32(static_cast<std::int32_t>(series->chestType));
        writer.WriteInt32(series->avalableChestCount.Value());
        writer.WriteInt32(series->chestsOpened);
    }
    writer.WriteBool(FreeChestAvailable.Value());
    writer.WriteInt32(AdsChestsAvailable.Value());
}

void ChestsStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    // Everything is read into locals first, so a read that throws leaves the status untouched. The
    // two reactive values are set last, when their subscribers can already see the new lists.
    std::vector<std::unique_ptr<ChestStatistic>> readStatistics;
    const std::int32_t statisticCount = reader.ReadInt32();
    // One record takes 9 bytes, two int32 and a byte; a series below takes 12, three int32. A
    // field added to a record must change its number as well.
    reader.RequireItems(statisticCount, 9);
    for (std::int32_t i = 0; i < statisticCount; ++i) {
        auto statistic = std::make_unique<ChestStatistic>();
        statistic->type = static_cast<ChestType>(reader.ReadInt32());
        statistic->chestsOpened = reader.ReadInt32();
        statistic->badLuckStreak = reader.ReadByte();
        readStatistics.push_back(std::move(statistic));
    }
    std::vector<std::unique_ptr<SpecificChestAvailableSettings>> readSeries;
    const std::int32_t seriesCount = reader.ReadInt32();
    reader.RequireItems(seriesCount, 12);
    for (std::int32_t i = 0; i < seriesCount; ++i) {
        auto series = std::make_unique<SpecificChestAvailableSettings>();
        series->chestType = static_cast<ChestType>(reader.ReadInt32());
        series->avalableChestCount.SetValue(reader.ReadInt32());
        series->chestsOpened = reader.ReadInt32();
        readSeries.push_back(std::move(series));
    }
    const bool free = reader.ReadBool();
    const std::int32_t ads = reader.ReadInt32();
    statistics = std::move(readStatistics);
    specificChestsAvailable = std::move(readSeries);
    FreeChestAvailable.SetValue(free);
    AdsChestsAvailable.SetValue(ads);
}

// --- controller ---

ChestMechanicController* ChestMechanicController::Current() {
    return dynamic_cast<ChestMechanicController*>(Game::Chests());
}

// A null entity leaves the bound pointers as they were. The settings may be missing, which
// Initialize covers; the status is added to an entity that has none.
void ChestMechanicController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    Bind(dynamic_cast<const ChestsSettings*>(
             entity->GetStaticComponent(Core::TypeAlias::ChestsSettings)),
         &entity->GetOrAddComponent<ChestsStatus>(Core::TypeAlias::ChestsStatus));
}

void ChestMechanicController::Bind(const ChestsSettings* chestsSettings,
                                   ChestsStatus* chestsStatus) {
    settings = chestsSettings;
    status = chestsStatus;
}

Platform::Tasks::Task<bool> ChestMechanicController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("ChestMechanicController: initialised without its status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // A session blueprint without chests has none to open.
    static const ChestsSettings none;
    // The static object outlives the controller, so the day-timer handler can read
    // settings->adsChests without a null test.
    if (settings == nullptr) settings = &none;
    for (const Project::ChestConfig* chest : settings->GetChestConfigsWithSpecificCost()) {
        SpecificChestAvailableSettings& series =
            status->GetSpecificChestAvailableSettings(chest->chestType);
        // The available count is filled from the config only while nothing of the series is
        // opened; otherwise the loaded count stands. With 5 available and 2 opened,
        // RollPreliminaryResult has left it at 3.
        series.defaultChestsOpened = chest->AvailableCount();
        if (series.chestsOpened == 0) series.avalableChestCount.SetValue(chest->AvailableCount());
    }
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        // The handler captures this and reads settings and status when the message arrives, so the
        // subscription must not outlive the controller; Disable ends it.
        sub = broker->Receive<Messages::DayTimerCompleted>().Subscribe(
            [this](const Messages::DayTimerCompleted&) {
                status->ResetSpecificChestsAvailableSettings();
                status->FreeChestAvailable.SetValue(true);
                status->AdsChestsAvailable.SetValue(settings->adsChests);
            });
    }
    return EntityController::Initialize();
}

void ChestMechanicController::Disable() {
    sub.Dispose();
    EntityController::Disable();
}

// Makes the same two substitutions as Open and in the same order, so it names the config Open
// would use. As the ad step comes first, an override set on Free does not match while exactly one
// ad chest is left: the type is Free_Epic by then.
const Project::ChestConfig& ChestMechanicController::ChestOverridenConfig(ChestType type) const {
    if (type == ChestType::Free && status->AdsChestsAvailable.Value() == 1)
        type = ChestType::Free_Epic;
    if (overrideNextChest && type == chestTypeToOverride) type = nextChestType;
    return settings->GetChestConfig(type);
}

// Lasts for one completed opening of whatever type, since Open clears the flag even when the
// override did not match; a refused opening keeps it. A second call replaces the first, and
// nothing of it is saved.
void ChestMechanicController::OverrideNextChest(ChestType toOverride, ChestType next) {
    overrideNextChest = true;
    chestTypeToOverride = toOverride;
    nextChestType = next;
}

// Needs settings and status, which Open tests first. It judges the requested type and not the one
// an override would put in its place. Free and Free_Epic share one allowance.
bool ChestMechanicController::CanOpen(ChestType type) {
    if (type == ChestType::Free || type == ChestType::Free_Epic)
        return status->FreeChestAvailable.Value() || status->AdsChestsAvailable.Value() > 0;
    // The day's ad-reward chest is the current center's campaign's to give: once, at 8 ads.
    if (type == ChestType::Ads_Reward_Epic)
        if (ICenterController* center = Game::CurrentCenter())
            if (const VipCampaignController* vip =
                    VipCampaignController::OfCenter(center->CenterType()))
                if (!vip->AdsRewardAvailable()) return false;
    const Project::ChestConfig& chest = settings->GetChestConfig(type);
    return IsAvailable(chest);
}

// Nothing is charged here, and Cost only quotes. Ask Cost beforehand, because afterwards the
// counters already include this opening. An empty optional means that no allowance was spent and
// nothing was rolled.
std::optional<ChestOpeningResult> ChestMechanicController::Open(ChestType chestType) {
    if (settings == nullptr || status == nullptr || Cards == nullptr) {
        Platform::Log::Error("ChestMechanicController: opened without its settings or cards");
        return std::nullopt;
    }
    if (!CanOpen(chestType)) {
        Platform::Log::Error("Сундук " + std::to_string(static_cast<int>(chestType)) +
                             " сегодня больше не доступен");
        return std::nullopt;
    }
    // With adsChests at 3, the first opening after the day timer uses the free chest and sets the
    // ad count to 3. The next two are plain and lower it to 1, and the one after that becomes
    // Free_Epic and lowers it to 0, after which CanOpen refuses. The test must come before the
    // count is lowered, or the epic chest would come one opening early.
    if (chestType == ChestType::Free && status->AdsChestsAvailable.Value() == 1)
        chestType = ChestType::Free_Epic;
    if (chestType == ChestType::Free || chestType == ChestType::Free_Epic) {
        if (status->FreeChestAvailable.Value()) {
            status->FreeChestAvailable.SetValue(false);
            status->AdsChestsAvailable.SetValue(settings->adsChests);
        } else {
            status->AdsChestsAvailable.SetValue(status->AdsChestsAvailable.Value() - 1);
        }
    }
    const ChestType opened =
        overrideNextChest && chestType == chestTypeToOverride ? nextChestType : chestType;
    const Project::ChestConfig& chest = settings->GetChestConfig(opened);
    // The counters belong to the requested chestType while the config is that of opened, so an
    // overridden opening moves the streaks of the chest that was asked for.
    ChestOpeningResult result =
        chest.RollPreliminaryResult(status->GetStatistic(chestType),
                                    status->GetSpecificChestAvailableSettings(chestType), *Cards);
    if (ICard* card = chest.Roll(result, *Cards)) {
        result.shard.CardId = card->Config().CardID();
        // One shard is the amount when there is no center or no obelisk. Otherwise it follows the
        // rolled rarity, after any lucky rise.
        int shards = 1;
        if (ICenterController* center = Game::CurrentCenter())
            if (IObeliskController* obelisk = center->Obelisk())
                shards = obelisk->TierShards(static_cast<int>(result.shard.rarity));
        result.shard.Amount = shards;
        // This can unlock a locked card at once, as AddShards levels it up when the shards
        // suffice. It runs before the autosave request, so the counters and the shards are both in
        // place by then.
        card->AddShards(shards);
    } else {
        Platform::Log::Error("Сундук " + std::to_string(static_cast<int>(opened)) +
                             ": нет карты для выпавшей редкости");
    }
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->TryCreateAutoSave(true);
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::ChestOpenedMessage(chestType, opened));
    // Cleared after the message, so an override that a subscriber sets during Publish is lost.
    overrideNextChest = false;
    return result;
}

// A series is priced by the number already opened: none opened gives the first price, two opened
// the third. With progression the base price grows in a straight line: a multiplier of 0.5 after 2
// openings gives 0.5 * 2 + 1, twice the base.
CurrencyCost ChestMechanicController::Cost(const Project::ChestConfig& chest) {
    if (chest.specificCost)
        return chest.BaseCostIndex(
            status->GetSpecificChestAvailableSettings(chest.chestType).chestsOpened);
    if (chest.costProgression)
        return chest.BaseCost() *
               (chest.costMultiplier *
                    static_cast<float>(status->GetStatistic(chest.chestType).chestsOpened) +
                1.0f);
    return chest.BaseCost();
}

// Not const, because looking up the series may add its record to the status.
bool ChestMechanicController::IsAvailable(const Project::ChestConfig& chest) {
    if (!chest.specificCost) return true;
    return status->GetSpecificChestAvailableSettings(chest.chestType).avalableChestCount.Value() >
           0;
}

bool ChestMechanicController::IsNextLucky(const Project::ChestConfig& chest) {
    return chest.IsNextLucky(status->GetStatistic(chest.chestType).badLuckStreak);
}

// The count includes the lucky opening itself: 5 to get lucky with a streak of 4 leaves 1, meaning
// the next one.
std::int32_t ChestMechanicController::LeftToGetLucky(const Project::ChestConfig& chest) {
    return chest.amountToGetLucky - status->GetStatistic(chest.chestType).badLuckStreak;
}

}  // namespace Project
