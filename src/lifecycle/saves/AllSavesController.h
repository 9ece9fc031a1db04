#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/controllers/MainController.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/saves/ISaveMeta.h"
#include "lifecycle/states/StateWait.h"

namespace Project {

class SaveController;

// The save slots: lists the slot files of the saves folder as save controllers in the
// temporary application dimension, knows the autosave, the backup and the cloud save, picks
// the save to continue with and the one to try after a failure, and copies a good save to the
// backup slot. One instance, in the temporary application dimension.
class AllSavesController final : public Core::MainController {
public:
    static constexpr const char* AutoSaveName = "autosave";
    static constexpr const char* BackupSaveName = "backup";

    // The persistent data folder followed by "Saves".
    static std::filesystem::path SavesDirectory();

    Core::TypeAlias GetTypeAlias() const override;

    // Newest save date-time first.
    const std::vector<std::shared_ptr<SaveController>>& SaveControllers() const {
        return saveControllers;
    }
    const std::shared_ptr<SaveController>& AutoSave() const { return autoSave; }
    const std::shared_ptr<SaveController>& BackupSave() const { return backupSave; }
    const std::shared_ptr<ISaveMeta>& CloudSave() const { return cloudSave; }
    void SetCloudSave(std::shared_ptr<ISaveMeta> save) { cloudSave = std::move(save); }
    bool AutoSaveExists() const { return autoSave != nullptr; }
    bool BackupSaveExists() const { return backupSave != nullptr; }
    bool CloudSaveExists() const { return cloudSave != nullptr; }

    // The save to continue with: of the autosave and the cloud save the one with more time
    // played (the autosave on a tie), else whichever exists, else the backup, else null.
    std::shared_ptr<ISaveMeta> PreferredAutoSave() const;
    // The save to try after `saveMeta` failed: none after a backup; after the preferred save
    // the other of autosave and cloud save; otherwise (or when that one is missing) the backup.
    std::shared_ptr<ISaveMeta> GetNextPrioritySave(const ISaveMeta* saveMeta) const;

    // Lists the saves folder again. The save entities of the previous listing leave the
    // temporary dimension first (their controllers stay readable for whoever holds them), and
    // temporaries that killed writes left in the folder are removed.
    void RefreshSaves();
    // Newest save date-time first; equal ones keep their order.
    void OrderSaveControllers();
    // A local save that is no backup is copied over the backup slot, then the folder is
    // listed again. A failed copy is logged and leaves the backup slot as it was.
    void SaveToBackup(const ISaveMeta& saveMeta);
    // Moves the file of a local save that was given up to its name followed by
    // UnreadableSuffix (replacing an older one), so that no later save writes over it. The
    // listing is kept: the flows that fall back from it still know it. Not for the backup,
    // which the next good load replaces anyway.
    void SetAside(const ISaveMeta& saveMeta);
    static constexpr const char* UnreadableSuffix = ".unreadable";
    // Renames the file to its name followed by UnreadableSuffix; a failure is logged.
    static void MoveAside(const std::filesystem::path& file);

    // A save controller on a new entity of the temporary application dimension, or null
    // (logged) when there is no such dimension.
    static std::shared_ptr<SaveController> CreateSaveController();
    // After a write: the autosave slot takes the controller when it is the autosave; it joins
    // the list (once) and the list is ordered again.
    void AddWrittenSave(const std::shared_ptr<SaveController>& controller);
    // A controller made for a write that failed: its entity leaves the temporary dimension
    // unless the controller is listed.
    void ForgetUnlistedSave(const std::shared_ptr<SaveController>& controller);

    // Downloads the cloud save; bytes that read become CloudSave, no bytes or bad bytes leave
    // it as it was. Completes after the answer in every case.
    class ResolveCloudSave final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;

    private:
        StateWait wait;
    };

protected:
    void PrimeInitialization() override { RefreshSaves(); }

private:
    std::vector<std::shared_ptr<SaveController>> saveControllers;
    std::shared_ptr<SaveController> autoSave;
    std::shared_ptr<SaveController> backupSave;
    std::shared_ptr<ISaveMeta> cloudSave;
};

// Removes a save controller's entity from its dimension and hands the entity to the
// controller, which is disabled first.
void RetireSaveEntity(SaveController& controller);

}  // namespace Project
