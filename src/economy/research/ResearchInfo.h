/*
 * Defines research configs as data: a config holds texts, icons and a list of level records, and
 * each kind adds its target and its number per level. Callers work through IResearch and
 * IResearchEffect, while the ResearchInfo template implements the shared part once and keeps the
 * records in their concrete type. For a token text, EffectDescription finds the level's record,
 * asks the kind's virtual TokenValuePairs for values and hands them to the localizer. Names owned
 * by other parts of the game arrive through ResearchTokenSources, so this code does not depend on
 * them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/Rarity.h"
#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "facility/facilities/FacilityTypes.h"
#include "framework/assets/AssetSources.h"
#include "lifecycle/contracts/CenterType.h"
#include "platform/assets/Asset.h"
#include "presentation/ui/formatting/GameTokens.h"
#include "presentation/world/movement/AgentContracts.h"
#include "studio_library/localization/Localization.h"

namespace Project {

// Both the agents and the card collection define it; the values are all research needs.
enum class AgentFactionType : std::int32_t;

// ResearchSubType values by tab: Obelisk 0..3, Staff 100..102, Facility 200..204.
enum class ResearchType : std::int32_t { Obelisk = 0, Staff = 1, Facility = 2, None = 3 };

// Asset files store these numbers, so renumbering an entry changes the meaning of existing files.
// The hundreds separate the tabs and GetResearchType depends on them.
enum class ResearchSubType : std::int32_t {
    Obelisk_Arctic = 0,
    Obelisk_Marsh = 1,
    Obelisk_Trophies = 2,
    Obelisk_Paraenergies = 3,
    Staff_CommonUpgrade = 100,
    Staff_MysticProtection = 101,
    Staff_MysticDamage = 102,
    Facilities_Data = 200,
    Facilities_Cash = 201,
    Facilities_Lab = 202,
    Facilities_Cells = 203,
    Facilities_Tech = 204,
};

struct ResearchSubExtensions {
    // By number range; a value outside every range is None.
    static ResearchType GetResearchType(ResearchSubType subType);
};

// One level of a research.
class IResearchEffect {
public:
    virtual ~IResearchEffect() = default;
    // Returned by value; ResearchEffectInfo converts the authored amounts anew on each call.
    virtual CurrencyCost Cost() const = 0;
    // Seconds.
    virtual std::int32_t Duration() const = 0;
    // The obelisk level minus one that the current center must have reached.
    virtual std::int32_t RequiredTrackLevel() const = 0;
    // Switches the next two values on: when false, the required id and level carry no condition.
    virtual bool RequireResearch() const = 0;
    // The asset id of another research config, the same kind of id as in
    // ResearchSettings::configs.
    virtual std::int32_t RequiredResearch() const = 0;
    virtual std::int32_t RequiredResearchLevel() const = 0;
};

// A research config: its texts and its levels, counted from 1.
class IResearch {
public:
    virtual ~IResearch() = default;
    virtual ResearchSubType SubType() const = 0;
    virtual const Core::SpriteSource& Icon() const = 0;
    virtual const Core::SpriteSource& StatIcon() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    // The level matters only for configs that use tokens; the others return the same text for any
    // level.
    virtual std::string EffectDescription(int level) const = 0;
    // Null outside 1..MaxLevel.
    virtual const IResearchEffect* Effect(int level) const = 0;
    // Equal to the number of level records, so it is also the last valid argument of Effect.
    virtual int MaxLevel() const = 0;
    // The asset's name as text, not the integer asset id by which researches are configured and
    // saved.
    virtual std::string ID() const = 0;
};

// The authored part every level has.
class ResearchEffectInfo : public IResearchEffect {
public:
    // The defaults of these fields match those the asset loader uses for missing keys; change both
    // together.
    std::int32_t requiredTrackLevel = 0;
    bool requireResearch = false;
    std::int32_t requiredResearch = 0;
    // Starts at 1 because level 0 means not researched: a requirement without an explicit level
    // asks only that the other research has been finished once.
    std::int32_t requiredResearchLevel = 1;
    TotalCurrencyInfo cost;
    // Zero is accepted by the loader; negative values are refused there, not here.
    std::int32_t duration = 0;

    CurrencyCost Cost() const override { return cost.ToCost(); }
    std::int32_t Duration() const override { return duration; }
    std::int32_t RequiredTrackLevel() const override { return requiredTrackLevel; }
    bool RequireResearch() const override { return requireResearch; }
    std::int32_t RequiredResearch() const override { return requiredResearch; }
    std::int32_t RequiredResearchLevel() const override { return requiredResearchLevel; }
};

class FacilityUpgradeEffectInfo : public ResearchEffectInfo {
public:
    // Read by name in FacilityUpgradeResearchInfoBase, so every record used with that template
    // needs this member.
    std::int32_t tierToUnlock = 0;
    std::int32_t Tier() const { return tierToUnlock; }
};
// Adds nothing to its base, but as a separate type it gives the obelisk kind its own instantiation
// of the config template.
class ObeliskFacilityUpgradeEffectInfo : public FacilityUpgradeEffectInfo {};
class MysticDamageUpgradeEffectInfo : public ResearchEffectInfo {
public:
    std::int32_t percent = 0;
    std::int32_t Percent() const { return percent; }
};
class MysticStatUpgradeEffectInfo : public ResearchEffectInfo {
public:
    std::int32_t percent = 0;
    std::int32_t Percent() const { return percent; }
};
// No number of its own: a level consists only of its requirements, cost and duration.
class OpenLocationEffectInfo : public ResearchEffectInfo {};
class ParaenergyEffectInfo : public ResearchEffectInfo {
public:
    std::int32_t percent = 0;
    std::int32_t Percent() const { return percent; }
};
class RecoveryEffectInfo : public ResearchEffectInfo {
public:
    std::int32_t percent = 0;
    std::int32_t Percent() const { return percent; }
};
class StaffUpgradeEffectInfo : public ResearchEffectInfo {
public:
    // An argument for guildBodyValue together with the config's agent; the number itself is not
    // put into the text.
    std::int32_t level = 0;
    std::int32_t Level() const { return level; }
};
class TropheyEffectInfo : public ResearchEffectInfo {
public:
    std::int32_t percent = 0;
    std::int32_t Percent() const { return percent; }
};

// Where the token texts of the research kinds come from. The names live in later parts of the
// game (facility infos of the UI helper, guilds, the card collection's settings); each installs
// its source at its registration entry, and an unset source gives the empty text.
struct ResearchTokenSources {
    // Used for both the title and the effect description of the facility kinds.
    std::function<std::string(FacilityType)> facilityTitle;
    std::function<std::string(CenterType)> centerTitle;
    // Takes no argument because both mystic kinds show the same guild name, whatever their
    // faction.
    std::function<std::string()> mysticsGuildName;
    std::function<std::string(AgentType)> guildName;
    // Returns finished text, not a number, so any formatting of the value is up to the source.
    std::function<std::string(AgentType, int level)> guildBodyValue;
    std::function<std::string(AgentFactionType)> factionTitle;
    std::function<std::string(Project::Rarity)> rarityName;
    // The localized name of a monster kind (the quests' [agent]).
    std::function<std::string(AgentType)> agentName;

    static ResearchTokenSources& Installed();
};

using ResearchTokenPair = std::pair<Core::UI::Token, std::string>;

// The common part of every research kind; T is the kind's level record.
template <typename T>
class ResearchInfo : public Platform::Engine::ScriptableObject, public IResearch {
public:
    using RecordType = T;
    ResearchSubType subType = ResearchSubType::Obelisk_Arctic;
    Core::SpriteSource icon;
    Core::SpriteSource statIcon;
    Larkspire::Utilities::Localization::LocalizableText title;
    Larkspire::Utilities::Localization::LocalizableText description;
    Larkspire::Utilities::Localization::LocalizableText effectDescription;
    // Level n is stored at index n - 1. Effect and Record return pointers into this vector, so
    // adding or removing levels invalidates pointers already handed out.
    std::vector<T> effectsByLevel;
    // Decides whether EffectDescription fills in token values. Title does not consult it.
    bool useToken = false;

    ResearchSubType SubType() const override { return subType; }
    const Core::SpriteSource& Icon() const override { return icon; }
    const Core::SpriteSource& StatIcon() const override { return statIcon; }
    int MaxLevel() const override { return static_cast<int>(effectsByLevel.size()); }
    std::string ID() const override { return this->name; }
    std::string Title() const override { return title.Localize(); }
    std::string Description() const override { return description.Localize(); }

    const IResearchEffect* Effect(int level) const override { return Record(level); }
    // The typed counterpart of Effect, for callers that need the kind's own number. With three
    // levels, 1 gives index 0 and 3 gives index 2, while 0 and 4 give null. The range check comes
    // before the subtraction, so level 0 never becomes a huge unsigned index.
    const T* Record(int level) const {
        if (level < 1 || level > MaxLevel()) return nullptr;
        return &effectsByLevel[static_cast<std::size_t>(level - 1)];
    }

    // Without tokens the level is ignored, even one out of range. With tokens a level that has no
    // record gives an empty string, since there are no values to fill in.
    std::string EffectDescription(int level) const override {
        if (!useToken) return effectDescription.Localize();
        const T* effect = Record(level);
        if (effect == nullptr) return {};
        std::vector<Larkspire::Utilities::Localization::ImmutableToken> tokens;
        // The returned vector is a temporary that the loop keeps alive until it ends, and its
        // texts are moved out because nothing reads them again.
        for (auto& [token, text] : TokenValuePairs(*effect))
            tokens.emplace_back(token.Key, std::move(text));
        // The pointers are collected in a second pass, once tokens has stopped growing; taken
        // during the first loop they would dangle as soon as the vector reallocated.
        std::vector<const Larkspire::Utilities::Localization::IToken*> view;
        for (const auto& token : tokens)
            view.push_back(&token);
        return effectDescription.Localize(view);
    }

    // The tokens the kind's texts may use; the base's come first.
    virtual std::vector<Core::UI::Token> LocalizationTokens() const { return {}; }
    // The value of each token for one level, in the order of LocalizationTokens.
    virtual std::vector<ResearchTokenPair> TokenValuePairs(const T&) const { return {}; }
    // Goes through the virtual LocalizationTokens, so the result covers the tokens of the concrete
    // kind as well.
    std::string TokenKeyHelper() const {
        return Core::UI::TokenKeyHelper(LocalizationTokens()).HelperString;
    }
};

// The part shared by the two facility kinds. It is a template so that each keeps its own record
// type in effectsByLevel.
template <typename T>
class FacilityUpgradeResearchInfoBase : public ResearchInfo<T> {
public:
    FacilityType facility = FacilityType::None;
    FacilityType Facility() const { return facility; }

    // Always passes the facility token, so one authored title can serve several facilities. The
    // token is a local that the view points to, which is enough because Localize returns its own
    // string before the token goes away.
    std::string Title() const override {
        const Larkspire::Utilities::Localization::ImmutableToken token(
            Core::UI::Tokens::Facility.Key, FacilityTitle());
        const Larkspire::Utilities::Localization::IToken* view[] = {&token};
        return this->title.Localize(view);
    }
    // Extends the base list, and the obelisk kind extends this one in turn. TokenValuePairs chains
    // the same way, which keeps tokens and values in matching order.
    std::vector<Core::UI::Token> LocalizationTokens() const override {
        auto tokens = ResearchInfo<T>::LocalizationTokens();
        tokens.push_back(Core::UI::Tokens::Facility);
        tokens.push_back(Core::UI::Tokens::Tier);
        return tokens;
    }
    std::vector<ResearchTokenPair> TokenValuePairs(const T& effect) const override {
        auto pairs = ResearchInfo<T>::TokenValuePairs(effect);
        pairs.emplace_back(Core::UI::Tokens::Facility, FacilityTitle());
        pairs.emplace_back(Core::UI::Tokens::Tier, std::to_string(effect.tierToUnlock));
        return pairs;
    }

private:
    // Repeats the empty-source test of the source file's Ask helper, which is local to that file
    // and out of reach for a header template.
    std::string FacilityTitle() const {
        const auto& source = ResearchTokenSources::Installed().facilityTitle;
        return source ? source(facility) : std::string();
    }
};

class FacilityUpgradeResearchInfo final
    : public FacilityUpgradeResearchInfoBase<FacilityUpgradeEffectInfo> {
public:
    // Carries the namespace, unlike the "type" string in asset files, which is the bare class
    // name; the two are not interchangeable.
    static constexpr const char* FullTypeName = "Project.FacilityUpgradeResearchInfo";
};

class ObeliskFacilityUpgradeResearchInfo final
    : public FacilityUpgradeResearchInfoBase<ObeliskFacilityUpgradeEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.ObeliskFacilityUpgradeResearchInfo";
    static inline const Core::UI::Token TickTime{"[tickTime]", "время одного тика"};
    // None marks a config that has not been loaded; the loader accepts only the five listed center
    // numbers.
    CenterType center = CenterType::None;
    CenterType Center() const { return center; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(
        const ObeliskFacilityUpgradeEffectInfo& effect) const override;
};

class MysticDamageUpgradeResearchInfo final : public ResearchInfo<MysticDamageUpgradeEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.MysticDamageUpgradeResearchInfo";
    // Value-initialized to 0, which is also a faction number the loader accepts, so a zero here
    // does not mean that no faction was set.
    AgentFactionType faction{};
    AgentFactionType Faction() const { return faction; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(
        const MysticDamageUpgradeEffectInfo& effect) const override;
};

// Has the same fields and tokens as the damage kind; the class alone tells the two effects apart.
class MysticStatUpgradeResearchInfo final : public ResearchInfo<MysticStatUpgradeEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.MysticStatUpgradeResearchInfo";
    AgentFactionType faction{};
    AgentFactionType Faction() const { return faction; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(
        const MysticStatUpgradeEffectInfo& effect) const override;
};

class OpenLocationResearchInfo final : public ResearchInfo<OpenLocationEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.OpenLocationResearchInfo";
    CenterType center = CenterType::None;
    CenterType Center() const { return center; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(
        const OpenLocationEffectInfo& effect) const override;
};

class ParaenergyResearchInfo final : public ResearchInfo<ParaenergyEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.ParaenergyResearchInfo";
    CenterType center = CenterType::None;
    CenterType Center() const { return center; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(
        const ParaenergyEffectInfo& effect) const override;
};

// Has no target field: its effect is described by the percent of the level alone.
class RecoveryResearchInfo final : public ResearchInfo<RecoveryEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.RecoveryResearchInfo";
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(const RecoveryEffectInfo& effect) const override;
};

class StaffUpgradeResearchInfo final : public ResearchInfo<StaffUpgradeEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.StaffUpgradeResearchInfo";
    // Only Engineer and Scientist come out of asset files; None remains only on a config built in
    // code.
    AgentType agent = AgentType::None;
    AgentType Agent() const { return agent; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(
        const StaffUpgradeEffectInfo& effect) const override;
};

class TropheyResearchInfo final : public ResearchInfo<TropheyEffectInfo> {
public:
    static constexpr const char* FullTypeName = "Project.TropheyResearchInfo";
    // The type is written with its namespace because the accessor Rarity below hides the plain
    // name inside this class.
    Project::Rarity rarity = Project::Rarity::Rare;
    Project::Rarity Rarity() const { return rarity; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<ResearchTokenPair> TokenValuePairs(const TropheyEffectInfo& effect) const override;
};

// The nine kinds as asset files: {"type": "<kind>", "subType", "title", "description",
// "effectDescription", "useToken", the kind's own field ("facility", "center", "faction",
// "agent", "rarity"), "effectsByLevel": [{"requiredTrackLevel", "requireResearch",
// "requiredResearch", "requiredResearchLevel", "cost", "duration", the record's own field}]}.
// At least one level; durations and prices not below zero.
void RegisterResearchContentTypes();

}  // namespace Project
