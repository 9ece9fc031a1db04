#pragma once

#include "framework/state_machines/InterruptionMode.h"

namespace Core {

class IStackStateMachine;

// A state that can finish early or cancel when its machine is interrupted.
class IInterruptibleState {
public:
    virtual ~IInterruptibleState() = default;

    virtual void Interrupt(IStackStateMachine& stateMachine, InterruptionMode mode) = 0;
};

}  // namespace Core
