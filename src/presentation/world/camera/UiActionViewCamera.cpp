/*
 * Aims a camera at world points by sliding it sideways, without turning it. Start finds the camera
 * and its object on the same scene object; until then the placing and focusing methods have
 * nothing to work on and return early. Two kinds of move exist: SetCameraPosition corrects the
 * distance to the ground afterwards, while the focusing methods keep the camera's height and shift
 * only x and z. Activate focuses first and then enables the camera, and Deactivate just disables
 * it.
 */
#include "presentation/world/camera/UiActionViewCamera.h"

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/math/Rotation.h"

namespace Project {

using Platform::Vector2;
using Platform::Vector3;
using Platform::Engine::Ref;
namespace Tweening = Platform::Tweening;

namespace {

// The ground point under the screen centre, in whole pixels; none when the ray misses it.
bool CentreGroundPoint(const Platform::Engine::Camera& camera, const Platform::Plane& plane,
                       Vector3& point) {
    // Integer division drops the half pixel of an odd size: a width of 1081 gives 540.
    const Vector2 centre{static_cast<float>(Platform::Engine::Screen::Width() / 2),
                         static_cast<float>(Platform::Engine::Screen::Height() / 2)};
    const Platform::Ray ray = camera.ScreenPointToRay(centre);
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

}  // namespace

void UiActionViewCamera::Start() {
    currentCamera =
        Ref<Platform::Engine::Camera>(GetSceneObject().GetBehaviour<Platform::Engine::Camera>());
    // Both references must be set before PlaceAtGroundDistance, which does nothing without them.
    cameraTransform = Ref<Platform::Engine::SceneObject>(&GetSceneObject());
    targetPosition = GetSceneObject().Position();
    PlaceAtGroundDistance();
    IsLocked = false;
}

void UiActionViewCamera::PlaceAtGroundDistance() {
    const Platform::Engine::Camera* camera = currentCamera.Get();
    Platform::Engine::SceneObject* object = cameraTransform.Get();
    if (!camera || !object) return;
    Vector3 ground;
    if (!CentreGroundPoint(*camera, plane, ground)) return;
    // The camera slides along the line from the ground point to itself, so its direction from that
    // point stays the same. At 20 units away the line is scaled by 50 / 20 = 2.5.
    const Vector3 line = object->Position() - ground;
    const float length = line.Length();
    // A camera sitting on the ground point has no direction to be moved in, and the division below
    // would be by zero.
    if (length <= 1e-5f) return;
    Platform::Rotation::SetWorldPosition(*object, ground + line * (GroundDistance / length));
}

Vector3 UiActionViewCamera::SetCameraPosition(Vector3 pos) {
    Platform::Engine::SceneObject* object = cameraTransform.Get();
    if (!object) return pos;
    Platform::Rotation::SetWorldPosition(*object, pos);
    PlaceAtGroundDistance();
    // The distance correction may have moved the object again, so the position it ended up with is
    // returned, not the requested one.
    return object->Position();
}

void UiActionViewCamera::Activate(Vector3 worldPosition, float orthographicSize) {
    Platform::Engine::Camera* camera = currentCamera.Get();
    if (!camera) return;
    // A size of 0 or less keeps the camera's present size. The camera is enabled last, so it
    // starts out already framing the point.
    if (orthographicSize > 0) camera->orthographicSize = orthographicSize;
    FocusOnWorldPoint(worldPosition);
    camera->SetEnabled(true);
}

void UiActionViewCamera::Deactivate() {
    if (Platform::Engine::Camera* camera = currentCamera.Get()) camera->SetEnabled(false);
}

void UiActionViewCamera::FocusOnWorldPoint(Vector3 point) {
    const Platform::Engine::Camera* camera = currentCamera.Get();
    Platform::Engine::SceneObject* object = cameraTransform.Get();
    if (!camera || !object) return;
    Platform::Rotation::SetWorldPosition(*object,
                                         CalculateCameraPositionToFocusOnPoint(*camera, point));
}

Tweening::Tween UiActionViewCamera::FocusOnWorldPointAnimated(Vector3 point, float duration,
                                                              std::function<void()> onFinished) {
    const Platform::Engine::Camera* camera = currentCamera.Get();
    Platform::Engine::SceneObject* object = cameraTransform.Get();
    // Without a camera there is no tween, and onFinished is not called.
    if (!camera || !object) return {};
    const Ref<Platform::Engine::SceneObject> ref(object);
    auto tween = Tweening::Tweens::To<Vector3>(
                     [ref] { return ref ? ref->Position() : Vector3{}; },
                     [ref](const Vector3& v) {
                         if (auto* o = ref.Get()) Platform::Rotation::SetWorldPosition(*o, v);
                     },
                     CalculateCameraPositionToFocusOnPoint(*camera, point), duration)
                     .SetTarget(*object)
                     .SetLink(*object);
    if (onFinished) tween.OnComplete(std::move(onFinished));
    return tween;
}

Vector3 UiActionViewCamera::CalculateCameraPositionToFocusOnPoint(
    const Platform::Engine::Camera& camera, Vector3 point) const {
    const Vector3 f = CalculateFocusedPoint(camera);
    const Vector3 c = camera.Position();
    // Shifts the camera by the offset between the wanted point and the one now in focus. With
    // focus (10, 0, 10), camera (10, 30, -20) and point (15, 0, 12), the result is (15, 30, -18).
    // The point's own height is ignored.
    return {point.x - f.x + c.x, c.y, point.z - f.z + c.z};
}

Vector3 UiActionViewCamera::CalculateFocusedPoint(const Platform::Engine::Camera& camera) const {
    const Platform::Ray ray = camera.ViewportPointToRay({0.5f, 0.5f});
    const float d = Platform::Dot(ray.direction, plane.normal);
    if (std::abs(d) < 1e-6f) return {};
    // Solves dot(normal, p) + plane.distance = 0 along the ray. From a height of 30 with a
    // direction whose y is -0.6, over the default plane, this gives -30 / -0.6 = 50.
    const float distance = (-Platform::Dot(ray.origin, plane.normal) - plane.distance) / d;
    // A negative distance means the ground lies behind the camera; the negated test also catches
    // NaN.
    if (!(distance > 0)) return {};
    return ray.GetPoint(distance);
}

std::unique_ptr<Platform::Engine::Behaviour> UiActionViewCamera::Clone() const {
    auto copy = std::make_unique<UiActionViewCamera>();
    // Only the plane is carried over; the camera and object references are left for the copy's own
    // Start, so it does not steer the original's camera.
    copy->plane = plane;
    return copy;
}

}  // namespace Project
