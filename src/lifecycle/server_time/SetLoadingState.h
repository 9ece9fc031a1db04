#pragma once

#include "framework/state_machines/InstantState.h"
#include "lifecycle/server_time/ManualProgress.h"

namespace Project {

// A step of the start-up and loading flows that moves the shared loading progress.
class SetLoadingState : public Core::InstantState {
public:
    SetLoadingState(float progress, bool force = false) : progress(progress), force(force) {}

    // The progress the loading screen shows; one for the whole run.
    static Project::ManualProgress& ManualProgress();

    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    float progress;
    bool force;
};

}  // namespace Project
