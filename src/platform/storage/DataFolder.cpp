/*
 * Resolves the data folder, reads files whole and replaces them through a temporary beside the
 * target. Write does the work: it clears old temporaries of its target, creates and locks a new
 * one, fills and syncs it, renames it and syncs the folder, in that order; the other write
 * functions wrap it. Cleaners and writers coordinate through flock on the temporary: RemoveIfStale
 * locks before it unlinks, and Write checks after locking that its file still has a name.
 * IsTemporaryName decides what a cleaner may touch, so it must match the names Write makes.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform {
namespace {

constexpr std::string_view TemporaryMark = ".tmp";
// IsTemporaryName accepts a random suffix of exactly this length, so a change here leaves
// temporaries of the former length unrecognised on disk.
constexpr std::size_t SuffixLength = 8;

std::filesystem::path& OverridePath() {
    static std::filesystem::path path;
    return path;
}

// A variable set to an empty string counts as unset and the next one is tried. PARAVAULT_DATA_DIR
// is taken as it stands, while the other bases get their own subfolder, so HOME=/home/a gives
// /home/a/.local/share/paravault.
std::filesystem::path DefaultPath() {
    if (const char* dir = std::getenv("PARAVAULT_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "paravault";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "paravault";
    return std::filesystem::temp_directory_path() / "paravault";
}

// A write that reaches the file-size limit must fail with EFBIG, not end the process.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

std::string RandomSuffix() {
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // One generator per thread needs no lock. The process id and clock are mixed in so that two
    // processes differ even where random_device repeats itself; a name that still collides is
    // caught by O_EXCL in Write.
    thread_local std::mt19937_64 generator([] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()),
                           static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
        return std::mt19937_64(seed);
    }());
    std::string suffix(SuffixLength, '0');
    // Both ends are included: 0 to 35 covers the 36 characters and stays off the terminating null
    // at index 36.
    std::uniform_int_distribution<int> pick(0, 35);
    for (char& c : suffix)
        c = Digits[pick(generator)];
    return suffix;
}

// The error number is a parameter because clean-up calls made before this point may overwrite
// errno.
FileWriteError WriteError(const std::string& what, const std::filesystem::path& path, int error) {
    return FileWriteError(std::error_code(error, std::generic_category()),
                          fmt::format("{} {}: {}", what, path.string(), std::strerror(error)));
}

// One write call may take only part of the data: if 4096 of 10000 bytes go out, the loop continues
// with the remaining 5904. On false, errno still belongs to the failed call, and Write's fail
// helper reads it. Size 0 succeeds without a call, which gives an empty file.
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

// A temporary nobody holds locked is left from a killed write: removed. One whose write still
// runs is locked and kept. The lock is taken before the unlink, so a writer that created the
// file a moment ago and locks it after us sees it unlinked and starts over.
void RemoveIfStale(const std::filesystem::path& path) {
    // O_NOFOLLOW makes a symbolic link fail to open, so it is left in place, and O_NONBLOCK keeps
    // a FIFO of that name from blocking the cleaner.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat held {};
        struct stat named {};
        // Between the open and the lock the name may have been removed and given to another file.
        // Unlinking is right only if the name still leads to the inode locked here, hence the
        // comparison of device and inode.
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            ::unlink(path.c_str());
    }
    ::close(fd);
}

// The mark must follow the target directly: for "a.sav", "a.sav.tmp-3kq9x0ab" matches, but
// "a.sav.bak.tmp-3kq9x0ab" belongs to "a.sav.bak" and does not.
bool IsTemporaryOf(std::string_view name, std::string_view target) {
    return name.size() > target.size() && name.substr(0, target.size()) == target &&
           name.substr(target.size(), TemporaryMark.size()) == TemporaryMark &&
           DataFolder::IsTemporaryName(name);
}

// A rename changes the folder, not the file, so syncing the file alone does not make it durable. A
// failure is only logged, as the target already has its new content by then.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0)
        Log::Warning(fmt::format("Не удалось сбросить папку {} на диск: {}", folder.string(),
                                 std::strerror(errno)));
    ::close(fd);
}

}  // namespace

// Without an override the environment is read again on each call.
std::filesystem::path DataFolder::Path() {
    const auto& path = OverridePath();
    return path.empty() ? DefaultPath() : path;
}

void DataFolder::Override(std::filesystem::path path) {
    OverridePath() = std::move(path);
}

// An empty file answers an empty vector and one that cannot be opened answers nullopt, so callers
// can tell them apart.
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

bool DataFolder::IsTemporaryName(std::string_view name) {
    // The last mark decides, and a name that begins with it, such as ".tmp12345", has no target in
    // front and is refused.
    const std::size_t mark = name.rfind(TemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = name.substr(mark + TemporaryMark.size());
    // "-3kq9x0ab" has 9 characters, the dash plus SuffixLength. Capitals are refused because
    // RandomSuffix produces none.
    if (rest.size() == SuffixLength + 1 && rest.front() == '-') {
        for (char c : rest.substr(1))
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
        return true;
    }
    // Earlier builds named the temporary after the process id.
    if (rest.empty()) return false;
    for (char c : rest)
        if (c < '0' || c > '9') return false;
    return true;
}

void DataFolder::RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string target = file.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    // Paths are collected first and removed after the loop, since it is unspecified whether an
    // iterator still sees entries deleted during the walk.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryOf(name, target)) stale.push_back(entry.path());
    }
    for (const auto& path : stale)
        RemoveIfStale(path);
}

void DataFolder::RemoveStaleTemporariesIn(const std::filesystem::path& folder, bool recursive) {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    const auto visit = [&](const std::filesystem::directory_entry& entry) {
        std::error_code typeError;
        // A type that cannot be determined counts as not regular, so the entry is skipped.
        if (!entry.is_regular_file(typeError)) return;
        if (IsTemporaryName(entry.path().filename().string())) stale.push_back(entry.path());
    };
    if (recursive) {
        // An unreadable subfolder is passed over instead of ending the whole sweep.
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        if (ec) return;
        for (const auto& entry : it)
            visit(entry);
    } else {
        std::filesystem::directory_iterator it(folder, ec);
        if (ec) return;
        for (const auto& entry : it)
            visit(entry);
    }
    for (const auto& path : stale)
        RemoveIfStale(path);
}

void DataFolder::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    IgnoreFileSizeSignal();
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            throw FileWriteError(
                ec, fmt::format("Не удалось создать папку {}: {}", folder.string(), ec.message()));
    }
    // This runs before the new temporary exists and also frees the space of leftovers before more
    // is needed.
    RemoveStaleTemporaries(file);

    std::filesystem::path temp;
    int fd = -1;
    // Both a taken name and a file removed by a cleaner lead to another round with a new suffix.
    // Taken names are retried while attempt is below 100, so the 101st round raises the error.
    for (int attempt = 0;; ++attempt) {
        temp = file;
        temp += fmt::format("{}-{}", TemporaryMark, RandomSuffix());
        // O_EXCL refuses an existing file or link, so this write never shares its temporary with
        // another.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST && attempt < 100) continue;
            throw WriteError("Не удалось открыть", temp, errno);
        }
        // Held until the rename is done, so no cleaner takes the file meanwhile.
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw WriteError("Не удалось заблокировать", temp, error);
        }
        struct stat held {};
        // With no links left, the data would go to a file without a name and the rename would have
        // nothing to move.
        if (::fstat(fd, &held) == 0 && held.st_nlink == 0) {
            // A cleaner removed it between our open and our lock: take another name.
            ::close(fd);
            continue;
        }
        break;
    }

    // errno is saved before the clean-up can change it. The unlink comes before the close, so the
    // lock is held until the name is gone.
    const auto fail = [&](const char* what, const std::filesystem::path& path) {
        const int error = errno;
        ::unlink(temp.c_str());
        ::close(fd);
        return WriteError(what, path, error);
    };
    if (!WriteAll(fd, bytes.data(), bytes.size())) throw fail("Не удалось записать", file);
    // The data must be on disk before the rename; otherwise a power loss could leave the target's
    // name on incomplete content.
    if (::fsync(fd) != 0) throw fail("Не удалось сбросить на диск", file);
    // Both names are in one folder, and so normally on one file system, where rename swaps the
    // target in a single step: a reader sees the old file or the new one.
    if (::rename(temp.c_str(), file.c_str()) != 0) throw fail("Не удалось заменить", file);
    SyncFolder(folder);
    ::close(fd);
}

void DataFolder::Write(const std::filesystem::path& file, std::string_view text) {
    Write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool DataFolder::WriteAtomic(const std::filesystem::path& file,
                             std::span<const std::uint8_t> bytes) {
    // Only FileWriteError becomes false; other exceptions, such as a failed allocation, pass
    // through to the caller.
    try {
        Write(file, bytes);
        return true;
    } catch (const FileWriteError& error) {
        Log::Error(error.what());
        return false;
    }
}

bool DataFolder::WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    return WriteAtomic(file,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Platform
