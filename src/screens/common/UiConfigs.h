#pragma once

#include <string>
#include <vector>

#include "economy/core/wallet/Currency.h"
#include "facility/facilities/FacilityTypes.h"
#include "facility/modules/ModuleTypes.h"
#include "platform/assets/Asset.h"
#include "platform/math/Vector.h"
#include "studio_library/localization/Localization.h"

namespace Project {

// The icons, stat titles and colours of every screen; the event tables come first in an event
// center.
class StatsUiConfig : public Platform::Engine::ScriptableObject {
public:
    template <typename T>
    struct IconInfo {
        T key{};
        const Platform::Engine::Sprite* icon = nullptr;
    };
    struct StatInfo : IconInfo<Stat> {
        // A larger value is better.
        bool positiveStat = true;
    };
    struct StatData {
        Larkspire::Utilities::Localization::LocalizableText title;
    };

    std::vector<IconInfo<Currency>> currencies;
    std::vector<IconInfo<Currency>> eventCurrencies;
    std::vector<StatInfo> stats;
    std::vector<StatInfo> eventStats;
    StatData body;
    StatData damage;
    StatData health;
    StatData paraenergy;
    Platform::Engine::Color positiveDeltaColor{1, 1, 1, 1};
    Platform::Engine::Color negativeDeltaColor{1, 1, 1, 1};
    Platform::Engine::Color zeroColor{1, 1, 1, 1};
    Platform::Engine::Color textColor{1, 1, 1, 1};

    static const StatInfo* GetStatInfo(const std::vector<StatInfo>& list, Stat stat);
    const Platform::Engine::Sprite* GetStatPicture(Stat stat) const;
    const Platform::Engine::Sprite* GetEventStatPicture(Stat stat) const;
    // True when the stat has no entry or its entry is positive.
    bool IsPositive(Stat stat) const;
    // The titled stats' localized titles; any other stat gives its member's name.
    std::string GetStatName(Stat stat) const;
    static const IconInfo<Currency>* GetCurrencyInfo(const std::vector<IconInfo<Currency>>& list,
                                                     Currency currency);
    const Platform::Engine::Sprite* GetCurrencyPicture(Currency currency) const;
    const Platform::Engine::Sprite* GetEventCurrencyPicture(Currency currency) const;
};

// The camera's zoom range (x the largest, y the smallest) and angles.
class CameraSettings : public Platform::Engine::ScriptableObject {
public:
    Platform::Vector2 zoom{20, 8};
    Platform::Vector3 eulerAngles{45, 45, 0};

    float MinZoom() const { return zoom.y; }
    float MaxZoom() const { return zoom.x; }
    Platform::Vector3 EulerAngles() const { return eulerAngles; }
};

// The camera's zoom and focus offset per room type (one instance for rooms, one for clusters).
class ModulesUiConfig : public Platform::Engine::ScriptableObject {
public:
    struct ModuleZoomEntry {
        ModuleType moduleType = ModuleType::None;
        float zoom = 0;
        Platform::Vector2 focusOffset{-30, 30};
    };
    std::vector<ModuleZoomEntry> zoom;
    float defaultZoom = 30;
    Platform::Vector2 defaultOffset{-30, 30};

    // The first matching entry's zoom, else the default.
    float GetZoom(ModuleType moduleType) const;
    // The first matching entry's offset, else the default, as (x, 0, y).
    Platform::Vector3 GetOffset(ModuleType moduleType) const;
};

namespace UI::General {

// A text and the colour to show it in.
struct TextInfo {
    Platform::Engine::Color color{1, 1, 1, 1};
    std::string text;
};

}  // namespace UI::General

}  // namespace Project
