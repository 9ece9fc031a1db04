/*
 * Builds the text of an error from its code and message. Codes with an enumerator appear by name
 * and others as a number, so the result always identifies the code.
 */
#include "framework/errors/ProjectError.h"

#include <fmt/format.h>

namespace Project {

std::string ProjectErrorsName(ProjectErrors code) {
    switch (code) {
        case ProjectErrors::Unknown:
            return "Unknown";
        case ProjectErrors::NoConnection:
            return "NoConnection";
        case ProjectErrors::ServerTimeFetchingFailed:
            return "ServerTimeFetchingFailed";
        case ProjectErrors::Saves:
            return "Saves";
        case ProjectErrors::NoSaveAtPath:
            return "NoSaveAtPath";
        case ProjectErrors::IncompatibleSave:
            return "IncompatibleSave";
        case ProjectErrors::SaveDeserializationException:
            return "SaveDeserializationException";
        case ProjectErrors::BackupSaveFail:
            return "BackupSaveFail";
        case ProjectErrors::CloudSaveFail:
            return "CloudSaveFail";
        case ProjectErrors::Logic:
            return "Logic";
        case ProjectErrors::NoEntityWithType:
            return "NoEntityWithType";
        case ProjectErrors::Relocation:
            return "Relocation";
        case ProjectErrors::Versions:
            return "Versions";
        case ProjectErrors::ObsoleteVersion:
            return "ObsoleteVersion";
        case ProjectErrors::InEditorOnly:
            return "InEditorOnly";
    }
    // A value cast from an unlisted number lands here: 203 gives "203". A new enumerator also does
    // until it gets its own case above.
    return std::to_string(static_cast<std::int32_t>(code));
}

std::string ProjectError::ReportText() const {
    // For code 101 and message "slot 2" this gives "NoSaveAtPath slot 2". The inner exception is
    // not included, and an empty message leaves a trailing space.
    return fmt::format("{} {}", ProjectErrorsName(code), message);
}

}  // namespace Project
