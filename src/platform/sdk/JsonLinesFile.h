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
    // relativePath is below Platform::DataFolder::Path().
    explicit JsonLinesFile(std::filesystem::path relativePath);

    std::filesystem::path FullPath() const;
    // Answers false (and logs) when the line could not be written.
    bool Append(const nlohmann::ordered_json& record) const;
    // Every line that parses as JSON, in file order; a damaged line is skipped and logged.
    std::vector<nlohmann::ordered_json> ReadAll() const;

private:
    std::filesystem::path relativePath;
};

}  // namespace Platform::Sdk
