/*
 * Diverts log lines into a vector that the queries scan in arrival order; the sink does not
 * forward them to the one it replaced.
 */
#include "support/LogCapture.h"

namespace Testing {

LogCapture::LogCapture() {
    previous = Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
        // The view is copied into an owned string because its text may not outlive the call.
        entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or a sink pointing at a destroyed object is
    // reinstalled.
    Platform::Log::SetSink(std::move(previous));
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> errors;
    for (const auto& e : entries)
        if (e.level == Platform::LogLevel::Error) errors.push_back(e.message);
    return errors;
}

bool LogCapture::Contains(Platform::LogLevel level, const std::string& text) const {
    for (const auto& e : entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace Testing
