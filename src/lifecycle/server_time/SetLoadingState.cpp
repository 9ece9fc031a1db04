/*
 * Writes a step's progress value and force flag into one shared object, then completes at once.
 */
#include "lifecycle/server_time/SetLoadingState.h"

namespace Project {

Project::ManualProgress& SetLoadingState::ManualProgress() {
    static Project::ManualProgress shared;
    return shared;
}

void SetLoadingState::Enter(Core::IStackStateMachine& stateMachine) {
    ManualProgress().SetProgress(progress, force);
    stateMachine.StateCompleted(this);
}

}  // namespace Project
