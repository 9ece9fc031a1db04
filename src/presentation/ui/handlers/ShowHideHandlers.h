#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Link.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/elements/UIElement.h"

namespace Core::UI::EventHandlers {

// A show handler that acts on the modes of its mask.
class ElementShowHandler : public Platform::Engine::Behaviour, public IElementShowHandler {
public:
    TransitionMode mode = TransitionMode::Any;
    bool CanHandleShow(TransitionMode m) override { return Accepts(mode, m); }
};

// A hide handler that acts on the modes of its mask.
class ElementHideHandler : public Platform::Engine::Behaviour, public IElementHideHandler {
public:
    TransitionMode mode = TransitionMode::Any;
    bool CanHandleHide(TransitionMode m) override { return Accepts(mode, m); }
};

// One animation or switch that a transition set plays for the modes it accepts.
class ITransition {
public:
    virtual ~ITransition() = default;
    virtual void Play() = 0;
    virtual void Interrupt() = 0;
    virtual bool CanHandle(TransitionMode mode) const = 0;
};

// The same, acting on a context its handler passes.
template <typename T>
class ITransitionOf {
public:
    virtual ~ITransitionOf() = default;
    virtual void Play(T& context) = 0;
    virtual void Interrupt(T& context) = 0;
    virtual bool CanHandle(TransitionMode mode) const = 0;
};

struct TransitionInfo {
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::OutQuad;
    float duration = 0.2f;
    float delay = 0;
    TransitionMode mode = TransitionMode::Any;
};

// The switchable transition of the older anchor and canvas-group handlers.
struct Transition {
    bool enable = false;
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::OutQuad;
    float duration = 0.2f;
    float delay = 0;
    TransitionMode mode = TransitionMode::Any;
    bool CanHandle(TransitionMode m) const { return Accepts(mode, m) && enable; }
};

struct AnchorsInfo {
    Platform::Vector2 anchorMin;
    Platform::Vector2 anchorMax;
    static AnchorsInfo Create(const Platform::Ui::RectTransform& rect);
};

// Plays one transition per direction, chosen by the mode: showing interrupts every hide
// transition, interrupts the show transitions that refuse the mode and plays the last one that
// accepts it (the earlier accepting ones are left alone); hiding is the mirror image. It is not
// called at all for a mode that none of that direction's transitions accepts.
class TransitionsShowHideHandler : public Platform::Engine::Behaviour,
                                   public IElementShowHandler,
                                   public IElementHideHandler {
public:
    bool CanHandleShow(TransitionMode mode) override;
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode mode) override;
    void OnHide(UIElement& element, TransitionMode mode) override;
    // The transitions of each direction, in order; their lists do not change at run time.
    virtual const std::vector<ITransition*>& ShowHandlers() = 0;
    virtual const std::vector<ITransition*>& HideHandlers() = 0;

protected:
    // Points `cache` at the list's transitions (bound to this handler), rebuilding it only when
    // the list was changed.
    template <typename TList>
    const std::vector<ITransition*>& Bind(TList& list, std::vector<ITransition*>& cache) {
        bool same = cache.size() == list.size();
        for (std::size_t i = 0; same && i < list.size(); ++i)
            same = cache[i] == &list[i];
        if (!same) {
            cache.clear();
            for (auto& t : list)
                cache.push_back(&t);
        }
        return cache;
    }
};

// The same over transitions that act on a context of the handler.
template <typename T>
class GenericTransitionsShowHideHandler : public Platform::Engine::Behaviour,
                                          public IElementShowHandler,
                                          public IElementHideHandler {
public:
    bool CanHandleShow(TransitionMode mode) override { return AnyAccepts(ShowHandlers(), mode); }
    bool CanHandleHide(TransitionMode mode) override { return AnyAccepts(HideHandlers(), mode); }
    void OnShow(UIElement&, TransitionMode mode) override {
        Run(ShowHandlers(), HideHandlers(), mode);
    }
    void OnHide(UIElement&, TransitionMode mode) override {
        Run(HideHandlers(), ShowHandlers(), mode);
    }
    virtual std::vector<ITransitionOf<T>*> ShowHandlers() = 0;
    virtual std::vector<ITransitionOf<T>*> HideHandlers() = 0;
    virtual T& Context() = 0;

private:
    static bool AnyAccepts(const std::vector<ITransitionOf<T>*>& list, TransitionMode mode) {
        for (auto* t : list)
            if (t->CanHandle(mode)) return true;
        return false;
    }
    void Run(const std::vector<ITransitionOf<T>*>& play,
             const std::vector<ITransitionOf<T>*>& interrupt, TransitionMode mode) {
        T& context = Context();
        for (auto* t : interrupt)
            t->Interrupt(context);
        ITransitionOf<T>* chosen = nullptr;
        for (auto* t : play) {
            if (t->CanHandle(mode))
                chosen = t;
            else
                t->Interrupt(context);
        }
        if (chosen) chosen->Play(context);
    }
};

// A transition that restarts a tween built once (paused, kept, with the info's ease and delay)
// after putting its target into the start state. Interrupting pauses a playing tween where it
// is. The handler that holds it sets its owner (what its links are resolved from) and kills its
// tween when it is destroyed.
class TweenTransition : public ITransition {
public:
    TransitionInfo info;
    const Platform::Engine::Behaviour* owner = nullptr;

    void Interrupt() override;
    bool CanHandle(TransitionMode mode) const override { return Accepts(info.mode, mode); }
    // The kept tween, built on first use; an invalid tween when the target is missing.
    Platform::Tweening::Tween Tween();
    void Kill();

protected:
    // The bare tween of the transition, or an invalid one without a target.
    virtual Platform::Tweening::Tween BaseTween() = 0;
    void CopyFrom(const TweenTransition& other) { info = other.info; }

    Platform::Tweening::Tween tween;
};

}  // namespace Core::UI::EventHandlers
