#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

// The one game that may use a data folder. Two games on one folder would each write their own
// saves over the other's, and the last to quit would win; the second therefore refuses to
// start. The lock is an advisory lock (flock) on "paravault.lock" in the folder, held by an
// open file for as long as the process runs: the system releases it when the process ends,
// however it ends, so a crash leaves no stale lock. The file holds the owner's process id for
// the message of the one refused.
class DataFolderLock {
public:
    static constexpr const char* FileName = "paravault.lock";

    // The lock of `folder` (created when missing), or nullptr with the reason in `problem`.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string& problem);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace Platform
