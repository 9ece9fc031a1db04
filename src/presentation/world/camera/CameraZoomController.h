#pragma once

#include <functional>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/input/Gestures.h"
#include "platform/math/Vector.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/tween/Tween.h"

namespace Project {

class CameraMovementController;

// Changes the camera's orthographic size between two bounds: the zoom factor 0 is the first
// bound (the smallest size, most zoomed in), 1 the second. Pinches zoom (a pinch pauses the
// swipes); speed-based zooms tween the size. The audio listener is moved back with the zoom.
class CameraZoomController : public Platform::Engine::Behaviour {
public:
    float zoomInverseSpeed = 750;
    Platform::Engine::Link<Platform::Engine::Camera> cam;
    Platform::Engine::Link<Platform::Engine::SceneObject> listener;
    // The editor bounds: first the smallest orthographic size, then the largest.
    Platform::Vector2 zoom{5, 20};
    Platform::Vector2 currentZoom{5, 20};
    // Set by code; unset, the first movement controller on its object or above.
    Platform::Engine::Ref<CameraMovementController> cameraMovement;
    bool initialized = false;
    bool wasCameraMovementEnabled = false;
    float targetZoom = 0;
    bool ListeningEvents = false;
    float currentZoomFactor = 0;
    Platform::Tweening::Tween zoomTween;

    // The bounds in force: the most zoomed-in size, the most zoomed-out one.
    float MaxZoom() const { return currentZoom.x; }
    float MinZoom() const { return currentZoom.y; }

    void EnableZoom();
    void DisableZoom();
    void SetZoom(float zoomFactor);
    void SetOrthographicSize(float size);
    // New bounds; the current size is clamped into them.
    void SetBounds(float max, float min);
    void ResetBounds();
    // Tweens the size to the requested one clamped to the bounds, at `speed` size units a second
    // counted from the requested size, on unscaled time, then calls back. A speed that is not
    // above 0 is refused (logged). A zoom that replaces a running one calls the running one's
    // callback, so nobody waits for a zoom that was given up.
    void SetOrthographicSizeSpeedBased(float size, float speed, std::function<void()> callback,
                                       Platform::Tweening::Ease ease);
    void ZoomIn(float delta) { SetZoom(currentZoomFactor + delta); }
    void ZoomOut(float delta) { SetZoom(currentZoomFactor - delta); }
    // Half the depth between the camera's clip planes.
    float DistanceToGround() const;
    bool IsPointerOverUiObject(int pointerId) const;
    Platform::Engine::Camera* Camera() const;
    // The linked movement controller, else the first on its object or above.
    CameraMovementController* Movement() const;

    // The pinch handlers (the gesture library calls them; tests may too).
    void OnPinch(const Platform::Input::PinchData& data);
    void OnPinchIn(const Platform::Input::PinchData& data);
    void OnPinchOut(const Platform::Input::PinchData& data);
    void OnPinchEnd(const Platform::Input::PinchData& data);

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Initialize();
    float Clamped(float size) const;
    bool OverUi(const Platform::Input::PinchData& data) const;

    Platform::Rx::Subscription pinchIn, pinchOut, pinch, pinchEnd;
    std::function<void()> zoomCallback;
};

}  // namespace Project
