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

// The text of the error's inner exception ("" without one), so that the reason a save could not
// be read reaches the report.
std::string InnerErrorText(const ProjectError& error);

// Hands the error to the crash reporter as a ProjectException; the report's message adds the
// inner exception's text, and the same text goes to the log as a warning.
void ReportToCrashReporter(const ProjectError& error);

}  // namespace Project
