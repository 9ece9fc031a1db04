/*
 * Delays the autosave that follows a hidden screen by running a frame wait and then the save
 * request as a detached sequence. The game cycle is looked up only when the request runs, and
 * without one nothing is saved.
 */
#include "lifecycle/saves/SaveGameHideHandler.h"

#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/time/WaitStates.h"

namespace Project {

void SaveGameHideHandler::OnHide() {
    // The screen may be gone when the frames have passed: the flow keeps only the setting.
    const bool cloud = saveToCloud;
    Core::SequenceSSM::RunDetached(
        Core::StackStates{std::make_shared<WaitForFramesState>(FramesBeforeSave),
                          std::make_shared<Core::ActionState>([cloud] {
                              if (IGameCycleController* cycle = App::GameCycleController())
                                  cycle->TryCreateAutoSave(cloud);
                          })});
}

std::unique_ptr<Platform::Engine::Behaviour> SaveGameHideHandler::Clone() const {
    auto copy = std::make_unique<SaveGameHideHandler>();
    // Authored settings have to be copied by hand here; a new field left out would fall back to
    // its default in clones.
    copy->saveToCloud = saveToCloud;
    return copy;
}

}  // namespace Project
