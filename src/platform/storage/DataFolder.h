#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

// The persistent data folder: $PARAVAULT_DATA_DIR, else $XDG_DATA_HOME/paravault, else
// ~/.local/share/paravault. Files are read whole and written atomically (a temporary file
// renamed over the target), so a crash never leaves a half-written save behind.
class DataFolder {
public:
    static std::filesystem::path Path();
    // Points the folder elsewhere (tests, headless runs); an empty path restores the default.
    static void Override(std::filesystem::path path);

    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& file);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    // Creates missing parent folders. Answers false (and logs) when the write failed; the
    // previous content of the file is then untouched.
    static bool WriteAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view text);
};

}  // namespace Platform
