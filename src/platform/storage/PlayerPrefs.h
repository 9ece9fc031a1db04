#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The player-preferences store: a few typed values by key, kept in "prefs.json" in the
// persistent data folder. Every change is written through at once.
class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static void Save();
    // Forgets what is in memory so the next access reads the file again (after the data
    // folder moved, or to simulate a restart in tests).
    static void Reload();
};

}  // namespace Platform
