#pragma once

#include <memory>

#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/effects/EffectTypes.h"

namespace Project {

class FacilitiesModuleController;
class FacilityCurrencyInfo;

// The bubble over a room that shows what its facilities earned until the player collects it.
// After a collection in a room with two or more built facilities it stays hidden for 5 s.
class FacilityCurrencyBehaviour : public Platform::Engine::Behaviour {
public:
    static constexpr float LockSeconds = 5.0f;

    Platform::Engine::Link<Platform::Engine::SceneObject> facilityCurrencyEffectTransform;

    void Setup(FacilitiesModuleController* module, FacilityCurrencyInfo* info);
    // The bubble's scene object, or null.
    Platform::Engine::SceneObject* Bubble() const;
    bool Locked() const { return locked; }
    // Whether the bubble is meant to show now.
    bool Shown() const { return shown; }

protected:
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Refresh();

    FacilitiesModuleController* module = nullptr;
    FacilityCurrencyInfo* info = nullptr;
    CanvasEffectInstance effect;
    Platform::Rx::Subscription sub, showSub, unlockSub;
    bool locked = false;
    bool shown = false;
    // Bumped by each lock and by OnDisable: a pending unlock of an older lock does nothing.
    int lockGeneration = 0;
};

// The bubble marker's tap: collects what the room's bubble (the marker's context) holds.
class FacilityCurrencyEffectHandler : public VisualEffectHandler {
public:
    void OnPlay(const std::any& context) override;
    void OnDispose() override;
    // Grants the bubble's currencies to the wallet; nothing without a bubble.
    void Collect();

protected:
    void OnDestroy() override { OnDispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<FacilityCurrencyEffectHandler>();
    }

private:
    FacilityCurrencyInfo* info = nullptr;
    Platform::Rx::Subscription tap;
};

}  // namespace Project
