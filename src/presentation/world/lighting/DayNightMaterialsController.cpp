/*
 * Drives material parameters from two separate timers. While active, the controller blends tint
 * and saturation from the time of day; a fog transition steps height, falloff and shadow
 * brightness between start and target values. Tint and fog go to the listed materials and to the
 * outdoors copies made on demand, and the current values are kept so that a new copy starts in
 * step with the rest. MaterialColorChanger works independently: it fades one material, shared or
 * its own copy, between two colours and undoes its change when destroyed.
 */
#include "presentation/world/lighting/DayNightMaterialsController.h"

#include <algorithm>

#include "framework/assets/AssetSystem.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/rx/FrameObservables.h"

namespace Project {

using Platform::Engine::Color;
using Platform::Engine::Material;

namespace {

// The shaders' parameter ids, looked up once.
struct Ids {
    int tint = Material::PropertyToID("_TintColor");
    int saturation = Material::PropertyToID("_Saturation");
    int fogStart = Material::PropertyToID("_FogYStartPos");
    int fogHeight = Material::PropertyToID("_FogHeight");
    int brightness = Material::PropertyToID("_Brightness");
    int baseColor = Material::PropertyToID("_BaseColor");
};

const Ids& Id() {
    static const Ids ids;
    return ids;
}

// A pointer that is already set wins; the asset id is only a fallback, and 0 means there is none.
template <typename T>
const T* Resolve(const T* current, std::int32_t asset) {
    if (current || asset == 0) return current;
    return Core::AssetSystem::GetObject<T>(asset);
}

}  // namespace

// --- DayNightMaterialsController -------------------------------------------------------------

void DayNightMaterialsController::Awake() {
    // Activate, OutdoorsMaterial and ActivateFog call this themselves, as they may come before the
    // engine does. A second run would append the resolved assets again.
    if (created) return;
    created = true;
    config = Resolve(config, configAsset);
    fogConfig = Resolve(fogConfig, fogConfigAsset);
    for (std::int32_t id : startMaterialAssets)
        if (auto* m = Core::AssetSystem::GetObject<Material>(id)) startMaterials.push_back(m);
    for (std::int32_t id : shadowMaterialAssets)
        if (auto* m = Core::AssetSystem::GetObject<Material>(id)) shadowMaterials.push_back(m);
    // Nulls and repeats are dropped, so A, null, B, A becomes A, B, and ForEachTinted can
    // dereference without a check. Repeats also arise in a clone, which copies both the resolved
    // list and the ids.
    for (Material* m : startMaterials)
        if (m && std::find(materials.begin(), materials.end(), m) == materials.end())
            materials.push_back(m);
    skins.reserve(20);
    currentHeight = Fog().startHeight;
    currentFalloff = Fog().startFalloff;
}

const FogPresetConfig& DayNightMaterialsController::Fog() const {
    static const FogPresetConfig defaults;
    return fogConfig ? *fogConfig : defaults;
}

template <typename F>
void DayNightMaterialsController::ForEachTinted(F write) {
    for (Material* m : materials)
        write(*m);
    for (auto& [regular, outdoors] : skins)
        write(*outdoors);
}

void DayNightMaterialsController::Activate(IntradayTimeController& clock) {
    Awake();
    // Held as a plain pointer, so the clock has to live until Deactivate().
    intradayTimeController = &clock;
    isActive = true;
    // Tints at once instead of after the first interval. isActive must be true by now, or the
    // values would be computed but not written.
    AdjustMaterials();
    sub =
        Platform::Rx::Interval(TintInterval).Subscribe([this](std::int64_t) { AdjustMaterials(); });
}

// Stops both timers, so a fog transition halts where it is. The materials keep their last values,
// and so does elapsedFogTransition, from which a later ActivateFog goes on.
void DayNightMaterialsController::Deactivate() {
    isActive = false;
    sub.Dispose();
    fogTransitionSub.Dispose();
    intradayTimeController = nullptr;
}

void DayNightMaterialsController::AdjustMaterials() {
    if (!config || !intradayTimeController) return;
    const DayTint blend = BlendDayTint(*config, intradayTimeController->CenterTimeOfDay());
    currentTint = blend.tint;
    currentSaturation = blend.saturation;
    if (!isActive) return;
    ForEachTinted([&](Material& m) {
        m.SetColor(Id().tint, currentTint);
        m.SetFloat(Id().saturation, currentSaturation);
    });
}

// Makes one copy per regular material on first request and returns the same one after that. skins
// owns it; the caller gets a borrowed pointer.
Material* DayNightMaterialsController::OutdoorsMaterial(Material* regularMaterial) {
    if (!regularMaterial) return nullptr;
    Awake();
    if (auto it = skins.find(regularMaterial); it != skins.end()) return it->second.get();
    auto made = regularMaterial->Copy();
    Material* outdoors = made.get();
    skins.emplace(regularMaterial, std::move(made));
    // Without these writes the copy would show its source's values until the next timer step, and
    // fog has no steps outside a transition.
    outdoors->SetColor(Id().tint, currentTint);
    outdoors->SetFloat(Id().saturation, currentSaturation);
    outdoors->SetFloat(Id().fogStart, currentHeight);
    outdoors->SetFloat(Id().fogHeight, currentFalloff);
    return outdoors;
}

// Turning round midway continues from the elapsed time: at 4 of 10, a change to falling runs from
// 4 down to 0. The old timer is dropped first so that two do not step the same value.
void DayNightMaterialsController::ActivateFog(bool rising) {
    Awake();
    isFogRising = rising;
    fogTransitionSub.Dispose();
    fogTransitionSub =
        Platform::Rx::Interval(FogInterval).Subscribe([this](std::int64_t) { AdjustFog(); });
}

void DayNightMaterialsController::AdjustFog() {
    const FogPresetConfig& fog = Fog();
    elapsedFogTransition += static_cast<float>(isFogRising ? FogInterval : -FogInterval);
    // Judged before the clamp, which would hide the overshoot. The comparisons are strict: with
    // steps of 1 and a time of 2, rising gives 1, 2, then 3, which ends the transition and is
    // clamped back to 2.
    const bool ends = elapsedFogTransition < 0 || elapsedFogTransition > fog.transitionTime;
    const float time = std::max(fog.transitionTime, 0.0f);
    elapsedFogTransition = std::clamp(elapsedFogTransition, 0.0f, time);
    // A transition time of 0 is a jump to the end it heads for.
    const float f = time > 0 ? std::clamp(elapsedFogTransition / time, 0.0f, 1.0f)
                             : (isFogRising ? 1.0f : 0.0f);
    // Linear blend: start 10, target 30 and f = 0.25 give 15.
    currentHeight = fog.startHeight + (fog.targetHeight - fog.startHeight) * f;
    currentFalloff = fog.startFalloff + (fog.targetFalloff - fog.startFalloff) * f;
    currentBrightness = fog.startBrightness + f * (fog.targetBrightness - fog.startBrightness);
    ForEachTinted([&](Material& m) {
        m.SetFloat(Id().fogStart, currentHeight);
        m.SetFloat(Id().fogHeight, currentFalloff);
    });
    for (Material* m : shadowMaterials)
        if (m) m->SetFloat(Id().brightness, currentBrightness);
    if (ends) fogTransitionSub.Dispose();
}

void DayNightMaterialsController::OnDestroy() {
    // The timers stop first so that no later step overwrites the reset. The listed materials are
    // not owned here and would otherwise keep the last tint and fog.
    Deactivate();
    ForEachTinted([](Material& m) {
        m.SetColor(Id().tint, Color{1, 1, 1, 1});
        m.SetFloat(Id().saturation, 1);
        m.SetFloat(Id().fogStart, FogPresetConfig::DefaultHeight);
        m.SetFloat(Id().fogHeight, FogPresetConfig::DefaultFalloff);
    });
    for (Material* m : shadowMaterials)
        if (m) m->SetFloat(Id().brightness, FogPresetConfig::DefaultBrightness);
}

// created, materials and skins are left out, so the clone builds its own in its own Awake.
std::unique_ptr<Platform::Engine::Behaviour> DayNightMaterialsController::Clone() const {
    auto copy = std::make_unique<DayNightMaterialsController>();
    copy->config = config;
    copy->startMaterials = startMaterials;
    copy->fogConfig = fogConfig;
    copy->shadowMaterials = shadowMaterials;
    copy->configAsset = configAsset;
    copy->fogConfigAsset = fogConfigAsset;
    copy->startMaterialAssets = startMaterialAssets;
    copy->shadowMaterialAssets = shadowMaterialAssets;
    return copy;
}

// --- MaterialColorChanger --------------------------------------------------------------------

void MaterialColorChanger::Awake() {
    if (!source && sourceAsset != 0) source = Core::AssetSystem::GetObject<Material>(sourceAsset);
    if (!source) return;
    if (modifySharedMaterial) {
        // The shared material is changed in place, so its colour and saturation are remembered for
        // OnDestroy.
        instance = source;
        sourceColor = source->HasProperty(Id().tint) ? source->GetColor(Id().tint)
                                                     : source->GetColor(Id().baseColor);
        sourceSaturation = source->GetFloat(Id().saturation);
        return;
    }
    copy = source->Copy();
    instance = copy.get();
    for (auto& info : renderers) {
        auto* renderer = info.renderer.Get(*this);
        // The copy goes only into the listed slots; an entry without a renderer or with an index
        // out of range is skipped.
        if (!renderer || info.materialIndex < 0 ||
            static_cast<std::size_t>(info.materialIndex) >= renderer->sharedMaterials.size())
            continue;
        renderer->sharedMaterials[static_cast<std::size_t>(info.materialIndex)] = instance;
    }
}

void MaterialColorChanger::Write(const ColorInfo& value) {
    if (!instance) return;
    // Awake and OnDestroy choose the property the same way; if they differed, the saved colour
    // would be restored to another parameter.
    instance->SetColor(instance->HasProperty(Id().tint) ? Id().tint : Id().baseColor, value.color);
    if (instance->HasProperty(Id().saturation))
        instance->SetFloat(Id().saturation, value.saturation);
}

void MaterialColorChanger::Animate(ColorInfo from, ColorInfo to) {
    // An inactive object, or one without a material, is left as it is and does not jump to the end
    // colour either.
    if (!GetSceneObject().ActiveInHierarchy() || !instance) return;
    const float duration = transitionDuration;
    auto at = [from, to, duration](float time) {
        // With a duration of 2, time 0.5 gives t = 0.25, so a red going from 0 to 1 is written as
        // 0.25.
        const float t = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
        ColorInfo value;
        value.color = {from.color.r + (to.color.r - from.color.r) * t,
                       from.color.g + (to.color.g - from.color.g) * t,
                       from.color.b + (to.color.b - from.color.b) * t,
                       from.color.a + (to.color.a - from.color.a) * t};
        value.saturation = from.saturation + (to.saturation - from.saturation) * t;
        return value;
    };
    if (duration <= 0) {
        Write(to);
        return;
    }
    Write(at(0));  // the first step runs at once, as a routine's does
    // The lambda carries its own time from step to step, hence mutable; it returns true to go on
    // and false once the exact end colour is written.
    StartRoutine([this, at, to, duration, time = 0.0f](float deltaTime) mutable {
        time += deltaTime;
        if (time < duration) {
            Write(at(time));
            return true;
        }
        Write(to);
        return false;
    });
}

void MaterialColorChanger::OnDestroy() {
    if (modifySharedMaterial) {
        // instance is null when no source was found, and then there is nothing to restore.
        if (instance) {
            instance->SetColor(instance->HasProperty(Id().tint) ? Id().tint : Id().baseColor,
                               sourceColor);
            if (instance->HasProperty(Id().saturation))
                instance->SetFloat(Id().saturation, sourceSaturation);
        }
        return;
    }
    // The copy goes with this component: renderers still drawing with it get the source back.
    for (auto& info : renderers)
        if (auto* renderer = info.renderer.Get(*this))
            for (auto*& m : renderer->sharedMaterials)
                if (m == instance) m = source;
}

// instance and copy are not carried over: unless modifySharedMaterial is set, each clone makes its
// own copy in Awake and fades separately.
std::unique_ptr<Platform::Engine::Behaviour> MaterialColorChanger::Clone() const {
    auto made = std::make_unique<MaterialColorChanger>();
    made->source = source;
    made->sourceAsset = sourceAsset;
    made->modifySharedMaterial = modifySharedMaterial;
    made->activeColor = activeColor;
    made->passiveColor = passiveColor;
    made->transitionDuration = transitionDuration;
    for (const auto& info : renderers)
        made->renderers.push_back({info.renderer.CloneFor(*this), info.materialIndex});
    return made;
}

}  // namespace Project
