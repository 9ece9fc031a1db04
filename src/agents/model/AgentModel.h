#pragma once

#include <cstdint>
#include <string>

#include <vector>
#include "framework/assets/AssetSources.h"
#include "platform/assets/Asset.h"
#include "studio_library/localization/Localization.h"

#include "facility/facilities/FacilityTypes.h"
#include "lifecycle/contracts/CenterType.h"
#include "presentation/world/movement/AgentContracts.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

class AgentTypeExtensions {
public:
    // Any value from Engineer to Mystic counts, not only the three members.
    static bool IsStaff(AgentType type);
    static bool IsMonster(AgentType type);
    static bool IsEventMonster(AgentType type);
    static CenterType ToCenterType(AgentType type);
    // The center's monster kinds in ascending order; none for a center without monsters.
    static std::vector<AgentType> CenterMonsters(CenterType center);
    // The place within its center's range, -1 for a kind that is no monster.
    static int MonsterOrdinalNumber(AgentType type);
};

// The combat state of an agent as fights and screens read it.
enum class AgentState : std::int32_t { Valid = 0, Dead = 1, Stunned = 2 };

enum class AgentFactionType : std::int32_t {
    Brood = 0,
    Cohort = 1,
    Artificers = 2,
    PrimeOrder = 3,
    Feral = 4,
    Drifter = 20,
};

// The look and names of one faction (an authored config asset).
class FactionInfo : public Platform::Engine::ScriptableObject {
public:
    AgentFactionType type = AgentFactionType::Brood;
    Core::SpriteSource icon;
    Platform::Engine::Color effectColor{1, 1, 1, 1};
    Larkspire::Utilities::Localization::LocalizableText title;
    Larkspire::Utilities::Localization::LocalizableText chestTitle;

    AgentFactionType Type() const { return type; }
    const Core::SpriteSource& Icon() const { return icon; }
    Platform::Engine::Color EffectColor() const { return effectColor; }
    const Larkspire::Utilities::Localization::LocalizableText& Title() const { return title; }
    const Larkspire::Utilities::Localization::LocalizableText& ChestTitle() const {
        return chestTitle;
    }

    // {"type": "FactionInfo", "faction": its name or number, "icon": {sprite source},
    //  "effectColor": [r, g, b(, a)], "title" and "chestTitle": "key" or {"key", "default"}};
    // faults are content errors naming the field.
    static void RegisterContentType();
};

class StatDamages {
public:
    static StatDamage Create(Stat stat, float value, bool fatal) {
        return StatDamage::Create(static_cast<std::int32_t>(stat), value, fatal);
    }
    // A blow one more than the agent's Body: it always empties it, and kills.
    static StatDamage ToKill(const IAgent& agent) {
        return Create(Stat::Body, agent.CurrentHP() + 1, true);
    }
};

// The member's name, or its number for a value outside the enumeration.

// The upgrade look of regular staff for a guild level: one step per `upgradesNumber` levels.
int UpgradeLevelForGuildLevel(int guildLevel, int upgradesNumber);

}  // namespace Project
