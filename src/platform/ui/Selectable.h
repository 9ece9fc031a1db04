#pragma once

#include <functional>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

// The states a control is drawn in. The numbers are the toolkit's own.
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// A control with pointer states: disabled while not interactable, pressed while a pointer is
// down on it, selected after a press until something else is selected, highlighted while a
// pointer is over it, normal otherwise. Every evaluation draws the state again (the listeners
// hear it even when it did not change); the event system calls the pointer hooks.
class Selectable : public Engine::Behaviour {
public:
    // The authored flag; SetInteractable also redraws the state when it changes.
    bool interactable = true;
    void SetInteractable(bool value);
    // The flag, and no canvas group above the control forbidding interaction.
    virtual bool IsInteractable() const;

    SelectionState CurrentSelectionState() const;
    // Called after every state the control draws, with whether it is drawn at once.
    std::vector<std::function<void(SelectionState, bool)>> onStateTransition;

    // Pointer events, as the event system delivers them to the control under the pointer.
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerEnter();
    virtual void OnPointerExit();
    // Selection as the event system keeps it: one selected control at a time.
    void Select();
    void Deselect();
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
