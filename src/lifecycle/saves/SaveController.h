#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/controllers/MainController.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "lifecycle/saves/ISaveMeta.h"

namespace Project {

// One local slot file, as the main controller of a small save entity in the temporary
// application dimension: the entity holds the version that wrote the save, its date-time and
// the total time played; the controller knows the file.
class SaveController final : public Core::MainController, public ISaveMeta {
public:
    Core::TypeAlias GetTypeAlias() const override;
    // Takes or adds the version, date-time and time-span components.
    void SetEntity(Core::Entity* entity) override;

    // "yyyy-MM-dd HH-mm-ss v{major}-{minor}-{build}" of the save date-time and version.
    std::string SaveName() const;
    const std::filesystem::path& SavePath() const { return path; }
    // The file name without its extension.
    std::string FileName() const;
    void SetPath(std::filesystem::path value) { path = std::move(value); }

    std::int32_t Version() const override;
    bool IsLocal() const override { return true; }
    bool IsCloud() const override { return false; }
    // Any file whose name contains "backup" (so "backup (2)" too).
    bool IsBackup() const override;
    Core::TimeSpan TotalTimePlayed() const override;
    void SetTotalTimePlayed(Core::TimeSpan value);
    Core::DateTime SaveDateTime() const;
    void SetSaveDateTime(Core::DateTime value);

    // The running application's version becomes the save's; the path becomes the saves folder
    // + (fileName, or SaveName when it is empty) + ".sav".
    void CollectMetaData(std::string_view fileName);

    // No file: NoSaveAtPath; a later version: IncompatibleSave; bytes that do not read (or
    // bytes left after the game state): SaveDeserializationException carrying the error.
    // Answers before returning.
    void ReadSaveData(ReadSaveDataCallback callback) override;

    // Takes over the save entity once it was removed from its dimension (the listing that made
    // it was replaced), so that whoever still holds the save can read it.
    void Adopt(std::unique_ptr<Core::Entity> entity);

    std::string ToString() const { return SaveName(); }

private:
    Core::VersionComponent* versionComponent = nullptr;
    Core::DateTimeComponent* dateTimeComponent = nullptr;
    Core::TimeSpanComponent* timeSpanComponent = nullptr;
    std::filesystem::path path;
    std::unique_ptr<Core::Entity> adopted;
};

}  // namespace Project
