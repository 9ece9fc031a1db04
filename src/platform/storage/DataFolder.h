#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Platform {

// Why a file could not be written: the step that failed, the file and the system's error
// ("Не удалось записать /…/autosave.sav: No space left on device").
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(std::error_code code, const std::string& what)
        : std::runtime_error(what), error(code) {}
    const std::error_code& Code() const noexcept { return error; }

private:
    std::error_code error;
};

// The persistent data folder: $PARAVAULT_DATA_DIR, else $XDG_DATA_HOME/paravault, else
// ~/.local/share/paravault. Files are read whole and written atomically: the bytes go to a
// temporary file of the same folder, created exclusively under a name no other write uses, are
// flushed to disk and renamed over the target, and the folder is flushed after the rename. A
// failed or killed write therefore leaves the previous file whole. A write killed midway leaves
// its temporary behind; the next write of the same file removes it, and so does
// RemoveStaleTemporaries at start-up. A temporary is locked while its write runs, so a
// temporary of a write still in progress (another thread or process) is never removed.
class DataFolder {
public:
    static std::filesystem::path Path();
    // Points the folder elsewhere (tests, headless runs); an empty path restores the default.
    static void Override(std::filesystem::path path);

    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& file);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);

    // Creates missing parent folders. A failure raises FileWriteError with its cause; the
    // previous content of the file is then untouched. A write beyond the process's file-size
    // limit fails the same way (SIGXFSZ is ignored from the first write on).
    static void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static void Write(const std::filesystem::path& file, std::string_view text);
    // As Write, but answers false (and logs the cause) instead of raising.
    static bool WriteAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view text);

    // Removes the temporaries that killed writes of `file` left behind.
    static void RemoveStaleTemporaries(const std::filesystem::path& file);
    // The same for every file of the folder, and of its subfolders when `recursive`.
    static void RemoveStaleTemporariesIn(const std::filesystem::path& folder, bool recursive);
    // Whether the file name is that of a temporary of a write ("autosave.sav.tmp-3kq9x0ab"; the
    // names of earlier builds, "autosave.sav.tmp12345", count too).
    static bool IsTemporaryName(std::string_view fileName);
};

}  // namespace Platform
