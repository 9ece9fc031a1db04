#pragma once

#include <optional>

#include "framework/errors/ProjectError.h"
#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/InterruptionMode.h"

namespace Core {

// What a state sees of the machine that runs it.
class IStackStateMachine {
public:
    virtual ~IStackStateMachine() = default;

    virtual void PushState(StackStatePtr state) = 0;
    virtual void PushStates(StackStates states) = 0;
    virtual void ReplaceState(StackStatePtr state) = 0;
    virtual void ReplaceState(StackStates states) = 0;
    // Reports from a state that is not the current one are ignored.
    virtual void StateCompleted(IStackState* state) = 0;
    virtual void StateFailed(IStackState* state,
                             std::optional<Project::ProjectError> error = std::nullopt) = 0;

    virtual Core::InterruptionMode InterruptionMode() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsFailed() const = 0;
    virtual bool HasError() const = 0;
    // The error of the failing state; null when the machine did not fail or failed without one.
    virtual const Project::ProjectError* Error() const = 0;
};

}  // namespace Core
