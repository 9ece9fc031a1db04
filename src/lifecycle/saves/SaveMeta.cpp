/*
 * Wraps the bytes of a downloaded save in two stages. The constructor reads just the head for the
 * version and time played, and ReadSaveData parses the whole save later. No exception from parsing
 * leaves either stage: the first sets a flag, the second hands an error to the callback.
 */
#include "lifecycle/saves/SaveMeta.h"

#include <fmt/format.h>

#include "framework/entities/time/TimeSpanComponent.h"
#include "lifecycle/application/App.h"
#include "lifecycle/saves/SaveFile.h"

namespace Project {

SaveMeta::SaveMeta(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {
    try {
        const SaveFile::Head head = SaveFile::ReadHead(data);
        const std::int32_t read = SaveFile::VersionOf(*head.saveEntity);
        const Core::TimeSpanComponent* played = head.saveEntity->GetTimeSpanComponent();
        // Set only after the head and version were read, so a throw there leaves both fields at
        // their defaults.
        version = read;
        totalTimePlayed = played ? played->timeSpan : Core::TimeSpan();
    } catch (...) {
        hasError = true;
    }
}

void SaveMeta::ReadSaveData(ReadSaveDataCallback callback) {
    if (hasError) {
        callback(nullptr, nullptr, ProjectError(ProjectErrors::SaveDeserializationException, ""));
        return;
    }
    const std::int32_t current = App::Version();
    // Only newer saves are refused: with the app at 5, a save of 7 stops here, while 5 or 3 is
    // read.
    if (current < version) {
        callback(nullptr, nullptr,
                 ProjectError(ProjectErrors::IncompatibleSave,
                              fmt::format("Current v{0}; Save v{1}", current, version)));
        return;
    }
    SaveFile::Whole whole;
    try {
        whole = SaveFile::ReadWhole(data);
    } catch (...) {
        callback(nullptr, nullptr,
                 ProjectError(ProjectErrors::SaveDeserializationException, "",
                              std::current_exception()));
        return;
    }
    callback(std::move(whole.saveEntity), std::move(whole.gameState), std::nullopt);
}

}  // namespace Project
