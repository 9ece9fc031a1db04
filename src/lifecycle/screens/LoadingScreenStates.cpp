/*
 * Puts the loading screen up and takes it down as steps of a state flow. Without a UI manager both
 * states still complete, so loading can run with no screen.
 */
#include "lifecycle/screens/LoadingScreenStates.h"

#include <any>

#include "framework/state_machines/IStackStateMachine.h"
#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/contracts/UiManagerView.h"

namespace Project {

void ShowLoadingScreen::Enter(Core::IStackStateMachine& machine) {
    stateMachine = &machine;
    if (IUiManagerView* ui = UiManagerView::Current())
        ui->ShowUiElement(UiScreens::Loading,
                          std::any(LoadingScreenData{LoadingData{progressSource}, showBackground}),
                          UiScreens::OpenOrClose);
    // A message may arrive while ShowUiElement is still running. HandleMessage has then already
    // failed this state, and it must not report completion as well.
    if (!interrupted) machine.StateCompleted(this);
}

void ShowLoadingScreen::HandleMessage(Core::IStackStateMachine& machine, std::string_view) {
    interrupted = true;
    machine.StateFailed(this);
}

void HideLoadingScreen::Enter(Core::IStackStateMachine& stateMachine) {
    if (IUiManagerView* ui = UiManagerView::Current())
        ui->HideUiElement(UiScreens::Loading, UiScreens::OpenOrClose);
    stateMachine.StateCompleted(this);
}

}  // namespace Project
