#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform {
namespace {

std::filesystem::path& OverridePath() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path DefaultPath() {
    if (const char* dir = std::getenv("PARAVAULT_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "paravault";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "paravault";
    return std::filesystem::temp_directory_path() / "paravault";
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    const auto& path = OverridePath();
    return path.empty() ? DefaultPath() : path;
}

void DataFolder::Override(std::filesystem::path path) {
    OverridePath() = std::move(path);
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> DataFolder::ReadText(const std::filesystem::path& file) {
    auto bytes = ReadAll(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool DataFolder::WriteAtomic(const std::filesystem::path& file,
                             std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = file;
    temp += fmt::format(".tmp{}", ::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(fmt::format("Не удалось открыть {}: {}", temp.string(), std::strerror(errno)));
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), file.c_str()) == 0) return true;
    Log::Error(fmt::format("Не удалось записать {}: {}", file.string(), std::strerror(errno)));
    ::unlink(temp.c_str());
    return false;
}

bool DataFolder::WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    return WriteAtomic(file,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Platform
