/*
 * Points the data folder at a unique temporary directory, reloading the prefs after each switch.
 */
#include "support/TempDataFolder.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace Testing {

TempDataFolder::TempDataFolder() {
    static std::atomic<int> counter{0};
    // The process id separates parallel runs and the counter separates instances: process 812 gets
    // suffixes 812-0, then 812-1.
    path = std::filesystem::temp_directory_path() /
           ("paravault-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A reused process id could otherwise inherit leftover files.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    Platform::DataFolder::Override(path);
    Platform::PlayerPrefs::Reload();
}

TempDataFolder::~TempDataFolder() {
    Platform::DataFolder::Override({});
    Platform::PlayerPrefs::Reload();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which would terminate
    // from a destructor.
    std::filesystem::remove_all(path, ec);
}

}  // namespace Testing
