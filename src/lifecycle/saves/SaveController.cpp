/*
 * Keeps a slot's metadata in components of its save entity and its file location in path.
 * SetEntity must run first, since the getters fall back to zero or default values and the setters
 * do nothing without components. CollectMetaData stamps the version and settles the path, and
 * ReadSaveData later reads the whole file from that path.
 */
#include "lifecycle/saves/SaveController.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include "lifecycle/application/App.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/storage/DataFolder.h"

namespace Project {

void SaveController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    // A null entity leaves the component pointers as they were, so the getters go on reading the
    // last entity, which has to stay alive; Adopt can keep it.
    if (!entity) return;
    versionComponent = &entity->GetOrAddComponent<Core::VersionComponent>();
    dateTimeComponent = &entity->GetOrAddComponent<Core::DateTimeComponent>();
    timeSpanComponent = &entity->GetOrAddComponent<Core::TimeSpanComponent>();
}

std::string SaveController::SaveName() const {
    return fmt::format("{} v{}", SaveDateTime().ToString("yyyy-MM-dd HH-mm-ss"),
                       versionComponent ? versionComponent->ToString() : std::string("0-0-0"));
}

std::string SaveController::FileName() const {
    return path.stem().string();
}

std::int32_t SaveController::Version() const {
    return versionComponent ? versionComponent->AppVersion() : 0;
}

bool SaveController::IsBackup() const {
    return FileName().find("backup") != std::string::npos;
}

Core::TimeSpan SaveController::TotalTimePlayed() const {
    return timeSpanComponent ? timeSpanComponent->timeSpan : Core::TimeSpan();
}

void SaveController::SetTotalTimePlayed(Core::TimeSpan value) {
    if (timeSpanComponent) timeSpanComponent->timeSpan = value;
}

Core::DateTime SaveController::SaveDateTime() const {
    return dateTimeComponent ? dateTimeComponent->dateTime : Core::DateTime();
}

void SaveController::SetSaveDateTime(Core::DateTime value) {
    if (dateTimeComponent) dateTimeComponent->dateTime = value;
}

void SaveController::CollectMetaData(std::string_view fileName) {
    if (versionComponent) {
        const VersionsController* versions = App::VersionsController();
        *versionComponent =
            versions ? versions->VersionComponent() : Core::VersionComponent(0, 0, 0);
    }
    // Taken after the version was stamped, so a generated name carries the new version. The
    // date-time is not set here and must be set beforehand for the name to show it.
    const std::string name = fileName.empty() ? SaveName() : std::string(fileName);
    path = AllSavesController::SavesDirectory() / (name + ".sav");
}

void SaveController::ReadSaveData(ReadSaveDataCallback callback) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        callback(nullptr, nullptr,
                 ProjectError(ProjectErrors::NoSaveAtPath, "Нет сейва в " + path.string()));
        return;
    }
    const std::int32_t current = App::Version();
    // Checked from the entity's metadata before any bytes are read. An equal version passes, as
    // does a save without a version component, which counts as 0.
    if (current < Version()) {
        callback(nullptr, nullptr,
                 ProjectError(ProjectErrors::IncompatibleSave,
                              fmt::format("Current v{0}; Save v{1}", current, Version())));
        return;
    }
    SaveFile::Whole whole;
    try {
        auto bytes = Platform::DataFolder::ReadAll(path);
        if (!bytes) throw std::runtime_error("Could not read " + path.string());
        whole = SaveFile::ReadWhole(*bytes);
    } catch (...) {
        callback(nullptr, nullptr,
                 ProjectError(ProjectErrors::SaveDeserializationException, "",
                              std::current_exception()));
        return;
    }
    // Called outside the try block, so an exception raised by the callback is not taken for a
    // damaged file and answered a second time.
    callback(std::move(whole.saveEntity), std::move(whole.gameState), std::nullopt);
}

void SaveController::Adopt(std::unique_ptr<Core::Entity> entity) {
    // An entity that does not match is destroyed with the parameter on return.
    if (entity && entity.get() == e) adopted = std::move(entity);
}

}  // namespace Project

// The keys of the saved and registered classes declared in SaveController.h.
Core::TypeAlias Project::SaveController::GetTypeAlias() const {
    return Core::TypeAlias::SaveController;
}
