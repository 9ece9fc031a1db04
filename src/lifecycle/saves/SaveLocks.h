#pragma once

#include "framework/state_machines/InstantState.h"
#include "lifecycle/contracts/ScenarioStep.h"

namespace Project {

// Forbids saving without holding a lock (loads and relocations); completes.
class ForbidSave final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Allows saving again unless a lock is still held; completes.
class AllowSave final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// A scenario step that takes the scenarios' shared save lock once more; completes.
class ForbidSaveStep final : public ClonableStep<ForbidSaveStep> {
public:
    // The one lock object of every scenario step.
    static const void* LockObject();
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// A scenario step that gives the scenarios' shared save lock back once; completes.
class AllowSaveStep final : public ClonableStep<AllowSaveStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

}  // namespace Project
