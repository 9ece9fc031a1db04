#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace Testing {

// Collects every log line while alive; restores the previous sink when destroyed.
class LogCapture {
public:
    struct Entry {
        Platform::LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<std::string> Errors() const;
    // Whether any line of the level contains the text.
    bool Contains(Platform::LogLevel level, const std::string& text) const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    Platform::Log::Sink previous;
};

}  // namespace Testing
