#include "screens/common/UiConfigs.h"

#include <string>

namespace Project {

const StatsUiConfig::StatInfo* StatsUiConfig::GetStatInfo(const std::vector<StatInfo>& list,
                                                          Stat stat) {
    for (const auto& info : list)
        if (info.key == stat) return &info;
    return nullptr;
}

const Platform::Engine::Sprite* StatsUiConfig::GetStatPicture(Stat stat) const {
    const StatInfo* info = GetStatInfo(stats, stat);
    return info ? info->icon : nullptr;
}

const Platform::Engine::Sprite* StatsUiConfig::GetEventStatPicture(Stat stat) const {
    const StatInfo* info = GetStatInfo(eventStats, stat);
    return info ? info->icon : nullptr;
}

bool StatsUiConfig::IsPositive(Stat stat) const {
    const StatInfo* info = GetStatInfo(stats, stat);
    return info == nullptr || info->positiveStat;
}

std::string StatsUiConfig::GetStatName(Stat stat) const {
    switch (stat) {
        case Stat::Body:
            return body.title.Localize();
        case Stat::DamagePerSecond:
        case Stat::Damage:
            return damage.title.Localize();
        case Stat::Health:
            return health.title.Localize();
        case Stat::Paraenergy:
            return paraenergy.title.Localize();
        default:
            return StatName(stat);
    }
}

const StatsUiConfig::IconInfo<Currency>* StatsUiConfig::GetCurrencyInfo(
    const std::vector<IconInfo<Currency>>& list, Currency currency) {
    for (const auto& info : list)
        if (info.key == currency) return &info;
    return nullptr;
}

const Platform::Engine::Sprite* StatsUiConfig::GetCurrencyPicture(Currency currency) const {
    const auto* info = GetCurrencyInfo(currencies, currency);
    return info ? info->icon : nullptr;
}

const Platform::Engine::Sprite* StatsUiConfig::GetEventCurrencyPicture(Currency currency) const {
    const auto* info = GetCurrencyInfo(eventCurrencies, currency);
    return info ? info->icon : nullptr;
}

float ModulesUiConfig::GetZoom(ModuleType moduleType) const {
    for (const auto& entry : zoom)
        if (entry.moduleType == moduleType) return entry.zoom;
    return defaultZoom;
}

Platform::Vector3 ModulesUiConfig::GetOffset(ModuleType moduleType) const {
    Platform::Vector2 offset = defaultOffset;
    for (const auto& entry : zoom)
        if (entry.moduleType == moduleType) {
            offset = entry.focusOffset;
            break;
        }
    return {offset.x, 0, offset.y};
}

}  // namespace Project
