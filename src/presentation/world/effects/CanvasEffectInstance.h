#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/effects/EffectInfos.h"

namespace Project {

// The handle an owner (an agent, a room, a block) keeps for a marker it shows and hides again
// and again; it shows at most one marker at a time. The marker it holds counts as its own only
// while that marker is still playing the show it made: a marker that ended itself (auto
// release, a destroyed target, the loading flow) may already play for another owner, so the
// handle then treats it as gone and the next Show takes a fresh one.
class CanvasEffectInstance {
public:
    std::shared_ptr<CanvasEffectInfo> source;
    Platform::Engine::Ref<Platform::Engine::SceneObject> target;
    Platform::Vector3 targetPosition;
    bool isTransformTarget = false;

    CanvasEffectInstance() = default;
    CanvasEffectInstance(CanvasEffectInstance&&) noexcept = default;
    CanvasEffectInstance& operator=(CanvasEffectInstance&&) noexcept = default;
    CanvasEffectInstance(const CanvasEffectInstance&) = delete;
    CanvasEffectInstance& operator=(const CanvasEffectInstance&) = delete;

    // The marker this handle shows, or null.
    CanvasEffect* Instance() const;

    // A transform (not null) makes it follow that object, the point becoming zero; a point drops
    // the transform.
    void SetTarget(Platform::Engine::SceneObject* value);
    void SetTarget(Platform::Vector3 value);

    // Replays the marker it shows; otherwise shows its description at its target and keeps the
    // result (which may be none: the next Show tries again).
    void Show(const std::any& context = {});
    // Ends the marker it shows, if any.
    void Hide();
    void Toggle(bool show, const std::any& context = {});
    void Replay(const std::any& context = {});
    // Hide, then the description and the target are dropped. A second call is harmless.
    void Dispose();

private:
    Platform::Engine::Ref<CanvasEffect> instance;
    std::uint64_t instancePlay = 0;
};

// Builds one instance.
class CanvasEffectBuilder {
public:
    static CanvasEffectBuilder FromInfo(std::shared_ptr<CanvasEffectInfo> info);
    CanvasEffectBuilder& SetTarget(Platform::Engine::SceneObject* target);
    CanvasEffectBuilder& SetTarget(Platform::Vector3 target);
    CanvasEffectInstance Build();

private:
    CanvasEffectInstance instance;
};

}  // namespace Project
