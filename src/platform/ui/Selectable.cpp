#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace Platform::Ui {
namespace {

Engine::Ref<Selectable>& Selected() {
    static Engine::Ref<Selectable> selected;
    return selected;
}

}  // namespace

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    if (!interactable && Selected().Get() == this) Deselect();
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown() {
    if (IsInteractable()) Select();
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp() {
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter() {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit() {
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Select() {
    Selectable* previous = Selected().Get();
    if (previous == this) return;
    if (previous) previous->Deselect();
    Selected() = Engine::Ref<Selectable>(this);
    hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Deselect() {
    if (Selected().Get() == this) Selected().Reset();
    if (!hasSelection) return;
    hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

Selectable* Selectable::CurrentSelected() {
    return Selected().Get();
}

void Selectable::OnEnable() {
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    // What a disabled control was in the middle of is forgotten, as the toolkit does.
    isPointerDown = isPointerInside = false;
    if (Selected().Get() == this) Selected().Reset();
    hasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnDestroy() {
    if (Selected().Get() == this) Selected().Reset();
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    auto listeners = onStateTransition;  // a listener may change the list
    for (auto& listener : listeners)
        if (listener) listener(state, instant);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActiveAndEnabled()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

}  // namespace Platform::Ui
