/*
 * Holds the data behind monsters and the lookups over it. A stat is found by going from the
 * AgentType to its config row, from there to a blueprint and its MonsterSettings, then to an
 * UpgradableValue that GetValue turns into a number for a level. Settings and protections are read
 * from JSON through field tables, while the state of a single monster is saved as plain binary.
 * The research sources, the event protection source and the config override are process-wide and
 * empty until something installs them. MonsterHealthController joins a monster's status with its
 * kind's settings until it is detached.
 */
#include "agents/monsters/MonsterComponents.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/assets/AssetJson.h"
#include "framework/assets/AssetSystem.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/assets/FieldTable.h"
#include "presentation/ui/looks/LooksJson.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::ContentContext;
using Platform::Engine::FieldTable;

namespace {

// The spellings a protection row may use for its faction; a new faction needs an entry here before
// data can name it.
const std::vector<std::pair<std::string, AgentFactionType>> FactionNames = {
    {"Brood", AgentFactionType::Brood},           {"Cohort", AgentFactionType::Cohort},
    {"Artificers", AgentFactionType::Artificers}, {"PrimeOrder", AgentFactionType::PrimeOrder},
    {"Feral", AgentFactionType::Feral},           {"Drifter", AgentFactionType::Drifter}};

Platform::Engine::ValueReader<Larkspire::Utilities::Localization::LocalizableText> Text() {
    return [](const nlohmann::json& value, const ContentContext& at) {
        return Core::UI::Json::ReadLocalizableTextValue(value, at);
    };
}

// Wraps the bare value in an object of one key. The double braces matter: with single braces the
// JSON library would build a two-element array instead.
Platform::Engine::ValueReader<Core::SpriteSource> SpriteValue() {
    return [](const nlohmann::json& value, const ContentContext& at) {
        // The sprite reader takes its value from an object's key.
        const nlohmann::json holder = {{"sprite", value}};
        return Core::AssetJson::Sprite(holder, "sprite", ContentContext{at.file, at.pointer});
    };
}

// The accepted names come from AllCurrencies and CurrencyName, so a currency added there becomes
// readable here without a second list to maintain.
Platform::Engine::ValueReader<Currency> CurrencyValue() {
    std::vector<std::pair<std::string, Currency>> names;
    for (Currency currency : AllCurrencies)
        names.emplace_back(CurrencyName(currency), currency);
    return F::Enum<Currency>(std::move(names));
}

Platform::Engine::ValueReader<AgentType> AgentTypeValue() {
    return [](const nlohmann::json& value, const ContentContext& at) {
        const auto type = static_cast<AgentType>(F::Number<std::int32_t>()(value, at));
        // The kind is checked while the data is read, so a number that belongs to a non-monster
        // agent is reported at its place in the file and not at a later lookup.
        if (!AgentTypeExtensions::IsMonster(type)) at.Fail("expected a monster kind");
        return type;
    };
}

// Uses the same two keys that UpgradableValue::Fields reads; a renamed key has to change in both
// places.
nlohmann::json ValueJson(const UpgradableValue& value) {
    return {{"baseValue", value.baseValue}, {"multiplierPerLevel", value.multiplierPerLevel}};
}

// FromJson is given no file name, so the type name takes the file's place in the context.
ContentContext Root(const char* type) {
    return ContentContext{type, ""};
}

// A static inside a function is built on first use, so a source can be installed or asked for
// regardless of the order in which globals are initialized. The three accessors below work the
// same way, and the returned reference lets the setters assign through it.
MonsterResearch::Percent& ParaenergyResearch() {
    static MonsterResearch::Percent source;
    return source;
}

MonsterResearch::Percent& TropheyResearch() {
    static MonsterResearch::Percent source;
    return source;
}

// The pointer is borrowed: whoever sets it keeps the object alive until it is replaced or reset to
// null.
const MonsterConfigs*& TestConfigs() {
    static const MonsterConfigs* configs = nullptr;
    return configs;
}

MonsterConfigs::EventProtection& EventTable() {
    static MonsterConfigs::EventProtection source;
    return source;
}

// (percent + 100) / 100 for an effect, else 1.
float Bonus(std::optional<std::int32_t> percent) {
    // For example 25 gives 1.25 and -100 gives 0, while 0 and no effect both give 1.
    return percent ? static_cast<float>(*percent + 100) / 100.0f : 1.0f;
}

}  // namespace

// --- values -------------------------------------------------------------------------------------

std::int32_t UpgradableValue::GetValue(int level) const {
    // With base 10 and multiplier 1.5, level 1 gives 10, and level 3 gives 10 × 2.25 = 22.5, which
    // rounds to 22. A level below 1 divides: level 0 gives 6.67, so 7.
    const float value = baseValue * std::pow(multiplierPerLevel, static_cast<float>(level - 1));
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// The table is built on the first call and the same one is returned afterwards, as in the other
// Fields methods here.
const FieldTable<UpgradableValue>& UpgradableValue::Fields() {
    using T = UpgradableValue;
    static const auto table =
        FieldTable<T>()
            .Field("baseValue", &T::baseValue, F::Number<float>(0, 1e9f))
            .Field("multiplierPerLevel", &T::multiplierPerLevel, F::Number<float>(0, 1000));
    return table;
}

const FieldTable<PortraitSettings>& PortraitSettings::Fields() {
    using T = PortraitSettings;
    static const auto table = FieldTable<T>()
                                  .Field("picture", &T::picture, SpriteValue())
                                  .Field("offset", &T::offset, F::VectorOf<Platform::Vector2, 2>());
    return table;
}

// --- monster settings ---------------------------------------------------------------------------

Core::TypeAlias MonsterSettings::GetTypeAlias() const {
    return Core::TypeAlias::MonsterSettings;
}

// Only name, paraenergyType and health are marked as required. The other members have defaults in
// the class, such as rarity Rare and values with a base of 0.
const FieldTable<MonsterSettings>& MonsterSettings::Fields() {
    using T = MonsterSettings;
    static const auto table =
        FieldTable<T>()
            .Required("name", &T::name, Text())
            .Field("dangerLevelText", &T::dangerLevelText, Text())
            .Field("locationText", &T::locationText, Text())
            .Field("originText", &T::originText, Text())
            .Field("description", &T::description, F::ArrayOf(Text()))
            .Field("portraitSettings", &T::portraitSettings, F::Object<PortraitSettings>())
            .Required("paraenergyType", &T::paraenergyType, CurrencyValue())
            .Field("rarity", &T::rarity,
                   F::Enum<Project::Rarity>({{"Rare", Project::Rarity::Rare},
                                             {"Epic", Project::Rarity::Epic},
                                             {"Legendary", Project::Rarity::Legendary}}))
            .Required("health", &T::health, F::Object<UpgradableValue>())
            .Field("paraenergy", &T::paraenergy, F::Object<UpgradableValue>())
            .Field("tropheys", &T::tropheys, F::Object<UpgradableValue>())
            .Field("damage", &T::damage, F::Object<UpgradableValue>())
            .Field("dps", &T::dps, F::Object<UpgradableValue>())
            .Field("gemsForUnlockedParams", &T::gemsForUnlockedParams,
                   F::Number<std::int32_t>(0, 1000000))
            .Field("gemsForUnlockedLore", &T::gemsForUnlockedLore,
                   F::Number<std::int32_t>(0, 1000000));
    return table;
}

// Writes a subset: the name as its localization key only, and neither the other texts, the
// description nor the portrait. Enums go out as numbers, so renumbering Currency or Rarity changes
// the output.
nlohmann::json MonsterSettings::ToJson() const {
    return {{"name", name.localizationKey},
            {"paraenergyType", static_cast<std::int32_t>(paraenergyType)},
            {"rarity", static_cast<std::int32_t>(rarity)},
            {"health", ValueJson(health)},
            {"paraenergy", ValueJson(paraenergy)},
            {"tropheys", ValueJson(tropheys)},
            {"damage", ValueJson(damage)},
            {"dps", ValueJson(dps)},
            {"gemsForUnlockedParams", gemsForUnlockedParams},
            {"gemsForUnlockedLore", gemsForUnlockedLore}};
}

void MonsterSettings::FromJson(const nlohmann::json& json) {
    // Reading into a fresh object means that an exception from the read leaves this one untouched,
    // and that values from an earlier load do not linger where the new JSON has no key.
    MonsterSettings read;
    Fields().Read(read, json, Root("MonsterSettings"));
    *this = std::move(read);
}

// --- protections --------------------------------------------------------------------------------

const FieldTable<ProtectionInfo>& ProtectionInfo::Fields() {
    using T = ProtectionInfo;
    static const auto table =
        FieldTable<T>()
            .Required("faction", &T::faction, F::Enum<AgentFactionType>(FactionNames))
            .Required("multiplier", &T::multiplier, F::Number<float>(0, 1000));
    return table;
}

float ProtectionSettings::GetMultiplier(AgentFactionType type) const {
    for (const ProtectionInfo& info : protections)
        if (info.faction == type) return info.multiplier;
    return 1;
}

// Gives one entry per row in table order without merging. A faction listed twice appears twice,
// although GetMultiplier uses only its first row.
std::vector<AgentFactionType> ProtectionSettings::Factions() const {
    std::vector<AgentFactionType> factions;
    for (const ProtectionInfo& info : protections)
        factions.push_back(info.faction);
    return factions;
}

const FieldTable<ProtectionSettings>& ProtectionSettings::Fields() {
    using T = ProtectionSettings;
    static const auto table = FieldTable<T>().Field("protections", &T::protections,
                                                    F::ArrayOf(F::Object<ProtectionInfo>()));
    return table;
}

Core::TypeAlias ArchetypeProtectionSettings::GetTypeAlias() const {
    return Core::TypeAlias::ArchetypeProtectionSettings;
}

const FieldTable<ArchetypeProtectionSettings>& ArchetypeProtectionSettings::Fields() {
    using T = ArchetypeProtectionSettings;
    static const auto table =
        FieldTable<T>().Field("data", &T::data, F::Object<ProtectionSettings>());
    return table;
}

// The faction is written as its enum number and the rows stay in table order, which matters
// because GetMultiplier takes the first match.
nlohmann::json ArchetypeProtectionSettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const ProtectionInfo& info : data.protections)
        list.push_back({{"faction", static_cast<std::int32_t>(info.faction)},
                        {"multiplier", info.multiplier}});
    return {{"data", {{"protections", list}}}};
}

void ArchetypeProtectionSettings::FromJson(const nlohmann::json& json) {
    // Read aside and then moved in, for the same reasons as in MonsterSettings::FromJson.
    ArchetypeProtectionSettings read;
    Fields().Read(read, json, Root("ArchetypeProtectionSettings"));
    *this = std::move(read);
}

// --- status -------------------------------------------------------------------------------------

Core::TypeAlias MonsterStatus::GetTypeAlias() const {
    return Core::TypeAlias::MonsterStatus;
}

// Nothing but the order tells the values apart, as no names or version are written. Level sits at
// byte 4 and agentType at byte 28; adding or moving a field shifts what follows and must be
// matched in LoadBinary.
void MonsterStatus::SaveBinary(Core::BinaryWriter& writer,
                               const Core::SerializationContext*) const {
    writer.WriteFloat(health);
    writer.WriteInt32(level);
    writer.WriteInt32(paraenergy);
    writer.WriteInt32(paraenergyMultiplier);
    writer.WriteInt32(tropheyMultiplier);
    writer.WriteInt32(cellIndex);
    writer.WriteInt32(blockIndex);
    writer.WriteInt32(agentType);
}

// Each read advances the reader, so the order has to mirror SaveBinary. Swapping two int32 reads
// would still compile and would silently exchange their values.
void MonsterStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    health = reader.ReadFloat();
    level = reader.ReadInt32();
    paraenergy = reader.ReadInt32();
    paraenergyMultiplier = reader.ReadInt32();
    tropheyMultiplier = reader.ReadInt32();
    cellIndex = reader.ReadInt32();
    blockIndex = reader.ReadInt32();
    agentType = reader.ReadInt32();
}

// --- research -----------------------------------------------------------------------------------

void MonsterResearch::Set(Percent paraenergyByCenter, Percent tropheysByRarity) {
    // Both sources have the same type and take a plain int, a center for the first and a rarity
    // for the second, so swapped arguments would compile unnoticed. Each call replaces both.
    ParaenergyResearch() = std::move(paraenergyByCenter);
    TropheyResearch() = std::move(tropheysByRarity);
}

void MonsterResearch::Clear() {
    // A null becomes an empty std::function, which the two lookups below test for.
    Set(nullptr, nullptr);
}

std::optional<std::int32_t> MonsterResearch::Paraenergy(CenterType center) {
    // Calling an empty std::function throws, so a missing source has to be answered before the
    // call.
    if (!ParaenergyResearch()) return std::nullopt;
    return ParaenergyResearch()(static_cast<int>(center));
}

std::optional<std::int32_t> MonsterResearch::Tropheys(Project::Rarity rarity) {
    if (!TropheyResearch()) return std::nullopt;
    return TropheyResearch()(static_cast<int>(rarity));
}

// --- database -----------------------------------------------------------------------------------

const FieldTable<MonsterConfigs::ConfigInfo>& MonsterConfigs::ConfigInfo::Fields() {
    using T = ConfigInfo;
    static const auto table = FieldTable<T>()
                                  .Required("type", &T::type, AgentTypeValue())
                                  .Required("config", &T::config, F::Number<std::int32_t>())
                                  .Field("centerType", &T::centerType,
                                         F::Enum<CenterType>({{"None", CenterType::None},
                                                              {"Center1", CenterType::Center1},
                                                              {"Center2", CenterType::Center2},
                                                              {"Center3", CenterType::Center3},
                                                              {"Event1", CenterType::Event1},
                                                              {"Event2", CenterType::Event2}}));
    return table;
}

const FieldTable<MonsterConfigs>& MonsterConfigs::Fields() {
    using T = MonsterConfigs;
    static const auto table =
        FieldTable<T>().Field("configs", &T::configs, F::ArrayOf(F::Object<ConfigInfo>()));
    return table;
}

// The first row of a kind wins. Since -1 stands for no row, a row whose config is -1 also counts
// as absent, in Contains as well.
std::int32_t MonsterConfigs::GetConfigID(AgentType type) const {
    for (const ConfigInfo& info : configs)
        if (info.type == type) return info.config;
    return -1;
}

// Reads the center written in the row. GetStat does not use it: it picks the research center
// through AgentTypeExtensions::ToCenterType.
CenterType MonsterConfigs::GetConfigCenter(AgentType type) const {
    for (const ConfigInfo& info : configs)
        if (info.type == type) return info.centerType;
    return CenterType::None;
}

// Null covers a kind without a row, an id without a blueprint and a blueprint without this
// component. The result points into the blueprint, so the caller does not own it. Inside this
// class the method's name hides the type, hence the Project:: prefix.
const MonsterSettings* MonsterConfigs::MonsterSettings(AgentType type) const {
    const std::int32_t id = GetConfigID(type);
    if (id == -1) return nullptr;
    const Core::EntityBuilder* blueprint = Core::BlueprintSource::Find(id);
    return blueprint ? dynamic_cast<const Project::MonsterSettings*>(
                           blueprint->GetComponent(Core::TypeAlias::MonsterSettings))
                     : nullptr;
}

UpgradableValue MonsterConfigs::GetStat(AgentType type, Stat stat, bool withResearch) const {
    const Project::MonsterSettings* settings = MonsterSettings(type);
    // Stands in for a kind without settings, so every stat handled below comes out with a base of
    // 0. The results are returned by value, so nothing refers to this local afterwards.
    const Project::MonsterSettings none;
    const Project::MonsterSettings& kind = settings ? *settings : none;
    switch (stat) {
        case Stat::DamagePerSecond:
            return kind.dps;
        case Stat::Damage:
            return kind.damage;
        case Stat::Health:
            return kind.health;
        case Stat::Paraenergy:
            // The bonus scales the base and leaves the growth per level alone, so rounding happens
            // once, in GetValue. A base of 10 with 25 percent becomes 12.5, which is 12 at level
            // 1.
            return kind.paraenergy * (withResearch ? Bonus(MonsterResearch::Paraenergy(
                                                         AgentTypeExtensions::ToCenterType(type)))
                                                   : 1.0f);
        case Stat::Tropheys:
            return kind.tropheys *
                   (withResearch ? Bonus(MonsterResearch::Tropheys(kind.rarity)) : 1.0f);
        default:
            // Stat::Body, which MonsterHealthController reports, also ends here; a kind's health
            // is asked for as Stat::Health.
            throw std::out_of_range("stat");
    }
}

void MonsterConfigs::GetTrophiesFor(AgentType type, int level, Currency& currency,
                                    std::int32_t& amount) const {
    const Project::MonsterSettings* settings = MonsterSettings(type);
    const bool isEvent = AgentTypeExtensions::IsEventMonster(type);
    // A kind without settings is treated as Rare, and its amount below is 0.
    currency =
        RarityExtensions::ToCurrency(settings ? settings->rarity : Project::Rarity::Rare, isEvent);
    // Event monsters get no research bonus. With base 20, multiplier 1.1 and 50 percent research,
    // level 2 gives 33, but 22 for an event monster.
    amount = GetStat(type, Stat::Tropheys, !isEvent).GetValue(level);
}

Project::ProtectionSettings MonsterConfigs::ProtectionSettings(AgentType type) const {
    // An event monster never falls back to its blueprint. The source is called on each request, so
    // the table may differ from one call to the next; without a source the table is empty and
    // GetMultiplier answers 1 for every faction.
    if (AgentTypeExtensions::IsEventMonster(type))
        return EventTable() ? EventTable()() : Project::ProtectionSettings{};
    const std::int32_t id = GetConfigID(type);
    const Core::EntityBuilder* blueprint = id == -1 ? nullptr : Core::BlueprintSource::Find(id);
    const auto* table =
        blueprint ? dynamic_cast<const ArchetypeProtectionSettings*>(
                        blueprint->GetComponent(Core::TypeAlias::ArchetypeProtectionSettings))
                  : nullptr;
    // Returns a copy, so the caller's table does not depend on the blueprint staying loaded.
    return table ? table->data : Project::ProtectionSettings{};
}

// A table given to SetCurrent takes precedence over the asset named by the game instance. Callers
// must expect null.
const MonsterConfigs* MonsterConfigs::Current() {
    if (const MonsterConfigs* configs = TestConfigs()) return configs;
    const GameInstanceController* game = Game::GameInstanceController();
    // Without a game instance the id is 0, the same value that means no asset is named, so both
    // cases give null below.
    const std::int32_t id = game ? game->MonsterConfigs() : 0;
    return id != 0 ? Core::AssetSystem::GetObject<MonsterConfigs>(id) : nullptr;
}

// Passing null returns Current to the game's own asset.
void MonsterConfigs::SetCurrent(const MonsterConfigs* configs) {
    TestConfigs() = configs;
}

// An empty function removes the source again.
void MonsterConfigs::SetEventProtection(EventProtection source) {
    EventTable() = std::move(source);
}

// --- health -------------------------------------------------------------------------------------

float MonsterHealthController::Max() const {
    // The maximum is worked out on each call, so it follows a change of level at once. After
    // Detach the frozen value is returned before settings is looked at, so that pointer is no
    // longer used.
    if (!status) return detachedMax;
    return settings ? static_cast<float>(settings->health.GetValue(status->level)) : 0.0f;
}

// Has to run while the status and settings still exist. Later calls return at once and keep the
// values stored by the first.
void MonsterHealthController::Detach() {
    if (!status) return;
    // Must come before status is cleared, because Max then returns detachedMax itself and the real
    // maximum would be lost.
    detachedMax = Max();
    detached = status->health;
    status = nullptr;
}

}  // namespace Project
