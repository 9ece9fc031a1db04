/*
 * Writes and deletes saves as states of a stack machine. The autosave and manual states only
 * choose a save controller and a file name, then replace themselves by CreateSaveState, where all
 * the writing happens. In the same way DeleteAutoSaveState only finds the path for
 * DeleteSaveState. Failures reach the caller through StateFailed, and exceptions thrown while
 * writing are turned into an error there.
 */
#include "lifecycle/saves/SaveStates.h"

#include <fmt/format.h>

#include "lifecycle/application/App.h"
#include "lifecycle/contracts/GameRootView.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IOfflineController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/states/StateWait.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/storage/DataFolder.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"

namespace Project {

namespace CloudSaves = Larkspire::Utilities::Features::CloudSaves;

namespace {

Core::StackStatePtr SaveStateFor(std::shared_ptr<SaveController> controller, std::string name,
                                 bool cloud) {
    return std::make_shared<CreateSaveState>(std::move(controller), std::move(name), cloud);
}

}  // namespace

void CreateAutoSaveState::Enter(Core::IStackStateMachine& stateMachine) {
    std::shared_ptr<SaveController> controller;
    // The listed autosave is reused when there is one. A new controller is made otherwise, and
    // even that can come back null, hence the second check.
    if (AllSavesController* all = App::AllSavesController()) controller = all->AutoSave();
    if (!controller) controller = AllSavesController::CreateSaveController();
    if (!controller) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Saves, "Нет измерения AppTemp для автосейва"));
        return;
    }
    stateMachine.ReplaceState(
        SaveStateFor(std::move(controller), AllSavesController::AutoSaveName, createCloudSave));
}

void CreateSaveState::Enter(Core::IStackStateMachine& stateMachine) {
    GameState* gameState = Game::GameState();
    if (!gameState) {
        stateMachine.StateFailed(this);
        return;
    }
    try {
        // Thrown inside the try so that a missing controller or entity ends in the same Saves
        // error as a failed write.
        if (!saveController || !saveController->Entity())
            throw std::invalid_argument("saveController");
        const IServerClock* clock = ServerClock::Current();
        // A save stamped with the zero date-time would give every center the whole calendar
        // as its time away.
        if (!clock) throw std::logic_error("Нет серверного времени: сейв не записан");
        const Core::DateTime now = clock->ApproximateServerTime();
        // While a return's earnings wait on the welcome-back screen the center keeps its old
        // stamp: a save then (focus loss, quit) must not wipe the time away they come from.
        const GameInstanceController* playing = Game::GameInstanceController();
        // Without a running session nothing can be due, so the center is stamped then too. Each
        // missing link in the chain just skips the stamp, and the save goes on.
        if (playing == nullptr || !playing->OfflineIncomeDue())
            if (ICenterController* center = GameRootView::CurrentCenter())
                if (IOfflineController* offline = center->OfflineController())
                    offline->SetLastSeen(now);
        // The controller's own total is the fallback; a running session has the current one and
        // overrides it.
        Core::TimeSpan timePlayed = saveController->TotalTimePlayed();
        if (const GameInstanceController* session = Game::GameInstanceController())
            timePlayed = session->TotalTimePlayed();
        // All stamps and metadata are set before the bytes are made, since a later change to the
        // entity or the game state would not be in this file.
        saveController->SetSaveDateTime(now);
        saveController->SetTotalTimePlayed(timePlayed);
        saveController->CollectMetaData(localFileName);

        const std::vector<std::uint8_t> bytes =
            SaveFile::Bytes(*saveController->Entity(), *gameState);
        // The slot file goes first: if this throws, nothing is sent to the cloud and the
        // controller is not added to the list.
        Platform::DataFolder::Write(saveController->SavePath(), bytes);
        if (saveToCloud)
            CloudSaves::CloudSavesManager::Save(bytes, CloudSaves::SaveMetadata(now, timePlayed));
        if (AllSavesController* all = App::AllSavesController())
            all->AddWrittenSave(saveController);
    } catch (...) {
        // Reached by a throw from any step above, so the list is told to drop a controller that
        // was being saved but never got listed.
        if (AllSavesController* all = App::AllSavesController())
            all->ForgetUnlistedSave(saveController);
        ProjectError error = ErrorFromException(ProjectErrors::Saves, std::current_exception());
        error.message = fmt::format("Сейв не записан: {}", error.message);
        stateMachine.StateFailed(this, std::move(error));
        return;
    }
    stateMachine.StateCompleted(this);
}

void CreateManualSaveState::Enter(Core::IStackStateMachine& stateMachine) {
    // Checked here although CreateSaveState checks it again: that state would fail without an
    // error, and this one can say why.
    if (!Game::GameState()) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::InEditorOnly, "Нет GameState, нельзя сохраниться"));
        return;
    }
    std::shared_ptr<SaveController> controller = AllSavesController::CreateSaveController();
    if (!controller) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Saves, "Нет измерения AppTemp для сейва"));
        return;
    }
    // The empty name leaves the naming to the save's SaveName, and false keeps manual saves out of
    // the cloud.
    stateMachine.ReplaceState(SaveStateFor(std::move(controller), "", false));
}

void DeleteAutoSaveState::Enter(Core::IStackStateMachine& stateMachine) {
    // Stays empty when there is no list or no autosave; DeleteSaveState then skips the deletion
    // and completes.
    std::filesystem::path path;
    if (AllSavesController* all = App::AllSavesController())
        if (all->AutoSave()) path = all->AutoSave()->SavePath();
    stateMachine.ReplaceState(std::make_shared<DeleteSaveState>(std::move(path)));
}

void DeleteSaveState::Enter(Core::IStackStateMachine& stateMachine) {
    if (!path.empty()) {
        std::error_code ec;
        // The overloads with an error code report a file system failure through it instead of
        // throwing, so the state still reaches StateCompleted.
        if (std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
    }
    stateMachine.StateCompleted(this);
}

}  // namespace Project
