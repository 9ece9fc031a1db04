/*
 * Declares show and hide transitions kept by value in vectors, and the handlers that own those
 * vectors. For the tween-based kinds, a handler names its two lists through ShowList and HideList,
 * and the shared template base stamps itself as owner on each element, passes the list to Bind
 * with a cache, and kills the tweens in both lists on destruction. The scene object kind has no
 * tweens: its transitions receive a shared context that names the owner and the targets, and hold
 * at most a timer subscription.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/handlers/ShowHideHandlers.h"

namespace Core::UI::EventHandlers {

// Fades a graphic in from alpha 0, in unscaled time.
class AlphaShowTransition : public TweenTransition {
public:
    Platform::Engine::Link<Platform::Ui::Graphic> picture;
    void Play() override;
    AlphaShowTransition CloneFor(const Platform::Engine::Behaviour& original) const;

protected:
    Platform::Tweening::Tween BaseTween() override;
};

// Fades a graphic out from alpha 1, in unscaled time.
class AlphaHideTransition : public TweenTransition {
public:
    Platform::Engine::Link<Platform::Ui::Graphic> picture;
    void Play() override;
    AlphaHideTransition CloneFor(const Platform::Engine::Behaviour& original) const;

protected:
    Platform::Tweening::Tween BaseTween() override;
};

// Moves a rectangle's anchored position from `from` to `to`.
class AnchoredPositionTransition : public TweenTransition {
public:
    Platform::Vector2 from;
    Platform::Vector2 to;
    Platform::Engine::Link<Platform::Ui::RectTransform> transform;
    void Play() override;
    AnchoredPositionTransition CloneFor(const Platform::Engine::Behaviour& original) const;

protected:
    Platform::Tweening::Tween BaseTween() override;
};

// Scales an object from (from, from, 1) to a uniform `to`.
class ScaleTransition : public TweenTransition {
public:
    // With both defaults at 1 the scale starts and ends at (1, 1, 1), so nothing visibly changes
    // until one is set. With from = 0 and to = 1 it runs from (0, 0, 1) to (1, 1, 1).
    float from = 1;
    float to = 1;
    Platform::Engine::Link<Platform::Engine::SceneObject> transform;
    void Play() override;
    ScaleTransition CloneFor(const Platform::Engine::Behaviour& original) const;

protected:
    Platform::Tweening::Tween BaseTween() override;
};

// Makes a canvas group interactable and fades it in (at once without delay and duration).
class CanvasGroupShowTransition : public TweenTransition {
public:
    Platform::Engine::Link<Platform::Ui::CanvasGroup> canvasGroup;
    void Play() override;
    CanvasGroupShowTransition CloneFor(const Platform::Engine::Behaviour& original) const;

protected:
    Platform::Tweening::Tween BaseTween() override;
};

// Lets pointer hits through a canvas group and fades it out; a transparent group stays so.
class CanvasGroupHideTransition : public TweenTransition {
public:
    Platform::Engine::Link<Platform::Ui::CanvasGroup> canvasGroup;
    void Play() override;
    CanvasGroupHideTransition CloneFor(const Platform::Engine::Behaviour& original) const;

protected:
    Platform::Tweening::Tween BaseTween() override;
};

// Base of the transition sets over a list of tween transitions per direction.
template <typename TShow, typename THide>
class TweenTransitionsHandler : public TransitionsShowHideHandler {
public:
    const std::vector<ITransition*>& ShowHandlers() override {
        // The owner is written on every request, so elements added to the public list since the
        // last call, or cloned from another handler, point at this handler before they are handed
        // out.
        for (auto& t : ShowList())
            t.owner = this;
        // The result is a reference rather than a copy. Show and hide use separate caches, so
        // asking for one direction does not disturb a list obtained for the other.
        return Bind(ShowList(), showCache);
    }
    const std::vector<ITransition*>& HideHandlers() override {
        for (auto& t : HideList())
            t.owner = this;
        return Bind(HideList(), hideCache);
    }

protected:
    // Returned by reference because the base writes owner into the stored elements and kills their
    // tweens; a copy would leave the real ones untouched.
    virtual std::vector<TShow>& ShowList() = 0;
    virtual std::vector<THide>& HideList() = 0;
    // Both directions are killed, whichever played last, so neither list is left with a tween
    // running for a destroyed handler.
    void OnDestroy() override {
        for (auto& t : ShowList())
            t.Kill();
        for (auto& t : HideList())
            t.Kill();
    }
    // Copies a list in order by calling CloneFor on each element, passing on the behaviour the
    // list came from; an empty list gives an empty one. The new handler sets itself as owner
    // later, in ShowHandlers and HideHandlers.
    template <typename TList>
    static TList CloneList(const TList& list, const Platform::Engine::Behaviour& original) {
        TList out;
        for (const auto& t : list)
            out.push_back(t.CloneFor(original));
        return out;
    }

private:
    std::vector<ITransition*> showCache;
    std::vector<ITransition*> hideCache;
};

// Pairs two different transition types, since the fade direction is fixed by the type and not by
// its fields.
class AlphaShowHideHandler
    : public TweenTransitionsHandler<AlphaShowTransition, AlphaHideTransition> {
public:
    std::vector<AlphaShowTransition> showTransitions;
    std::vector<AlphaHideTransition> hideTransition;

protected:
    std::vector<AlphaShowTransition>& ShowList() override { return showTransitions; }
    std::vector<AlphaHideTransition>& HideList() override { return hideTransition; }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Uses one type for both directions, so the direction lies in each entry's from and to: show might
// run from (0, -200) to (0, 0) and hide from (0, 0) back to (0, -200).
class AnchoredPositionShowHideHandler
    : public TweenTransitionsHandler<AnchoredPositionTransition, AnchoredPositionTransition> {
public:
    std::vector<AnchoredPositionTransition> show;
    std::vector<AnchoredPositionTransition> hide;

protected:
    std::vector<AnchoredPositionTransition>& ShowList() override { return show; }
    std::vector<AnchoredPositionTransition>& HideList() override { return hide; }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// As with anchored positions, a hide entry is a show entry with its from and to authored the other
// way round.
class ScaleShowHideHandler : public TweenTransitionsHandler<ScaleTransition, ScaleTransition> {
public:
    std::vector<ScaleTransition> show;
    std::vector<ScaleTransition> hide;

protected:
    std::vector<ScaleTransition>& ShowList() override { return show; }
    std::vector<ScaleTransition>& HideList() override { return hide; }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The show and hide types differ here because each treats the group's input flags differently
// besides fading.
class CanvasGroupShowHideHandlerV2
    : public TweenTransitionsHandler<CanvasGroupShowTransition, CanvasGroupHideTransition> {
public:
    std::vector<CanvasGroupShowTransition> showTransitions;
    std::vector<CanvasGroupHideTransition> hideTransitions;

protected:
    std::vector<CanvasGroupShowTransition>& ShowList() override { return showTransitions; }
    std::vector<CanvasGroupHideTransition>& HideList() override { return hideTransitions; }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The scene objects a SceneObjectsShowHideHandlerV2 switches.
struct SceneObjectTargets {
    // Both pointers are borrowed and null until filled in; whatever they point at must outlive the
    // context.
    const Platform::Engine::Behaviour* owner = nullptr;
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>>* targets = nullptr;
};

// Switches the targets on or off (walking them from the last to the first), at once or after a
// one-shot timer of `delay` seconds that an interruption cancels.
class SceneObjectsToggleTransition : public ITransitionOf<SceneObjectTargets> {
public:
    TransitionMode mode = TransitionMode::Any;
    // The same type sits in the show and the hide list, so this flag, and not the list, decides
    // whether the targets go on or off.
    bool enable = false;
    float delay = 0;

    void Play(SceneObjectTargets& context) override;
    // Only the timer is dropped. The targets are not touched, so a switch cancelled while waiting
    // leaves them as they were.
    void Interrupt(SceneObjectTargets&) override { sub.Dispose(); }
    bool CanHandle(TransitionMode m) const override { return Accepts(mode, m); }
    bool IsPending() const { return sub.IsActive(); }
    SceneObjectsToggleTransition Copy() const;

private:
    Platform::Rx::Subscription sub;
};

// Unlike the tween handlers, this one returns its lists of transition pointers by value and gives
// the transitions their targets through Context.
class SceneObjectsShowHideHandlerV2 : public GenericTransitionsShowHideHandler<SceneObjectTargets> {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> targets;
    std::vector<SceneObjectsToggleTransition> showTransitions;
    std::vector<SceneObjectsToggleTransition> hideTransitions;

    std::vector<ITransitionOf<SceneObjectTargets>*> ShowHandlers() override;
    std::vector<ITransitionOf<SceneObjectTargets>*> HideHandlers() override;
    SceneObjectTargets& Context() override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    // A member, because Context returns a reference that has to stay valid after the call.
    SceneObjectTargets context;
};

}  // namespace Core::UI::EventHandlers
