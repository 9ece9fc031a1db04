#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/lighting/DayNightPresets.h"

namespace Project {

class IntradayTimeController;

// The look of a center's world by its day clock: every 2.17 s while active it blends the day's
// presets at the clock's time and writes the tint and saturation to its shared materials and to
// the outdoors copies it made; a height fog rises and falls through the same materials in 0.07 s
// steps. Destroyed, it puts every material back to the neutral look.
class DayNightMaterialsController : public Platform::Engine::Behaviour {
public:
    static constexpr double TintInterval = 2.17;  // seconds
    static constexpr double FogInterval = 0.07;   // seconds

    const DayNightPresetsConfig* config = nullptr;
    std::vector<Platform::Engine::Material*> startMaterials;
    const FogPresetConfig* fogConfig = nullptr;
    std::vector<Platform::Engine::Material*> shadowMaterials;
    // Authored asset ids, resolved through the asset system when the object is created for the
    // pointers above that are not set.
    std::int32_t configAsset = 0;
    std::int32_t fogConfigAsset = 0;
    std::vector<std::int32_t> startMaterialAssets;
    std::vector<std::int32_t> shadowMaterialAssets;

    // The clock must outlive the activation: the center calls Deactivate before its time stops.
    void Activate(IntradayTimeController& clock);
    void Deactivate();
    bool IsActive() const { return isActive; }
    // The outdoors copy of a material: made once, then kept and tinted like the others.
    Platform::Engine::Material* OutdoorsMaterial(Platform::Engine::Material* regularMaterial);
    void EnableFog() { ActivateFog(true); }
    void DisableFog() { ActivateFog(false); }

    void AdjustMaterials();
    void AdjustFog();

    Platform::Engine::Color CurrentTint() const { return currentTint; }
    float CurrentSaturation() const { return currentSaturation; }
    float CurrentHeight() const { return currentHeight; }
    float CurrentFalloff() const { return currentFalloff; }
    float CurrentBrightness() const { return currentBrightness; }
    float ElapsedFogTransition() const { return elapsedFogTransition; }
    bool IsFogTransitionRunning() const { return fogTransitionSub.IsActive(); }
    const std::vector<Platform::Engine::Material*>& Materials() const { return materials; }

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ActivateFog(bool rising);
    const FogPresetConfig& Fog() const;
    template <typename F>
    void ForEachTinted(F write);

    std::vector<Platform::Engine::Material*> materials;
    std::unordered_map<Platform::Engine::Material*, std::unique_ptr<Platform::Engine::Material>>
        skins;
    IntradayTimeController* intradayTimeController = nullptr;
    Platform::Rx::Subscription sub;
    Platform::Engine::Color currentTint{1, 1, 1, 1};
    float currentSaturation = 1;
    bool isActive = false;
    bool isFogRising = false;
    float elapsedFogTransition = 0;
    float currentBrightness = 0;
    float currentHeight = 0;
    float currentFalloff = 0;
    Platform::Rx::Subscription fogTransitionSub;
    bool created = false;
};

// Animates one object's material between an active and a passive colour (the containment cells
// show their occupant so).
class MaterialColorChanger : public Platform::Engine::Behaviour {
public:
    struct ColorInfo {
        Platform::Engine::Color color{1, 1, 1, 1};
        float saturation = 1;
    };
    struct RendererInfo {
        Platform::Engine::Link<Platform::Engine::MeshRenderer> renderer;
        int materialIndex = 0;
    };

    Platform::Engine::Material* source = nullptr;
    std::int32_t sourceAsset = 0;  // authored: resolved when created if source is not set
    bool modifySharedMaterial = false;
    ColorInfo activeColor;
    ColorInfo passiveColor;
    float transitionDuration = 0.1f;
    std::vector<RendererInfo> renderers;

    // Only while the object is active in the scene: from passive to active (or back) over the
    // transition, frame by frame. A second call runs beside the first.
    void SetActiveColor() { Animate(passiveColor, activeColor); }
    void SetPassiveColor() { Animate(activeColor, passiveColor); }

    Platform::Engine::Material* Instance() const { return instance; }

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Animate(ColorInfo from, ColorInfo to);
    void Write(const ColorInfo& value);

    Platform::Engine::Material* instance = nullptr;
    std::unique_ptr<Platform::Engine::Material> copy;
    Platform::Engine::Color sourceColor;
    float sourceSaturation = 0;
};

}  // namespace Project
