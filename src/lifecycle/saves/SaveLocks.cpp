/*
 * Switches saving off and on from inside a flow, by states that pass one call to the game cycle
 * controller and complete within Enter. They complete without a controller too, so a flow does not
 * stop here. The plain pair passes a null lock, while the step pair shares one address, so a lock
 * taken by one step can be given back by another.
 */
#include "lifecycle/saves/SaveLocks.h"

#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"

namespace Project {

void ForbidSave::Enter(Core::IStackStateMachine& stateMachine) {
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->ForbidSave(nullptr);
    stateMachine.StateCompleted(this);
}

void AllowSave::Enter(Core::IStackStateMachine& stateMachine) {
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->AllowSave(nullptr);
    stateMachine.StateCompleted(this);
}

const void* ForbidSaveStep::LockObject() {
    // Only the address counts, and being static it is the same on every call.
    static const char lockObj = 0;
    return &lockObj;
}

void ForbidSaveStep::Enter(Core::IStackStateMachine& stateMachine) {
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->ForbidSave(LockObject());
    stateMachine.StateCompleted(this);
}

void AllowSaveStep::Enter(Core::IStackStateMachine& stateMachine) {
    if (IGameCycleController* cycle = App::GameCycleController())
        cycle->AllowSave(ForbidSaveStep::LockObject());
    stateMachine.StateCompleted(this);
}

}  // namespace Project
