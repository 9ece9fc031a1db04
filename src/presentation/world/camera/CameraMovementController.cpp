/*
 * Separates deciding where the rig goes from moving it: swipe handlers project touches onto the
 * ground and shift targetPosition, never the rig itself, and Update then eases the rig towards it.
 * Status runs from SWIPE through AUTOMOVE, once the finger lifts, and INTERTIA to NONE, where
 * Update leaves an unlocked rig alone. ClampCamera follows in the late phase of the frame and
 * shifts the rig until the ground point at the screen centre lies within bounds. Activate must run
 * first, since Update and the late callback do nothing before it.
 */
#include "presentation/world/camera/CameraMovementController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "presentation/world/camera/CameraZoomController.h"
#include "presentation/world/camera/MathUtil.h"

namespace Project {

using Platform::Vector2;
using Platform::Vector3;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;
namespace Tweening = Platform::Tweening;

namespace {

constexpr float Degrees = 57.29578f;
constexpr float Radians = 0.017453292f;

}  // namespace

Platform::Engine::Camera* CameraMovementController::Camera() const {
    // A set link is final: if it resolves to nothing, the children are not searched.
    if (currentCamera.IsSet()) return currentCamera.Get(*this);
    return GetSceneObject().GetBehaviourInChildren<Platform::Engine::Camera>();
}

CameraZoomController* CameraMovementController::Zoom() const {
    if (cameraZoom.IsSet()) return cameraZoom.Get(*this);
    // Without a link the rig's own object comes first, then the camera's object and its ancestors,
    // nearest first.
    if (auto* z = GetSceneObject().GetBehaviour<CameraZoomController>()) return z;
    if (const auto* camera = Camera())
        for (const SceneObject* o = &camera->GetSceneObject(); o; o = o->Parent())
            if (auto* z = o->GetBehaviour<CameraZoomController>()) return z;
    return nullptr;
}

float CameraMovementController::RigPitch() const {
    const Vector3 f = Platform::Rotation::Forward(Platform::Rotation::WorldRotation(Rig()));
    // Looking down counts as positive: a forward y of -0.5 gives 30 degrees. The clamp keeps a
    // rounding overshoot such as 1.0000001 from making asin return NaN.
    return std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * Degrees;
}

float CameraMovementController::RigYaw() const {
    const auto rotation = Platform::Rotation::WorldRotation(Rig());
    const Vector3 f = Platform::Rotation::Forward(rotation);
    // Zero is facing +z and 90 is facing +x. Below a horizontal length of 0.0001 the angle would
    // hang on rounding noise.
    if (f.x * f.x + f.z * f.z > 1e-8f) return std::atan2(f.x, f.z) * Degrees;
    // Looking straight down: the turn shows in the up direction.
    const Vector3 u = Platform::Rotation::Rotate(rotation, {0, 1, 0});
    return std::atan2(u.x, u.z) * Degrees;
}

void CameraMovementController::Activate() {
    if (activated) return;
    activated = true;
    targetPosition = Rig().Position();
    aspectRatio = static_cast<float>(Platform::Engine::Screen::Width()) /
                  static_cast<float>(Platform::Engine::Screen::Height());
    const Vector3 p = PointInPlane();
    const Vector3 toRig = Rig().Position() - p;
    // A rig lying on its ground point has no direction; the zero vector avoids a division by zero
    // and leaves the rig at that point.
    const Vector3 direction =
        toRig.Length() <= 0.00001f ? Vector3{} : toRig * (1.0f / toRig.Length());
    const CameraZoomController* zoom = Zoom();
    Platform::Rotation::SetWorldPosition(
        Rig(), p + direction * (zoom ? zoom->DistanceToGround() : toRig.Length()));
    targetPosition = Rig().Position();
    Unlock();
    SubscribeToEvents();
}

void CameraMovementController::SubscribeToEvents() {
    if (ListeningEvents) return;
    const Ref<CameraMovementController> self(this);
    swipeStart = Platform::Input::Gestures::OnSwipeStart().Subscribe(
        [self](const Platform::Input::SwipeData& d) {
            if (auto* m = self.Get()) m->OnSwipeStart(d);
        });
    swipe =
        Platform::Input::Gestures::OnSwipe().Subscribe([self](const Platform::Input::SwipeData& d) {
            if (auto* m = self.Get()) m->OnSwipe(d);
        });
    swipeEnd = Platform::Input::Gestures::OnSwipeEnd().Subscribe(
        [self](const Platform::Input::SwipeData& d) {
            if (auto* m = self.Get()) m->OnSwipeEnd(d);
        });
    ListeningEvents = true;
}

void CameraMovementController::UnsubscribeFromEvents() {
    swipeStart.Dispose();
    swipe.Dispose();
    swipeEnd.Dispose();
    ListeningEvents = false;
}

void CameraMovementController::OnSwipeStart(const Platform::Input::SwipeData& data) {
    // A locked camera ignores swipes.
    if (data.overUi || IsLocked) {
        lastSwipeStartOk = false;
        return;
    }
    lastSwipeStartOk = true;
    // Dropping the rest of an earlier glide makes the rig answer the new finger from where it
    // stands.
    targetPosition = Rig().Position();
    status = enumStatus::SWIPE;
    touch2D[0] = data.startPosition;
    // The first step spans from the start position to the present one, so the travel before this
    // event is not lost.
    SwipeStep(data.position, data.touchCount);
}

void CameraMovementController::OnSwipe(const Platform::Input::SwipeData& data) {
    SwipeStep(data.position, data.touchCount);
}

void CameraMovementController::SwipeStep(Vector2 position, int touchCount) {
    const Platform::Engine::Camera* camera = Camera();
    if (!lastSwipeStartOk || IsLocked || !camera || touchCount > 1) return;
    touch2D[1] = position;
    // Both touches are projected through the camera as it stands now. The older ground point is
    // recomputed because the rig may have moved since, and a stale value would add that motion to
    // the drag.
    touch3D[0] = MathUtil::GetPointInPlane(*camera, touch2D[0], plane);
    touch3D[1] = MathUtil::GetPointInPlane(*camera, touch2D[1], plane);
    Vector3 d = touch3D[1] - touch3D[0];
    if (Axis == enumAxis::HORIZONTAL) d.y = 0;
    if (Axis == enumAxis::VERTICAL) d.x = 0;
    touch2D[0] = touch2D[1];
    // Subtracting makes the ground follow the finger: a touch going from ground x 2 to 5 lowers
    // the target x by 3.
    targetPosition = targetPosition - d;
}

void CameraMovementController::OnSwipeEnd(const Platform::Input::SwipeData&) {
    status = enumStatus::AUTOMOVE;
}

void CameraMovementController::Update(float deltaTime) {
    if (!activated) return;
    // This test comes before IsLocked because LockOnElement sets both. If the element goes away,
    // the rig stays where it is, still locked, until Unlock.
    if (SceneObject* element = ElementLockedOn.Get()) {
        Platform::Rotation::SetWorldPosition(Rig(), element->Position());
        return;
    }
    if (IsLocked) return;
    const Vector3 position = Rig().Position();
    switch (status) {
        case enumStatus::SWIPE:
        case enumStatus::AUTOMOVE: {
            // The share of the remaining way covered this frame: speed 15 at 0.02 s gives 0.3. The
            // cap at 1 stops a long frame from overshooting the target.
            const float t = std::clamp(moveSpeed * deltaTime, 0.0f, 1.0f);
            const Vector3 next = position + (targetPosition - position) * t;
            // Keeps the last step, which INTERTIA repeats and fades.
            lastMove = next - position;
            Platform::Rotation::SetWorldPosition(Rig(), next);
            if (status == enumStatus::AUTOMOVE &&
                static_cast<double>(Vector3::Distance(next, targetPosition)) <
                    AutomoveArriveDistance)
                status = enumStatus::INTERTIA;
            return;
        }
        case enumStatus::INTERTIA: {
            Platform::Rotation::SetWorldPosition(Rig(), position + lastMove);
            const float t = std::clamp(inertiaFadeSpeed * deltaTime, 0.0f, 1.0f);
            // The step shrinks by a share of itself: fade speed 5 at 0.02 s takes off 10 percent,
            // and movement ends once a step is shorter than InertiaStopLength.
            lastMove = lastMove * (1 - t);
            if (lastMove.Length() < InertiaStopLength) status = enumStatus::NONE;
            return;
        }
        case enumStatus::NONE:
            return;
    }
}

Tweening::Tween CameraMovementController::Focus(Vector3 position, float duration) {
    focusTween.Kill();
    const Ref<SceneObject> rig(&Rig());
    const Ref<CameraMovementController> self(this);
    // Kept in focusTween because ClampCamera pauses while that tween plays, so the rig may pass
    // outside the bounds on its way.
    focusTween = Tweening::Tweens::To<Vector3>([rig] { return rig ? rig->Position() : Vector3{}; },
                                               [rig](const Vector3& v) {
                                                   if (SceneObject* r = rig.Get())
                                                       Platform::Rotation::SetWorldPosition(*r, v);
                                               },
                                               position, duration)
                     .SetEase(Tweening::Ease::OutQuad)
                     .SetTarget(Rig())
                     .SetLink(*this)
                     .OnComplete([self] {
                         if (auto* m = self.Get()) m->focusTween = {};
                     });
    return focusTween;
}

void CameraMovementController::FocusOnWorldPoint(Vector3 point) {
    Platform::Rotation::SetWorldPosition(Rig(), point);
}

// This tween is not kept in focusTween, so Focus does not replace it and ClampCamera goes on
// holding the rig within the bounds while it runs.
Tweening::Tween CameraMovementController::FocusOnWorldPointAnimated(
    Vector3 point, float duration, std::function<void()> onFinished) {
    const Ref<SceneObject> rig(&Rig());
    auto tween = Tweening::Tweens::To<Vector3>([rig] { return rig ? rig->Position() : Vector3{}; },
                                               [rig](const Vector3& v) {
                                                   if (SceneObject* r = rig.Get())
                                                       Platform::Rotation::SetWorldPosition(*r, v);
                                               },
                                               point, duration)
                     .SetTarget(Rig())
                     .SetLink(Rig());
    if (onFinished) tween.OnComplete(std::move(onFinished));
    return tween;
}

void CameraMovementController::StopMovement() {
    status = enumStatus::NONE;
    lastMove = {};
}

void CameraMovementController::LockOnElement(SceneObject* element) {
    IsLocked = true;
    ElementLockedOn = Ref<SceneObject>(element);
}

void CameraMovementController::Unlock() {
    IsLocked = false;
    ElementLockedOn.Reset();
}

Vector3 CameraMovementController::PointInPlane() const {
    const Platform::Engine::Camera* camera = Camera();
    // With no camera the rig's own position stands in, and AdjustFocusPoint returns it unchanged,
    // so ClampCamera moves nothing.
    if (!camera) return Rig().Position();
    const Vector2 centre{static_cast<float>(Platform::Engine::Screen::Width()) / 2,
                         static_cast<float>(Platform::Engine::Screen::Height()) / 2};
    return MathUtil::GetPointInPlane(*camera, centre, plane);
}

bool CameraMovementController::IsPointerOverUiObject(int pointerId) const {
    return Platform::Input::Gestures::IsPointerOverUiObject(pointerId);
}

Vector3 CameraMovementController::AdjustFocusPoint(Vector3 p) {
    const SceneObject* lb = leftBottomBound.Get();
    const SceneObject* rt = rightTopBound.Get();
    const Platform::Engine::Camera* camera = Camera();
    if (!lb || !rt || !camera) return p;
    const float tilt = std::sin(RigPitch() * Radians);
    if (std::abs(tilt) < 1e-6f) {
        // A rig that looks along the ground sees without end: nothing to clamp.
        if (!tiltErrorLogged)
            Platform::Log::Error(GetSceneObject().Name() +
                                 ": наклон камеры по x равен 0, ограничение движения невозможно");
        tiltErrorLogged = true;
        return p;
    }
    // Re-arms the log, so each new spell of zero tilt is reported once rather than every frame.
    tiltErrorLogged = false;
    const float h = camera->orthographicSize;
    const float w = h * aspectRatio;
    // The half height of the view stretches over tilted ground: size 10 at a pitch of 30 degrees
    // reaches 10 / 0.5 = 20 units.
    const float depth = h / tilt;
    const float yaw = RigYaw() * Radians;
    // Half extents along world x and z. At yaw 0 they are w and depth; at yaw 90 they swap.
    const float ex = std::max(std::abs(depth * std::sin(yaw)), std::abs(w * std::cos(yaw)));
    const float ez = std::max(std::abs(depth * std::cos(yaw)), std::abs(w * std::sin(yaw)));
    const Vector3 a = lb->Position(), b = rt->Position();
    auto range = [](float lo, float hi, float extent, float& min, float& max) {
        min = std::min(lo, hi) + extent;
        max = std::max(lo, hi) - extent;
        // Bounds narrower than the view collapse to their middle: 0 to 10 with extent 8 gives 8
        // and 2, so both become 5.
        if (min > max) min = max = (min + max) * 0.5f;
    };
    float minX, maxX, minZ, maxZ;
    range(a.x, b.x, ex, minX, maxX);
    range(a.z, b.z, ez, minZ, maxZ);
    const float x = p.x > maxX ? maxX : p.x < minX ? minX : p.x;
    const float z = p.z > maxZ ? maxZ : p.z < minZ ? minZ : p.z;
    return {x, p.y, z};
}

void CameraMovementController::ClampCamera() {
    if (!leftBottomBound || !rightTopBound) return;
    if (focusTween.IsPlaying()) return;
    const Vector3 p = PointInPlane();
    const Vector3 q = AdjustFocusPoint(p);
    const Vector3 d = q - p;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f) return;
    // Moving the rig level by d moves the ground point it looks at by the same d, as its rotation
    // and height stay put.
    Platform::Rotation::SetWorldPosition(Rig(), Rig().Position() + Vector3{d.x, 0, d.z});
}

void CameraMovementController::OnEnable() {
    const Ref<CameraMovementController> self(this);
    // The late phase comes after Update has moved the rig, so the clamp works on this frame's
    // position and not the previous one.
    lateUpdate =
        Platform::Engine::FrameRegistration(Platform::Engine::FramePhase::LateUpdate, [self] {
            if (auto* m = self.Get(); m && m->activated) m->ClampCamera();
        });
}

void CameraMovementController::OnDisable() {
    lateUpdate.Reset();
    UnsubscribeFromEvents();
}

void CameraMovementController::OnDestroy() {
    focusTween.Kill();
}

// The copy is neither activated nor locked and has no bounds; those must be set on it anew.
std::unique_ptr<Platform::Engine::Behaviour> CameraMovementController::Clone() const {
    auto copy = std::make_unique<CameraMovementController>();
    copy->plane = plane;
    copy->moveSpeed = moveSpeed;
    copy->inertiaFadeSpeed = inertiaFadeSpeed;
    copy->cameraZoom = cameraZoom.CloneFor(*this);
    copy->Axis = Axis;
    copy->currentCamera = currentCamera.CloneFor(*this);
    return copy;
}

}  // namespace Project
