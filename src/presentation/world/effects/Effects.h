#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/math/Vector.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/effects/EffectTypes.h"

namespace Project {

// A marker: a small UI widget on the world-space effects canvas that floats over a world object
// or point. It is inactive in its pool, active from Play to Dispose. After all updates of each
// frame, while the world camera draws, it ages, ends itself when its target is destroyed or
// (auto release) its time is up, and is laid out by anchors at its target's viewport point,
// scaled so that it keeps its size against the world as the camera zooms.
class CanvasEffect : public Platform::Engine::Behaviour {
public:
    // The marker's rectangle (its own object's when not set).
    Platform::Engine::Link<Platform::Ui::RectTransform> rectTransform;
    float referenceOrthographicSize = 30;
    Platform::Vector3 offset;
    std::shared_ptr<IEffectSource> source;
    float elapsedTime = 0;
    Platform::Engine::Ref<Platform::Engine::SceneObject> target;
    Platform::Vector3 position;
    bool isTransformTarget = false;
    bool isActive = false;

    // A transform makes it follow that object; a point, that point.
    CanvasEffect& SetTarget(Platform::Engine::SceneObject* value);
    CanvasEffect& SetPosition(Platform::Vector3 value);

    // Nothing when already active; otherwise every handler plays the context, the source is
    // kept, the age starts at 0 and the object is switched on.
    void Play(std::shared_ptr<IEffectSource> effectSource, const std::any& context);
    // The handlers play the context again; nothing else changes.
    void Replay(const std::any& context);
    // Nothing when inactive; otherwise the handlers are told, and the object goes back to its
    // source's pool.
    virtual void Dispose();

    // Counts the plays of this object: an owner tells the marker it was given from the same
    // pooled object shown again for someone else.
    std::uint64_t PlayCount() const { return playCount; }
    const std::vector<Platform::Engine::Ref<VisualEffectHandler>>& Handlers();

    void LateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Ui::RectTransform* Rect() const;

    std::vector<Platform::Engine::Ref<VisualEffectHandler>> handlers;
    bool handlersFound = false;
    std::uint64_t playCount = 0;
    Platform::Engine::FrameRegistration lateUpdate;
};

// A 3D effect object placed at or on a world object. It ages after all updates of each frame,
// ends itself when its time is up (auto release) and, snapped to its target, follows it.
class WorldEffect : public Platform::Engine::Behaviour {
public:
    Platform::Vector3 offset;
    std::shared_ptr<IEffectSource> source;
    float elapsedTime = 0;
    Platform::Engine::Ref<Platform::Engine::SceneObject> target;
    Platform::Vector3 position;
    bool isActive = false;

    WorldEffect& SetTarget(Platform::Engine::SceneObject* value);
    WorldEffect& SetPosition(Platform::Vector3 value);
    // Nothing when already active. A Custom position mode is a std::out_of_range before
    // anything changes. Otherwise the handlers play the context, and the object is placed by the
    // source's position mode and switched on.
    void Play(std::shared_ptr<IEffectSource> effectSource, const std::any& context);
    void Replay(const std::any& context);
    // Nothing when inactive; otherwise back to the source's pool (handlers are not told).
    virtual void Dispose();

    std::uint64_t PlayCount() const { return playCount; }
    const std::vector<Platform::Engine::Ref<VisualEffectHandler>>& Handlers();

    void LateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Vector3 TargetPosition() const;

    std::vector<Platform::Engine::Ref<VisualEffectHandler>> handlers;
    bool handlersFound = false;
    std::uint64_t playCount = 0;
    Platform::Engine::FrameRegistration lateUpdate;
};

// A UI effect played on the screen; switched off, it ends.
class OverlayEffect : public Platform::Engine::Behaviour {
public:
    std::shared_ptr<IEffectSource> source;
    float elapsedTime = 0;
    bool isActive = false;

    void Play(std::shared_ptr<IEffectSource> effectSource, const std::any& context);
    virtual void Dispose();

    void LateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::vector<Platform::Engine::Ref<VisualEffectHandler>> handlers;
    bool handlersFound = false;
    Platform::Engine::FrameRegistration lateUpdate;
};

// The world-space canvas in the project scene that holds every marker.
class WorldSpaceEffects : public Platform::Engine::Behaviour {
public:
    // The rectangle markers are laid out in (this object's when not set).
    Platform::Engine::Link<Platform::Ui::RectTransform> root;

    // Readies a marker taken under this object and plays it: its object at zero, scale 1.
    void Play(CanvasEffect& effect, std::shared_ptr<IEffectSource> effectSource,
              const std::any& context);
    // The object the markers sit under.
    Platform::Engine::SceneObject& RootObject();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
