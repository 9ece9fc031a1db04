#include "agents/model/AgentModel.h"

namespace Project {

namespace {

struct MonsterRange {
    int first;
    int count;
    CenterType center;
};

constexpr MonsterRange MonsterRanges[] = {
    {50, 6, CenterType::Center1},
    {100, 6, CenterType::Center2},
    {150, 6, CenterType::Center3},
    {200, 4, CenterType::Event1},
};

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

CenterType AgentTypeExtensions::ToCenterType(AgentType type) {
    const MonsterRange* range = RangeOf(type);
    return range ? range->center : CenterType::None;
}

std::vector<AgentType> AgentTypeExtensions::CenterMonsters(CenterType center) {
    std::vector<AgentType> types;
    for (const MonsterRange& range : MonsterRanges)
        if (range.center == center)
            for (int i = 0; i < range.count; ++i)
                types.push_back(static_cast<AgentType>(range.first + i));
    return types;
}

int AgentTypeExtensions::MonsterOrdinalNumber(AgentType type) {
    const MonsterRange* range = RangeOf(type);
    return range ? static_cast<int>(type) - range->first : -1;
}

std::string AgentStatName(Stat stat) {
    switch (stat) {
        case Stat::None:
            return "None";
        case Stat::OBSOLETE_1:
            return "OBSOLETE_1";
        case Stat::Time:
            return "Time";
        case Stat::InstantIncome:
            return "InstantIncome";
        case Stat::DataPerMinute:
            return "DataPerMinute";
        case Stat::DataCap:
            return "DataCap";
        case Stat::CashPerMinute:
            return "CashPerMinute";
        case Stat::CashCap:
            return "CashCap";
        case Stat::EnergyProfit:
            return "EnergyProfit";
        case Stat::ParaenergyMoneyMultiplier:
            return "ParaenergyMoneyMultiplier";
        case Stat::ParaenergyProfit:
            return "ParaenergyProfit";
        case Stat::Body:
            return "Body";
        case Stat::OBSOLETE_3:
            return "OBSOLETE_3";
        case Stat::DamagePerSecond:
            return "DamagePerSecond";
        case Stat::Damage:
            return "Damage";
        case Stat::Health:
            return "Health";
        case Stat::Paraenergy:
            return "Paraenergy";
        case Stat::Tropheys:
            return "Tropheys";
        case Stat::DamageBonus:
            return "DamageBonus";
        case Stat::MaxEggNumberFit:
            return "MaxEggNumberFit";
        case Stat::MaxIncubatorTrophyNumber:
            return "MaxIncubatorTrophyNumber";
        case Stat::IncubatorTimer:
            return "IncubatorTimer";
    }
    return std::to_string(static_cast<std::int32_t>(stat));
}

int UpgradeLevelForGuildLevel(int guildLevel, int upgradesNumber) {
    if (upgradesNumber == 0) return 1;
    return guildLevel / upgradesNumber + 1;
}

}  // namespace Project
