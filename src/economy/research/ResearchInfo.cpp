/*
 * Builds research configs from JSON assets and supplies the values that fill the tokens in their
 * texts. RegisterResearchContentTypes calls RegisterKind once per kind; the loader registered
 * there creates the config, reads the shared fields, then the kind's own target, then one record
 * per level through ReadEffect. Later, EffectDescription in the base template calls the
 * TokenValuePairs overrides here, which combine the loaded target and record with names from
 * ResearchTokenSources. Those names are looked up on every call, so the sources have to be set
 * before a text is built, not before an asset is loaded.
 */
#include "economy/research/ResearchInfo.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetJson.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

using Core::UI::Tokens;
using Platform::Engine::ContentContext;

// Judges by number alone, so an unlisted number inside a range still gets that range's tab, while
// 4 or 103 gives None. The asset loader casts subType without consulting this method. A new sub
// type beyond the end of a range needs the range widened here as well.
ResearchType ResearchSubExtensions::GetResearchType(ResearchSubType subType) {
    const auto value = static_cast<std::int32_t>(subType);
    if (value >= 0 && value <= 3) return ResearchType::Obelisk;
    if (value >= 100 && value <= 102) return ResearchType::Staff;
    if (value >= 200 && value <= 204) return ResearchType::Facility;
    return ResearchType::None;
}

// The single shared instance, constructed on the first call, so installing a source works however
// early it happens. It is returned by mutable reference: assigning a member replaces that source
// for every text built afterwards.
ResearchTokenSources& ResearchTokenSources::Installed() {
    static ResearchTokenSources sources;
    return sources;
}

namespace {

// Tests the std::function first because calling an empty one throws std::bad_function_call. The
// argument pack also covers sources that take no argument, such as mysticsGuildName.
template <typename... Args, typename F>
std::string Ask(const F& source, Args... args) {
    return source ? source(args...) : std::string();
}

std::string CenterTitle(CenterType center) {
    return Ask(ResearchTokenSources::Installed().centerTitle, center);
}

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace

std::vector<Core::UI::Token> ObeliskFacilityUpgradeResearchInfo::LocalizationTokens() const {
    auto tokens = FacilityUpgradeResearchInfoBase::LocalizationTokens();
    tokens.push_back(Tokens::Center);
    tokens.push_back(TickTime);
    return tokens;
}

// Appends to the base's pairs instead of replacing them: a record with tierToUnlock 3 gives the
// facility title, then "3", then the center title.
std::vector<ResearchTokenPair> ObeliskFacilityUpgradeResearchInfo::TokenValuePairs(
    const ObeliskFacilityUpgradeEffectInfo& effect) const {
    auto pairs = FacilityUpgradeResearchInfoBase::TokenValuePairs(effect);
    pairs.emplace_back(Tokens::Center, CenterTitle(center));
    return pairs;
}

namespace {

// Shared by the damage and stat kinds, and kept in the same order as MysticPairs below; a token
// added to one belongs in the other too.
std::vector<Core::UI::Token> MysticTokens() {
    return {Tokens::Guild, Tokens::Faction, Tokens::Amount};
}

// The percent is written as a bare integer, 15 becoming "15", so a percent sign has to come from
// the localized text.
std::vector<ResearchTokenPair> MysticPairs(AgentFactionType faction, std::int32_t percent) {
    const ResearchTokenSources& sources = ResearchTokenSources::Installed();
    return {{Tokens::Guild, Ask(sources.mysticsGuildName)},
            {Tokens::Faction, Ask(sources.factionTitle, faction)},
            {Tokens::Amount, Number(percent)}};
}

}  // namespace

std::vector<Core::UI::Token> MysticDamageUpgradeResearchInfo::LocalizationTokens() const {
    return MysticTokens();
}
std::vector<ResearchTokenPair> MysticDamageUpgradeResearchInfo::TokenValuePairs(
    const MysticDamageUpgradeEffectInfo& effect) const {
    return MysticPairs(faction, effect.percent);
}
std::vector<Core::UI::Token> MysticStatUpgradeResearchInfo::LocalizationTokens() const {
    return MysticTokens();
}
std::vector<ResearchTokenPair> MysticStatUpgradeResearchInfo::TokenValuePairs(
    const MysticStatUpgradeEffectInfo& effect) const {
    return MysticPairs(faction, effect.percent);
}

std::vector<Core::UI::Token> OpenLocationResearchInfo::LocalizationTokens() const {
    return {Tokens::Center};
}
// The record is unused because the center belongs to the config, so every level gives the same
// pair.
std::vector<ResearchTokenPair> OpenLocationResearchInfo::TokenValuePairs(
    const OpenLocationEffectInfo&) const {
    return {{Tokens::Center, CenterTitle(center)}};
}

std::vector<Core::UI::Token> ParaenergyResearchInfo::LocalizationTokens() const {
    return {Tokens::Center, Tokens::Amount};
}
std::vector<ResearchTokenPair> ParaenergyResearchInfo::TokenValuePairs(
    const ParaenergyEffectInfo& effect) const {
    return {{Tokens::Center, CenterTitle(center)}, {Tokens::Amount, Number(effect.percent)}};
}

std::vector<Core::UI::Token> RecoveryResearchInfo::LocalizationTokens() const {
    return {Tokens::Amount};
}
std::vector<ResearchTokenPair> RecoveryResearchInfo::TokenValuePairs(
    const RecoveryEffectInfo& effect) const {
    return {{Tokens::Amount, Number(effect.percent)}};
}

std::vector<Core::UI::Token> StaffUpgradeResearchInfo::LocalizationTokens() const {
    return {Tokens::Guild, Tokens::Amount};
}
std::vector<ResearchTokenPair> StaffUpgradeResearchInfo::TokenValuePairs(
    const StaffUpgradeEffectInfo& effect) const {
    // The amount shown is not the record's level number but the text guildBodyValue returns for
    // this agent at that level.
    const ResearchTokenSources& sources = ResearchTokenSources::Installed();
    return {{Tokens::Guild, Ask(sources.guildName, agent)},
            {Tokens::Amount, Ask(sources.guildBodyValue, agent, static_cast<int>(effect.level))}};
}

std::vector<Core::UI::Token> TropheyResearchInfo::LocalizationTokens() const {
    return {Tokens::Rarity, Tokens::Amount};
}
std::vector<ResearchTokenPair> TropheyResearchInfo::TokenValuePairs(
    const TropheyEffectInfo& effect) const {
    return {{Tokens::Rarity, Ask(ResearchTokenSources::Installed().rarityName, rarity)},
            {Tokens::Amount, Number(effect.percent)}};
}

// --- asset files ---

namespace {

Larkspire::Utilities::Localization::LocalizableText Text(const nlohmann::json& value,
                                                         const ContentContext& at,
                                                         const char* key) {
    Larkspire::Utilities::Localization::LocalizableText text;
    text.localizationKey = at.String(value, key, "");
    return text;
}

// Fills the part shared by all kinds; the kind's own number is read by the caller. The defaults
// describe a level that is free, instant and without a required research. requiredTrackLevel
// counts from the obelisk level minus one, so 0 asks for obelisk level 1 and 2 asks for level 3.
void ReadEffect(const nlohmann::json& value, const ContentContext& at, ResearchEffectInfo& effect) {
    effect.requiredTrackLevel = at.Int32(value, "requiredTrackLevel", 0);
    effect.requireResearch = at.Bool(value, "requireResearch", false);
    effect.requiredResearch = at.Int32(value, "requiredResearch", 0);
    effect.requiredResearchLevel = at.Int32(value, "requiredResearchLevel", 1);
    effect.duration = at.Int32(value, "duration", 0);
    if (effect.duration < 0) at.At("duration").Fail("expected seconds >= 0");
    // Id 0 is also the default for a missing key, so this catches both a forgotten and a zero id.
    // With requireResearch false the id is not checked at all.
    if (effect.requireResearch && effect.requiredResearch == 0)
        at.At("requiredResearch").Fail("a required research needs its asset id");
    // A level without a cost keeps the default-constructed one. FromJson reports bad data as
    // std::invalid_argument, which is turned into a content failure here so that the message
    // carries the position of the cost field.
    if (const auto cost = value.find("cost"); cost != value.end()) {
        try {
            effect.cost = TotalCurrencyInfo::FromJson(*cost);
        } catch (const std::invalid_argument& error) {
            at.At("cost").Fail(error.what());
        }
        for (const CurrencyInfo& entry : effect.cost.currencies)
            if (entry.amount < 0) at.At("cost").Fail("expected amounts >= 0");
    }
}

// The record's own field, or none.
struct OwnField {
    const char* key;
    std::int32_t* target;
};

// Registers one asset kind. configField names the kind's target on the config and recordField its
// number on each level; either may be null when the kind has none, and then the matching setter or
// member pointer is never used. secondField serves a kind with two targets. Record must derive
// from ResearchEffectInfo, because ReadEffect fills it through that base.
template <typename Config, typename Record>
void RegisterKind(
    const char* type, const char* configField,
    std::function<void(Config&, std::int32_t, const ContentContext&)> setConfigField,
    const char* recordField, std::int32_t Record::*recordMember, const char* secondField = nullptr,
    std::function<void(Config&, std::int32_t, const ContentContext&)> setSecond = nullptr) {
    // The accepted top-level keys. A new shared field has to be listed here as well as read in the
    // loader below.
    std::vector<std::string> keys = {
        "subType",  "title",          "description", "effectDescription",
        "useToken", "effectsByLevel", "icon",        "statIcon"};
    if (configField != nullptr) keys.emplace_back(configField);
    if (secondField != nullptr) keys.emplace_back(secondField);
    // The loader outlives this call, so it captures everything by value. The key names are
    // captured as bare pointers and must therefore have static lifetime, as the string literals
    // passed below do.
    Platform::Engine::ContentTypes::RegisterAsset(
        type, keys,
        [configField, setConfigField, recordField, recordMember, secondField, setSecond](
            const nlohmann::json& value, const ContentContext& at) {
            auto config = std::make_unique<Config>();
            config->subType = static_cast<ResearchSubType>(at.Int32(value, "subType", 0));
            config->title = Text(value, at, "title");
            config->description = Text(value, at, "description");
            config->effectDescription = Text(value, at, "effectDescription");
            config->useToken = at.Bool(value, "useToken", false);
            if (value.contains("icon")) config->icon = Core::AssetJson::Sprite(value, "icon", at);
            if (value.contains("statIcon"))
                config->statIcon = Core::AssetJson::Sprite(value, "statIcon", at);
            // The setter receives the context of the field itself, so a rejected value is reported
            // at that key and not at the whole asset.
            if (configField != nullptr)
                setConfigField(*config, at.Int32(value, configField), at.At(configField));
            if (secondField != nullptr)
                setSecond(*config, at.Int32(value, secondField), at.At(secondField));
            const nlohmann::json& levels = at.Require(value, "effectsByLevel");
            if (!levels.is_array() || levels.empty())
                at.At("effectsByLevel").Fail("a research needs at least one level");
            // Array order is level order: element 0 becomes level 1. The index is part of the
            // context, so an error names the level entry it came from.
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const ContentContext levelAt = at.At("effectsByLevel").At(i);
                std::vector<std::string> known = {"requiredTrackLevel",
                                                  "requireResearch",
                                                  "requiredResearch",
                                                  "requiredResearchLevel",
                                                  "cost",
                                                  "duration"};
                if (recordField != nullptr) known.emplace_back(recordField);
                levelAt.Fields(levels[i], known);
                // A fresh record per level, so a field missing from one level falls back to its
                // default and never inherits the value of the level before.
                Record record;
                ReadEffect(levels[i], levelAt, record);
                if (recordField != nullptr)
                    record.*recordMember = levelAt.Int32(levels[i], recordField, 0);
                config->effectsByLevel.push_back(record);
            }
            return config;
        });
}

// Accepts only the listed numbers, since a cast alone would turn any integer into the enum. There
// is no return after Fail, so the function relies on Fail not returning.
template <typename Enum>
Enum CheckedEnum(std::int32_t value, const ContentContext& at,
                 std::initializer_list<std::int32_t> allowed, const char* what) {
    for (std::int32_t candidate : allowed)
        if (candidate == value) return static_cast<Enum>(value);
    at.Fail(std::string("expected ") + what);
}

CenterType ReadCenter(std::int32_t value, const ContentContext& at) {
    return CheckedEnum<CenterType>(value, at, {40, 41, 42, 50, 51},
                                   "a center (40, 41, 42, 50, 51)");
}

AgentFactionType ReadFaction(std::int32_t value, const ContentContext& at) {
    return CheckedEnum<AgentFactionType>(value, at, {0, 1, 2, 3, 4, 20}, "a faction");
}

}  // namespace

// Has to run before research assets are loaded, as it makes their type names known. Each call
// pairs a config class with the level record it stores; the type string is the class name without
// a namespace.
void RegisterResearchContentTypes() {
    RegisterKind<FacilityUpgradeResearchInfo, FacilityUpgradeEffectInfo>(
        "FacilityUpgradeResearchInfo", "facility",
        [](FacilityUpgradeResearchInfo& c, std::int32_t v, const ContentContext&) {
            c.facility = static_cast<FacilityType>(v);
        },
        "tierToUnlock", &FacilityUpgradeEffectInfo::tierToUnlock);
    // The one kind with two targets. tierToUnlock is inherited, so its member pointer has the base
    // record's type; it converts to the derived one only because both template arguments are given
    // explicitly.
    RegisterKind<ObeliskFacilityUpgradeResearchInfo, ObeliskFacilityUpgradeEffectInfo>(
        "ObeliskFacilityUpgradeResearchInfo", "facility",
        [](ObeliskFacilityUpgradeResearchInfo& c, std::int32_t v, const ContentContext&) {
            c.facility = static_cast<FacilityType>(v);
        },
        "tierToUnlock", &ObeliskFacilityUpgradeEffectInfo::tierToUnlock, "center",
        [](ObeliskFacilityUpgradeResearchInfo& c, std::int32_t v, const ContentContext& at) {
            c.center = ReadCenter(v, at);
        });
    RegisterKind<MysticDamageUpgradeResearchInfo, MysticDamageUpgradeEffectInfo>(
        "MysticDamageUpgradeResearchInfo", "faction",
        [](MysticDamageUpgradeResearchInfo& c, std::int32_t v, const ContentContext& at) {
            c.faction = ReadFaction(v, at);
        },
        "percent", &MysticDamageUpgradeEffectInfo::percent);
    RegisterKind<MysticStatUpgradeResearchInfo, MysticStatUpgradeEffectInfo>(
        "MysticStatUpgradeResearchInfo", "faction",
        [](MysticStatUpgradeResearchInfo& c, std::int32_t v, const ContentContext& at) {
            c.faction = ReadFaction(v, at);
        },
        "percent", &MysticStatUpgradeEffectInfo::percent);
    // The levels of this kind have no number of their own, so the record key and member are both
    // null; the loader tests the key before it touches the member.
    RegisterKind<OpenLocationResearchInfo, OpenLocationEffectInfo>(
        "OpenLocationResearchInfo", "center",
        [](OpenLocationResearchInfo& c, std::int32_t v, const ContentContext& at) {
            c.center = ReadCenter(v, at);
        },
        nullptr, nullptr);
    RegisterKind<ParaenergyResearchInfo, ParaenergyEffectInfo>(
        "ParaenergyResearchInfo", "center",
        [](ParaenergyResearchInfo& c, std::int32_t v, const ContentContext& at) {
            c.center = ReadCenter(v, at);
        },
        "percent", &ParaenergyEffectInfo::percent);
    // No target on the config: the null key keeps the loader from calling the empty setter.
    RegisterKind<RecoveryResearchInfo, RecoveryEffectInfo>("RecoveryResearchInfo", nullptr, nullptr,
                                                           "percent", &RecoveryEffectInfo::percent);
    RegisterKind<StaffUpgradeResearchInfo, StaffUpgradeEffectInfo>(
        "StaffUpgradeResearchInfo", "agent",
        [](StaffUpgradeResearchInfo& c, std::int32_t v, const ContentContext& at) {
            // The staff levels are read only for engineers and scientists.
            c.agent = CheckedEnum<AgentType>(v, at, {10, 20}, "Engineer 10 or Scientist 20");
        },
        "level", &StaffUpgradeEffectInfo::level);
    RegisterKind<TropheyResearchInfo, TropheyEffectInfo>(
        "TropheyResearchInfo", "rarity",
        [](TropheyResearchInfo& c, std::int32_t v, const ContentContext& at) {
            c.rarity = CheckedEnum<Project::Rarity>(v, at, {0, 1, 2}, "a rarity (0, 1, 2)");
        },
        "percent", &TropheyEffectInfo::percent);
}

}  // namespace Project
