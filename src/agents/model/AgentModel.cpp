/*
 * Classifies agent types by their numeric value, loads faction assets from JSON and works out the
 * upgrade level of regular staff. All monster queries go through one table of number ranges, so a
 * monster kind belongs to a center purely by its number. FactionInfo's registered reader builds
 * the asset field by field and reports faults through the content context, which carries the place
 * of the field.
 */
#include "agents/model/AgentModel.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetJson.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

namespace {

// A run of count consecutive AgentType values starting at first, all belonging to one center.
struct MonsterRange {
    int first;
    int count;
    CenterType center;
};

// The ranges must stay apart, as RangeOf returns the first match. The first row covers 50 to 55,
// the last 200 to 203.
constexpr MonsterRange MonsterRanges[] = {
    {50, 6, CenterType::Center1},
    {100, 6, CenterType::Center2},
    {150, 6, CenterType::Center3},
    {200, 4, CenterType::Event1},
};

// The end is exclusive: 105 is in the second range, since 105 < 100 + 6, while 106 is in none and
// gives null.
const MonsterRange* RangeOf(AgentType type) {
    const int value = static_cast<int>(type);
    for (const MonsterRange& range : MonsterRanges)
        if (value >= range.first && value < range.first + range.count) return &range;
    return nullptr;
}

}  // namespace

bool AgentTypeExtensions::IsStaff(AgentType type) {
    const int value = static_cast<int>(type);
    return value >= 10 && value <= 30;
}

bool AgentTypeExtensions::IsMonster(AgentType type) {
    return RangeOf(type) != nullptr;
}

bool AgentTypeExtensions::IsEventMonster(AgentType type) {
    const MonsterRange* range = RangeOf(type);
    return range && range->center == CenterType::Event1;
}

// For example 203 gives Event1, while 204 lies past the range and gives None.
CenterType AgentTypeExtensions::ToCenterType(AgentType type) {
    const MonsterRange* range = RangeOf(type);
    return range ? range->center : CenterType::None;
}

// Ascending order comes from the table, so rows of the same center would have to be listed in
// ascending order too.
std::vector<AgentType> AgentTypeExtensions::CenterMonsters(CenterType center) {
    std::vector<AgentType> types;
    for (const MonsterRange& range : MonsterRanges)
        if (range.center == center)
            for (int i = 0; i < range.count; ++i)
                types.push_back(static_cast<AgentType>(range.first + i));
    return types;
}

// For example 153 lies in the range starting at 150, so its number is 3.
int AgentTypeExtensions::MonsterOrdinalNumber(AgentType type) {
    const MonsterRange* range = RangeOf(type);
    return range ? static_cast<int>(type) - range->first : -1;
}

namespace {

using Platform::Engine::ContentContext;

// Both names and numbers are checked against this table, so a new faction must be added here as
// well as to the enumeration.
constexpr std::pair<const char*, AgentFactionType> FactionNames[] = {
    {"Brood", AgentFactionType::Brood},           {"Cohort", AgentFactionType::Cohort},
    {"Artificers", AgentFactionType::Artificers}, {"PrimeOrder", AgentFactionType::PrimeOrder},
    {"Feral", AgentFactionType::Feral},           {"Drifter", AgentFactionType::Drifter},
};

// Accepts a name, matched with its exact case, or a number.
AgentFactionType ReadFaction(const nlohmann::json& value, const ContentContext& at) {
    const ContentContext place = at.At("faction");
    const auto field = value.find("faction");
    // Relies on Fail not returning, because field is dereferenced next.
    if (field == value.end()) place.Fail("is missing");
    if (field->is_string()) {
        for (const auto& [name, member] : FactionNames)
            if (field->get<std::string>() == name) return member;
        place.Fail("names no faction: " + field->get<std::string>());
    }
    // Looked up in the table and not simply cast, because the numbers have a gap: 5 is refused,
    // while 20 is Drifter.
    const std::int32_t number = at.Int32(value, "faction");
    for (const auto& [name, member] : FactionNames)
        if (static_cast<std::int32_t>(member) == number) return member;
    place.Fail("is no faction: " + std::to_string(number));
    return AgentFactionType::Brood;
}

// An absent field gives a default text, and a plain string sets only the key.
Larkspire::Utilities::Localization::LocalizableText ReadText(const nlohmann::json& value,
                                                             const char* key,
                                                             const ContentContext& at) {
    Larkspire::Utilities::Localization::LocalizableText text;
    const auto field = value.find(key);
    if (field == value.end()) return text;
    const ContentContext place = at.At(key);
    if (field->is_string()) {
        text.localizationKey = field->get<std::string>();
        return text;
    }
    if (!field->is_object()) place.Fail("expected a key or {\"key\", \"default\"}");
    text.localizationKey = place.String(*field, "key");
    if (field->contains("default")) {
        // Only a text with its own default is marked as defining a new key; the default goes along
        // as its temporary value.
        text.defineNewKey = true;
        text.tempValue = place.String(*field, "default");
    }
    return text;
}

}  // namespace

void FactionInfo::RegisterContentType() {
    // The key list names the fields that the reader below uses, so a new field belongs in both
    // places.
    Platform::Engine::ContentTypes::RegisterAsset(
        "FactionInfo", {"faction", "icon", "effectColor", "title", "chestTitle"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto info = std::make_unique<FactionInfo>();
            info->type = ReadFaction(value, at);
            if (value.contains("icon")) info->icon = Core::AssetJson::Sprite(value, "icon", at);
            info->effectColor = Core::AssetJson::Color(value, "effectColor", info->effectColor, at);
            info->title = ReadText(value, "title", at);
            info->chestTitle = ReadText(value, "chestTitle", at);
            return std::unique_ptr<Platform::Engine::Asset>(std::move(info));
        });
}

// With 2 levels per step, guild level 1 gives 1, levels 2 and 3 give 2, and level 4 gives 3.
int UpgradeLevelForGuildLevel(int guildLevel, int upgradesNumber) {
    // Zero means no steps and also avoids dividing by zero; blank RegularStaffSettings start with
    // 0.
    if (upgradesNumber == 0) return 1;
    return guildLevel / upgradesNumber + 1;
}

}  // namespace Project
