#pragma once

#include <functional>
#include <string_view>

#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/IStackStateMachine.h"

namespace Core {

// A state that does its work inside Enter; it takes no messages.
class InstantState : public IStackState {
public:
    void HandleMessage(IStackStateMachine& stateMachine, std::string_view context) override;
};

// Runs the action, then reports itself completed.
class ActionState : public InstantState {
public:
    explicit ActionState(std::function<void()> actions) : actions(std::move(actions)) {}

    void Enter(IStackStateMachine& stateMachine) override;

private:
    std::function<void()> actions;
};

// Completes at once; a placeholder in built lists of states.
class EmptyState : public InstantState {
public:
    void Enter(IStackStateMachine& stateMachine) override;
};

// Replaces itself by the state the getter makes when it is entered.
class FuncState : public InstantState {
public:
    explicit FuncState(std::function<StackStatePtr()> getter) : getter(std::move(getter)) {}

    void Enter(IStackStateMachine& stateMachine) override;

private:
    std::function<StackStatePtr()> getter;
};

// Replaces itself by its states; the first of them runs first.
class CompositeState : public InstantState {
public:
    explicit CompositeState(StackStates states) : states(std::move(states)) {}

    void Enter(IStackStateMachine& stateMachine) override;

private:
    StackStates states;
};

}  // namespace Core
