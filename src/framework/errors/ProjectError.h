#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Project {

// Codes of a failed flow, grouped by hundreds: connection (20s), saves (100s), game logic
// (200s), versions (300s). Values are stable; callers switch on them.
enum class ProjectErrors : std::int32_t {
    Unknown = 0,
    NoConnection = 20,
    ServerTimeFetchingFailed = 21,
    Saves = 100,
    NoSaveAtPath = 101,
    IncompatibleSave = 102,
    SaveDeserializationException = 103,
    BackupSaveFail = 104,
    CloudSaveFail = 105,
    Logic = 200,
    NoEntityWithType = 201,
    Relocation = 202,
    Versions = 300,
    ObsoleteVersion = 301,
    InEditorOnly = 550,
};

// The enum member's name ("NoSaveAtPath"); a value without a member gives its number, so a
// crash report never loses the code.
std::string ProjectErrorsName(ProjectErrors code);

// The error a failing state hands to its machine; the flow's callback answers by `code`.
class ProjectError {
public:
    ProjectErrors code = ProjectErrors::Unknown;
    std::string message;
    std::exception_ptr innerException;

    ProjectError() = default;
    ProjectError(ProjectErrors code, std::string message,
                 std::exception_ptr innerException = nullptr)
        : code(code), message(std::move(message)), innerException(std::move(innerException)) {}

    static ProjectError Create(ProjectErrors code, std::string message,
                               std::exception_ptr innerException = nullptr) {
        return ProjectError(code, std::move(message), std::move(innerException));
    }

    // An error without a particular code.
    static ProjectError Message(std::string message) {
        return ProjectError(ProjectErrors::Unknown, std::move(message), nullptr);
    }

    // "{code name} {message}": the text of the crash report for this error, and the message
    // of the backup/cloud failures that wrap another error.
    std::string ReportText() const;
};

}  // namespace Project
