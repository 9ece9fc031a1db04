#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/InterruptibleState.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "platform/camera/Camera.h"
#include "platform/rx/Subscription.h"
#include "platform/tween/Tween.h"
#include "presentation/ui/services/UiServices.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "presentation/world/camera/CameraZoomController.h"
#include "presentation/world/effects/IWorldProjection.h"

namespace Project {

class CameraTarget;
class CameraVideoController;

// The world camera as every other part uses it: focus, follow, bounds, zoom, camera targets by
// tag. A plain object made once at start-up (Initialize, then Activate); it is the camera the
// UI's handlers reach (UiServices), the projection markers and world effects read
// (WorldProjection) and the one camera targets register with (Current()). Destroyed, it leaves
// all three.
class CameraController : public Core::UI::IWorldCamera, public IWorldProjection {
public:
    class FocusCameraOnSceneObjectState;
    class PlayVideoState;

    CameraController() = default;
    ~CameraController() override;
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    // The application's camera controller: the last one initialised and still alive.
    static CameraController* Current();

    // Takes the scene's main camera and the movement, zoom and video controllers on it or above
    // it; no camera targets.
    void Initialize();
    void Activate();

    Platform::Engine::Camera* Camera() const { return camera.Get(); }
    CameraMovementController* MovementController() const { return movementController.Get(); }
    CameraZoomController* ZoomController() const { return zoomController.Get(); }
    CameraVideoController* VideoController() const { return videoController.Get(); }

    float MinZoom() const;
    float TargetZoom() const override;
    // Of the camera's (0 without one); answers the UI and the effects alike.
    float OrthographicSize() const override;

    // Null and null lift the bounds.
    void SetMoveBounds(Platform::Engine::SceneObject* leftBottom,
                       Platform::Engine::SceneObject* rightTop);
    void SetZoomBounds(float max, float min);
    void ResetZoomBounds();

    // Ends a follow, then places the rig at the position at once.
    void FocusOn(Platform::Vector3 position);
    // Each late frame, until stopped or until the current center unloads, a half-second focus
    // toward the function's position.
    void FocusEveryFrame(std::function<Platform::Vector3()> positionFunc);
    void StopFocusEveryFrame();
    // A speed that is not above 0 is refused (logged) and nothing moves.
    Platform::Tweening::Tween SetPositionSpeedBased(Platform::Vector3 focusPosition,
                                                    float focusSpeed);
    Platform::Tweening::Tween SetPositionDurationBased(Platform::Vector3 focusPosition,
                                                       float duration);
    void SetZoomSpeedBased(float targetZoom, float zoomSpeed) override;

    void AddCameraTarget(CameraTarget& target);
    void RemoveCameraTarget(CameraTarget& target);
    CameraTarget* GetCameraTarget(const std::string& tag) const;

    // The viewport point is within 0..1 on both axes, borders included; false without a camera.
    bool PositionIsVisible(Platform::Vector3 worldPosition) const override;
    // The camera is there and enabled (for the UI and the effects alike).
    bool IsCameraEnabled() const override;
    // The world camera is orthographic.
    bool IsOrthographic() const override { return true; }
    // Without a camera (destroyed meanwhile): a point outside the view, the origin, no turn.
    Platform::Vector3 WorldToViewportPoint(Platform::Vector3 world) const override;
    Platform::Vector3 CameraPosition() const override;
    Platform::Quaternion CameraRotation() const override;
    void TurnOff() override;
    void TurnOn() override;

    // A follow runs (FocusEveryFrame, not stopped and its center not unloaded).
    bool IsFollowing() const { return following; }

private:
    Platform::Engine::Ref<Platform::Engine::Camera> camera;
    Platform::Engine::Ref<CameraMovementController> movementController;
    Platform::Engine::Ref<CameraZoomController> zoomController;
    Platform::Engine::Ref<CameraVideoController> videoController;
    std::vector<Platform::Engine::Ref<CameraTarget>> cameraTargets;
    Platform::Rx::Subscription focusSub;
    Platform::Tweening::Tween focusTween;
    bool following = false;
};

// Moves the camera rig onto an object (at once, or at a speed with an ease, on unscaled time)
// and optionally zooms, then completes. Interrupted with Complete it lands on the object's own
// position; cancelled it stops where it is. An object that carries an ICameraFocus is focused
// through its target. Another focus that takes the rig over, or a zoom that replaces this one,
// counts as the end of that part; so does a destroyed camera.
class CameraController::FocusCameraOnSceneObjectState
    : public Core::InterruptibleState,
      public std::enable_shared_from_this<FocusCameraOnSceneObjectState> {
public:
    FocusCameraOnSceneObjectState(Platform::Engine::SceneObject* g, Platform::Vector2 offset,
                                  bool instantFocus, float focusSpeed,
                                  Platform::Tweening::Ease focusEase, bool changeZoom,
                                  bool instantZoom, float targetZoom, float zoomSpeed,
                                  Platform::Tweening::Ease zoomEase);
    ~FocusCameraOnSceneObjectState() override;

    bool Focused() const { return focused; }
    bool Zoomed() const { return zoomed; }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    Platform::Vector3 FocusPosition(const Platform::Engine::SceneObject& object) const;
    void KillFocusTween();
    void Evaluate();

    Platform::Engine::Ref<Platform::Engine::SceneObject> g;
    Platform::Vector2 offset;
    bool instantFocus;
    float focusSpeed;
    Platform::Tweening::Ease focusEase;
    Platform::Tweening::Tween focusTween;
    bool changeZoom;
    bool instantZoom;
    float targetZoom;
    float zoomSpeed;
    Platform::Tweening::Ease zoomEase;
    bool focused = false;
    bool zoomed = false;
    bool finished = false;
    bool killingOwnTween = false;
};

// The video state of the new-game flow: it completes at once (no video is shown). Interrupted or
// completed on start it ends its subscriptions and stops the camera's video player.
class CameraController::PlayVideoState : public Core::InterruptibleState {
public:
    explicit PlayVideoState(VideoType type) : type(type) {}

    VideoType type;
    Platform::Rx::Subscription subs;

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    void StopVideo();
};

// Sets the camera up for the current center: its movement bounds, the first focus, and a zoom out
// to the largest size allowed at 20 units a second.
class PrepareCameraState : public Core::InstantState {
public:
    static constexpr float ZoomOutSpeed = 20;
    void Enter(Core::IStackStateMachine& machine) override;
};

}  // namespace Project
