#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Fuzzing {

// The private temporary folder of one fuzzing run ("pv-<target>-fuzz-<pid>"), made on first use
// and removed when the run ends normally (libFuzzer leaves through exit(), which destroys this
// static). A run that crashes keeps it, next to the reproducer.
inline const std::filesystem::path& RunFolder(const std::string& target) {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder{[&] {
        auto path = std::filesystem::temp_directory_path() /
                    ("pv-" + target + "-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }()};
    return folder.path;
}

}  // namespace Fuzzing
