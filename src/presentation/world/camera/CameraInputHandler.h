#pragma once

#include <cstdint>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/input/Gestures.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/tween/Tween.h"

namespace Project {

// A self-contained gesture handler for a camera (nothing creates it: it works only where it is
// placed on a camera): swipes move the camera over its own horizontal axes within two corner
// points, with a short glide at the end; pinches zoom between two orthographic sizes.
class CameraInputHandler : public Platform::Engine::Behaviour {
public:
    enum class Status : std::int32_t { Idle = 0, Moving = 1, Zooming = 2, ApplyingInertia = 3 };

    static constexpr float InertiaDuration = 0.5f;
    static constexpr int ZoomingFrames = 5;

    bool IsMovementEnabled = true;
    float MovementSpeed = 2;
    bool IsZoomEnabled = true;
    float NearOrtoZoom = 9;
    float FarOrtoZoom = 36;
    float ZoomSpeed = 0.01f;
    Platform::Engine::Link<Platform::Engine::SceneObject> BottomLeftPoint;
    Platform::Engine::Link<Platform::Engine::SceneObject> TopRightPoint;

    Status CurrentStatus() const { return status; }
    float ZoomProgress() const { return zoomProgress; }

    void OnSwipeStart(const Platform::Input::SwipeData& data);
    void OnSwipe(const Platform::Input::SwipeData& data);
    void OnSwipeEnd(const Platform::Input::SwipeData& data);
    void OnPinchStart(const Platform::Input::PinchData& data);
    void OnPinchIn(const Platform::Input::PinchData& data);
    void OnPinchOut(const Platform::Input::PinchData& data);
    void OnPinchEnd(const Platform::Input::PinchData& data);

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Vector3 Clamped(Platform::Vector3 position) const;
    Platform::Vector3 OnAxes(Platform::Vector2 screen) const;
    void ApplyZoom();

    Platform::Engine::Ref<Platform::Engine::Camera> camera;
    Platform::Vector3 right, up, forward;
    Status status = Status::Idle;
    float zoomProgress = 0;
    int zoomingFrames = 0;
    Platform::Vector2 lastDelta;
    Platform::Tweening::Tween inertia;
    Platform::Rx::Subscription subs[7];
};

}  // namespace Project
