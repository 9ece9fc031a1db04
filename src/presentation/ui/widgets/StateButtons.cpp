/*
 * Drives button looks by calling one hook on the transition handlers linked to a button.
 * TransitionButton gets its hook from the toolkit's state changes, while OnOffButton gets it from
 * clicks that end in SetSelected. Both go through ForEachHandler, which resolves the links against
 * the owning behaviour on each call.
 */
#include "presentation/ui/widgets/StateButtons.h"

#include "platform/assets/FieldTable.h"

namespace Core::UI {

using Platform::Ui::SelectionState;

void ForEachHandler(const Platform::Engine::Behaviour& owner,
                    const std::vector<Target<TransitionHandler>>& handlers,
                    void (TransitionHandler::*hook)()) {
    for (const auto& link : handlers)
        if (TransitionHandler* handler = Get(owner, link)) (handler->*hook)();
}

void TransitionButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    switch (state) {
        case SelectionState::Pressed:
            ForEachHandler(*this, transitionHandlers, &TransitionHandler::OnPressed);
            break;
        case SelectionState::Disabled:
            ForEachHandler(*this, transitionHandlers, &TransitionHandler::OnDisabled);
            break;
        default:
            ForEachHandler(*this, transitionHandlers, &TransitionHandler::OnNormal);
            break;
    }
}

std::unique_ptr<Platform::Engine::Behaviour> TransitionButton::Clone() const {
    return Fields().Clone(*this);
}

void OnOffButton::SetSelected(bool value) {
    selected.SetValue(value);
    // The hooks run even when the value has not changed, which reapplies the look;
    // SetInitialSelected stores the value without running them.
    ForEachHandler(*this, transitionHandlers,
                   value ? &TransitionHandler::OnNormal : &TransitionHandler::OnDisabled);
}

void OnOffButton::Awake() {
    auto* target = GetOrOwn(*this, button);
    // A second listener would turn the switch over twice per click and leave it as it was. Without
    // a button the flag stays false, so a later call can still attach.
    if (!target || listening) return;
    listening = true;
    Platform::Engine::Ref<OnOffButton> self(this);
    // One listener for the button's life: each click turns the switch over exactly once, however
    // often the state is read.
    target->onClick.push_back([self] {
        if (OnOffButton* owner = self.Get()) owner->SetSelected(!owner->IsSelected());
    });
}

std::unique_ptr<Platform::Engine::Behaviour> OnOffButton::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
