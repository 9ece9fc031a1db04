/*
 * Moves the world camera, or a companion screen, along with an element's show and hide. The camera
 * handlers note the camera's state in OnShow and use it in OnHide, so a hide relies on the show
 * before it. The camera and the manager are looked up anew at each use, and a null one skips the
 * step.
 */
#include "presentation/ui/handlers/CameraHandlers.h"

#include "platform/rx/FrameObservables.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/services/UiServices.h"

namespace Core::UI::EventHandlers {

using Platform::Engine::Behaviour;
using Platform::Engine::Ref;

void CameraToggleShowHideHandler::OnShow(UIElement&, TransitionMode) {
    IWorldCamera* camera = UiServices::Camera();
    cameraEnabled = camera && camera->IsCameraEnabled();
    // Runs before the early return, so a repeated show drops the earlier timer even when the
    // camera is now off.
    sub.Dispose();
    if (!cameraEnabled) return;
    const Ref<CameraToggleShowHideHandler> self(this);
    sub = Platform::Rx::Timer(turnOffDelay, Platform::Rx::TimeKind::Scaled).Subscribe([self] {
        if (!self) return;
        if (IWorldCamera* c = UiServices::Camera()) c->TurnOff();
    });
}

void CameraToggleShowHideHandler::OnHide(UIElement&, TransitionMode) {
    // With the default delay of 0.4, a close after 0.2 seconds cancels the timer before it can
    // call TurnOff; TurnOn is still called.
    sub.Dispose();
    if (!cameraEnabled) return;
    if (IWorldCamera* camera = UiServices::Camera()) camera->TurnOn();
}

std::unique_ptr<Behaviour> CameraToggleShowHideHandler::Clone() const {
    auto copy = std::make_unique<CameraToggleShowHideHandler>();
    copy->turnOffDelay = turnOffDelay;
    return copy;
}

void ZoomShowHideHandler::OnShow(UIElement&, TransitionMode) {
    IWorldCamera* camera = UiServices::Camera();
    if (!camera) return;
    // Keeps the zoom being headed for, not the current one: opened halfway through a move from 5
    // to 3, it restores 3.
    zoomToRestore = camera->TargetZoom();
    camera->SetZoomSpeedBased(targetZoom, showZoomSpeed);
}

void ZoomShowHideHandler::OnHide(UIElement&, TransitionMode) {
    if (IWorldCamera* camera = UiServices::Camera())
        camera->SetZoomSpeedBased(zoomToRestore, hideZoomSpeed);
}

std::unique_ptr<Behaviour> ZoomShowHideHandler::Clone() const {
    auto copy = std::make_unique<ZoomShowHideHandler>();
    copy->showZoomSpeed = showZoomSpeed;
    copy->targetZoom = targetZoom;
    copy->hideZoomSpeed = hideZoomSpeed;
    return copy;
}

void RestoreZoomHideHandler::OnShow(UIElement&, TransitionMode) {
    // Takes the size at this moment instead: halfway through a move from 5 to 3 it could store 4.
    if (IWorldCamera* camera = UiServices::Camera()) targetZoom = camera->OrthographicSize();
}

void RestoreZoomHideHandler::OnHide(UIElement&, TransitionMode) {
    if (IWorldCamera* camera = UiServices::Camera())
        camera->SetZoomSpeedBased(targetZoom, zoomSpeed);
}

// `targetZoom` is not copied because OnShow fills it in.
std::unique_ptr<Behaviour> RestoreZoomHideHandler::Clone() const {
    auto copy = std::make_unique<RestoreZoomHideHandler>();
    copy->zoomSpeed = zoomSpeed;
    return copy;
}

void UiElementTypeShowHideHandler::OnShow(UIElement&, TransitionMode mode) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUiElement(uiElementType, std::any(), mode, false, {}).Forget();
}

// `hideMode` has already been applied by CanHandleHide; the mode is passed on unchanged.
void UiElementTypeShowHideHandler::OnHide(UIElement&, TransitionMode mode) {
    if (UiManager* manager = UiManager::Instance()) manager->HideUiElement(uiElementType, mode);
}

std::unique_ptr<Behaviour> UiElementTypeShowHideHandler::Clone() const {
    auto copy = std::make_unique<UiElementTypeShowHideHandler>();
    copy->uiElementType = uiElementType;
    copy->hideMode = hideMode;
    return copy;
}

}  // namespace Core::UI::EventHandlers
