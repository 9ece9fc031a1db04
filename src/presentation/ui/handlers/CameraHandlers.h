#pragma once

#include <memory>

#include "platform/rx/Subscription.h"
#include "presentation/ui/elements/UIElement.h"

namespace Core::UI::EventHandlers {

// A full-screen element switches the world camera off `turnOffDelay` seconds after it opens
// (not at all when it closes sooner) and back on when it closes, if it was on at the show.
class CameraToggleShowHideHandler : public Platform::Engine::Behaviour,
                                    public IElementShowHandler,
                                    public IElementHideHandler {
public:
    float turnOffDelay = 0.4f;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;

protected:
    void OnDestroy() override { sub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription sub;
    bool cameraEnabled = false;
};

// Zooms the camera to `targetZoom` while the element is open and back to where it was heading.
class ZoomShowHideHandler : public Platform::Engine::Behaviour,
                            public IElementShowHandler,
                            public IElementHideHandler {
public:
    float showZoomSpeed = 1;
    float targetZoom = 1;
    float hideZoomSpeed = 1;
    float zoomToRestore = 0;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Zooms the camera back, when the element closes, to the size it had when it opened.
class RestoreZoomHideHandler : public Platform::Engine::Behaviour,
                               public IElementShowHandler,
                               public IElementHideHandler {
public:
    float zoomSpeed = 1;
    float targetZoom = 0;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Opens a companion screen by id with the element (not waiting, and turned away while the
// manager is still preparing) and closes it on the hides of `hideMode`.
class UiElementTypeShowHideHandler : public Platform::Engine::Behaviour,
                                     public IElementShowHandler,
                                     public IElementHideHandler {
public:
    Core::UI::UiElementType uiElementType = Core::UI::UiElementType::Unknown;
    TransitionMode hideMode = TransitionMode::OpenOrClose | TransitionMode::Store;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode mode) override { return Accepts(hideMode, mode); }
    void OnHide(UIElement& element, TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI::EventHandlers
