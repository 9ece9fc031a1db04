#pragma once

#include <memory>
#include <string_view>

#include "framework/state_machines/IStackState.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/states/StateWait.h"
#include "platform/tasks/Task.h"

namespace Project {

class ConsentState;

// The consent dialog's show data: the state that waits for the player. Held weakly, so a
// dialog whose flow was dropped accepts nothing.
using ConsentDialogData = std::weak_ptr<ConsentState>;

// Start-up waits here until the player has accepted the consent dialog once: with "cnsnt" = 1
// it completes at once; otherwise it shows the dialog of the ConsentSettings asset (input in
// regular mode) and waits. Accepting remembers the consent, tells the ad service, switches input
// to restricted mode and replaces the state by a 0.5 s wait.
//
// A dialog that cannot be shown (no settings asset, no UI manager, a show that fails) fails the
// state with a Logic error instead of waiting for ever. A message interrupts it: the dialog is
// destroyed and the state fails without an error.
class ConsentState final : public Core::IStackState,
                           public std::enable_shared_from_this<ConsentState> {
public:
    static constexpr float WaitAfterConsentSeconds = 0.5f;
    static constexpr double RetryDelaySeconds = 1.0;

    void Enter(Core::IStackStateMachine& stateMachine) override;
    void HandleMessage(Core::IStackStateMachine& stateMachine, std::string_view context) override;

    // The player accepted; nothing when the state no longer waits.
    void OnConsent();
    // Waits 1000 ms of scaled time, then, unless interrupted, replaces the state by a new one.
    // Nothing once the machine it was entered in is gone.
    void Retry();

    bool IsWaitingForPlayer() const { return waiting.Alive(); }
    const std::shared_ptr<IShownElement>& DialogInstance() const { return dialogInstance; }

private:
    void ShowDialog(StateWait::Token token);
    void OnShown(StateWait::Token token, std::shared_ptr<IShownElement> shown);
    void Fail(Core::IStackStateMachine& machine, std::string message);
    Platform::Tasks::Task<> RetryAfterDelay(StateWait::Token token);

    std::shared_ptr<IShownElement> dialogInstance;
    bool interrupted = false;
    // Begun on entering and never ended: its token answers the machine while it lives.
    StateWait entered;
    StateWait::Token machineToken;
    StateWait wait;
    StateWait::Token waiting;
    Platform::Tasks::Task<> retrying;
};

}  // namespace Project
