/*
 * Hands log messages to one process-wide sink: Write calls whatever CurrentSink holds, and SetSink
 * swaps it for another.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/log/TerminalText.h"

namespace Platform {
namespace {

// Messages quote outside text (file names, hosts, save fields): printed escaped.
void WriteToStderr(LogLevel level, std::string_view message) {
    const std::string text = EscapeForTerminal(message, true);
    std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()),
                 text.data());
}

// Built on the first call, so logging from another file's static initialiser finds a ready sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    CurrentSink()(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    // Done before the exchange so the stored sink is never empty: Write calls it unchecked, and an
    // empty std::function throws.
    if (!sink) sink = WriteToStderr;
    return std::exchange(CurrentSink(), std::move(sink));
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace Platform
