/*
 * Turns swipe and pinch events into camera movement and orthographic zoom, with status deciding
 * which gesture owns the camera. Start subscribes the handlers; a swipe normally goes from Idle
 * through Moving and ApplyingInertia back to Idle, while a pinch goes through Zooming and may also
 * cut a glide short. Handlers return early when status belongs to another gesture, so a swipe
 * cannot begin during a zoom, nor a zoom during a swipe. Movement passes through OnAxes and
 * Clamped, zoom through zoomProgress and ApplyZoom.
 */
#include "presentation/world/camera/CameraInputHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/math/Ray.h"
#include "platform/math/Rotation.h"

namespace Project {

using Platform::Vector2;
using Platform::Vector3;
using Platform::Engine::Ref;
using Platform::Input::Gestures;
using Platform::Input::PinchData;
using Platform::Input::SwipeData;
namespace Tweening = Platform::Tweening;

void CameraInputHandler::Start() {
    camera =
        Ref<Platform::Engine::Camera>(GetSceneObject().GetBehaviour<Platform::Engine::Camera>());
    // The axes are taken once, so turning the object later does not change the swipe directions.
    // The cross product with world up keeps forward level however far the camera tilts: right
    // (1,0,0) and up (0,1,0) give forward (0,0,1).
    right =
        Platform::Rotation::Rotate(Platform::Rotation::WorldRotation(GetSceneObject()), {1, 0, 0});
    up = {0, 1, 0};
    forward = Platform::Cross(right, up);
    // Progress runs from 0 at NearOrtoZoom to 1 at FarOrtoZoom: with 9 and 36, a size of 18 gives
    // 9/27, or one third. Equal sizes would divide by zero, so progress then keeps its value.
    if (const auto* c = camera.Get(); c && FarOrtoZoom != NearOrtoZoom)
        zoomProgress = (c->orthographicSize - NearOrtoZoom) / (FarOrtoZoom - NearOrtoZoom);
    const Ref<CameraInputHandler> self(this);
    auto swipe = [self](void (CameraInputHandler::*handler)(const SwipeData&)) {
        return [self, handler](const SwipeData& d) {
            if (auto* h = self.Get()) (h->*handler)(d);
        };
    };
    auto pinch = [self](void (CameraInputHandler::*handler)(const PinchData&)) {
        return [self, handler](const PinchData& d) {
            if (auto* h = self.Get()) (h->*handler)(d);
        };
    };
    subs[0] = Gestures::OnSwipeStart().Subscribe(swipe(&CameraInputHandler::OnSwipeStart));
    subs[1] = Gestures::OnSwipe().Subscribe(swipe(&CameraInputHandler::OnSwipe));
    subs[2] = Gestures::OnSwipeEnd().Subscribe(swipe(&CameraInputHandler::OnSwipeEnd));
    subs[3] = Gestures::OnPinch().Subscribe(pinch(&CameraInputHandler::OnPinchStart));
    subs[4] = Gestures::OnPinchIn().Subscribe(pinch(&CameraInputHandler::OnPinchIn));
    subs[5] = Gestures::OnPinchOut().Subscribe(pinch(&CameraInputHandler::OnPinchOut));
    subs[6] = Gestures::OnPinchEnd().Subscribe(pinch(&CameraInputHandler::OnPinchEnd));
}

Vector3 CameraInputHandler::OnAxes(Vector2 screen) const {
    return right * screen.x + forward * screen.y;
}

Vector3 CameraInputHandler::Clamped(Vector3 position) const {
    const auto* a = BottomLeftPoint.Get(*this);
    const auto* b = TopRightPoint.Get(*this);
    if (!a || !b) return position;
    const Vector3 pa = a->Position(), pb = b->Position();
    // std::clamp needs its low bound first, so min and max let the corners be placed either way
    // round: corners at x 10 and -4 turn 12 into 10. Height is left alone.
    position.x = std::clamp(position.x, std::min(pa.x, pb.x), std::max(pa.x, pb.x));
    position.z = std::clamp(position.z, std::min(pa.z, pb.z), std::max(pa.z, pb.z));
    return position;
}

void CameraInputHandler::OnSwipeStart(const SwipeData&) {
    if (!IsMovementEnabled) return;
    if (status != Status::Idle && status != Status::ApplyingInertia) return;
    // A glide left running would pull against the finger and, on completion, set status to Idle in
    // mid-swipe.
    inertia.Kill();
    status = Status::Moving;
    // A swipe that ends with no OnSwipe call then has zero length and gets no glide.
    lastDelta = {};
}

void CameraInputHandler::OnSwipe(const SwipeData& data) {
    if (status != Status::Moving) return;
    lastDelta = data.delta;
    const float k = -MovementSpeed * Platform::Engine::Time::DeltaTime();
    auto& object = GetSceneObject();
    Platform::Rotation::SetWorldPosition(
        object, Clamped(object.Position() + OnAxes({data.delta.x * k, data.delta.y * k})));
}

void CameraInputHandler::OnSwipeEnd(const SwipeData&) {
    if (status != Status::Moving) return;
    const float length = lastDelta.Length();
    if (length <= 0) {
        status = Status::Idle;
        return;
    }
    // Only the direction of the last step counts: whatever its size, the glide aims MovementSpeed
    // along the axes, 2 by default, and less where the corners cut it off.
    const Vector2 unit{lastDelta.x / length, lastDelta.y / length};
    auto& object = GetSceneObject();
    const Vector3 target =
        Clamped(object.Position() + OnAxes({unit.x * -MovementSpeed, unit.y * -MovementSpeed}));
    status = Status::ApplyingInertia;
    const Ref<Platform::Engine::SceneObject> ref(&object);
    const Ref<CameraInputHandler> self(this);
    inertia = Tweening::Tweens::To<Vector3>([ref] { return ref ? ref->Position() : Vector3{}; },
                                            [ref](const Vector3& v) {
                                                if (auto* o = ref.Get())
                                                    Platform::Rotation::SetWorldPosition(*o, v);
                                            },
                                            target, InertiaDuration)
                  .SetTarget(object)
                  .SetLink(*this)
                  .OnComplete([self] {
                      if (auto* h = self.Get()) h->status = Status::Idle;
                  });
}

void CameraInputHandler::OnPinchStart(const PinchData&) {
    if (!IsZoomEnabled || status == Status::Moving || status == Status::Zooming) return;
    inertia.Kill();
    status = Status::Zooming;
    zoomingFrames = 0;
    if (const auto* c = camera.Get(); c && FarOrtoZoom != NearOrtoZoom)
        zoomProgress = (c->orthographicSize - NearOrtoZoom) / (FarOrtoZoom - NearOrtoZoom);
}

void CameraInputHandler::ApplyZoom() {
    // Clamping the stored progress, not just the size, makes a reversed pinch act at once instead
    // of first undoing the overshoot. Progress 0.5 between 9 and 36 gives 22.5.
    zoomProgress = std::clamp(zoomProgress, 0.0f, 1.0f);
    if (auto* c = camera.Get())
        c->orthographicSize = NearOrtoZoom + zoomProgress * (FarOrtoZoom - NearOrtoZoom);
}

void CameraInputHandler::OnPinchIn(const PinchData& data) {
    if (status != Status::Zooming) return;
    zoomingFrames = 0;
    zoomProgress += data.delta * ZoomSpeed * Platform::Engine::Time::DeltaTime();
    ApplyZoom();
}

void CameraInputHandler::OnPinchOut(const PinchData& data) {
    if (status != Status::Zooming) return;
    zoomingFrames = 0;
    zoomProgress -= data.delta * ZoomSpeed * Platform::Engine::Time::DeltaTime();
    ApplyZoom();
}

void CameraInputHandler::OnPinchEnd(const PinchData&) {
    if (status == Status::Zooming) status = Status::Idle;
}

// OnPinchIn and OnPinchOut reset the counter, so Zooming ends on the fifth Update in a row without
// either.
void CameraInputHandler::Update(float) {
    if (status != Status::Zooming) return;
    // A pinch whose end never came lets go after a few frames.
    if (++zoomingFrames >= ZoomingFrames) status = Status::Idle;
}

void CameraInputHandler::OnDestroy() {
    inertia.Kill();
    for (auto& s : subs)
        s.Dispose();
}

// Copies the settings only: the copy begins Idle, and its own Start finds the camera and axes and
// subscribes to the gestures.
std::unique_ptr<Platform::Engine::Behaviour> CameraInputHandler::Clone() const {
    auto copy = std::make_unique<CameraInputHandler>();
    copy->IsMovementEnabled = IsMovementEnabled;
    copy->MovementSpeed = MovementSpeed;
    copy->IsZoomEnabled = IsZoomEnabled;
    copy->NearOrtoZoom = NearOrtoZoom;
    copy->FarOrtoZoom = FarOrtoZoom;
    copy->ZoomSpeed = ZoomSpeed;
    copy->BottomLeftPoint = BottomLeftPoint.CloneFor(*this);
    copy->TopRightPoint = TopRightPoint.CloneFor(*this);
    return copy;
}

}  // namespace Project
