/*
 * Runs the start-up step that waits for the player's consent, leaving by completion, replacement
 * or failure. Enter either completes at once or shows the dialog, whose callback arrives later and
 * may find the state gone or no longer waiting. Tokens guard each such late step: ending the wait
 * makes its token dead, so the callback and the retry check it before acting. Each exit ends the
 * wait before it tells the machine.
 */
#include "lifecycle/consent/ConsentState.h"

#include <any>

#include "framework/assets/AssetSystem.h"
#include "lifecycle/application/App.h"
#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/consent/ConsentSettings.h"
#include "lifecycle/contracts/AppSystems.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/tasks/Scheduler.h"

namespace Project {

void ConsentState::Enter(Core::IStackStateMachine& machine) {
    // This second token outlives the wait, so Retry can still find the machine after Fail has
    // ended the wait.
    machineToken = entered.Begin(machine);
    const StateWait::Token token = wait.Begin(machine);
    ConsentController* consent = App::ConsentController();
    if (consent == nullptr) {
        Fail(machine, "ConsentState: no consent controller");
        return;
    }
    if (consent->consentedAlready) {
        wait.End();
        machine.StateCompleted(this);
        return;
    }
    // Set before the dialog is requested, because the failure paths inside ShowDialog clear it
    // again.
    waiting = token;
    ShowDialog(token);
}

void ConsentState::ShowDialog(StateWait::Token token) {
    Core::IStackStateMachine* machine = token.Machine();
    const auto* settings = Core::AssetSystem::GetObject<ConsentSettings>();
    if (settings == nullptr) {
        Fail(*machine, "ConsentState: no ConsentSettings asset");
        return;
    }
    IUiManagerView* ui = UiManagerView::Current();
    if (ui == nullptr) {
        Fail(*machine, "ConsentState: no UI manager to show the consent dialog");
        return;
    }
    AppSystems::Run(AppSystems::Installed().switchInputToRegular);
    // The dialog's data and the callback hold the state weakly, so neither keeps a dropped state
    // alive.
    std::weak_ptr<ConsentState> self = weak_from_this();
    ui->ShowUiElement(settings->consentDialog, std::any(ConsentDialogData(self)),
                      UiScreens::OpenOrClose, false,
                      [self, token](std::shared_ptr<IShownElement> shown) {
                          const auto state = self.lock();
                          if (!state || !token.Alive()) {
                              // Nobody waits for this dialog any more.
                              if (shown && state && state->interrupted) shown->Destroy();
                              return;
                          }
                          state->OnShown(token, std::move(shown));
                      });
}

void ConsentState::OnShown(StateWait::Token token, std::shared_ptr<IShownElement> shown) {
    if (!shown) {
        Fail(*token.Machine(), "The consent dialog could not be shown");
        return;
    }
    dialogInstance = std::move(shown);
}

void ConsentState::OnConsent() {
    // The machine is fetched before the wait ends, as the token no longer gives it afterwards. A
    // second click finds the cleared token and returns here.
    Core::IStackStateMachine* machine = waiting.Machine();
    if (machine == nullptr || interrupted) return;
    wait.End();
    waiting = {};
    if (ConsentController* consent = App::ConsentController()) consent->OnConsent();
    AppSystems::Run(AppSystems::Installed().switchInputToRestricted);
    machine->ReplaceState(std::make_shared<WaitState>(WaitAfterConsentSeconds, false));
}

void ConsentState::HandleMessage(Core::IStackStateMachine& machine, std::string_view) {
    // Set first, so that a dialog still loading is destroyed by the callback in ShowDialog when it
    // arrives. One already shown is destroyed below.
    interrupted = true;
    if (dialogInstance) {
        dialogInstance->Destroy();
        dialogInstance.reset();
    }
    wait.End();
    waiting = {};
    machine.StateFailed(this);
}

void ConsentState::Retry() {
    Core::IStackStateMachine* machine = machineToken.Machine();
    if (machine == nullptr) return;
    const StateWait::Token token = wait.Begin(*machine);
    waiting = {};
    retrying = RetryAfterDelay(token);
}

Platform::Tasks::Task<> ConsentState::RetryAfterDelay(StateWait::Token token) {
    co_await Platform::Tasks::Delay(RetryDelaySeconds);
    // Checked again after the delay, since the machine may have gone or a message may have come
    // meanwhile. The new state starts from Enter and looks at the stored consent afresh.
    Core::IStackStateMachine* machine = token.Machine();
    if (machine == nullptr || interrupted) co_return;
    wait.End();
    machine->ReplaceState(std::make_shared<ConsentState>());
}

void ConsentState::Fail(Core::IStackStateMachine& machine, std::string message) {
    wait.End();
    waiting = {};
    machine.StateFailed(this, ProjectError(ProjectErrors::Logic, std::move(message)));
}

}  // namespace Project
