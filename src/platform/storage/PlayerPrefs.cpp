/*
 * Keeps the preferences as one JSON object in memory, loaded at first access and shared by all the
 * functions here. Getters check the stored type before converting, and setters change the object
 * and then rewrite the entire file through DataFolder::WriteAtomic.
 */
#include "platform/storage/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Platform {
namespace {

constexpr const char* FileName = "prefs.json";

// An empty optional means "not loaded yet", which differs from a loaded object without keys;
// Reload relies on this.
std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> cache;
    return cache;
}

nlohmann::json& Values() {
    auto& cache = Cache();
    if (!cache) {
        // Starting from an empty object gives a missing file and a damaged one the same result:
        // defaults. The damaged file stays on disk until the next save replaces it.
        cache = nlohmann::json::object();
        if (auto text = DataFolder::ReadText(DataFolder::Path() / FileName)) {
            // Too deep, not JSON or no object: a damaged file, reset.
            auto parsed = Engine::ParseJsonTextOrDiscarded(*text);
            if (parsed.is_object()) {
                cache = std::move(parsed);
            } else {
                Log::Error(fmt::format("{} повреждён, настройки сброшены", FileName));
            }
        }
    }
    return *cache;
}

// The check comes first because get throws on a mismatched type. A key stored with another type
// therefore reads as the default, as a missing key does.
template <typename T>
T Get(std::string_view key, T defaultValue, bool (nlohmann::json::*check)() const noexcept) {
    auto& values = Values();
    auto it = values.find(key);
    if (it == values.end() || !((*it).*check)()) return defaultValue;
    return it->template get<T>();
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Values().contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    // Deleting an absent key causes no disk write.
    if (Values().erase(std::string(key)) > 0) Save();
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Save();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue, &nlohmann::json::is_number_integer);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    // A hand-edited file may hold a number no float can take: that value is not a float pref.
    const double value = Get<double>(key, defaultValue, &nlohmann::json::is_number_float);
    // The negated comparison also rejects NaN, which compares false with everything. A stored 1e39
    // exceeds the float maximum of about 3.4e38 and gives the default.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return defaultValue;
    return static_cast<float>(value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue), &nlohmann::json::is_string);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Values()[std::string(key)] = value;
    Save();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // Stored as a double so the float survives the text round trip exactly.
    Values()[std::string(key)] = static_cast<double>(value);
    Save();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
    Save();
}

void PlayerPrefs::Save() {
    // If the write fails, the cause is logged and the values stay in memory, so the next save
    // includes them again.
    DataFolder::WriteAtomic(DataFolder::Path() / FileName, Values().dump(2));
}

// Without this call after the folder moves, the next change would write the old folder's values
// into the new one.
void PlayerPrefs::Reload() {
    Cache().reset();
}

}  // namespace Platform
