#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>
#include <vector>

#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/looks/Transitions.h"

namespace Core::UI {

using Transitions::TransitionHandler;

// Calls a hook on every handler of the list (handlers that are gone are skipped).
void ForEachHandler(const Platform::Engine::Behaviour& owner,
                    const std::vector<Target<TransitionHandler>>& handlers,
                    void (TransitionHandler::*hook)());

// The game's button: after each state the toolkit draws, its handlers restyle it (pressed:
// OnPressed, disabled: OnDisabled, normal, highlighted and selected: OnNormal).
class TransitionButton : public Platform::Ui::Button {
public:
    static const Platform::Engine::FieldTable<TransitionButton>& Fields();
    std::vector<Target<TransitionHandler>> transitionHandlers;

protected:
    void DoStateTransition(Platform::Ui::SelectionState state, bool instant) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A switch: each click of its button turns it over. Its state is one reactive value, made once
// and exposed read-only; switched on the handlers show OnNormal, off OnDisabled.
class OnOffButton : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<OnOffButton>& Fields();
    // The button on the same object when not set.
    Target<Platform::Ui::Button> button;
    std::vector<Target<TransitionHandler>> transitionHandlers;

    void SetSelected(bool value);
    bool IsSelected() const { return selected.Value(); }
    // The state: the current value at once, then every change.
    Platform::Rx::ReadOnlyReactiveProperty<bool> Selected() const { return selected; }

    // The authored starting state, before the button is created.
    void SetInitialSelected(bool value) { selected.SetValue(value); }

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::ReactiveProperty<bool> selected{false};
    bool listening = false;
};

}  // namespace Core::UI
