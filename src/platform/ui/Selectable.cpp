/*
 * Turns pointer and selection events into the one visual state a control shows and tells the
 * listeners. The event handlers change one of three flags (pointer down, pointer inside, selected)
 * and then evaluate, which derives the state from the flags and passes it on. Select and Deselect
 * don't set the selected flag themselves when an event system exists: they ask it to change its
 * selected object. Without one, a single slot shared by the controls holds the selection, and the
 * handlers are called directly.
 */
#include "platform/ui/Selectable.h"

#include "platform/input/EventSystem.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform::Ui {
namespace {

// The selection kept without an event system.
Engine::Ref<Selectable>& OwnSelection() {
    static Engine::Ref<Selectable> selected;
    return selected;
}

}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::SetInteractable(bool value) {
    // Setting the value it already has draws nothing. A selected control that is switched off
    // gives up the selection first, and the state is then evaluated once more.
    if (interactable == value) return;
    interactable = value;
    if (!interactable && hasSelection) Deselect();
    EvaluateAndTransitionToSelectionState();
}

// The order of the tests is the priority: a control that is selected, hovered and held down is
// Pressed, and goes back to Selected once the pointer is released. Not being interactable hides
// the other flags but doesn't clear them.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(const Input::PointerEventData& eventData) {
    if (eventData.button != Input::InputButton::Left) return;
    // Selection comes before the pressed flag. Without an event system, a press on an active,
    // unselected control therefore sends Selected and then Pressed, so Pressed is the state that
    // stays.
    if (IsInteractable()) Select();
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(const Input::PointerEventData& eventData) {
    if (eventData.button != Input::InputButton::Left) return;
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(const Input::PointerEventData&) {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(const Input::PointerEventData&) {
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(const Input::BaseEventData&) {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(const Input::BaseEventData&) {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Select() {
    if (auto* events = Input::EventSystem::Current()) {
        // A request made while the event system is already changing its selection is dropped, not
        // queued.
        if (!events->AlreadySelecting()) events->SetSelectedGameObject(&GetSceneObject());
        return;
    }
    Selectable* previous = OwnSelection().Get();
    if (previous == this) return;
    // The previous control clears the slot and hears its deselection before this one takes the
    // slot, so two controls don't both count as selected.
    if (previous) previous->Deselect();
    OwnSelection() = Engine::Ref<Selectable>(this);
    OnSelect(Input::BaseEventData{});
}

void Selectable::Deselect() {
    if (auto* events = Input::EventSystem::Current()) {
        if (events->CurrentSelectedGameObject() == &GetSceneObject() && !events->AlreadySelecting())
            events->SetSelectedGameObject(nullptr);
        return;
    }
    // The slot is emptied before the listeners are told, so one that asks for the current
    // selection doesn't get this control back.
    if (OwnSelection().Get() == this) OwnSelection().Reset();
    if (hasSelection) OnDeselect(Input::BaseEventData{});
}

Selectable* Selectable::CurrentSelected() {
    if (auto* events = Input::EventSystem::Current()) {
        Engine::SceneObject* selected = events->CurrentSelectedGameObject();
        // Null also when the selected object carries no Selectable.
        return selected ? selected->GetBehaviour<Selectable>() : nullptr;
    }
    return OwnSelection().Get();
}

void Selectable::OnEnable() {
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    // What a switched-off control was in the middle of is forgotten, as the toolkit does.
    isPointerDown = isPointerInside = false;
    // Both places that can hold the selection are cleared, each only if it points at this control,
    // so another control's selection survives.
    if (OwnSelection().Get() == this) OwnSelection().Reset();
    if (auto* events = Input::EventSystem::Current();
        events && events->CurrentSelectedGameObject() == &GetSceneObject() &&
        !events->AlreadySelecting())
        events->SetSelectedGameObject(nullptr);
    hasSelection = false;
    // Drawn directly, because the evaluating path does nothing for a control that is not active
    // and enabled.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnDestroy() {
    if (OwnSelection().Get() == this) OwnSelection().Reset();
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    auto listeners = onStateTransition;  // a listener may change the list
    for (auto& listener : listeners)
        if (listener) listener(state, instant);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // Flags changed while the control is off are not drawn now; OnEnable draws the state they add
    // up to.
    if (!IsActiveAndEnabled()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

}  // namespace Platform::Ui
