#pragma once

#include <stdexcept>
#include <string>

#include "framework/errors/ProjectError.h"

namespace Project {

// The exception a failed flow is reported as: its message is "{code name} {message}".
class ProjectException : public std::runtime_error {
public:
    explicit ProjectException(const ProjectError& error)
        : std::runtime_error(error.ReportText()), code(error.code) {}
    ProjectErrors code;
};

// Hands the error to the crash reporter as a ProjectException.
void ReportToCrashReporter(const ProjectError& error);

}  // namespace Project
