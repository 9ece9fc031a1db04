/*
 * Appends each reported error, stamped with the time, to a local log whose limits on records and
 * bytes are set at construction. RecordError does not need Initialize, which only answers its
 * callback, before returning, that reporting did not start.
 */
#include "platform/sdk/CrashReportingService.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace Platform::Sdk {

LocalCrashReportingService::LocalCrashReportingService()
    : file("crash.log", {MaxRecords, MaxBytes}) {}

void LocalCrashReportingService::Initialize(std::function<void(bool)> onComplete) {
    if (onComplete) onComplete(false);
}

void LocalCrashReportingService::RecordError(const std::string& errorType, const std::string& what,
                                             const std::string& message) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    nlohmann::ordered_json record;
    // Counted from the system clock's epoch, so the value does not depend on the local time zone.
    record["time_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    record["type"] = errorType;
    record["what"] = what;
    record["message"] = message;
    file.Append(record);
}

}  // namespace Platform::Sdk
