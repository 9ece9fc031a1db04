/*
 * Turns authored JSON into the lighting's assets and components, and hands the readers to the
 * content registry under their type names. The two asset readers build a finished config object,
 * while the component readers fill a component that already exists and store asset ids in it, to
 * be resolved when its object is created. Malformed values are reported through the context, which
 * carries the path to the value, so a nested reader takes the context of its own entry.
 */
#include "presentation/world/lighting/LightingContent.h"
#include <nlohmann/json.hpp>
#include <string>

#include "presentation/ui/content/UiJson.h"
#include "presentation/world/WorldJson.h"
#include "presentation/world/lighting/DayNightMaterialsController.h"

namespace Project {

using namespace WorldJson;
using nlohmann::json;
using Platform::Engine::ContentTypes;

namespace {

// "06:30", or {"hours": 6, "minutes": 30}.
IntradayTime ReadStart(const json& v, const ContentContext& at) {
    const json& start = at.Require(v, "start");
    const ContentContext here = at.At("start");
    int hours = 0, minutes = 0;
    if (start.is_string()) {
        const std::string text = start.get<std::string>();
        auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
        // The length is tested first, so the indexes after it stay inside the text. Both hour
        // digits are required: "6:30" has four characters and fails. The reads below count on Fail
        // not returning.
        if (text.size() != 5 || !digit(0) || !digit(1) || text[2] != ':' || !digit(3) || !digit(4))
            here.Fail("expected a time of day \"HH:MM\"");
        // Subtracting '0' turns a character into its value: "06:30" gives 0 * 10 + 6 = 6 hours and
        // 3 * 10 + 0 = 30 minutes.
        hours = (text[0] - '0') * 10 + (text[1] - '0');
        minutes = (text[3] - '0') * 10 + (text[4] - '0');
    } else if (start.is_object()) {
        here.Fields(start, {"hours", "minutes"});
        hours = here.Int32(start, "hours", 0);
        minutes = here.Int32(start, "minutes", 0);
    } else {
        here.Fail("expected \"HH:MM\" or {\"hours\", \"minutes\"}");
    }
    // Applies to both forms: "24:00" has the right shape and passes the digit test, yet is refused
    // here, so midnight has to be written as hour 0.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        here.Fail("a time of day is from 00:00 to 23:59");
    return IntradayTime(hours, minutes);
}

std::unique_ptr<Platform::Engine::Asset> ReadPresets(const json& v, const ContentContext& at) {
    auto config = std::make_unique<DayNightPresetsConfig>();
    Each(v, "presets", at, [&](const json& entry, const ContentContext& here) {
        here.Fields(entry, {"start", "tint", "saturation"});
        DayNightPreset preset;
        preset.start = ReadStart(entry, here);
        // The preset's own defaults serve as fallbacks, so an entry with just a start is white
        // with saturation 1.
        preset.tint = Platform::Engine::ReadColor(entry, "tint", preset.tint, here);
        preset.saturation = Number(entry, "saturation", 1, here, 0, 10);
        config->presets.push_back(preset);
    });
    // The blend needs a preset to start from, and looks for the next one in array order.
    if (config->presets.empty()) at.At("presets").Fail("the day needs at least one preset");
    // Equal starts pass, since the test is strict. Order is not called here: an unsorted list is
    // refused rather than rearranged, and the error points at the later entry of the pair.
    for (std::size_t i = 1; i < config->presets.size(); ++i)
        if (config->presets[i].start < config->presets[i - 1].start)
            at.At("presets").At(i).Fail("presets must be in order of their start times");
    return config;
}

std::unique_ptr<Platform::Engine::Asset> ReadFog(const json& v, const ContentContext& at) {
    auto fog = std::make_unique<FogPresetConfig>();
    // Each field hands its current value in as the fallback, so the defaults stay in
    // FogPresetConfig alone.
    fog->startHeight = Number(v, "startHeight", fog->startHeight, at);
    fog->startFalloff = Number(v, "startFalloff", fog->startFalloff, at);
    fog->targetHeight = Number(v, "targetHeight", fog->targetHeight, at);
    fog->targetFalloff = Number(v, "targetFalloff", fog->targetFalloff, at);
    fog->startBrightness = Number(v, "startBrightness", fog->startBrightness, at);
    fog->targetBrightness = Number(v, "targetBrightness", fog->targetBrightness, at);
    // The share of the way is the time over this: 0 would divide by zero.
    fog->transitionTime = Number(v, "transitionTime", fog->transitionTime, at, 0.001f, 3600);
    return fog;
}

MaterialColorChanger::ColorInfo ReadColorInfo(const json& v, std::string_view key,
                                              const ContentContext& at) {
    MaterialColorChanger::ColorInfo info;
    auto it = v.find(key);
    // A missing key is no error: the colour stays white with saturation 1. A key that is present
    // must hold an object.
    if (it == v.end()) return info;
    const ContentContext here = at.At(key);
    if (!it->is_object()) here.Fail("expected {\"color\", \"saturation\"}");
    here.Fields(*it, {"color", "saturation"});
    info.color = Platform::Engine::ReadColor(*it, "color", info.color, here);
    info.saturation = Number(*it, "saturation", 1, here, 0, 10);
    return info;
}

}  // namespace

void RegisterLightingContent() {
    ContentTypes::RegisterAsset("DayNightPresetsConfig", {"presets"}, ReadPresets);
    ContentTypes::RegisterAsset("FogPresetConfig",
                                {"startHeight", "startFalloff", "targetHeight", "targetFalloff",
                                 "startBrightness", "targetBrightness", "transitionTime"},
                                ReadFog);
    Register<DayNightMaterialsController>(
        "DayNightMaterialsController", {"config", "startMaterials", "fogConfig", "shadowMaterials"},
        [](DayNightMaterialsController& c, const json& v, const ContentContext& at) {
            c.configAsset = AssetId(v, "config", at);
            c.startMaterialAssets = AssetIds(v, "startMaterials", at);
            c.fogConfigAsset = AssetId(v, "fogConfig", at);
            c.shadowMaterialAssets = AssetIds(v, "shadowMaterials", at);
        });
    Register<MaterialColorChanger>(
        "MaterialColorChanger",
        {"source", "modifySharedMaterial", "activeColor", "passiveColor", "transitionDuration",
         "renderers"},
        [](MaterialColorChanger& c, const json& v, const ContentContext& at) {
            c.sourceAsset = AssetId(v, "source", at);
            c.modifySharedMaterial = at.Bool(v, "modifySharedMaterial", false);
            c.activeColor = ReadColorInfo(v, "activeColor", at);
            c.passiveColor = ReadColorInfo(v, "passiveColor", at);
            // 0 is within the range here, unlike the fog's transitionTime, which starts at 0.001.
            c.transitionDuration = Number(v, "transitionDuration", 0.1f, at, 0, 3600);
            Each(v, "renderers", at, [&](const json& entry, const ContentContext& here) {
                here.Fields(entry, {"renderer", "materialIndex"});
                MaterialColorChanger::RendererInfo info;
                info.renderer = Core::UI::Json::ReadLink<Platform::Engine::MeshRenderer>(
                    entry, "renderer", here);
                info.materialIndex = here.Int32(entry, "materialIndex", 0);
                // Int32 is given no lower bound, so a negative index is refused here, with the
                // path of the entry's own field.
                if (info.materialIndex < 0) here.At("materialIndex").Fail("expected 0 or more");
                c.renderers.push_back(std::move(info));
            });
        });
}

}  // namespace Project
