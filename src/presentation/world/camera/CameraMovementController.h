#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/input/Gestures.h"
#include "platform/math/Ray.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/tween/Tween.h"
#include "presentation/world/camera/CameraZoomController.h"

namespace Project {

// Moves the camera rig (the object it sits on, the main camera or one of its ancestors) over
// the ground plane y = 0: one-finger swipes drag the rig, which follows with smoothing, glides on
// to the last swipe target and then runs out its inertia; focus tweens and jumps place it at
// points; each late frame it is kept inside the movement bounds (when both are set and no focus
// tween runs). Swipes and smoothing stop while it is locked; locked on an element it copies the
// element's position every frame.
class CameraMovementController : public Platform::Engine::Behaviour {
public:
    enum class enumStatus : std::int32_t { NONE = 0, SWIPE = 1, INTERTIA = 2, AUTOMOVE = 3 };
    enum class enumAxis : std::int32_t { BOTH = 0, HORIZONTAL = 1, VERTICAL = 2 };

    // The rig reaches the inertia phase once it is this close to the swipe's target.
    static constexpr double AutomoveArriveDistance = 0.1123432400234;
    static constexpr float InertiaStopLength = 0.05f;

    std::array<Platform::Vector2, 2> touch2D{};
    std::array<Platform::Vector3, 2> touch3D{};
    Platform::Plane plane{{0, 1, 0}, 0};
    float moveSpeed = 15;
    float inertiaFadeSpeed = 5;
    Platform::Engine::Link<CameraZoomController> cameraZoom;
    enumStatus status = enumStatus::NONE;
    enumAxis Axis = enumAxis::BOTH;
    Platform::Engine::Link<Platform::Engine::Camera> currentCamera;
    Platform::Vector3 targetPosition;
    Platform::Vector3 lastMove;
    Platform::Engine::Ref<Platform::Engine::SceneObject> leftBottomBound;
    Platform::Engine::Ref<Platform::Engine::SceneObject> rightTopBound;
    bool lastSwipeStartOk = false;
    bool ListeningEvents = false;
    bool activated = false;
    float aspectRatio = 1;
    Platform::Tweening::Tween focusTween;
    bool IsLocked = false;
    Platform::Engine::Ref<Platform::Engine::SceneObject> ElementLockedOn;

    // Only the first call acts: places the rig at its ground distance above the point under the
    // screen centre and starts listening to swipes.
    void Activate();
    void SubscribeToEvents();
    void UnsubscribeFromEvents();

    // Tweens the rig to the position (OutQuad), replacing the running focus tween.
    Platform::Tweening::Tween Focus(Platform::Vector3 position, float duration);
    void FocusOnWorldPoint(Platform::Vector3 point);
    Platform::Tweening::Tween FocusOnWorldPointAnimated(Platform::Vector3 point, float duration,
                                                        std::function<void()> onFinished = nullptr);
    void StopMovement();
    void Lock() { IsLocked = true; }
    void LockOnElement(Platform::Engine::SceneObject* element);
    void Unlock();
    bool IsLockedOnElement() const { return static_cast<bool>(ElementLockedOn); }
    // The ground point under the screen centre.
    Platform::Vector3 PointInPlane() const;
    bool IsPointerOverUiObject(int pointerId) const;
    // The point the screen centre may show: inside the bounds shrunk by the half view.
    Platform::Vector3 AdjustFocusPoint(Platform::Vector3 p);
    void ClampCamera();

    Platform::Engine::Camera* Camera() const;
    CameraZoomController* Zoom() const;
    Platform::Engine::SceneObject& Rig() const { return GetSceneObject(); }
    // The rig's tilt (x) and turn (y) in degrees.
    float RigPitch() const;
    float RigYaw() const;

    // The swipe handlers (the gesture library calls them; tests may too).
    void OnSwipeStart(const Platform::Input::SwipeData& data);
    void OnSwipe(const Platform::Input::SwipeData& data);
    void OnSwipeEnd(const Platform::Input::SwipeData& data);

protected:
    void OnEnable() override;
    void Update(float deltaTime) override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void SwipeStep(Platform::Vector2 position, int touchCount);

    Platform::Rx::Subscription swipeStart, swipe, swipeEnd;
    Platform::Engine::FrameRegistration lateUpdate;
    bool tiltErrorLogged = false;
};

}  // namespace Project
