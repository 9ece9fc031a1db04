#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/state_machines/InstantState.h"

namespace Project {

class SaveController;

// Writes the autosave slot (and the cloud copy when asked): replaces itself by a
// CreateSaveState of the autosave controller, made on a new save entity when there is none.
class CreateAutoSaveState final : public Core::InstantState {
public:
    explicit CreateAutoSaveState(bool createCloudSave) : createCloudSave(createCloudSave) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    bool createCloudSave;
};

// The writer. Stamps the current center's last-seen time and the save controller with the
// server time and the time played, writes the save entity and the game state to the slot file
// atomically (the old file stays whole when the write fails) and, when asked, sends the same
// bytes to the cloud. Without a game state it fails without an error; a failed write, or no
// server clock, fails it with a Saves error carrying the cause.
class CreateSaveState final : public Core::InstantState {
public:
    // An empty localFileName names the file by the save's SaveName.
    CreateSaveState(std::shared_ptr<SaveController> saveController, std::string localFileName,
                    bool saveToCloud)
        : saveController(std::move(saveController)),
          localFileName(std::move(localFileName)),
          saveToCloud(saveToCloud) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::shared_ptr<SaveController> saveController;
    std::string localFileName;
    bool saveToCloud;
};

// A save named by its date and version. Without a game state it fails with InEditorOnly.
class CreateManualSaveState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Replaces itself by a DeleteSaveState of the autosave's file.
class DeleteAutoSaveState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Deletes the file when there is one; errors are ignored and it always completes.
class DeleteSaveState final : public Core::InstantState {
public:
    explicit DeleteSaveState(std::filesystem::path path) : path(std::move(path)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::filesystem::path path;
};

}  // namespace Project
