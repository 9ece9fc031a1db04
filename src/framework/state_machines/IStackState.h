#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Core {

class IStackStateMachine;

// Raised by operations a state does not support (messages to the base states).
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One step of a flow run by a stack state machine. The state does its work after Enter (at once
// or later) and then reports itself to the machine with StateCompleted or StateFailed.
class IStackState {
public:
    virtual ~IStackState() = default;

    virtual void Enter(IStackStateMachine& stateMachine) = 0;
    virtual void HandleMessage(IStackStateMachine& stateMachine, std::string_view context) = 0;
};

// States are shared: the machine holds them while pending, and a state that is running stays
// alive until its Enter returns even when it was popped meanwhile.
using StackStatePtr = std::shared_ptr<IStackState>;
using StackStates = std::vector<StackStatePtr>;

}  // namespace Core
