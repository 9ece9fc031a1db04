#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Sdk {

// An append-only log of JSON objects, one per line, in the persistent data folder. The local
// back-ends keep what they were sent this way so a run can be inspected (and tests read it
// back). The folder is resolved at each append, so a moved data folder is followed.
class JsonLinesFile {
public:
    // A log that must not grow without end keeps only its newest records: at most `records`
    // lines and `bytes` bytes. Zero is no limit.
    struct Limit {
        std::size_t records = 0;
        std::size_t bytes = 0;
    };

    // relativePath is below Platform::DataFolder::Path().
    explicit JsonLinesFile(std::filesystem::path relativePath);
    JsonLinesFile(std::filesystem::path relativePath, Limit limit);

    std::filesystem::path FullPath() const;
    // Answers false (and logs) when the line could not be written. With a limit the file is
    // rewritten whole (atomically) with the newest records that fit, the new one last.
    bool Append(const nlohmann::ordered_json& record) const;
    // Every line that parses as JSON, in file order; a damaged line is skipped and logged.
    std::vector<nlohmann::ordered_json> ReadAll() const;

private:
    bool AppendWithinLimit(const std::filesystem::path& path, const std::string& line) const;

    std::filesystem::path relativePath;
    Limit limit;
};

}  // namespace Platform::Sdk
