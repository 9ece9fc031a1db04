/*
 * Reads and writes the authored settings of agents as JSON and answers lookups on them. Each
 * FromJson first refuses unknown keys through RequireObject, then overwrites just the fields that
 * are present, so absent ones keep their current value. The Read helpers check kind and range
 * before assigning, and faults are thrown as std::invalid_argument naming the type. Lookups at run
 * time log an error and return an empty result instead of throwing.
 */
#include "agents/model/AgentComponents.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/engine/Random.h"
#include "platform/log/Log.h"

namespace Project {

namespace {

// An object whose every key is one the type reads; a misspelt field is refused by name.
void RequireObject(const nlohmann::json& json, const char* type,
                   std::initializer_list<const char*> known) {
    // Checked first, because the key loop and the later find calls expect an object.
    if (!json.is_object()) throw std::invalid_argument(std::string(type) + ": not an object");
    for (const auto& item : json.items()) {
        bool found = false;
        for (const char* key : known)
            found = found || item.key() == key;
        if (!found)
            throw std::invalid_argument(std::string(type) + ": unknown field " + item.key());
    }
}

// A finite number from 0 to 1000000, else refused naming the field.
void ReadFloat(const nlohmann::json& json, const char* type, const char* key, float& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // Written as !(x >= 0) so that NaN is refused too; x < 0 would let it through. Whole numbers
    // are accepted as well, so 5 reads as 5.0.
    if (!it->is_number() || !(it->get<double>() >= 0) || it->get<double>() > 1e6)
        throw std::invalid_argument(std::string(type) + ": " + key +
                                    " must be a number from 0 to 1000000");
    field = static_cast<float>(it->get<double>());
}

// Reads an optional whole number and leaves the field untouched when the key is absent.
void ReadInt(const nlohmann::json& json, const char* type, const char* key, std::int32_t& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // A value written as 2.0 is a float in JSON and is refused. The range is checked at 64 bits,
    // before narrowing, so 4294967297 is rejected instead of being cut down to 1.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 ||
        it->get<std::int64_t>() > 1000000)
        throw std::invalid_argument(std::string(type) + ": " + key +
                                    " must be a whole number from 0 to 1000000");
    field = static_cast<std::int32_t>(it->get<std::int64_t>());
}

// Takes only true or false; 0 and 1 are numbers and are refused.
void ReadBool(const nlohmann::json& json, const char* type, const char* key, bool& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_boolean())
        throw std::invalid_argument(std::string(type) + ": " + key + " must be true or false");
    field = it->get<bool>();
}

}  // namespace

// These keys must match the list and the reads in FromJson: a key written here but not listed
// there would make the type refuse its own output.
nlohmann::json FightingSettings::ToJson() const {
    return {{"attackRange", attackRange},
            {"lostTargetRange", lostTargetRange},
            {"damage", damage},
            {"pursueTime", pursueTime}};
}

// Fields are assigned one by one, so if damage is refused, attackRange and lostTargetRange already
// hold their new values.
void FightingSettings::FromJson(const nlohmann::json& json) {
    RequireObject(json, "FightingSettings",
                  {"attackRange", "lostTargetRange", "damage", "pursueTime"});
    ReadFloat(json, "FightingSettings", "attackRange", attackRange);
    ReadFloat(json, "FightingSettings", "lostTargetRange", lostTargetRange);
    ReadFloat(json, "FightingSettings", "damage", damage);
    ReadFloat(json, "FightingSettings", "pursueTime", pursueTime);
}

nlohmann::json StaffSettings::ToJson() const {
    return {{"canPanic", canPanic}, {"panicTime", panicTime}};
}

void StaffSettings::FromJson(const nlohmann::json& json) {
    RequireObject(json, "StaffSettings", {"canPanic", "panicTime"});
    ReadBool(json, "StaffSettings", "canPanic", canPanic);
    ReadFloat(json, "StaffSettings", "panicTime", panicTime);
}

nlohmann::json AgentConfigSettings::ToJson() const {
    return {{"configs", configs}};
}

void AgentConfigSettings::FromJson(const nlohmann::json& json) {
    RequireObject(json, "AgentConfigSettings", {"configs"});
    auto it = json.find("configs");
    if (it == json.end()) return;
    if (!it->is_array())
        throw std::invalid_argument("AgentConfigSettings: configs must be an array");
    // Collected in a local list first, so a bad entry throws while configs still holds its old
    // ids.
    std::vector<std::int32_t> read;
    for (const auto& id : *it) {
        if (!id.is_number_integer())
            throw std::invalid_argument("AgentConfigSettings: configs must hold blueprint ids");
        read.push_back(id.get<std::int32_t>());
    }
    configs = std::move(read);
}

// Picks by index, so an id listed twice has two places in the draw. Callers must handle the empty
// result.
std::optional<std::int32_t> AgentConfigSettings::RandomConfig() const {
    if (configs.empty()) {
        Platform::Log::Error("AgentConfigSettings: no blueprints to make an agent from");
        return std::nullopt;
    }
    const int count = static_cast<int>(configs.size());
    // count is one past the last index, so this relies on Range never returning its upper bound.
    return configs[static_cast<std::size_t>(Platform::Engine::Random::Range(0, count))];
}

nlohmann::json RegularStaffSettings::ToJson() const {
    // Starts as an explicit array so that no rows gives [] and not null, which FromJson would
    // refuse.
    nlohmann::json rows = nlohmann::json::array();
    for (const StatSettings& row : allStats)
        rows.push_back({{"body", row.body}});
    return {{"allStats", rows}, {"startAmount", startAmount}, {"upgradesNumber", upgradesNumber}};
}

// An absent allStats keeps the present rows, while an empty array removes them all.
void RegularStaffSettings::FromJson(const nlohmann::json& json) {
    RequireObject(json, "RegularStaffSettings", {"allStats", "startAmount", "upgradesNumber"});
    if (auto it = json.find("allStats"); it != json.end()) {
        if (!it->is_array())
            throw std::invalid_argument("RegularStaffSettings: allStats must be an array");
        std::vector<StatSettings> rows;
        for (const auto& row : *it) {
            // A fresh row for each entry, so {} gives body 0 and nothing carries over from the row
            // before.
            StatSettings read;
            RequireObject(row, "RegularStaffSettings.allStats", {"body"});
            ReadInt(row, "RegularStaffSettings.allStats", "body", read.body);
            rows.push_back(read);
        }
        // Replaced only after every row has been read; a bad startAmount or upgradesNumber below
        // still throws after this change.
        allStats = std::move(rows);
    }
    ReadInt(json, "RegularStaffSettings", "startAmount", startAmount);
    ReadInt(json, "RegularStaffSettings", "upgradesNumber", upgradesNumber);
}

// With 5 rows, levels 1 to 5 map to indexes 0 to 4, and levels 0 and 6 give null. The pointer
// leads into allStats, so it must not be kept across a change of that vector, such as another
// FromJson.
const StatSettings* RegularStaffSettings::GetStatSettingsByLevel(int level) const {
    if (level < 1 || level > static_cast<int>(allStats.size())) {
        Platform::Log::Error("RegularStaffSettings: no stats row for level " +
                             std::to_string(level));
        return nullptr;
    }
    return &allStats[static_cast<std::size_t>(level - 1)];
}

// The 0 for an unexpected stat looks like an empty Body to the caller; only the log tells them
// apart.
float RegularStaffStatus::Get(Stat stat) const {
    if (stat == Stat::Body) return body;
    Platform::Log::Error("unexpected Stat value!");
    return 0;
}

// The value is stored as given, with no clamping to a range.
void RegularStaffStatus::Set(Stat stat, float value) {
    if (stat == Stat::Body) {
        body = value;
        return;
    }
    Platform::Log::Error("unexpected Stat value!");
}

nlohmann::json ComplaintsSettings::ToJson() const {
    return {{"statThreshold", statThreshold},
            {"minCooldown", minCooldown},
            {"maxCooldown", maxCooldown}};
}

void ComplaintsSettings::FromJson(const nlohmann::json& json) {
    RequireObject(json, "ComplaintsSettings", {"statThreshold", "minCooldown", "maxCooldown"});
    ReadFloat(json, "ComplaintsSettings", "statThreshold", statThreshold);
    ReadFloat(json, "ComplaintsSettings", "minCooldown", minCooldown);
    ReadFloat(json, "ComplaintsSettings", "maxCooldown", maxCooldown);
    // Compared after both reads, so defaults take part: on a default object, minCooldown 90 alone
    // is refused because maxCooldown is still 60. Equal values pass. The fields are already
    // changed when this throws.
    if (maxCooldown < minCooldown)
        throw std::invalid_argument(
            "ComplaintsSettings: maxCooldown must not be below minCooldown");
}

}  // namespace Project
