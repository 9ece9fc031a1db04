#pragma once

#include "framework/entities/DimensionName.h"
#include "framework/state_machines/InstantState.h"

namespace Core {

// A flow step that makes the dimension of the name the current one and completes at once.
// A name that does not resolve is a programming error: the resolver's error propagates.
class SetCurrentDimension : public InstantState {
public:
    explicit SetCurrentDimension(Core::DimensionName name) : dimensionName(name) {}

    void Enter(IStackStateMachine& stateMachine) override;

private:
    Core::DimensionName dimensionName;
};

}  // namespace Core
