#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "presentation/world/effects/EffectInfos.h"

namespace Project {

// Sends a pooled object round a loop of waypoints for ever, at a steady speed.
class MoveByWaypointsEffect : public Platform::Engine::Behaviour {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> waypoints;
    float speed = 1;          // units per second
    std::int32_t effect = 0;  // asset id of the moving object
    Platform::Engine::Ref<Platform::Engine::SceneObject> visualEffect;
    Platform::Tweening::Sequence tweener;
    bool isPlaying = false;

    // Nothing when already playing. With two waypoints or more, takes the object at the first
    // one under this object and loops it through them and back to the first.
    virtual void Play(const std::any& context = {});
    // Only while playing with a spawned object: ends the loop and gives the object back.
    virtual void Stop();

protected:
    void OnDestroy() override { Stop(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Plays an overlay effect on a tap of its clickable (or of a UI button there), at most once per
// repeat interval of real time.
class EffectClickHandler : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> clickableSource;
    std::shared_ptr<OverlayEffectInfo> effectInfo;
    // Where the overlay is taken (authored as a link; set on the description when it starts).
    Platform::Engine::Link<Platform::Engine::SceneObject> effectRoot;
    float minRepeatInterval = 0.4f;
    // Real seconds of the last accepted tap; none before the first one.
    double lastClick = -1e300;
    bool IsBlocked = false;

    // What a tap does.
    void OnClicked();

protected:
    void Start() override;
    void OnDestroy() override { subscriptions.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::CompositeDisposable subscriptions;
};

// Turns its object to face away from the world camera after all updates (an orthographic
// camera: the camera's own rotation).
class LookAtCamera : public Platform::Engine::Behaviour {
public:
    void LateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override { lateUpdate.Reset(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<LookAtCamera>();
    }

private:
    Platform::Engine::FrameRegistration lateUpdate;
};

}  // namespace Project
