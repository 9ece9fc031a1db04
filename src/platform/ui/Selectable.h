#pragma once

#include <functional>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

// The states a control is drawn in. The numbers are the toolkit's own.
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// A control with pointer states: disabled while not interactable, pressed while the left pointer
// is down on it, selected after a press until something else is selected, highlighted while a
// pointer is over it, normal otherwise. Every evaluation draws the state again (the listeners
// hear it even when it did not change). The event system delivers the pointer events and keeps
// the selection; without one (headless tools) the control keeps a selection of its own.
class Selectable : public Engine::Behaviour,
                   public Input::IPointerDownHandler,
                   public Input::IPointerUpHandler,
                   public Input::IPointerEnterHandler,
                   public Input::IPointerExitHandler,
                   public Input::ISelectHandler,
                   public Input::IDeselectHandler {
public:
    // The authored flag; SetInteractable also redraws the state when it changes.
    bool interactable = true;
    void SetInteractable(bool value);
    // The flag, and no canvas group above the control forbidding interaction.
    virtual bool IsInteractable() const;

    SelectionState CurrentSelectionState() const;
    // Called after every state the control draws, with whether it is drawn at once.
    std::vector<std::function<void(SelectionState, bool)>> onStateTransition;

    void OnPointerDown(const Input::PointerEventData& eventData) override;
    void OnPointerUp(const Input::PointerEventData& eventData) override;
    void OnPointerEnter(const Input::PointerEventData& eventData) override;
    void OnPointerExit(const Input::PointerEventData& eventData) override;
    void OnSelect(const Input::BaseEventData& eventData) override;
    void OnDeselect(const Input::BaseEventData& eventData) override;
    // The same with a fresh event of the left pointer, as widgets send them.
    void OnPointerDown() { OnPointerDown(Input::PointerEventData{}); }
    void OnPointerUp() { OnPointerUp(Input::PointerEventData{}); }
    void OnPointerEnter() { OnPointerEnter(Input::PointerEventData{}); }
    void OnPointerExit() { OnPointerExit(Input::PointerEventData{}); }

    // Makes it (or nothing) the selected object.
    void Select();
    void Deselect();
    // The selected control: the event system's selected object's, else the own selection's.
    static Selectable* CurrentSelected();

    bool IsPointerDown() const { return isPointerDown; }
    bool IsPointerInside() const { return isPointerInside; }
    bool HasSelection() const { return hasSelection; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Draws a state: tells the listeners. Subclasses that draw more call it first.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    // The fields a Clone copies.
    void CopySelectableFields(Selectable& copy) const { copy.interactable = interactable; }

private:
    bool isPointerDown = false;
    bool isPointerInside = false;
    bool hasSelection = false;
};

}  // namespace Platform::Ui
