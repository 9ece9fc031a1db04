#pragma once

#include <functional>
#include <string>

#include "platform/sdk/JsonLinesFile.h"

namespace Platform::Sdk {

// A crash-reporting service: it starts (or not), takes analytics events once started, and
// records the errors the game reports.
class ICrashReportingService {
public:
    virtual ~ICrashReportingService() = default;
    virtual void Initialize(std::function<void(bool)> onComplete) = 0;
    virtual void LogEvent(const std::string& name, int mask,
                          const nlohmann::ordered_json& parameters) = 0;
    virtual void RecordError(const std::string& errorType, const std::string& what,
                             const std::string& message) = 0;
};

// Local crash reporting. Its start answers false, as the game's crash reporter does, so it
// never joins the analytics hub; every reported error is appended to "crash.log" in the data
// folder as one JSON line (the texts may hold line breaks). The log keeps the newest records
// only, so a game that reports at every start does not fill the disk.
class LocalCrashReportingService final : public ICrashReportingService {
public:
    static constexpr std::size_t MaxRecords = 200;
    static constexpr std::size_t MaxBytes = 256 * 1024;

    LocalCrashReportingService();

    void Initialize(std::function<void(bool)> onComplete) override;
    void LogEvent(const std::string& name, int mask,
                  const nlohmann::ordered_json& parameters) override {}
    void RecordError(const std::string& errorType, const std::string& what,
                     const std::string& message) override;

    const JsonLinesFile& File() const { return file; }

private:
    JsonLinesFile file;
};

}  // namespace Platform::Sdk
