/*
 * Picks and plays one transition per show or hide and manages the reusable tween behind it.
 * TransitionsShowHideHandler passes its two lists to Run, swapped between show and hide, so the
 * opposite direction is stopped before the new one starts.
 */
#include "presentation/ui/handlers/ShowHideHandlers.h"

#include "platform/ui/RectTransform.h"

namespace Core::UI::EventHandlers {
namespace {

bool AnyAccepts(const std::vector<ITransition*>& list, TransitionMode mode) {
    for (auto* t : list)
        if (t->CanHandle(mode)) return true;
    return false;
}

void Run(const std::vector<ITransition*>& play, const std::vector<ITransition*>& interrupt,
         TransitionMode mode) {
    for (auto* t : interrupt)
        t->Interrupt();
    // The last transition accepting the mode wins: if the first and third accept, the third plays.
    ITransition* chosen = nullptr;
    for (auto* t : play) {
        if (t->CanHandle(mode))
            chosen = t;
        else
            t->Interrupt();
    }
    if (chosen) chosen->Play();
}

}  // namespace

AnchorsInfo AnchorsInfo::Create(const Platform::Ui::RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax};
}

bool TransitionsShowHideHandler::CanHandleShow(TransitionMode mode) {
    return AnyAccepts(ShowHandlers(), mode);
}

bool TransitionsShowHideHandler::CanHandleHide(TransitionMode mode) {
    return AnyAccepts(HideHandlers(), mode);
}

void TransitionsShowHideHandler::OnShow(UIElement&, TransitionMode mode) {
    Run(ShowHandlers(), HideHandlers(), mode);
}

void TransitionsShowHideHandler::OnHide(UIElement&, TransitionMode mode) {
    Run(HideHandlers(), ShowHandlers(), mode);
}

void TweenTransition::Interrupt() {
    // Pausing keeps the tween alive for Tween() to hand out again.
    if (tween.IsPlaying()) tween.Pause();
}

Platform::Tweening::Tween TweenTransition::Tween() {
    if (tween.IsActive()) return tween;
    tween = BaseTween();
    if (!tween.IsValid()) return tween;
    // Without auto-kill a finished tween stays active, so the check at the top can reuse it and
    // these settings are applied once.
    tween.SetEase(info.ease).SetAutoKill(false);
    tween.Pause();
    if (info.delay > 0) tween.SetDelay(info.delay);
    return tween;
}

void TweenTransition::Kill() {
    tween.Kill();
    // Clearing the handle makes the next Tween() call build a new one.
    tween = {};
}

}  // namespace Core::UI::EventHandlers
