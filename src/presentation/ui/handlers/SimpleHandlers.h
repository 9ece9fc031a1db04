#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEffects.h"
#include "presentation/ui/handlers/ShowHideHandlers.h"

namespace Core::UI::EventHandlers {

// Switches a canvas (and its raycaster, when there is one) on when the element opens, at once
// or after a one-shot timer of `delay` seconds. Closing the element cancels a pending switch, so
// a screen closed within its delay stays hidden and untouchable.
class CanvasShowHandler : public ElementShowHandler, public IElementHideHandler {
public:
    Platform::Engine::Link<Platform::Ui::Canvas> canvas;
    Platform::Engine::Link<Platform::Ui::GraphicRaycaster> raycaster;
    float delay = 0;

    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override { sub.Dispose(); }
    bool IsPending() const { return sub.IsActive(); }

    static const Platform::Engine::FieldTable<CanvasShowHandler>& Fields();

protected:
    void OnDestroy() override { sub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Switch();
    Platform::Rx::Subscription sub;
};

// Switches the raycaster off at once and the canvas at once or after `delay` seconds (a routine
// of the handler). Opening the element again cancels a pending switch.
class CanvasHideHandler : public ElementHideHandler, public IElementShowHandler {
public:
    Platform::Engine::Link<Platform::Ui::Canvas> canvas;
    Platform::Engine::Link<Platform::Ui::GraphicRaycaster> raycaster;
    float delay = 0;

    void OnHide(UIElement& element, TransitionMode mode) override;
    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement&, TransitionMode) override { ++generation; }

    static const Platform::Engine::FieldTable<CanvasHideHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::uint64_t generation = 0;
};

// Both: on for every show (cancelling a pending switch-off); off for every hide, the canvas
// after `hideDelay` seconds of unscaled time when it is above 0.
class CanvasShowHideHandler : public Platform::Engine::Behaviour,
                              public IElementShowHandler,
                              public IElementHideHandler {
public:
    Platform::Engine::Link<Platform::Ui::Canvas> canvas;
    Platform::Engine::Link<Platform::Ui::GraphicRaycaster> raycaster;
    float hideDelay = -1;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<CanvasShowHideHandler>& Fields();

protected:
    void OnDestroy() override { sub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription sub;
};

// Switches its own object off and then on, at once or after a one-shot timer of `delay`
// seconds; closing the element cancels a pending switch-on.
class SceneObjectShowHandler : public ElementShowHandler, public IElementHideHandler {
public:
    float delay = 0;

    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement&, TransitionMode) override { sub.Dispose(); }

    static const Platform::Engine::FieldTable<SceneObjectShowHandler>& Fields();

protected:
    void OnDestroy() override { sub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription sub;
};

// Switches its own object off when the element closes (when it is on), at once or after a
// one-shot timer of `delay` seconds; opening the element cancels a pending switch-off.
class SceneObjectHideHandler : public ElementHideHandler, public IElementShowHandler {
public:
    float delay = 0;

    void OnHide(UIElement& element, TransitionMode mode) override;
    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement&, TransitionMode) override { sub.Dispose(); }

    static const Platform::Engine::FieldTable<SceneObjectHideHandler>& Fields();

protected:
    void OnDestroy() override { sub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription sub;
};

// Switches its objects on at every show and off at every hide.
class SceneObjectsShowHideHandler : public Platform::Engine::Behaviour,
                                    public IElementShowHandler,
                                    public IElementHideHandler {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> sceneObjects;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<SceneObjectsShowHideHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Switches the element's own object on.
class SimpleShowHandler : public ElementShowHandler {
public:
    void OnShow(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<SimpleShowHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Switches the element's own object off.
class SimpleHideHandler : public ElementHideHandler {
public:
    void OnHide(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<SimpleHideHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class BehavioursEnablerShowHandler : public ElementShowHandler {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::Behaviour>> components;
    void OnShow(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<BehavioursEnablerShowHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class BehavioursDisablerHideHandler : public ElementHideHandler {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::Behaviour>> components;
    void OnHide(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<BehavioursDisablerHideHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Destroys its own object when the element closes, at once or after `delay` seconds (a routine
// of the handler).
class DestroyHideHandler : public ElementHideHandler {
public:
    float delay = 0;
    void OnHide(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<DestroyHideHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Place holders that accept their mask and do nothing.
class TweenShowHandler : public ElementShowHandler {
public:
    void OnShow(UIElement&, TransitionMode) override {}

    static const Platform::Engine::FieldTable<TweenShowHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};
class TweenHideHandler : public ElementHideHandler {
public:
    void OnHide(UIElement&, TransitionMode) override {}

    static const Platform::Engine::FieldTable<TweenHideHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Sets the two colours of a gradient effect on show.
class UiGradientShowHandler : public ElementShowHandler {
public:
    Platform::Engine::Link<Platform::Ui::UIGradient> gradient;
    Platform::Engine::Color color1{1, 1, 1, 1};
    Platform::Engine::Color color2{1, 1, 1, 1};
    void OnShow(UIElement& element, TransitionMode mode) override;

    static const Platform::Engine::FieldTable<UiGradientShowHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Switches the objects of its UI particles on at every show and off at every hide.
class UiParticlesShowHideHandler : public Platform::Engine::Behaviour,
                                   public IElementShowHandler,
                                   public IElementHideHandler {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> uiParticles;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;
    // The editor's command: the objects of the UI particle components among its children.
    void FindUiParticles();

    static const Platform::Engine::FieldTable<UiParticlesShowHideHandler>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI::EventHandlers
