#pragma once

#include <functional>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/math/Ray.h"
#include "platform/tween/Tween.h"

namespace Project {

// A secondary camera that frames world points for a UI view, kept 50 units from the ground point
// under the screen centre.
class UiActionViewCamera : public Platform::Engine::Behaviour {
public:
    static constexpr float GroundDistance = 50;

    Platform::Plane plane{{0, 1, 0}, 0};
    Platform::Vector3 targetPosition;
    Platform::Vector3 lastMove;
    bool IsLocked = false;

    Platform::Vector3 SetCameraPosition(Platform::Vector3 pos);
    void Activate(Platform::Vector3 worldPosition, float orthographicSize);
    void Deactivate();
    void FocusOnWorldPoint(Platform::Vector3 point);
    Platform::Tweening::Tween FocusOnWorldPointAnimated(Platform::Vector3 point, float duration,
                                                        std::function<void()> onFinished);
    Platform::Vector3 CalculateCameraPositionToFocusOnPoint(const Platform::Engine::Camera& camera,
                                                            Platform::Vector3 point) const;
    // Where the ray through the viewport centre meets the ground; zero when it does not (a
    // camera looking along or away from the ground).
    Platform::Vector3 CalculateFocusedPoint(const Platform::Engine::Camera& camera) const;
    void Lock() { IsLocked = true; }
    void Unlock() { IsLocked = false; }
    Platform::Engine::Camera* CurrentCamera() const { return currentCamera.Get(); }

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void PlaceAtGroundDistance();

    Platform::Engine::Ref<Platform::Engine::Camera> currentCamera;
    Platform::Engine::Ref<Platform::Engine::SceneObject> cameraTransform;
};

}  // namespace Project
