/*
 * Registers the JSON readers for the content that the common screens share: the stats, camera and
 * module settings assets, plus the fillers of StaffStatInfo and UiHelper. Each registration pairs
 * a type name and its accepted fields with a function that builds or fills the object and reports
 * a bad value through the context, at the field concerned. UiHelper refers to the config types as
 * resources, so their readers and its own work together. The small helpers above turn names and
 * icon lists into typed values.
 */
#include "screens/common/CommonScreensContent.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/looks/LooksJson.h"
#include "screens/common/UiHelper.h"

namespace Project {

namespace {

using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;
using Platform::Engine::Sprite;

// The stats a content file can name: ReadStatName searches this list, so a new Stat stays unknown
// to content until it is added here. The None and obsolete entries keep their names readable as
// well.
constexpr std::array AllStats = {
    Stat::None,
    Stat::OBSOLETE_1,
    Stat::Time,
    Stat::InstantIncome,
    Stat::DataPerMinute,
    Stat::DataCap,
    Stat::CashPerMinute,
    Stat::CashCap,
    Stat::EnergyProfit,
    Stat::ParaenergyMoneyMultiplier,
    Stat::ParaenergyProfit,
    Stat::Body,
    Stat::OBSOLETE_3,
    Stat::DamagePerSecond,
    Stat::Damage,
    Stat::Health,
    Stat::Paraenergy,
    Stat::Tropheys,
    Stat::DamageBonus,
    Stat::MaxEggNumberFit,
    Stat::MaxIncubatorTrophyNumber,
    Stat::IncubatorTimer,
};

// The name must equal a CurrencyName exactly, including case. A value that is not a string skips
// the search and ends in the same failure as an unknown name.
Currency ReadCurrencyName(const json& v, std::string_view key, const ContentContext& at) {
    const json& value = at.Require(v, key);
    if (value.is_string())
        for (Currency c : AllCurrencies)
            if (value.get<std::string>() == CurrencyName(c)) return c;
    at.At(key).Fail("expected a currency name");
    return Currency::Cash;
}

// Works like ReadCurrencyName, but over AllStats; if two stats shared a name, the earlier entry in
// that list would win.
Stat ReadStatName(const json& v, std::string_view key, const ContentContext& at) {
    const json& value = at.Require(v, key);
    if (value.is_string())
        for (Stat s : AllStats)
            if (value.get<std::string>() == StatName(s)) return s;
    at.At(key).Fail("expected a stat name");
    return Stat::None;
}

std::vector<StatsUiConfig::IconInfo<Currency>> ReadCurrencyIcons(const json& v,
                                                                 std::string_view key,
                                                                 const ContentContext& at) {
    using Info = StatsUiConfig::IconInfo<Currency>;
    // The reader runs once per element with a context of its own, so a failure names the element
    // at fault. Repeated currencies are not merged here: two entries with the same key both stay
    // in the result.
    return Core::UI::Json::ReadArray<Info>(v, key, at, [](const json& e, const ContentContext& c) {
        c.Fields(e, {"key", "icon"});
        Info info;
        info.key = ReadCurrencyName(e, "key", c);
        info.icon = Core::UI::Json::ReadResource<Sprite>(e, "icon", c);
        return info;
    });
}

std::vector<StatsUiConfig::StatInfo> ReadStatIcons(const json& v, std::string_view key,
                                                   const ContentContext& at) {
    using Info = StatsUiConfig::StatInfo;
    return Core::UI::Json::ReadArray<Info>(v, key, at, [](const json& e, const ContentContext& c) {
        c.Fields(e, {"key", "icon", "positiveStat"});
        Info info;
        info.key = ReadStatName(e, "key", c);
        info.icon = Core::UI::Json::ReadResource<Sprite>(e, "icon", c);
        // An entry without this field counts as a positive stat, so content has to state false
        // explicitly.
        info.positiveStat = c.Bool(e, "positiveStat", true);
        return info;
    });
}

// The block is optional: without the key the result is a default StatData. When it is present,
// title is its one accepted field, and failures are reported under the block's key.
StatsUiConfig::StatData ReadStatData(const json& v, std::string_view key,
                                     const ContentContext& at) {
    StatsUiConfig::StatData data;
    auto it = v.find(key);
    if (it == v.end()) return data;
    at.At(key).Fields(*it, {"title"});
    data.title = Core::UI::Json::ReadLocalizableText(*it, "title", at.At(key));
    return data;
}

}  // namespace

// Has to run before content using these type names is loaded, since the loader finds the readers
// by the names registered here.
void RegisterCommonScreensContent() {
    ContentTypes::RegisterAsset(
        "StatsUiConfig",
        {"currencies", "eventCurrencies", "stats", "eventStats", "body", "damage", "health",
         "paraenergy", "positiveDeltaColor", "negativeDeltaColor", "zeroColor", "textColor"},
        [](const json& v, const ContentContext& at) {
            auto config = std::make_unique<StatsUiConfig>();
            config->currencies = ReadCurrencyIcons(v, "currencies", at);
            config->eventCurrencies = ReadCurrencyIcons(v, "eventCurrencies", at);
            config->stats = ReadStatIcons(v, "stats", at);
            config->eventStats = ReadStatIcons(v, "eventStats", at);
            config->body = ReadStatData(v, "body", at);
            config->damage = ReadStatData(v, "damage", at);
            config->health = ReadStatData(v, "health", at);
            config->paraenergy = ReadStatData(v, "paraenergy", at);
            // Stands in for each of the four colors the content leaves out.
            const Platform::Engine::Color white{1, 1, 1, 1};
            config->positiveDeltaColor =
                Platform::Engine::ReadColor(v, "positiveDeltaColor", white, at);
            config->negativeDeltaColor =
                Platform::Engine::ReadColor(v, "negativeDeltaColor", white, at);
            config->zeroColor = Platform::Engine::ReadColor(v, "zeroColor", white, at);
            config->textColor = Platform::Engine::ReadColor(v, "textColor", white, at);
            return config;
        });
    ContentTypes::RegisterAsset(
        "CameraSettings", {"zoom", "eulerAngles"}, [](const json& v, const ContentContext& at) {
            auto settings = std::make_unique<CameraSettings>();
            // The struct's own initial values serve as defaults, so a missing field keeps them.
            // The check below still applies to the resulting zoom.
            settings->zoom = Core::UI::Json::ReadVector2(v, "zoom", settings->zoom, at);
            settings->eulerAngles =
                Core::UI::Json::ReadVector3(v, "eulerAngles", settings->eulerAngles, at);
            // x is the largest zoom and y the smallest. The pair 40, 10 passes and so does 20, 20,
            // while 10, 40 and 5, 0 fail. Because the whole condition is negated, a NaN fails as
            // well.
            if (!(settings->zoom.x >= settings->zoom.y && settings->zoom.y > 0))
                at.At("zoom").Fail("expected the largest zoom, then a smaller one above 0");
            return settings;
        });
    ContentTypes::RegisterAsset(
        "ModulesUiConfig", {"zoom", "defaultZoom", "defaultOffset"},
        [](const json& v, const ContentContext& at) {
            auto config = std::make_unique<ModulesUiConfig>();
            using Entry = ModulesUiConfig::ModuleZoomEntry;
            config->zoom = Core::UI::Json::ReadArray<Entry>(
                v, "zoom", at, [](const json& e, const ContentContext& c) {
                    c.Fields(e, {"moduleType", "zoom", "focusOffset"});
                    Entry entry;
                    // A missing type reads as 0, which lies outside the accepted values, so the
                    // field is in effect required.
                    const std::int32_t type = c.Int32(e, "moduleType", 0);
                    // Accepts 100 to 111, both ends included, and 700: 111 passes and 112 fails.
                    // The test comes before the cast because static_cast would turn any number
                    // into a ModuleType without complaint.
                    if (!((type >= 100 && type <= 111) || type == 700))
                        c.At("moduleType").Fail("expected a room type");
                    entry.moduleType = static_cast<ModuleType>(type);
                    entry.zoom = Core::UI::Json::ReadFloat(e, "zoom", 0, c);
                    entry.focusOffset =
                        Core::UI::Json::ReadVector2(e, "focusOffset", entry.focusOffset, c);
                    // The default of 0 fails here too, so each entry has to give its own zoom,
                    // unlike focusOffset, which may be left out.
                    if (!(entry.zoom > 0)) c.At("zoom").Fail("expected a zoom above 0");
                    return entry;
                });
            // Content without a default zoom gets 30; unlike the zoom of an entry, this value is
            // not range-checked.
            config->defaultZoom = Core::UI::Json::ReadFloat(v, "defaultZoom", 30, at);
            config->defaultOffset =
                Core::UI::Json::ReadVector2(v, "defaultOffset", config->defaultOffset, at);
            return config;
        });
    // Fills an existing object with links to other scene parts, rather than building an asset as
    // the registrations above do.
    Core::UI::Json::RegisterFilled<StaffStatInfo>(
        "StaffStatInfo", {"icon", "bar", "label", "iconParticle"},
        [](StaffStatInfo& s, const json& v, const ContentContext& at) {
            s.icon = Core::UI::Json::ReadLink<Platform::Ui::Image>(v, "icon", at);
            s.bar = Core::UI::Json::ReadLink<Core::UI::ProgressBar>(v, "bar", at);
            s.label = Core::UI::Json::ReadLink<Platform::Ui::Text>(v, "label", at);
            s.iconParticle =
                Core::UI::Json::ReadLink<Platform::Engine::SceneObject>(v, "iconParticle", at);
        });
    Core::UI::Json::RegisterFilled<UiHelper>(
        "UiHelper",
        {"statsUiConfig", "modulesUiConfig", "modulesClusterUiConfig", "cameraZoomSpeed",
         "cameraFocusSpeed", "cameraFocusOffset", "facilities"},
        [](UiHelper& h, const json& v, const ContentContext& at) {
            h.statsUiConfig = Core::UI::Json::ReadResource<StatsUiConfig>(v, "statsUiConfig", at);
            // The stats config is the one resource here that must be present; the two module
            // configs are stored as read, without a null check.
            if (h.statsUiConfig == nullptr)
                at.At("statsUiConfig").Fail("expected the stats config");
            h.modulesUiConfig =
                Core::UI::Json::ReadResource<ModulesUiConfig>(v, "modulesUiConfig", at);
            h.modulesClusterUiConfig =
                Core::UI::Json::ReadResource<ModulesUiConfig>(v, "modulesClusterUiConfig", at);
            h.cameraZoomSpeed = Core::UI::Json::ReadFloat(v, "cameraZoomSpeed", 80, at);
            h.cameraFocusSpeed = Core::UI::Json::ReadFloat(v, "cameraFocusSpeed", 120, at);
            // Leaving the speeds out gives 80 and 120, which pass, so these checks catch an
            // explicit zero or negative value.
            if (!(h.cameraZoomSpeed > 0)) at.At("cameraZoomSpeed").Fail("expected a speed above 0");
            if (!(h.cameraFocusSpeed > 0))
                at.At("cameraFocusSpeed").Fail("expected a speed above 0");
            h.cameraFocusOffset =
                Core::UI::Json::ReadVector3(v, "cameraFocusOffset", h.cameraFocusOffset, at);
            auto it = v.find("facilities");
            // The list is optional, and without it h.facilities is left as it was. Entries are
            // appended in file order.
            if (it != v.end()) {
                if (!it->is_array()) at.At("facilities").Fail("expected an array");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    try {
                        h.facilities.push_back(Project::FacilityInfo::FromJson((*it)[i], ""));
                    } catch (const std::invalid_argument& e) {
                        at.At("facilities").At(i).Fail(e.what());
                    }
                }
            }
        });
}

}  // namespace Project
