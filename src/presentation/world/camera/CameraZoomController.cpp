/*
 * Keeps the zoom in two forms, a factor counted from the first bound to the second and the
 * orthographic size it stands for. Pinches, new bounds and direct size requests end in SetZoom,
 * which writes the camera's size and moves the listener. The speed-based zoom differs: its tween
 * writes the camera's size directly and goes through SetZoom only on completion, when factor and
 * listener catch up. A pinch also pauses the movement controller's event handling until the pinch
 * ends or zooming is disabled.
 */
#include "presentation/world/camera/CameraZoomController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/log/Log.h"
#include "presentation/world/camera/CameraMovementController.h"

namespace Project {

using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

Platform::Engine::Camera* CameraZoomController::Camera() const {
    // A link that is set decides the answer alone; the search through the children runs only for
    // an unset link.
    if (cam.IsSet()) return cam.Get(*this);
    return GetSceneObject().GetBehaviourInChildren<Platform::Engine::Camera>();
}

CameraMovementController* CameraZoomController::Movement() const {
    if (CameraMovementController* set = cameraMovement.Get()) return set;
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (auto* m = o->GetBehaviour<CameraMovementController>()) return m;
    return nullptr;
}

void CameraZoomController::Awake() {
    Initialize();
}

void CameraZoomController::Initialize() {
    if (initialized) return;
    initialized = true;
    // The bounds must be in force before the factor and Clamped below, since both read
    // currentZoom. With bounds 5 and 20, a camera size of 12.5 gives the factor (12.5 - 5) / 15 =
    // 0.5.
    currentZoom = zoom;
    const Platform::Engine::Camera* camera = Camera();
    const float size = camera ? camera->orthographicSize : zoom.x;
    const float span = currentZoom.y - currentZoom.x;
    currentZoomFactor = span != 0 ? (size - currentZoom.x) / span : 0;
    targetZoom = Clamped(size);
}

float CameraZoomController::Clamped(float size) const {
    // std::clamp needs its lower limit first, and the bounds may be given in either order, so they
    // are sorted here.
    return std::clamp(size, std::min(currentZoom.x, currentZoom.y),
                      std::max(currentZoom.x, currentZoom.y));
}

void CameraZoomController::EnableZoom() {
    if (ListeningEvents) return;
    ListeningEvents = true;
    // The handlers hold a Ref and check it on each event instead of capturing a bare `this`, so an
    // event that finds no controller does nothing.
    const Ref<CameraZoomController> self(this);
    pinchIn = Platform::Input::Gestures::OnPinchIn().Subscribe(
        [self](const Platform::Input::PinchData& d) {
            if (auto* z = self.Get()) z->OnPinchIn(d);
        });
    pinchOut = Platform::Input::Gestures::OnPinchOut().Subscribe(
        [self](const Platform::Input::PinchData& d) {
            if (auto* z = self.Get()) z->OnPinchOut(d);
        });
    pinch =
        Platform::Input::Gestures::OnPinch().Subscribe([self](const Platform::Input::PinchData& d) {
            if (auto* z = self.Get()) z->OnPinch(d);
        });
    pinchEnd = Platform::Input::Gestures::OnPinchEnd().Subscribe(
        [self](const Platform::Input::PinchData& d) {
            if (auto* z = self.Get()) z->OnPinchEnd(d);
        });
}

void CameraZoomController::DisableZoom() {
    if (!ListeningEvents) return;
    ListeningEvents = false;
    pinchIn.Dispose();
    pinchOut.Dispose();
    pinch.Dispose();
    pinchEnd.Dispose();
    // With the subscriptions gone, no pinch end can arrive any more, so it is played by hand;
    // otherwise swipes paused by a pinch in progress would stay off.
    OnPinchEnd({});
}

void CameraZoomController::SetZoom(float zoomFactor) {
    // The factor is clamped before it is stored, so pinching on past a bound builds up no excess
    // that would have to be undone first. With bounds 5 and 20, factor 0.5 gives size 12.5 and
    // puts the listener at z = -7.5.
    const float factor = std::clamp(zoomFactor, 0.0f, 1.0f);
    currentZoomFactor = factor;
    targetZoom = currentZoom.x + factor * (currentZoom.y - currentZoom.x);
    Platform::Engine::Camera* camera = Camera();
    if (!camera) return;
    camera->orthographicSize = targetZoom;
    if (SceneObject* l = listener.Get(*this))
        l->localPosition = {0, 0, -(camera->orthographicSize - currentZoom.x)};
}

void CameraZoomController::SetOrthographicSize(float size) {
    const float span = currentZoom.y - currentZoom.x;
    // Equal bounds leave one size.
    SetZoom(span != 0 ? (size - currentZoom.x) / span : 0);
}

void CameraZoomController::SetBounds(float max, float min) {
    currentZoom = {max, min};
    const Platform::Engine::Camera* camera = Camera();
    // The current size is turned into a factor of the new bounds, and SetZoom does the clamping.
    // Going from size 20 to bounds 10 and 15 gives (20 - 10) / 5 = 2, clamped to 1, so the size
    // becomes 15.
    SetOrthographicSize(camera ? camera->orthographicSize : targetZoom);
}

void CameraZoomController::ResetBounds() {
    SetBounds(zoom.x, zoom.y);
}

void CameraZoomController::SetOrthographicSizeSpeedBased(float size, float speed,
                                                         std::function<void()> callback,
                                                         Platform::Tweening::Ease ease) {
    // Written as a negation so that NaN is refused too. A refused call returns before it touches
    // anything: a running zoom goes on, and the new callback is not called.
    if (!(speed > 0) || !std::isfinite(speed)) {
        Platform::Log::Error("Скорость зума камеры должна быть больше 0, а не " +
                             std::to_string(speed));
        return;
    }
    Platform::Engine::Camera* camera = Camera();
    if (!camera) {
        Platform::Log::Error(GetSceneObject().Name() + ": у зума нет камеры");
        return;
    }
    // The zoom given up is over for whoever waited for it; it is told once this zoom is in
    // place, so a zoom its callback starts replaces this one in turn instead of running beside.
    auto replaced = std::exchange(zoomCallback, nullptr);
    zoomTween.Kill();
    // The time covers the whole requested distance, even the part the bounds cut off. From size 5
    // at speed 5, a request for 50 lasts 9 seconds, though with an upper bound of 20 the size only
    // travels 15 units.
    const float duration = std::abs(size - camera->orthographicSize) / speed;
    targetZoom = Clamped(size);
    zoomCallback = std::move(callback);
    const Ref<Platform::Engine::Camera> cameraRef(camera);
    const Ref<CameraZoomController> self(this);
    zoomTween = Platform::Tweening::Tweens::To<float>(
                    [cameraRef] { return cameraRef ? cameraRef->orthographicSize : 0.0f; },
                    [cameraRef](const float& v) {
                        if (auto* c = cameraRef.Get()) c->orthographicSize = v;
                    },
                    targetZoom, duration)
                    .SetEase(ease)
                    .SetUpdate(true)
                    .SetTarget(*camera)
                    .OnComplete([self] {
                        CameraZoomController* z = self.Get();
                        if (!z) return;
                        // The callback is taken out before it is called, so one that starts
                        // another zoom can store its own without losing it or having this one
                        // called twice. It runs last, when the size, factor and listener already
                        // agree.
                        auto done = std::exchange(z->zoomCallback, nullptr);
                        z->SetOrthographicSize(z->targetZoom);
                        if (done) done();
                    });
    if (replaced) replaced();
}

float CameraZoomController::DistanceToGround() const {
    const Platform::Engine::Camera* camera = Camera();
    return camera ? (camera->farClipPlane - camera->nearClipPlane) * 0.5f : 0.0f;
}

bool CameraZoomController::IsPointerOverUiObject(int pointerId) const {
    return Platform::Input::Gestures::IsPointerOverUiObject(pointerId);
}

bool CameraZoomController::OverUi(const Platform::Input::PinchData& data) const {
    return data.overUi || IsPointerOverUiObject(0);
}

void CameraZoomController::OnPinch(const Platform::Input::PinchData& data) {
    if (OverUi(data)) return;
    CameraMovementController* movement = Movement();
    if (movement && movement->ListeningEvents) {
        // Set only when the swipes were really on, so that the end of the pinch does not switch on
        // swipes that were off before it. Later events of the same pinch leave the flag as it is.
        wasCameraMovementEnabled = true;
        movement->UnsubscribeFromEvents();
    }
}

void CameraZoomController::OnPinchOut(const Platform::Input::PinchData& data) {
    if (OverUi(data)) return;
    // The delta is divided by zoomInverseSpeed to get a factor step: at 750, a delta of 75 changes
    // the factor by 0.1, which is 1.5 size units between bounds 5 and 20.
    SetZoom(currentZoomFactor - data.delta / zoomInverseSpeed);
}

void CameraZoomController::OnPinchIn(const Platform::Input::PinchData& data) {
    if (OverUi(data)) return;
    SetZoom(currentZoomFactor + data.delta / zoomInverseSpeed);
}

void CameraZoomController::OnPinchEnd(const Platform::Input::PinchData&) {
    // There is no UI check here, unlike in the other handlers: a pinch that ends over UI must
    // still give the swipes back.
    CameraMovementController* movement = Movement();
    if (wasCameraMovementEnabled && movement) movement->SubscribeToEvents();
    wasCameraMovementEnabled = false;
}

void CameraZoomController::OnDestroy() {
    pinchIn.Dispose();
    pinchOut.Dispose();
    pinch.Dispose();
    pinchEnd.Dispose();
    // The zoom of a destroyed controller is over: its tween stops and its caller is told.
    if (auto done = std::exchange(zoomCallback, nullptr)) {
        zoomTween.Kill();
        done();
    }
}

std::unique_ptr<Platform::Engine::Behaviour> CameraZoomController::Clone() const {
    auto copy = std::make_unique<CameraZoomController>();
    copy->zoomInverseSpeed = zoomInverseSpeed;
    copy->cam = cam.CloneFor(*this);
    copy->listener = listener.CloneFor(*this);
    copy->zoom = zoom;
    // The copy starts from the editor bounds, not from those SetBounds put in force on the
    // original.
    copy->currentZoom = zoom;
    return copy;
}

}  // namespace Project
