/*
 * Gives the rest of the program one object through which to move, zoom and query the world camera,
 * and adds the state machine states that drive it. Initialize has to run first: it finds the main
 * camera and its helper controllers, and publishes the object in three global slots. The helpers
 * are held as Ref and looked up at each use, so calls made without them do nothing or answer a
 * neutral value. The focus state runs a move and a zoom side by side and completes when both have
 * ended. The states reach the controller through Current() when they run, and do not store it.
 */
#include "presentation/world/camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/world/camera/CameraContracts.h"
#include "presentation/world/camera/CameraTarget.h"
#include "presentation/world/camera/CameraVideoController.h"

namespace Project {

using Platform::Vector3;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;
namespace Tweening = Platform::Tweening;

namespace {

// Returns a reference to the static pointer, so the same function serves to read the slot and to
// assign it.
CameraController*& CurrentController() {
    static CameraController* current = nullptr;
    return current;
}

// Walks from the object up through its parents and returns the first match, so a behaviour on the
// camera itself wins over one on the rig above it.
template <typename T>
T* OnOrAbove(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* t = o->GetBehaviour<T>()) return t;
    return nullptr;
}

// Guards the divisions of distance by speed. Zero, negative, NaN and infinite speeds are logged
// and refused; NaN fails because its comparison with 0 is false.
bool PositiveSpeed(float speed, const char* what) {
    if (speed > 0 && std::isfinite(speed)) return true;
    Platform::Log::Error(std::string(what) + " должна быть больше 0, а не " +
                         std::to_string(speed));
    return false;
}

}  // namespace

// The follow is stopped first, since its callbacks hold this pointer. Each global slot is cleared
// only if it still points here: when controller B was initialised after A, destroying A leaves B
// in place.
CameraController::~CameraController() {
    StopFocusEveryFrame();
    if (CurrentController() == this) CurrentController() = nullptr;
    if (Core::UI::UiServices::Camera() == this) Core::UI::UiServices::SetCamera(nullptr);
    if (WorldProjection::Current() == this) WorldProjection::Set(nullptr);
}

CameraController* CameraController::Current() {
    return CurrentController();
}

// Publishes the controller even when no main camera is found; the other methods cope with the
// empty references. Targets added before this call are dropped, so camera targets have to register
// after it.
void CameraController::Initialize() {
    Platform::Engine::Camera* main = Platform::Engine::Camera::Main();
    camera = Ref<Platform::Engine::Camera>(main);
    if (!main) Platform::Log::Error("CameraController: в сцене нет главной камеры");
    movementController = Ref<CameraMovementController>(
        main ? OnOrAbove<CameraMovementController>(main->GetSceneObject()) : nullptr);
    zoomController = Ref<CameraZoomController>(
        main ? OnOrAbove<CameraZoomController>(main->GetSceneObject()) : nullptr);
    videoController = Ref<CameraVideoController>(
        main ? OnOrAbove<CameraVideoController>(main->GetSceneObject()) : nullptr);
    cameraTargets.clear();
    CurrentController() = this;
    Core::UI::UiServices::SetCamera(this);
    WorldProjection::Set(this);
}

void CameraController::Activate() {
    if (auto* movement = movementController.Get()) movement->Activate();
    if (auto* zoom = zoomController.Get()) zoom->EnableZoom();
}

float CameraController::MinZoom() const {
    const auto* zoom = zoomController.Get();
    return zoom ? zoom->MinZoom() : 0.0f;
}

float CameraController::TargetZoom() const {
    const auto* zoom = zoomController.Get();
    return zoom ? zoom->targetZoom : 0.0f;
}

float CameraController::OrthographicSize() const {
    const auto* c = camera.Get();
    return c ? c->orthographicSize : 0.0f;
}

void CameraController::SetMoveBounds(SceneObject* leftBottom, SceneObject* rightTop) {
    if (auto* movement = movementController.Get()) {
        movement->leftBottomBound = Ref<SceneObject>(leftBottom);
        movement->rightTopBound = Ref<SceneObject>(rightTop);
    }
}

void CameraController::SetZoomBounds(float max, float min) {
    if (auto* zoom = zoomController.Get()) zoom->SetBounds(max, min);
}

void CameraController::ResetZoomBounds() {
    if (auto* zoom = zoomController.Get()) zoom->ResetBounds();
}

// The follow must end first, or its next late update would start a move away from the position set
// here.
void CameraController::FocusOn(Vector3 position) {
    StopFocusEveryFrame();
    if (auto* movement = movementController.Get()) movement->FocusOnWorldPoint(position);
}

// Asks for the position anew each late frame and starts a fresh half-second move toward it, so the
// rig glides after a moving point. An empty function only ends the follow that was running.
void CameraController::FocusEveryFrame(std::function<Vector3()> positionFunc) {
    StopFocusEveryFrame();
    if (!positionFunc) return;
    auto frames = Platform::Rx::EveryLateUpdate();
    // Without a game there is no unload to wait for, and the follow runs until it is stopped.
    if (ICameraGame* game = CameraGame::Current())
        frames = frames.TakeUntil(game->OnCenterUnload());
    // Set before subscribing, so that a stream which completes during Subscribe can clear the flag
    // without it being raised again afterwards.
    following = true;
    focusSub = frames.Subscribe(
        [this, positionFunc = std::move(positionFunc)](std::int64_t) {
            auto* movement = movementController.Get();
            if (!movement) return;
            // Only the newest tween is kept, for StopFocusEveryFrame to kill.
            focusTween = movement->Focus(positionFunc(), 0.5f);
        },
        [this] { following = false; });
}

// Also called when no follow runs, by the destructor and by each new focus. The subscription goes
// before the tween, so no further frame can start another move.
void CameraController::StopFocusEveryFrame() {
    following = false;
    focusSub.Dispose();
    focusTween.Kill();
    focusTween = {};
}

// The duration comes from the distance at the time of the call: 30 units at speed 10 take 3
// seconds. The result is an empty tween when the move is refused. Unlike FocusOn, this does not
// end a running follow.
Tweening::Tween CameraController::SetPositionSpeedBased(Vector3 focusPosition, float focusSpeed) {
    auto* movement = movementController.Get();
    if (!movement || !PositiveSpeed(focusSpeed, "Скорость движения камеры")) return {};
    const float distance = Vector3::Distance(movement->Rig().Position(), focusPosition);
    return movement->Focus(focusPosition, distance / focusSpeed);
}

Tweening::Tween CameraController::SetPositionDurationBased(Vector3 focusPosition, float duration) {
    auto* movement = movementController.Get();
    if (!movement) return {};
    return movement->Focus(focusPosition, duration);
}

void CameraController::SetZoomSpeedBased(float targetZoom, float zoomSpeed) {
    auto* zoom = zoomController.Get();
    if (!zoom || !PositiveSpeed(zoomSpeed, "Скорость зума камеры")) return;
    zoom->SetOrthographicSizeSpeedBased(targetZoom, zoomSpeed, nullptr, Tweening::Ease::OutQuad);
}

void CameraController::AddCameraTarget(CameraTarget& target) {
    cameraTargets.emplace_back(&target);
}

// Removes the first matching entry only. Adding does not look for duplicates, so a target added
// twice needs two removals; an unknown target is ignored.
void CameraController::RemoveCameraTarget(CameraTarget& target) {
    auto it = std::find(cameraTargets.begin(), cameraTargets.end(), Ref<CameraTarget>(&target));
    if (it != cameraTargets.end()) cameraTargets.erase(it);
}

// With several targets of the same tag, the one registered earliest wins. The reference is tested
// before the tag is read, so entries whose target is gone are skipped.
CameraTarget* CameraController::GetCameraTarget(const std::string& tag) const {
    for (const auto& ref : cameraTargets)
        if (CameraTarget* t = ref.Get(); t && t->cameraTargetTag == tag) return t;
    return nullptr;
}

bool CameraController::PositionIsVisible(Vector3 worldPosition) const {
    const auto* c = camera.Get();
    if (!c) return false;
    const Vector3 v = c->WorldToViewportPoint(worldPosition);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

Vector3 CameraController::WorldToViewportPoint(Vector3 world) const {
    const auto* c = camera.Get();
    return c ? c->WorldToViewportPoint(world) : Vector3{-1, -1, 0};
}

Vector3 CameraController::CameraPosition() const {
    const auto* c = camera.Get();
    return c ? c->Position() : Vector3{};
}

Platform::Quaternion CameraController::CameraRotation() const {
    const auto* c = camera.Get();
    return c ? c->Rotation() : Platform::Quaternion{};
}

bool CameraController::IsCameraEnabled() const {
    const auto* c = camera.Get();
    return c && c->Enabled();
}

// Switches only the camera component; a running follow, move or zoom is not stopped by it.
void CameraController::TurnOff() {
    if (auto* c = camera.Get()) c->SetEnabled(false);
}

void CameraController::TurnOn() {
    if (auto* c = camera.Get()) c->SetEnabled(true);
}

// --- FocusCameraOnSceneObjectState ---------------------------------------------------------------

CameraController::FocusCameraOnSceneObjectState::FocusCameraOnSceneObjectState(
    SceneObject* g, Platform::Vector2 offset, bool instantFocus, float focusSpeed,
    Tweening::Ease focusEase, bool changeZoom, bool instantZoom, float targetZoom, float zoomSpeed,
    Tweening::Ease zoomEase)
    : g(g),
      offset(offset),
      instantFocus(instantFocus),
      focusSpeed(focusSpeed),
      focusEase(focusEase),
      changeZoom(changeZoom),
      instantZoom(instantZoom),
      targetZoom(targetZoom),
      zoomSpeed(zoomSpeed),
      zoomEase(zoomEase) {}

// Without this the rig would go on moving after the state that started the move is gone.
CameraController::FocusCameraOnSceneObjectState::~FocusCameraOnSceneObjectState() {
    KillFocusTween();
}

// The offset lies in the ground plane, so its y is added to the world z: an object at (10, 0, 5)
// with offset (2, 3) gives (12, 0, 8).
Vector3 CameraController::FocusCameraOnSceneObjectState::FocusPosition(
    const SceneObject& object) const {
    return object.Position() + Vector3{offset.x, 0, offset.y};
}

// The flag tells the tween's OnKill handler that the state itself ends the move. Otherwise the
// handler would count the kill as a finished focus and could complete a state that is being
// cancelled.
void CameraController::FocusCameraOnSceneObjectState::KillFocusTween() {
    killingOwnTween = true;
    focusTween.Kill();
    killingOwnTween = false;
}

// Settles the move and the zoom separately: each either sets its flag here or leaves that to a
// callback. The call to Evaluate at the end completes the state at once if neither has to be
// waited for.
void CameraController::FocusCameraOnSceneObjectState::PerformState(
    Core::IStackStateMachine& machine) {
    SceneObject* object = g.Get();
    if (object)
        if (auto* focus = object->GetBehaviour<ICameraFocus>()) {
            // The resolved target replaces g, so a later interruption lands on the same object. A
            // null target falls into the error branch below.
            object = focus->GetTarget();
            g = Ref<SceneObject>(object);
        }
    if (!object) {
        Platform::Log::Error("Не передан объект, на котором нужно сфокусироваться");
        finished = true;
        machine.StateFailed(this);
        return;
    }
    CameraController* controller = CameraController::Current();
    CameraMovementController* movement = controller ? controller->MovementController() : nullptr;
    // Both the follow and the movement controller's own motion have to stop, or they would move
    // the rig against the new tween.
    if (controller) controller->StopFocusEveryFrame();
    if (movement) movement->StopMovement();
    const Vector3 target = FocusPosition(*object);
    // The callbacks may outlive the state, so they hold it weakly and do nothing once it is gone.
    // This needs the state to be owned by a shared_ptr; otherwise the pointer is empty and the
    // callbacks could never complete it.
    const std::weak_ptr<FocusCameraOnSceneObjectState> weak = weak_from_this();

    // Without a movement controller there is nothing to wait for, so the move counts as done and
    // the flow is not held up.
    if (instantFocus || !movement) {
        if (controller) controller->FocusOn(target);
        focused = true;
    } else if (!PositiveSpeed(focusSpeed, "Скорость фокуса камеры")) {
        focused = true;  // refused: the camera stays, the flow goes on
    } else {
        SceneObject& rig = movement->Rig();
        // Must come before the new tween is made, as that one is tied to the same rig and would be
        // killed as well. An earlier focus state still moving this rig ends its move through its
        // OnKill handler.
        Tweening::Tweens::Kill(rig);
        const Ref<SceneObject> rigRef(&rig);
        // A rig 40 units away at speed 20 takes 2 seconds.
        const float duration = Vector3::Distance(rig.Position(), target) / focusSpeed;
        // The getter and setter reach the rig through a Ref, so a rig destroyed during the move is
        // no longer written to.
        focusTween = Tweening::Tweens::To<Vector3>(
                         [rigRef] { return rigRef ? rigRef->Position() : Vector3{}; },
                         [rigRef](const Vector3& v) {
                             if (auto* r = rigRef.Get())
                                 Platform::Rotation::SetWorldPosition(*r, v);
                         },
                         target, duration)
                         .SetEase(focusEase)
                         .SetUpdate(true)
                         .SetTarget(rig);
        // Shared by completion and kill. Running it twice does no harm, because Evaluate reports
        // only once.
        auto moved = [weak] {
            if (auto state = weak.lock()) {
                state->focused = true;
                state->Evaluate();
            }
        };
        focusTween.OnComplete(moved);
        // Another focus that kills the rig's tweens ends this move too.
        focusTween.OnKill([weak, moved] {
            if (auto state = weak.lock(); state && !state->killingOwnTween) moved();
        });
    }

    CameraZoomController* zoom = controller ? controller->ZoomController() : nullptr;
    if (!changeZoom || !zoom) {
        zoomed = true;
    } else if (instantZoom) {
        zoom->SetOrthographicSize(targetZoom);
        zoomed = true;
    } else if (!PositiveSpeed(zoomSpeed, "Скорость зума камеры")) {
        // A refused speed leaves the size as it is but still counts as zoomed, so the state can
        // complete.
        zoomed = true;
    } else {
        zoom->SetOrthographicSizeSpeedBased(
            targetZoom, zoomSpeed,
            [weak] {
                if (auto state = weak.lock()) {
                    state->zoomed = true;
                    state->Evaluate();
                }
            },
            zoomEase);
    }
    // Needed when both parts were settled above, since no callback will come then. If a callback
    // has already completed the state, this call returns at once.
    Evaluate();
}

// Reports completion once both parts are done. With a move of 2 seconds and a zoom of 3, the call
// after 2 seconds returns because zoomed is still false, and the one after 3 completes the state.
// The finished flag is set before the machine is told, so a call made in response cannot report
// again.
void CameraController::FocusCameraOnSceneObjectState::Evaluate() {
    if (finished || !focused || !zoomed || !stateMachine) return;
    finished = true;
    stateMachine->StateCompleted(this);
}

// The tween is killed before the rig is placed, so it cannot pull the rig away again. Setting
// finished makes the callback of a zoom still under way do nothing.
void CameraController::FocusCameraOnSceneObjectState::InterruptAndComplete(
    Core::IStackStateMachine& machine) {
    KillFocusTween();
    if (SceneObject* object = g.Get())
        if (CameraController* controller = CameraController::Current())
            controller->FocusOn(object->Position());
    finished = true;
    machine.StateCompleted(this);
}

void CameraController::FocusCameraOnSceneObjectState::Cancel(Core::IStackStateMachine& machine) {
    KillFocusTween();
    finished = true;
    machine.StateFailed(this);
}

// Places the rig at the offset position in one step, with no tween, and starts no zoom.
void CameraController::FocusCameraOnSceneObjectState::CompleteOnStart(
    Core::IStackStateMachine& machine) {
    if (SceneObject* object = g.Get())
        if (CameraController* controller = CameraController::Current())
            controller->FocusOn(FocusPosition(*object));
    finished = true;
    machine.StateCompleted(this);
}

// --- PlayVideoState ----------------------------------------------------------------------------

void CameraController::PlayVideoState::PerformState(Core::IStackStateMachine& machine) {
    machine.StateCompleted(this);
}

// Shared by the three early exits below. The subscriptions are disposed first, so nothing held in
// subs reacts to the video being stopped.
void CameraController::PlayVideoState::StopVideo() {
    subs.Dispose();
    if (CameraController* controller = CameraController::Current())
        if (CameraVideoController* video = controller->VideoController()) video->Stop();
}

void CameraController::PlayVideoState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    StopVideo();
    machine.StateCompleted(this);
}

// Stops the video as the other exits do, but reports failure to the machine instead of completion.
void CameraController::PlayVideoState::Cancel(Core::IStackStateMachine& machine) {
    StopVideo();
    machine.StateFailed(this);
}

void CameraController::PlayVideoState::CompleteOnStart(Core::IStackStateMachine& machine) {
    StopVideo();
    machine.StateCompleted(this);
}

// --- PrepareCameraState ------------------------------------------------------------------------

void PrepareCameraState::Enter(Core::IStackStateMachine& machine) {
    CameraController* controller = CameraController::Current();
    ICameraGame* game = CameraGame::Current();
    ICameraCenter* center = game ? game->CurrentCenterBehaviour() : nullptr;
    // A missing center, like the missing controller below, is logged and still completes the
    // state, so the flow goes on instead of failing over camera settings.
    if (!center) {
        // A center whose scene gives no camera settings: the camera keeps what it has.
        Platform::Log::Warning("PrepareCameraState: нет текущего центра с настройками камеры");
        machine.StateCompleted(this);
        return;
    }
    if (!controller) {
        Platform::Log::Error("PrepareCameraState: нет контроллера камеры");
        machine.StateCompleted(this);
        return;
    }
    // The bounds go in before the focus, so that the movement controller already holds this
    // center's bounds, and not the last one's, when the rig is placed.
    controller->SetMoveBounds(center->CameraLeftBottomBound(), center->CameraRightTopBound());
    controller->FocusOn(center->CameraFocusPosition());
    // Only started here: the state completes on the next line while the zoom is still running.
    controller->SetZoomSpeedBased(controller->MinZoom(), ZoomOutSpeed);
    machine.StateCompleted(this);
}

}  // namespace Project
