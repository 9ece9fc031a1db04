#pragma once

#include "framework/entities/DimensionName.h"
#include "framework/state_machines/InstantState.h"

namespace Core {

// A flow step that makes the dimension of the name the current one and completes at once.
// A name that does not resolve fails the step with the resolver's error.
class SetCurrentDimension : public InstantState {
public:
    explicit SetCurrentDimension(Core::DimensionName name) : dimensionName(name) {}

    void Enter(IStackStateMachine& stateMachine) override;

private:
    Core::DimensionName dimensionName;
};

}  // namespace Core
