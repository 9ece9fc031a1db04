#include "platform/sdk/JsonLinesFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Platform::Sdk {

JsonLinesFile::JsonLinesFile(std::filesystem::path relativePath)
    : relativePath(std::move(relativePath)) {}

std::filesystem::path JsonLinesFile::FullPath() const {
    return DataFolder::Path() / relativePath;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) const {
    const std::filesystem::path path = FullPath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Invalid UTF-8 in outside text is replaced rather than failing the whole record.
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out << line << '\n';
    if (!out) {
        Log::Error(fmt::format("Не удалось дописать строку в {}", path.string()));
        return false;
    }
    return true;
}

std::vector<nlohmann::ordered_json> JsonLinesFile::ReadAll() const {
    std::vector<nlohmann::ordered_json> records;
    std::ifstream in(FullPath(), std::ios::binary);
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        auto parsed = nlohmann::ordered_json::parse(line, nullptr, false);
        if (parsed.is_discarded()) {
            Log::Warning(
                fmt::format("{}: строка {} не читается как JSON", FullPath().string(), number));
            continue;
        }
        records.push_back(std::move(parsed));
    }
    return records;
}

}  // namespace Platform::Sdk
