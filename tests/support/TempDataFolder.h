#pragma once

#include <filesystem>

namespace Testing {

// A fresh persistent data folder for one test; removed again, with the default restored,
// when destroyed. Player prefs are reloaded on both ends.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace Testing
