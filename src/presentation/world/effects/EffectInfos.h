#pragma once

#include <any>
#include <memory>

#include "framework/assets/AssetSources.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/effects/EffectTypes.h"
#include "presentation/world/effects/Effects.h"

namespace Project {

// The fields every effect description shares. Descriptions are shared: the effects they show
// keep them (as their source) until they are given back.
class EffectInfo : public IEffectSource {
public:
    std::shared_ptr<Core::SceneObjectSource> source;
    Project::ReleaseStrategy releaseStrategy = ReleaseStrategy::Auto;
    float releaseAfter = 2;

    Project::ReleaseStrategy ReleaseStrategy() const override { return releaseStrategy; }
    float ReleaseAfter() const override { return releaseAfter; }
    void Release(Platform::Engine::SceneObject* sceneObject) override {
        if (source) source->Release(sceneObject);
    }
};

// The chance and visibility tests of markers and world effects.
class TargetedEffectInfo : public EffectInfo {
public:
    Project::PositionMode positionMode = PositionMode::LeaveItBe;
    bool showOnlyIfVisible = false;
    float chance = 1;

    Project::PositionMode PositionMode() const override { return positionMode; }

protected:
    // A chance below 1 draws a number from 0 to 1; above the chance, nothing shows. Shown only
    // if visible: the point must be in the world camera's view (no camera: not visible).
    bool Passes(Platform::Vector3 at) const;
};

// A marker's description.
class CanvasEffectInfo : public TargetedEffectInfo,
                         public std::enable_shared_from_this<CanvasEffectInfo> {
public:
    // The marker, taken from the source under the world-space effects canvas and played at the
    // target; none when a test refuses it, no canvas or object is there, the object carries no
    // CanvasEffect (it is given back), or the object handed out is already playing for someone
    // else. A destroyed target gives none.
    CanvasEffect* Show(Platform::Engine::SceneObject* target, const std::any& context = {});
    CanvasEffect* Show(Platform::Vector3 position, const std::any& context = {});

private:
    CanvasEffect* ShowAt(Platform::Engine::SceneObject* target, Platform::Vector3 position,
                         const std::any& context);
};

// A world effect's description.
class WorldEffectInfo : public TargetedEffectInfo,
                        public std::enable_shared_from_this<WorldEffectInfo> {
public:
    // With a target: ParentToTarget takes the object under the target, SnapToTarget under the
    // effects manager, LeaveItBe under the manager at the target's pose; Custom is a
    // std::out_of_range before anything is taken. With a point: under the manager at the point.
    // False (and no instance) when a test refuses it or nothing comes.
    template <typename T = WorldEffect>
    bool Show(Platform::Engine::SceneObject* target, T*& instance, const std::any& context = {}) {
        instance = dynamic_cast<T*>(ShowAt(target, {}, true, context));
        return instance != nullptr;
    }
    template <typename T = WorldEffect>
    bool Show(Platform::Vector3 position, T*& instance, const std::any& context = {}) {
        instance = dynamic_cast<T*>(ShowAt(nullptr, position, false, context));
        return instance != nullptr;
    }

private:
    WorldEffect* ShowAt(Platform::Engine::SceneObject* target, Platform::Vector3 position,
                        bool hasTarget, const std::any& context);
};

// A screen effect's description: taken under `root`, moved under the UI's safe parent when
// asked.
class OverlayEffectInfo : public EffectInfo,
                          public std::enable_shared_from_this<OverlayEffectInfo> {
public:
    Platform::Engine::Ref<Platform::Engine::SceneObject> root;
    bool reparentAfterInstantiation = false;

    Project::PositionMode PositionMode() const override { return PositionMode::LeaveItBe; }
    // None when nothing comes back, or the object carries no OverlayEffect (it is given back).
    OverlayEffect* Show(const std::any& context = {});
};

}  // namespace Project
