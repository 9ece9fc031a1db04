/*
 * Keeps the listing of save files in step with the saves folder and decides which save is
 * continued, which is tried next and which file is copied or put aside. RefreshSaves rebuilds
 * everything local: it retires the old entities, reads the folder's files into new ones and fills
 * the list and the two slots. The cloud save lives outside that cycle; ResolveCloudSave sets it
 * when a download answers, and a refresh leaves it alone. Controllers obtained before a refresh
 * are therefore no longer the listed ones after it.
 */
#include "lifecycle/saves/AllSavesController.h"

#include "framework/serialization/TypeAlias.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/ECF.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "lifecycle/application/App.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/saves/SaveMeta.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"

namespace Project {

using Core::DimensionName;
namespace CloudSaves = Larkspire::Utilities::Features::CloudSaves;

namespace {

// Shares the ownership that already exists instead of starting a second one, so the controller
// must already be held by a shared_ptr.
std::shared_ptr<SaveController> SharedOf(SaveController* controller) {
    if (!controller) return nullptr;
    return std::dynamic_pointer_cast<SaveController>(controller->shared_from_this());
}

// The slot files of the folder and its subfolders. Sorted by path, so that a listing (and the
// order of saves of equal date-time) does not depend on the file system.
std::vector<std::filesystem::path> SlotFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    // A folder that cannot be opened gives an empty listing, not an error.
    if (ec) return files;
    for (const auto& entry : it) {
        std::error_code typeError;
        // The last extension decides: "autosave.sav.unreadable" has the extension ".unreadable",
        // so a file moved aside does not come back into the listing.
        if (entry.is_regular_file(typeError) && entry.path().extension() == ".sav")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void RetireSaveEntity(SaveController& controller) {
    Core::Entity* entity = controller.Entity();
    controller.Disable();
    if (!entity) return;
    Core::Dimension* dimension =
        Core::DimensionsUtility::TryGetDimension(entity->GetDimensionName());
    // The id must lead to this very entity. One that has already left the dimension, or whose id
    // now belongs to another, is not destroyed; the controller is disabled either way.
    if (dimension && dimension->GetEntityById(entity->Guid()) == entity)
        controller.Adopt(dimension->DestroyEntity(*entity));
}

std::filesystem::path AllSavesController::SavesDirectory() {
    return Platform::DataFolder::Path() / "Saves";
}

// With equal playing times the local autosave wins, and the cloud save needs strictly more. The
// backup is considered only when both are missing, and may itself be null.
std::shared_ptr<ISaveMeta> AllSavesController::PreferredAutoSave() const {
    if (autoSave && cloudSave)
        return autoSave->TotalTimePlayed() >= cloudSave->TotalTimePlayed()
                   ? std::shared_ptr<ISaveMeta>(autoSave)
                   : cloudSave;
    if (autoSave) return autoSave;
    if (cloudSave) return cloudSave;
    return backupSave;
}

// Following the answers ends after at most three saves while the slots stay the same. With the
// cloud save preferred: cloud gives the autosave; the autosave is not the preferred one, so it
// gives the backup; the backup gives null. Saves are compared by address, so a controller from
// before a refresh does not count as preferred and leads straight to the backup, as null does.
std::shared_ptr<ISaveMeta> AllSavesController::GetNextPrioritySave(
    const ISaveMeta* saveMeta) const {
    if (saveMeta && saveMeta->IsBackup()) return nullptr;
    if (saveMeta && PreferredAutoSave().get() == saveMeta) {
        if (saveMeta->IsCloud()) {
            if (autoSave) return autoSave;
        } else if (cloudSave) {
            return cloudSave;
        }
    }
    return backupSave;
}

void AllSavesController::RefreshSaves() {
    Core::Dimension* temp = Core::DimensionsUtility::TryGetDimension(DimensionName::AppTemp);
    if (temp) {
        // A list of its own, so destroying entities in the loop does not disturb the iteration.
        const std::vector<Core::Entity*> listed =
            temp->GetEntitiesByType(Core::TypeAlias::SaveController);
        for (Core::Entity* entity : listed) {
            auto* save = dynamic_cast<SaveController*>(
                Core::EntityBindingsUtility::ExistingMainController(*entity));
            if (save)
                RetireSaveEntity(*save);
            else
                temp->DestroyEntity(*entity);
        }
    }
    // Cleared before the check for the dimension below, so without AppTemp the listing is empty
    // and not stale.
    saveControllers.clear();
    autoSave.reset();
    backupSave.reset();

    const std::filesystem::path folder = SavesDirectory();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Platform::DataFolder::RemoveStaleTemporariesIn(folder, true);
    if (!temp) {
        Platform::Log::Error("AllSavesController: нет измерения AppTemp для сейвов");
        return;
    }
    for (const std::filesystem::path& file : SlotFiles(folder)) {
        // A file that does not read is left out without a message; an autosave slot that does
        // not read is moved aside, as the next autosave would be written over it.
        const bool autoSaveSlot =
            file.parent_path() == folder && file.stem() == std::string(AutoSaveName);
        std::unique_ptr<Core::Entity> entity;
        try {
            auto bytes = Platform::DataFolder::ReadAll(file);
            if (!bytes) continue;
            entity = SaveFile::ReadHead(*bytes).saveEntity;
            if (entity->Type() != Core::TypeAlias::SaveController) continue;
        } catch (...) {
            if (autoSaveSlot) MoveAside(file);
            continue;
        }
        // Listed save entities are never unique: a backup copied from the autosave would
        // otherwise be refused next to it.
        entity->SetUnique(false);
        // Stays null when AddEntity itself throws, so the handler below removes only an entity
        // that did get into the dimension.
        Core::Entity* added = nullptr;
        try {
            added = &temp->AddEntity(std::move(entity));
            auto shared =
                SharedOf(Core::EntityBindingsUtility::MainController<SaveController>(*added));
            if (!shared) {
                temp->DestroyEntity(*added);
                continue;
            }
            shared->SetPath(file);
            saveControllers.push_back(shared);
            // Only the folder's own files are the slots: an autosave.sav copied into a
            // subfolder is listed as an ordinary save and never continued or restored.
            const std::string name = shared->FileName();
            const bool topLevel = file.parent_path() == folder;
            if (topLevel && name == AutoSaveName) autoSave = shared;
            if (topLevel && name == BackupSaveName) backupSave = shared;
        } catch (...) {
            if (added && temp->GetEntityById(added->Guid()) == added) temp->DestroyEntity(*added);
        }
    }
    OrderSaveControllers();
}

void AllSavesController::OrderSaveControllers() {
    // The strict comparison and the stable sort keep equal date-times in their previous order:
    // after a refresh that is path order, while a save appended by AddWrittenSave comes behind its
    // equals.
    std::stable_sort(
        saveControllers.begin(), saveControllers.end(),
        [](const auto& a, const auto& b) { return a->SaveDateTime() > b->SaveDateTime(); });
}

void AllSavesController::SaveToBackup(const ISaveMeta& saveMeta) {
    const auto* local = dynamic_cast<const SaveController*>(&saveMeta);
    // A cloud save has no local file to copy; it returns here, without a refresh.
    if (!local) return;
    const std::filesystem::path source = local->SavePath();
    const std::filesystem::path target = SavesDirectory() / (std::string(BackupSaveName) + ".sav");
    if (auto bytes = Platform::DataFolder::ReadAll(source)) {
        try {
            Platform::DataFolder::Write(target, *bytes);
        } catch (const Platform::FileWriteError& error) {
            Platform::Log::Error(
                fmt::format("Не удалось сохранить резервную копию: {}", error.what()));
        }
    } else {
        Platform::Log::Error("Не удалось прочитать сейв для резервной копии: " + source.string());
    }
    // Must stay the last step: the refresh retires the listed controllers and drops the list's
    // references to them, and `saveMeta` may be one of those. It also runs after a failed copy.
    RefreshSaves();
}

void AllSavesController::SetAside(const ISaveMeta& saveMeta) {
    const auto* local = dynamic_cast<const SaveController*>(&saveMeta);
    if (!local || local->IsBackup()) return;
    MoveAside(local->SavePath());
}

void AllSavesController::MoveAside(const std::filesystem::path& source) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec)) return;
    std::filesystem::path target = source;
    // Appends to the file name itself, where `/` would add a path component: "autosave.sav"
    // becomes "autosave.sav.unreadable" in the same folder.
    target += UnreadableSuffix;
    std::filesystem::rename(source, target, ec);
    if (ec)
        Platform::Log::Error(fmt::format("Не удалось отложить непрочитанный сейв {}: {}",
                                         source.string(), ec.message()));
    else
        Platform::Log::Warning("Непрочитанный сейв отложен в " + target.string());
}

std::shared_ptr<SaveController> AllSavesController::CreateSaveController() {
    Core::Dimension* temp = Core::DimensionsUtility::TryGetDimension(DimensionName::AppTemp);
    if (!temp) {
        Platform::Log::Error("AllSavesController: нет измерения AppTemp для сейвов");
        return nullptr;
    }
    return SharedOf(Core::ECF::CreateWithNewEntity<SaveController>(temp));
}

void AllSavesController::AddWrittenSave(const std::shared_ptr<SaveController>& controller) {
    if (!controller) return;
    if (controller->FileName() == AutoSaveName) autoSave = controller;
    // Overwriting a listed save must not list it twice, but its date-time may have changed, so the
    // sorting below runs in both cases.
    if (std::find(saveControllers.begin(), saveControllers.end(), controller) ==
        saveControllers.end())
        saveControllers.push_back(controller);
    OrderSaveControllers();
}

void AllSavesController::ForgetUnlistedSave(const std::shared_ptr<SaveController>& controller) {
    // A controller still used as a slot or in the list keeps its entity, so calling this after a
    // failed overwrite of an existing save changes nothing.
    if (!controller || controller == autoSave || controller == backupSave) return;
    if (std::find(saveControllers.begin(), saveControllers.end(), controller) !=
        saveControllers.end())
        return;
    RetireSaveEntity(*controller);
}

// The token ties the answer to this wait. When it no longer yields a machine, the callback returns
// before it touches the state, so a late answer has no effect.
void AllSavesController::ResolveCloudSave::Enter(Core::IStackStateMachine& stateMachine) {
    const StateWait::Token token = wait.Begin(stateMachine);
    try {
        CloudSaves::CloudSavesManager::Load([this, token](std::optional<CloudSaves::Bytes> bytes) {
            Core::IStackStateMachine* machine = token.Machine();
            if (!machine) return;
            wait.End();
            try {
                if (bytes) {
                    auto meta = std::make_shared<SaveMeta>(std::move(*bytes));
                    // Bytes that do not parse are dropped without failing the state: the earlier
                    // cloud save stays and the state completes as it does with no bytes.
                    if (!meta->HasError())
                        if (AllSavesController* all = App::AllSavesController())
                            all->SetCloudSave(std::move(meta));
                }
            } catch (...) {
                FailWithException(*machine, *this, ProjectErrors::Unknown,
                                  std::current_exception());
                return;
            }
            // Outside the inner try on purpose of scope: an exception from whatever runs on
            // completion is not reported as a failure of the download. If Load answers before it
            // returns, such an exception reaches the outer handler, which passes it on because the
            // wait has ended.
            machine->StateCompleted(this);
        });
    } catch (...) {
        // Raised after the state reported: not this state's failure.
        if (!token.Alive()) throw;
        wait.End();
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
    }
}

}  // namespace Project

// The keys of the saved and registered classes declared in AllSavesController.h.
Core::TypeAlias Project::AllSavesController::GetTypeAlias() const {
    return Core::TypeAlias::AllSavesController;
}
