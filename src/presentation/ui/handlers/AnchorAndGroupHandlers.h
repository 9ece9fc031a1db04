#pragma once

#include <memory>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Link.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/handlers/ShowHideHandlers.h"

namespace Core::UI::EventHandlers {

// Slides a rectangle in by its anchors (from hideAnchors to showAnchors) and out (from
// showAnchors to showToHide), in unscaled time, each direction switched on by its transition.
// Opening completes a running close at once, and the other way round.
class AnchorsTransitionShowHideHandler : public Platform::Engine::Behaviour,
                                         public IElementShowHandler,
                                         public IElementHideHandler {
public:
    Platform::Engine::Link<Platform::Ui::RectTransform> rectTransform;
    AnchorsInfo hideAnchors;
    AnchorsInfo showAnchors;
    AnchorsInfo showToHide;
    Transition showTransition;
    Transition hideTransition;

    bool CanHandleShow(TransitionMode mode) override { return showTransition.CanHandle(mode); }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode mode) override { return hideTransition.CanHandle(mode); }
    void OnHide(UIElement& element, TransitionMode mode) override;

    // The editor's commands: the rectangle's current anchors into one of the three sets.
    void BakeHideAnchors();
    void BakeShowAnchors();
    void BakeShowToHide();

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Tweening::Sequence Build(const AnchorsInfo& from, const AnchorsInfo& to,
                                       const Transition& transition);
    Platform::Tweening::Sequence showSequence;
    Platform::Tweening::Sequence hideSequence;
};

// The older single-transition fade of a canvas group, in unscaled time.
class CanvasGroupShowHideHandler : public Platform::Engine::Behaviour,
                                   public IElementShowHandler,
                                   public IElementHideHandler {
public:
    Platform::Engine::Link<Platform::Ui::CanvasGroup> canvasGroup;
    Transition showTransition;
    Transition hideTransition;

    bool CanHandleShow(TransitionMode mode) override { return showTransition.CanHandle(mode); }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode mode) override { return hideTransition.CanHandle(mode); }
    void OnHide(UIElement& element, TransitionMode mode) override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Tweening::Tween Fade(Platform::Tweening::Tween& kept, float to,
                                   const Transition& transition);
    Platform::Tweening::Tween showTween;
    Platform::Tweening::Tween hideTween;
};

// Dims parts of its element while one of the listed screens is open: opaque on show, faded out
// when such a screen opens and back in when the last of them closes, until the element's next
// show or hide. Every mode is accepted.
class CanvasGroupScreenHandler : public Platform::Engine::Behaviour,
                                 public IElementShowHandler,
                                 public IElementHideHandler {
public:
    std::vector<Platform::Engine::Link<Platform::Ui::CanvasGroup>> groups;
    std::vector<Core::UI::UiElementType> screens;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement&, TransitionMode) override {}
    float CurrentAlpha() const { return currentAlpha; }

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool Listed(Core::UI::UiElementType type) const;
    void FadeGroups(float from, float to);
    void SetAlpha(float alpha);

    Platform::Tweening::Tween alphaTween;
    float currentAlpha = 1;
    Platform::Rx::CompositeDisposable subscriptions;
};

}  // namespace Core::UI::EventHandlers
