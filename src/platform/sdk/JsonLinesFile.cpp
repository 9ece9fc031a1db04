#include "platform/sdk/JsonLinesFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Platform::Sdk {

JsonLinesFile::JsonLinesFile(std::filesystem::path relativePath)
    : relativePath(std::move(relativePath)) {}

JsonLinesFile::JsonLinesFile(std::filesystem::path relativePath, Limit limit)
    : relativePath(std::move(relativePath)), limit(limit) {}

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
    if (limit.records > 0 || limit.bytes > 0) return AppendWithinLimit(path, line);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out << line << '\n';
    if (!out) {
        Log::Error(fmt::format("Не удалось дописать строку в {}", path.string()));
        return false;
    }
    return true;
}

bool JsonLinesFile::AppendWithinLimit(const std::filesystem::path& path,
                                      const std::string& line) const {
    const std::size_t maxRecords = limit.records > 0 ? limit.records : SIZE_MAX;
    const std::size_t maxBytes = limit.bytes > 0 ? limit.bytes : SIZE_MAX;
    // Only the file's tail can be kept, so only the tail is read, however large the file grew.
    std::string text;
    if (std::ifstream in(path, std::ios::binary | std::ios::ate); in && in.tellg() > 0) {
        const std::streamoff size = in.tellg();
        constexpr std::size_t MostRead = std::size_t{16} << 20;
        const auto tail = std::min<std::streamoff>(
            size, static_cast<std::streamoff>(std::min(maxBytes, MostRead)));
        in.seekg(size - tail);
        text.resize(static_cast<std::size_t>(tail));
        in.read(text.data(), tail);
        text.resize(static_cast<std::size_t>(in.gcount()));
        // A line cut by the start of the tail is not a record.
        if (tail < size) {
            const auto firstBreak = text.find('\n');
            text.erase(0, firstBreak == std::string::npos ? text.size() : firstBreak + 1);
        }
    }
    std::vector<std::string_view> lines;
    for (std::string_view rest = text; !rest.empty();) {
        const auto end = rest.find('\n');
        if (end != 0) lines.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    lines.push_back(line);
    // The newest records, back from the new one, while they fit; the new one always stays.
    std::size_t kept = 0, bytes = 0;
    for (auto it = lines.rbegin(); it != lines.rend() && kept < maxRecords; ++it) {
        if (kept > 0 && bytes + it->size() + 1 > maxBytes) break;
        bytes += it->size() + 1;
        ++kept;
    }
    std::string keptText;
    keptText.reserve(bytes);
    for (std::size_t i = lines.size() - kept; i < lines.size(); ++i) {
        keptText += lines[i];
        keptText += '\n';
    }
    return DataFolder::WriteAtomic(path, keptText);
}

std::vector<nlohmann::ordered_json> JsonLinesFile::ReadAll() const {
    std::vector<nlohmann::ordered_json> records;
    std::ifstream in(FullPath(), std::ios::binary);
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        auto parsed = Engine::JsonDepthWithin(line)
                          ? nlohmann::ordered_json::parse(line, nullptr, false)
                          : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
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
