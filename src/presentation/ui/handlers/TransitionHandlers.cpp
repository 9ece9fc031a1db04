/*
 * Plays opening and closing transitions: tweens of colour, anchored position, scale and
 * canvas-group alpha, and the delayed switching of scene objects. Play gets the kept tween from
 * Tween(), which relies on BaseTween to build it, and restarts it with the target in its start
 * state. End values and durations are therefore read when the tween is built, start values at
 * every restart. The toggling transitions keep no target of their own and work on the context
 * their handler passes. Cloning copies settings and links but leaves tweens and timers with the
 * original.
 */
#include "presentation/ui/handlers/TransitionHandlers.h"

#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "platform/tween/UiTweens.h"

namespace Core::UI::EventHandlers {

namespace Tw = Platform::Tweening;
using Platform::Engine::Behaviour;
using Platform::Engine::Ref;

namespace {

// Resolves a link from the owner and logs the field and the object's name when it yields nothing.
// Without an owner it returns null silently, as there is no object to resolve from or to name.
template <typename T>
T* Target(const Platform::Engine::Link<T>& link, const Behaviour* owner, const char* what) {
    if (!owner) return nullptr;
    T* target = link.Get(*owner);
    if (!target)
        Platform::Log::Error(std::string("Переход без цели ") + what + " на " +
                             owner->GetSceneObject().Name());
    return target;
}

}  // namespace

// --- AlphaShowTransition, AlphaHideTransition ------------------------------------------------

Tw::Tween AlphaShowTransition::BaseTween() {
    auto* graphic = Target(picture, owner, "picture");
    if (!graphic) return {};
    // Red, green and blue are fixed when the tween is built; a colour given to the graphic later
    // does not change where the kept tween ends.
    Platform::Engine::Color end = graphic->color;  // its own colour, fully opaque
    end.a = 1;
    // SetUpdate(true) keeps the fade running while the time scale is 0; the position, scale and
    // canvas-group tweens below do not ask for this.
    return Tw::DOColor(*graphic, end, info.duration).SetUpdate(true);
}

void AlphaShowTransition::Play() {
    auto tween = Tween();
    // Without an owner BaseTween gives an invalid tween, so this return also guards the
    // dereference of `owner` below.
    if (!tween.IsValid()) return;
    if (auto* graphic = picture.Get(*owner)) graphic->color.a = 0;
    tween.Restart();
}

// CopyFrom takes `info` alone. The owner and the kept tween stay behind, so the copy builds a
// tween for its own target instead of driving the original's.
AlphaShowTransition AlphaShowTransition::CloneFor(const Behaviour& original) const {
    AlphaShowTransition copy;
    copy.CopyFrom(*this);
    copy.picture = picture.CloneFor(original);
    return copy;
}

Tw::Tween AlphaHideTransition::BaseTween() {
    auto* graphic = Target(picture, owner, "picture");
    if (!graphic) return {};
    Platform::Engine::Color end = graphic->color;
    end.a = 0;
    return Tw::DOColor(*graphic, end, info.duration).SetUpdate(true);
}

void AlphaHideTransition::Play() {
    auto tween = Tween();
    if (!tween.IsValid()) return;
    // The fade starts from full opacity even if a show was cut short: a graphic left at 0.4 jumps
    // to 1 and then falls to 0.
    if (auto* graphic = picture.Get(*owner)) graphic->color.a = 1;
    tween.Restart();
}

AlphaHideTransition AlphaHideTransition::CloneFor(const Behaviour& original) const {
    AlphaHideTransition copy;
    copy.CopyFrom(*this);
    copy.picture = picture.CloneFor(original);
    return copy;
}

// --- AnchoredPositionTransition, ScaleTransition ---------------------------------------------

Tw::Tween AnchoredPositionTransition::BaseTween() {
    auto* rect = Target(transform, owner, "transform");
    if (!rect) return {};
    // `to` and the duration are built into the kept tween, so changing them afterwards does not
    // affect it, while `from` is read at every Play.
    return Tw::DOAnchorPos(*rect, to, info.duration);
}

void AnchoredPositionTransition::Play() {
    auto tween = Tween();
    if (!tween.IsValid()) return;
    if (auto* rect = transform.Get(*owner)) rect->anchoredPosition = from;
    tween.Restart();
}

AnchoredPositionTransition AnchoredPositionTransition::CloneFor(const Behaviour& original) const {
    AnchoredPositionTransition copy;
    copy.CopyFrom(*this);
    // `from` and `to` are not part of `info`, so they are copied by hand; a field added to the
    // transition has to be added here too.
    copy.from = from;
    copy.to = to;
    copy.transform = transform.CloneFor(original);
    return copy;
}

Tw::Tween ScaleTransition::BaseTween() {
    auto* object = Target(transform, owner, "transform");
    if (!object) return {};
    return Tw::DOScale(*object, to, info.duration);
}

void ScaleTransition::Play() {
    auto tween = Tween();
    if (!tween.IsValid()) return;
    // `from` sets x and y alike while z starts at 1: a `from` of 0.5 gives {0.5, 0.5, 1}.
    if (auto* object = transform.Get(*owner)) object->localScale = {from, from, 1};
    tween.Restart();
}

ScaleTransition ScaleTransition::CloneFor(const Behaviour& original) const {
    ScaleTransition copy;
    copy.CopyFrom(*this);
    copy.from = from;
    copy.to = to;
    copy.transform = transform.CloneFor(original);
    return copy;
}

// --- Canvas-group transitions ----------------------------------------------------------------

Tw::Tween CanvasGroupShowTransition::BaseTween() {
    auto* group = Target(canvasGroup, owner, "canvasGroup");
    if (!group) return {};
    return Tw::DOFade(*group, 1, info.duration);
}

void CanvasGroupShowTransition::Play() {
    auto* group = owner ? canvasGroup.Get(*owner) : nullptr;
    if (!group) {
        // Called only for its error message; the target is already known to be missing.
        Target(canvasGroup, owner, "canvasGroup");
        return;
    }
    // The group takes input from the start, through the delay and the fade.
    group->interactable = true;
    group->blocksRaycasts = true;
    // This shortcut needs both values at 0 or below. A delay of 0.3 with no duration still goes
    // through the tween, which leaves the group at alpha 0 while it waits.
    if (info.delay <= 0 && info.duration <= 0) {
        // Pauses a tween left from an earlier play, which could otherwise go on writing alpha over
        // the final value.
        Interrupt();
        group->alpha = 1;
        return;
    }
    group->alpha = 0;
    auto tween = Tween();
    if (tween.IsValid()) tween.Restart();
}

CanvasGroupShowTransition CanvasGroupShowTransition::CloneFor(const Behaviour& original) const {
    CanvasGroupShowTransition copy;
    copy.CopyFrom(*this);
    copy.canvasGroup = canvasGroup.CloneFor(original);
    return copy;
}

Tw::Tween CanvasGroupHideTransition::BaseTween() {
    auto* group = Target(canvasGroup, owner, "canvasGroup");
    if (!group) return {};
    return Tw::DOFade(*group, 0, info.duration);
}

void CanvasGroupHideTransition::Play() {
    auto* group = owner ? canvasGroup.Get(*owner) : nullptr;
    if (!group) {
        Target(canvasGroup, owner, "canvasGroup");
        return;
    }
    // Input is cut before any early return, so a group that is already invisible stops blocking
    // raycasts as well.
    group->interactable = false;
    group->blocksRaycasts = false;
    if (info.delay <= 0 && info.duration <= 0) {
        Interrupt();
        group->alpha = 0;
        return;
    }
    // Fading an invisible group would first set it to 1 and make it flash. Any other value, such
    // as 0.3, does jump to 1 before the fade.
    if (group->alpha == 0) return;
    group->alpha = 1;
    auto tween = Tween();
    if (tween.IsValid()) tween.Restart();
}

CanvasGroupHideTransition CanvasGroupHideTransition::CloneFor(const Behaviour& original) const {
    CanvasGroupHideTransition copy;
    copy.CopyFrom(*this);
    copy.canvasGroup = canvasGroup.CloneFor(original);
    return copy;
}

// --- The transition sets ---------------------------------------------------------------------

std::unique_ptr<Behaviour> AlphaShowHideHandler::Clone() const {
    // The handler passes itself as the original for which the transitions' links are cloned. A
    // list added to the class must be added here, or the copy goes without its entries.
    auto copy = std::make_unique<AlphaShowHideHandler>();
    copy->showTransitions = CloneList(showTransitions, *this);
    copy->hideTransition = CloneList(hideTransition, *this);
    return copy;
}

std::unique_ptr<Behaviour> AnchoredPositionShowHideHandler::Clone() const {
    auto copy = std::make_unique<AnchoredPositionShowHideHandler>();
    copy->show = CloneList(show, *this);
    copy->hide = CloneList(hide, *this);
    return copy;
}

std::unique_ptr<Behaviour> ScaleShowHideHandler::Clone() const {
    auto copy = std::make_unique<ScaleShowHideHandler>();
    copy->show = CloneList(show, *this);
    copy->hide = CloneList(hide, *this);
    return copy;
}

std::unique_ptr<Behaviour> CanvasGroupShowHideHandlerV2::Clone() const {
    auto copy = std::make_unique<CanvasGroupShowHideHandlerV2>();
    copy->showTransitions = CloneList(showTransitions, *this);
    copy->hideTransitions = CloneList(hideTransitions, *this);
    return copy;
}

// --- SceneObjectsToggleTransition ------------------------------------------------------------

namespace {

void Toggle(const SceneObjectTargets& context, bool enable) {
    if (!context.owner || !context.targets) return;
    auto& targets = *context.targets;
    // Walks from the last target to the first. The decrement sits in the test, so three targets
    // give 2, 1, 0, and an empty list ends at once without the body seeing a wrapped index.
    for (std::size_t i = targets.size(); i-- > 0;)
        if (auto* object = targets[i].Get(*context.owner)) object->SetActive(enable);
}

}  // namespace

void SceneObjectsToggleTransition::Play(SceneObjectTargets& context) {
    // A new play replaces a toggle still waiting from the previous one, even when this one acts at
    // once.
    sub.Dispose();
    if (delay <= 0) {
        Toggle(context, enable);
        return;
    }
    const Ref<Behaviour> owner(const_cast<Behaviour*>(context.owner));
    // The copy holds pointers, not the list itself, and the list belongs to the handler. That is
    // why the callback tests `owner` before it touches the targets.
    const SceneObjectTargets targets = context;
    // Copied so that the callback does not refer to the transition, which sits in a list and could
    // move.
    const bool on = enable;
    sub =
        Platform::Rx::Timer(delay, Platform::Rx::TimeKind::Scaled).Subscribe([owner, targets, on] {
            if (owner) Toggle(targets, on);
        });
}

// The subscription is left out, as a pending timer belongs to the original.
SceneObjectsToggleTransition SceneObjectsToggleTransition::Copy() const {
    SceneObjectsToggleTransition copy;
    copy.mode = mode;
    copy.enable = enable;
    copy.delay = delay;
    return copy;
}

// Keeps the list's order, which matters because the last transition that accepts the mode is the
// one played. The pointers hold only until the list is resized.
std::vector<ITransitionOf<SceneObjectTargets>*> SceneObjectsShowHideHandlerV2::ShowHandlers() {
    std::vector<ITransitionOf<SceneObjectTargets>*> out;
    for (auto& t : showTransitions)
        out.push_back(&t);
    return out;
}

std::vector<ITransitionOf<SceneObjectTargets>*> SceneObjectsShowHideHandlerV2::HideHandlers() {
    std::vector<ITransitionOf<SceneObjectTargets>*> out;
    for (auto& t : hideTransitions)
        out.push_back(&t);
    return out;
}

SceneObjectTargets& SceneObjectsShowHideHandlerV2::Context() {
    // Filled in at every call, so a cloned handler passes itself and its own targets without Clone
    // having to copy the context.
    context = {this, &targets};
    return context;
}

void SceneObjectsShowHideHandlerV2::OnDestroy() {
    // Both directions are interrupted, since a delayed toggle may be waiting in either.
    for (auto& t : showTransitions)
        t.Interrupt(Context());
    for (auto& t : hideTransitions)
        t.Interrupt(Context());
}

std::unique_ptr<Behaviour> SceneObjectsShowHideHandlerV2::Clone() const {
    auto copy = std::make_unique<SceneObjectsShowHideHandlerV2>();
    for (const auto& link : targets)
        copy->targets.push_back(link.CloneFor(*this));
    // Copy needs no original here: these transitions hold no links, and the targets were cloned
    // above.
    for (const auto& t : showTransitions)
        copy->showTransitions.push_back(t.Copy());
    for (const auto& t : hideTransitions)
        copy->hideTransitions.push_back(t.Copy());
    return copy;
}

}  // namespace Core::UI::EventHandlers
