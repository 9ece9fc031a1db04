/*
 * Takes an exclusive flock on one file in the data folder without waiting, and hands the open
 * descriptor to the returned object, whose lifetime is that of the lock. The process id in the
 * file serves only the refusal message and plays no part in the locking.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace Platform {
namespace {

// The process id the holder wrote, empty when the file holds none.
std::string HolderOf(int fd) {
    // The read leaves the last byte free; 23 characters are enough for any 64-bit process id and
    // its newline.
    char text[24] = {};
    const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
    if (size <= 0) return {};
    long pid = 0;
    // Parsing stops at the first non-digit, so "4321\n" gives 4321. Text without a leading number,
    // or a value of zero or less, counts as no holder.
    const auto [end, error] = std::from_chars(text, text + size, pid);
    if (error != std::errc{} || pid <= 0) return {};
    return std::to_string(pid);
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& problem) {
    std::error_code created;
    // The error is not examined here: if the folder is missing, the open below fails and reports
    // it.
    std::filesystem::create_directories(folder, created);
    const std::filesystem::path file = folder / FileName;
    // No O_TRUNC, because the lock is not yet ours and truncating would erase the running holder's
    // id.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem =
            fmt::format("cannot open the lock file {}: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            problem = fmt::format(
                "another paravault{} is running on the data folder {}; quit it first, or "
                "give this one another folder (PARAVAULT_DATA_DIR)",
                holder.empty() ? "" : " (process " + holder + ")", folder.string());
        } else {
            problem = fmt::format("cannot lock {}: {}", file.string(), std::strerror(error));
        }
        ::close(fd);
        return nullptr;
    }
    // The owner's id, for the message of a second game; the lock holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor releases the lock, but the file stays. Unlinking it could let two
// processes hold locks on two different files of the same name.
DataFolderLock::~DataFolderLock() {
    ::close(fd);
}

}  // namespace Platform
