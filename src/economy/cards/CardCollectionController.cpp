/*
 * Keeps the player's cards: it reads and checks the authored card settings, stores the progress
 * records in the save and joins the two into live cards. SetEntity or Bind supplies settings and
 * records, after which Initialize builds one card per configured entry, making records for new
 * ones. The cards belong to one owning list; the rarity groups and the overall list only point
 * into it. Researches feed multipliers into each mystic card for as long as it lives.
 */
#include "economy/cards/CardCollectionController.h"

#include <algorithm>

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/core/analytics/AnalyticsEvents.h"
#include "economy/research/ResearchController.h"
#include "economy/research/ResearchInfo.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/log/Log.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Project {

namespace {

using Extensions = Core::BinarySerializationExtensions;

// Names the failing place as a path such as "/rare/cards/2/cardID". Being noreturn, it may end a
// function that has a result without a return statement.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::invalid_argument("CardCollectionSettings: " + where + ": " + what);
}

std::int32_t Int(const nlohmann::json& object, const char* key, std::int32_t fallback,
                 const std::string& where) {
    // Only a missing key gives the fallback; a key that is present with null or text is an error.
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Compared as 64-bit first: 3000000000 is a whole number but exceeds INT32_MAX, so it is
    // refused rather than wrapped to a negative value.
    if (!it->is_number_integer() || it->get<std::int64_t>() < INT32_MIN ||
        it->get<std::int64_t>() > INT32_MAX)
        Fail(where + "/" + key, "expected a 32-bit whole number");
    return it->get<std::int32_t>();
}

// Rejects misspelt keys, which would otherwise be taken for missing ones and silently replaced by
// defaults. It also has to run before the lookups, because find on a value that is not an object
// just reports nothing found.
void Known(const nlohmann::json& object, std::initializer_list<std::string_view> keys,
           const std::string& where) {
    if (!object.is_object()) Fail(where, "expected an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view k : keys)
            known = known || key == k;
        if (!known) Fail(where, "unknown field " + key);
    }
}

CardId ReadCardId(const nlohmann::json& value, const std::string& where) {
    // Both ends are allowed: 1 and 28 pass, 0 and 29 fail. The check precedes the cast, which
    // would accept any number.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
        value.get<std::int64_t>() > 28)
        Fail(where, "expected a card id from 1 to 28");
    return static_cast<CardId>(value.get<std::int32_t>());
}

AgentFactionType ReadFaction(const nlohmann::json& value, const std::string& where) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // The accepted numbers have a gap: 4 and 20 pass, 5 to 19 do not.
        if ((number >= 0 && number <= 4) || number == 20)
            return static_cast<AgentFactionType>(number);
    }
    Fail(where, "expected a faction (0 to 4 or 20)");
}

Larkspire::Utilities::Localization::LocalizableText Text(const nlohmann::json& object,
                                                         const char* key,
                                                         const std::string& where) {
    Larkspire::Utilities::Localization::LocalizableText text;
    const auto it = object.find(key);
    // A missing text is allowed and stays at its default.
    if (it == object.end()) return text;
    if (!it->is_string()) Fail(where + "/" + key, "expected a localization key");
    text.localizationKey = it->get<std::string>();
    return text;
}

// Reads one rarity's section. The caller passes the same seen list for every section, so a card
// listed under both rare and epic is caught as well as one repeated within a section.
CardGroup ReadGroup(const nlohmann::json& json, Rarity rarity, const std::string& where,
                    std::vector<CardId>& seen) {
    Known(json, {"upgradeCost", "cards"}, where);
    CardGroup group;
    if (const auto costs = json.find("upgradeCost"); costs != json.end()) {
        if (!costs->is_array()) Fail(where + "/upgradeCost", "expected an array");
        for (std::size_t i = 0; i < costs->size(); ++i) {
            // Built for each entry so that an error names the exact index, counted from 0.
            const std::string at = where + "/upgradeCost/" + std::to_string(i);
            Known((*costs)[i], {"shards", "resources"}, at);
            UpgradeCost cost;
            cost.shards = Int((*costs)[i], "shards", 0, at);
            if (cost.shards < 0) Fail(at + "/shards", "expected a number >= 0");
            if (const auto resources = (*costs)[i].find("resources");
                resources != (*costs)[i].end()) {
                // Rethrown through Fail, because the currency reader does not know where in the
                // settings it was called.
                try {
                    cost.resources = TotalCurrencyInfo::FromJson(*resources);
                } catch (const std::invalid_argument& error) {
                    Fail(at + "/resources", error.what());
                }
            }
            // Costs keep their order in the file, so an entry's position is part of its meaning.
            group.upgradeCost.push_back(cost);
        }
    }
    if (const auto cards = json.find("cards"); cards != json.end()) {
        if (!cards->is_array()) Fail(where + "/cards", "expected an array");
        for (std::size_t i = 0; i < cards->size(); ++i) {
            const std::string at = where + "/cards/" + std::to_string(i);
            const nlohmann::json& entry = (*cards)[i];
            Known(entry,
                  {"cardID", "faction", "title", "name", "ageClassified", "ageValue", "config",
                   "body", "damage", "dps"},
                  at);
            auto config = std::make_shared<MysticCardConfig>();
            // Has to come before the access by key below, since operator[] on a const json object
            // requires the key to exist.
            if (!entry.contains("cardID")) Fail(at, "a card needs its cardID");
            config->cardID = ReadCardId(entry["cardID"], at + "/cardID");
            for (CardId id : seen)
                if (id == config->cardID) Fail(at + "/cardID", "the card is listed twice");
            seen.push_back(config->cardID);
            // The section decides the rarity; a "rarity" field inside a card would be refused as
            // unknown.
            config->rarity = rarity;
            if (entry.contains("faction"))
                config->faction = ReadFaction(entry["faction"], at + "/faction");
            config->title = Text(entry, "title", at);
            config->nameText = Text(entry, "name", at);
            if (const auto classified = entry.find("ageClassified"); classified != entry.end()) {
                if (!classified->is_boolean()) Fail(at + "/ageClassified", "expected a bool");
                config->ageClassified = classified->get<bool>();
            }
            config->ageValue = Int(entry, "ageValue", 0, at);
            config->values.config = Int(entry, "config", 0, at);
            const Platform::Engine::ContentContext place{"CardCollectionSettings", at};
            // Pairs each key with a pointer to its member, so one loop body reads all three
            // values. A missing key leaves that member at its default.
            for (const auto& [key, member] : {std::pair{"body", &MysticCardValues::body},
                                              std::pair{"damage", &MysticCardValues::damage},
                                              std::pair{"dps", &MysticCardValues::dps}})
                if (const auto value = entry.find(key); value != entry.end()) {
                    try {
                        config->values.*member =
                            Platform::Engine::Readers::Object<UpgradableValue>()(*value,
                                                                                 place.At(key));
                    } catch (const Platform::Engine::ContentError& error) {
                        // Turns the content reader's error into the same exception type as the
                        // other settings errors, so callers handle one kind.
                        Fail(at + "/" + key, error.what());
                    }
                }
            group.cards.push_back(std::move(config));
        }
    }
    return group;
}

// The inverse of ReadGroup. It writes the card fields even where they hold defaults, and leaves
// out the rarity because the enclosing section implies it.
nlohmann::json GroupJson(const CardGroup& group) {
    nlohmann::json costs = nlohmann::json::array();
    for (const UpgradeCost& cost : group.upgradeCost) {
        nlohmann::json resources = nlohmann::json::array();
        for (const CurrencyInfo& info : cost.resources.currencies)
            resources.push_back({{"type", static_cast<int>(info.type)}, {"amount", info.amount}});
        costs.push_back({{"shards", cost.shards}, {"resources", resources}});
    }
    nlohmann::json cards = nlohmann::json::array();
    for (const auto& card : group.cards) {
        nlohmann::json entry = {{"cardID", static_cast<int>(card->cardID)},
                                {"faction", static_cast<int>(card->faction)},
                                {"title", card->title.localizationKey},
                                {"name", card->nameText.localizationKey},
                                {"ageClassified", card->ageClassified},
                                {"ageValue", card->ageValue}};
        // The config and the three scaling values exist in mystic cards alone; another kind of
        // card is written with the common fields.
        if (const auto* mystic = dynamic_cast<const MysticCardConfig*>(card.get())) {
            entry["config"] = mystic->values.config;
            for (const auto& [key, value] :
                 {std::pair{"body", mystic->values.body},
                  std::pair{"damage", mystic->values.damage}, std::pair{"dps", mystic->values.dps}})
                entry[key] = {{"baseValue", value.baseValue},
                              {"multiplierPerLevel", value.multiplierPerLevel}};
        }
        cards.push_back(entry);
    }
    return {{"upgradeCost", costs}, {"cards", cards}};
}

}  // namespace

// --- configs ---

std::unique_ptr<ICard> MysticCardConfig::CreateCard(CardData& data,
                                                    const std::vector<UpgradeCost>& upgradeCost,
                                                    ResearchController* researchController) const {
    // The pointer form of the cast gives null on a record of the wrong type, which is then refused
    // before a card can be built on it.
    auto* mystic = dynamic_cast<MysticData*>(&data);
    if (mystic == nullptr) throw std::invalid_argument("data");
    return std::make_unique<MysticCard>(*this, *mystic, upgradeCost, researchController);
}

nlohmann::json CardCollectionSettings::ToJson() const {
    nlohmann::json cards = nlohmann::json::array();
    // Enums are written as their numbers, the form that FromJson accepts.
    for (CardId id : newGameCards)
        cards.push_back(static_cast<int>(id));
    nlohmann::json factionList = nlohmann::json::array();
    for (AgentFactionType faction : factions)
        factionList.push_back(static_cast<int>(faction));
    return {{"newGameCards", cards},
            {"factions", factionList},
            {"rare", GroupJson(rare)},
            {"epic", GroupJson(epic)},
            {"legendary", GroupJson(legendary)}};
}

void CardCollectionSettings::FromJson(const nlohmann::json& json) {
    Known(json, {"newGameCards", "factions", "rare", "epic", "legendary"}, "");
    // Everything is read into a temporary and moved over at the end. An error halfway therefore
    // leaves the present settings as they were, and a section absent from the JSON becomes empty
    // instead of keeping its old contents.
    CardCollectionSettings read;
    std::vector<CardId> seen;
    // Stands in for a missing section, which then reads as a group with no costs and no cards.
    static const nlohmann::json empty = nlohmann::json::object();
    read.rare = ReadGroup(json.value("rare", empty), Rarity::Rare, "/rare", seen);
    read.epic = ReadGroup(json.value("epic", empty), Rarity::Epic, "/epic", seen);
    read.legendary =
        ReadGroup(json.value("legendary", empty), Rarity::Legendary, "/legendary", seen);
    if (const auto list = json.find("newGameCards"); list != json.end()) {
        if (!list->is_array()) Fail("/newGameCards", "expected an array of card ids");
        // Ids are checked for range but not against the cards above; an id without a card is
        // skipped later, when the first shards are given out.
        for (std::size_t i = 0; i < list->size(); ++i)
            read.newGameCards.push_back(
                ReadCardId((*list)[i], "/newGameCards/" + std::to_string(i)));
    }
    if (const auto list = json.find("factions"); list != json.end()) {
        if (!list->is_array()) Fail("/factions", "expected an array of factions");
        for (std::size_t i = 0; i < list->size(); ++i)
            read.factions.push_back(ReadFaction((*list)[i], "/factions/" + std::to_string(i)));
    }
    *this = std::move(read);
}

// --- records ---

void CardData::SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const {
    // The record is three 32-bit numbers without names, so this order is the save format:
    // LoadBinary has to read id, level and shards in the same sequence.
    writer.WriteInt32(static_cast<std::int32_t>(cardId));
    writer.WriteInt32(level);
    writer.WriteInt32(shards);
}

void CardData::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    cardId = static_cast<CardId>(reader.ReadInt32());
    level = reader.ReadInt32();
    shards = reader.ReadInt32();
}

void MysticData::SaveBinary(Core::BinaryWriter& writer,
                            const Core::SerializationContext* context) const {
    // The common part goes first and body follows it; loading does the same, or the float would be
    // read from the wrong bytes.
    CardData::SaveBinary(writer, context);
    writer.WriteFloat(body);
}

void MysticData::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) {
    CardData::LoadBinary(reader, context);
    body = reader.ReadFloat();
}

// Returns null for a card without a record, which is how Create recognises a new card. The
// collection keeps ownership of the result.
MysticData* MysticCollectionStatus::GetData(CardId id) const {
    for (const auto& record : data)
        if (record->cardId == id) return record.get();
    return nullptr;
}

MysticData& MysticCollectionStatus::CreateAndAddData(CardId id) {
    // Records are allocated one by one, so the references handed out stay valid when the vector
    // grows. Nothing here checks for an existing record; callers look with GetData first.
    data.push_back(std::make_unique<MysticData>(id));
    return *data.back();
}

void MysticCollectionStatus::SaveBinary(Core::BinaryWriter& writer,
                                        const Core::SerializationContext* context) const {
    Extensions::WriteObjectsCollection(writer, data, context, true);
}

void MysticCollectionStatus::LoadBinary(Core::BinaryReader& reader,
                                        const Core::SerializationContext* context) {
    // Replaces the whole list and frees the former records, so pointers obtained before a load
    // must not be used after it.
    data = Extensions::ReadObjectsList<MysticData>(reader, context, true);
}

// --- cards ---

namespace {

// The percent of a research's current level, or none (level 0, no research).
template <typename Effect>
std::optional<std::int32_t> CurrentPercent(const ResearchData* research) {
    // Gives null for a missing research, for a level without an effect and for an effect of
    // another kind alike.
    const auto* effect =
        research ? dynamic_cast<const Effect*>(research->CurrentLevelEffect()) : nullptr;
    if (effect == nullptr) return std::nullopt;
    return effect->Percent();
}

float Multiplier(std::optional<std::int32_t> percent) {
    // The pointer refers to the local parameter and is valid for this call only; null says that no
    // research applies.
    return IMysticCard::ResearchMultiplier(percent ? &*percent : nullptr);
}

}  // namespace

// Connects the card to the researches of its faction. The subscriptions go into sub because their
// callbacks capture this and must not outlive the card.
MysticCard::MysticCard(const MysticCardConfig& config, MysticData& data,
                       const std::vector<UpgradeCost>& upgradeCost, ResearchController* research)
    : Card(config, data, upgradeCost) {
    // Without a research controller the multipliers keep their initial values and nothing is
    // watched.
    if (research == nullptr) return;
    ResearchData* stat = research->FindStatResearch(config.faction);
    ResearchData* damage = research->FindDamageResearch(config.faction);
    // Assigned directly rather than through SetStatMultiplier, so building a card does not shift
    // the body value that came from the save.
    statMultiplier = Multiplier(CurrentPercent<MysticStatUpgradeEffectInfo>(stat));
    if (damage != nullptr)
        damage->status->level
            .Subscribe([this, damage](std::int32_t) {
                // Subscribing delivers the current level at once, so this also sets the starting
                // multiplier; the percent is looked up again at each change.
                SetDamageMultiplier(
                    Multiplier(CurrentPercent<MysticDamageUpgradeEffectInfo>(damage)));
            })
            .AddTo(sub);
    // From the next change on: the current Body moves with the maximum.
    if (stat != nullptr)
        stat->status->level.AsObservable()
            .Skip(1)
            .Subscribe([this, stat](std::int32_t) {
                SetStatMultiplier(Multiplier(CurrentPercent<MysticStatUpgradeEffectInfo>(stat)));
            })
            .AddTo(sub);
}

void MysticCard::LevelUp() {
    // The base step comes first so that the maximum read next is that of the new level. The
    // message and the analytics event follow last, when listeners already see the refilled body.
    Card::LevelUp();
    data.body = Max(Stat::Body);
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(MysticLevelUp{this});
    Larkspire::Utilities::Features::Analytics::LarkAnalytics::Log(MysticLevelUpEvent(this));
}

void MysticCard::OnCreated() {
    Card::OnCreated();
    // A new card starts with full body. Create calls this for new records only, so a saved card
    // keeps its stored value.
    data.body = Max(Stat::Body);
}

// --- controller ---

CardCollectionController* CardCollectionController::Current() {
    // Null when no game provides cards or when they are managed by another type.
    return dynamic_cast<CardCollectionController*>(Game::Cards());
}

void CardCollectionController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    // The settings may be missing, which leaves a null pointer for Initialize to handle. The
    // status is added when the entity has none, so it is bound in either case.
    Bind(dynamic_cast<const CardCollectionSettings*>(
             entity->GetStaticComponent(Core::TypeAlias::CardCollectionSettings)),
         &entity->GetOrAddComponent<MysticCollectionStatus>(
             Core::TypeAlias::MysticCollectionStatus));
}

void CardCollectionController::Bind(const CardCollectionSettings* settings,
                                    MysticCollectionStatus* collection) {
    Settings = settings;
    status = collection;
}

std::vector<ICard*> CardCollectionController::Create(const CardGroup& group) {
    std::vector<ICard*> cards;
    // The researches are made before the cards (the session's order).
    auto* research = dynamic_cast<ResearchController*>(Game::ResearchController());
    for (const auto& config : group.cards) {
        // The record is matched by card id, not by position, so reordering cards in the settings
        // leaves the player's progress with the right card.
        MysticData* record = status->GetData(config->CardID());
        const bool created = record == nullptr;
        if (created) record = &status->CreateAndAddData(config->CardID());
        owned.push_back(config->CreateCard(*record, group.upgradeCost, research));
        // Called after the card exists, because the starting body depends on its maximum.
        if (created) owned.back()->OnCreated();
        // A pointer to the card itself, which stays put when the owning vector grows.
        cards.push_back(owned.back().get());
    }
    return cards;
}

Platform::Tasks::Task<bool> CardCollectionController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("CardCollectionController: initialised without its status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // A session blueprint without cards has an empty collection.
    static const CardCollectionSettings none;
    // The substitute is static, so the pointer kept in Settings stays valid after this call.
    if (Settings == nullptr) Settings = &none;
    // Frees the cards of an earlier run. It happens once, before the three groups, because each
    // Create appends to the same list.
    owned.clear();
    Rare = Create(Settings->rare);
    Epic = Create(Settings->epic);
    Legendary = Create(Settings->legendary);
    All.clear();
    // The overall list follows rarity order: with 2 rare, 3 epic and 1 legendary card, the
    // legendary one is at index 5.
    for (const auto* group : {&Rare, &Epic, &Legendary})
        All.insert(All.end(), group->begin(), group->end());
    // Needs the overall list to be complete, since it finds its cards through GetCard.
    InitializeInitialMystics();
    return EntityController::Initialize();
}

void CardCollectionController::InitializeInitialMystics() {
    if (Settings == nullptr) return;
    // Unlocked cards are passed over, so loading a game does not add a shard to those the player
    // already has.
    for (CardId id : Settings->newGameCards)
        if (ICard* card = GetCard(id); card != nullptr && !card->IsUnlocked()) card->AddShards(1);
}

ICard* CardCollectionController::GetCard(CardId id) const {
    // A linear search, and the first match is the only one because the settings refuse duplicate
    // ids.
    for (ICard* card : All)
        if (card->Config().CardID() == id) return card;
    return nullptr;
}

const std::vector<ICard*>& CardCollectionController::GetRarityGroup(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Rare:
            return Rare;
        case Rarity::Epic:
            return Epic;
        case Rarity::Legendary:
            return Legendary;
    }
    // Reached only by a number cast to Rarity that matches none of its cases above.
    throw std::out_of_range("rarity");
}

void CardCollectionController::RegainBody(float amount) {
    // Written as a negation so that NaN is turned away too, along with zero and negative amounts.
    if (!(amount > 0)) return;
    for (ICard* card : All) {
        auto* mystic = dynamic_cast<MysticCard*>(card);
        if (mystic == nullptr) continue;
        mystic->UpdateCurrent(Stat::Body, amount);
    }
}

std::int32_t CardCollectionController::CountSummonedMystics(CenterType) const {
    std::int32_t count = 0;
    for (ICard* card : All)
        if (dynamic_cast<MysticCard*>(card) != nullptr) ++count;
    return count;
}

std::vector<IMysticCard*> CardCollectionController::MysticCards() const {
    // The list is new on each call, but the cards in it still belong to the controller.
    std::vector<IMysticCard*> cards;
    for (ICard* card : All)
        if (auto* mystic = dynamic_cast<MysticCard*>(card)) cards.push_back(mystic);
    return cards;
}

IMysticCard* CardCollectionController::GetMysticCard(CardId id) const {
    // An unknown id gives null, and the cast passes that null through.
    return dynamic_cast<MysticCard*>(GetCard(id));
}

}  // namespace Project
