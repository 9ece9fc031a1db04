/*
 * Animates UI on show and hide in three ways: moving a rect's anchors, fading one canvas group,
 * and fading a set of groups out while listed screens are open. The first two keep a show and a
 * hide tween each, built on first use and restarted afterwards, and stop the opposite one before
 * starting. The third listens to the UI manager between its element's show and purge. Each kills
 * its tweens when destroyed.
 */
#include "presentation/ui/handlers/AnchorAndGroupHandlers.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/tween/UiTweens.h"
#include "presentation/ui/manager/UiManager.h"

namespace Core::UI::EventHandlers {

namespace Tw = Platform::Tweening;
using Platform::Engine::Behaviour;
using Platform::Engine::Ref;

// --- AnchorsTransitionShowHideHandler --------------------------------------------------------

Tw::Sequence AnchorsTransitionShowHideHandler::Build(const AnchorsInfo& from, const AnchorsInfo& to,
                                                     const Transition& transition) {
    auto* rect = rectTransform.Get(*this);
    if (!rect) {
        Platform::Log::Error("Нет rectTransform у " + GetSceneObject().Name());
        return {};
    }
    Tw::Sequence sequence = Tw::Tweens::CreateSequence();
    sequence.AppendCallback([rect, from] {
        rect->anchorMin = from.anchorMin;
        rect->anchorMax = from.anchorMax;
    });
    sequence.Append(
        Tw::DOAnchorMin(*rect, to.anchorMin, transition.duration).SetEase(transition.ease));
    sequence.Join(
        Tw::DOAnchorMax(*rect, to.anchorMax, transition.duration).SetEase(transition.ease));
    // Without auto-kill the finished sequence stays usable for the next Restart. The link ties it
    // to the rect, which the callback above holds by raw pointer.
    sequence.SetAutoKill(false).SetUpdate(true).SetLink(*rect);
    sequence.Pause();
    if (transition.delay > 0) sequence.SetDelay(transition.delay);
    return sequence;
}

void AnchorsTransitionShowHideHandler::OnShow(UIElement&, TransitionMode) {
    if (!showTransition.enable) return;
    // A hide still running is brought to its end first, so that two sequences do not write the
    // same anchors.
    if (hideSequence.IsPlaying()) hideSequence.Complete();
    auto* rect = rectTransform.Get(*this);
    if (!rect) return;
    // Set directly as well as in the sequence, so the rect is already at its start during a delay.
    rect->anchorMin = hideAnchors.anchorMin;
    rect->anchorMax = hideAnchors.anchorMax;
    if (!showSequence.IsActive()) showSequence = Build(hideAnchors, showAnchors, showTransition);
    showSequence.Restart();
}

void AnchorsTransitionShowHideHandler::OnHide(UIElement&, TransitionMode) {
    if (!hideTransition.enable) return;
    if (showSequence.IsPlaying()) showSequence.Complete();
    auto* rect = rectTransform.Get(*this);
    if (!rect) return;
    rect->anchorMin = showAnchors.anchorMin;
    rect->anchorMax = showAnchors.anchorMax;
    // Hiding ends at showToHide, not at hideAnchors, so a panel can enter from one side and leave
    // by another.
    if (!hideSequence.IsActive()) hideSequence = Build(showAnchors, showToHide, hideTransition);
    hideSequence.Restart();
}

// The bake methods store the rect's present anchors, so it must be placed as wanted before the
// call; without a rect the stored values stay.
void AnchorsTransitionShowHideHandler::BakeHideAnchors() {
    if (auto* rect = rectTransform.Get(*this)) hideAnchors = AnchorsInfo::Create(*rect);
}
void AnchorsTransitionShowHideHandler::BakeShowAnchors() {
    if (auto* rect = rectTransform.Get(*this)) showAnchors = AnchorsInfo::Create(*rect);
}
void AnchorsTransitionShowHideHandler::BakeShowToHide() {
    if (auto* rect = rectTransform.Get(*this)) showToHide = AnchorsInfo::Create(*rect);
}

void AnchorsTransitionShowHideHandler::OnDestroy() {
    showSequence.Kill();
    hideSequence.Kill();
}

// The sequences are left out because they drive this object's rect; the copy builds its own.
std::unique_ptr<Behaviour> AnchorsTransitionShowHideHandler::Clone() const {
    auto copy = std::make_unique<AnchorsTransitionShowHideHandler>();
    copy->rectTransform = rectTransform.CloneFor(*this);
    copy->hideAnchors = hideAnchors;
    copy->showAnchors = showAnchors;
    copy->showToHide = showToHide;
    copy->showTransition = showTransition;
    copy->hideTransition = hideTransition;
    return copy;
}

// --- CanvasGroupShowHideHandler --------------------------------------------------------------

Tw::Tween CanvasGroupShowHideHandler::Fade(Tw::Tween& kept, float to,
                                           const Transition& transition) {
    if (kept.IsActive()) return kept;
    auto* group = canvasGroup.Get(*this);
    if (!group) return {};
    kept = Tw::DOFade(*group, to, transition.duration)
               .SetEase(transition.ease)
               .SetAutoKill(false)
               .SetUpdate(true);
    kept.Pause();
    if (transition.delay > 0) kept.SetDelay(transition.delay);
    return kept;
}

void CanvasGroupShowHideHandler::OnShow(UIElement&, TransitionMode) {
    if (!showTransition.enable) return;
    auto* group = canvasGroup.Get(*this);
    if (!group) {
        Platform::Log::Error("Нет canvasGroup у " + GetSceneObject().Name());
        return;
    }
    group->interactable = true;
    group->blocksRaycasts = true;
    // DOFade is given only its target, so the starting alpha is set here.
    group->alpha = 0;
    // Paused, not killed, so the hide tween can be restarted later while the two never write alpha
    // together.
    if (hideTween.IsActive()) hideTween.Pause();
    Fade(showTween, 1, showTransition).Restart();
}

void CanvasGroupShowHideHandler::OnHide(UIElement&, TransitionMode) {
    if (!hideTransition.enable) return;
    auto* group = canvasGroup.Get(*this);
    if (!group) {
        Platform::Log::Error("Нет canvasGroup у " + GetSceneObject().Name());
        return;
    }
    // Input is cut off at once, before the fade, so a panel on its way out takes no clicks.
    group->interactable = false;
    group->blocksRaycasts = false;
    // An instant hide needs no tween: the show fade is paused first, or it would raise alpha
    // again.
    if (hideTransition.delay <= 0 && hideTransition.duration <= 0) {
        if (showTween.IsActive()) showTween.Pause();
        group->alpha = 0;
        return;
    }
    if (group->alpha == 0) return;
    // The fade out starts from full alpha: a group caught at 0.4 while fading in jumps to 1 and
    // then goes to 0.
    group->alpha = 1;
    if (showTween.IsActive()) showTween.Pause();
    Fade(hideTween, 0, hideTransition).Restart();
}

void CanvasGroupShowHideHandler::OnDestroy() {
    showTween.Kill();
    hideTween.Kill();
}

std::unique_ptr<Behaviour> CanvasGroupShowHideHandler::Clone() const {
    auto copy = std::make_unique<CanvasGroupShowHideHandler>();
    copy->canvasGroup = canvasGroup.CloneFor(*this);
    copy->showTransition = showTransition;
    copy->hideTransition = hideTransition;
    return copy;
}

// --- CanvasGroupScreenHandler ----------------------------------------------------------------

bool CanvasGroupScreenHandler::Listed(Core::UI::UiElementType type) const {
    return std::find(screens.begin(), screens.end(), type) != screens.end();
}

void CanvasGroupScreenHandler::SetAlpha(float alpha) {
    currentAlpha = alpha;
    for (const auto& link : groups)
        if (auto* group = link.Get(*this)) group->alpha = alpha;
}

void CanvasGroupScreenHandler::FadeGroups(float from, float to) {
    // Only one tween may drive the alpha, so the previous one is dropped first.
    alphaTween.Kill();
    alphaTween = Tw::Tweens::Float(from, to, 0.2f, [this](float v) { SetAlpha(v); }).SetLink(*this);
}

void CanvasGroupScreenHandler::OnShow(UIElement& element, TransitionMode) {
    SetAlpha(1);
    // Drops what an earlier show subscribed, so one event cannot start the fade twice.
    subscriptions.Clear();
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    ObservableTriggerExtensions::UntilPurge(manager->OnAfterShow(), element)
        .Subscribe([this](UIElement* shown) {
            if (shown && Listed(shown->UiElementType())) FadeGroups(1, 0);
        })
        .AddTo(subscriptions);
    ObservableTriggerExtensions::UntilPurge(manager->OnAfterHide(), element)
        .Subscribe([this](UIElement* hidden) {
            if (!hidden || !Listed(hidden->UiElementType())) return;
            UiManager* m = UiManager::Instance();
            if (!m) return;
            // The groups return only when no listed screen is left open. With two listed screens
            // open, hiding one finds the other here and stops; hiding the second fades the groups
            // from 0 to 1.
            for (UIElement* open : m->ActiveElements())
                if (Listed(open->UiElementType())) return;
            FadeGroups(0, 1);
        })
        .AddTo(subscriptions);
}

void CanvasGroupScreenHandler::OnDestroy() {
    // The subscriptions and the tween call back into this object, so both must end with it, even
    // if the element has not purged yet.
    subscriptions.Clear();
    alphaTween.Kill();
}

std::unique_ptr<Behaviour> CanvasGroupScreenHandler::Clone() const {
    auto copy = std::make_unique<CanvasGroupScreenHandler>();
    for (const auto& link : groups)
        copy->groups.push_back(link.CloneFor(*this));
    copy->screens = screens;
    return copy;
}

}  // namespace Core::UI::EventHandlers
