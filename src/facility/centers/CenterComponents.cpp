/*
 * Reads, writes and checks the components that describe a center: its look, modules, guilds,
 * rules, delays and offline income, plus its saved status. Settings travel as JSON, where a bad
 * value becomes a std::invalid_argument that names the field; the status travels as binary and
 * reports a SerializationError. In the flat settings an absent key keeps the current value, while
 * module and rule lists are rebuilt from the JSON alone. Small file-local readers share the range
 * checks and build the paths used in messages. The offline settings also do work at run time,
 * moving a time of day into an allowed range.
 */
#include "facility/centers/CenterComponents.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "facility/blocks/BlockComponents.h"
#include "framework/numbers/BigNumberJson.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/rules/RuleConfig.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/JsonFields.h"
#include "platform/engine/Random.h"

namespace Project {

nlohmann::json CenterSettings::ToJson() const {
    return {{"title", title},
            {"color", {color.r, color.g, color.b, color.a}},
            {"healthPerHour", healthPerHour}};
}

void CenterSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"title", "color", "healthPerHour"},
                                        "CenterSettings");
    // The title and the color are checked before they are assigned; an absent key leaves the
    // current one alone.
    if (const auto it = json.find("title"); it != json.end()) {
        if (!it->is_string()) throw std::invalid_argument("title: expected a text");
        title = it->get<std::string>();
    }
    if (const auto it = json.find("color"); it != json.end()) {
        if (!it->is_array() || (it->size() != 3 && it->size() != 4))
            throw std::invalid_argument("color: expected three or four numbers");
        // The fourth part starts at 1, so a color of three numbers is fully opaque: [0.2, 0.4,
        // 0.6] is read with alpha 1.
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) throw std::invalid_argument("color: expected numbers");
            const double part = (*it)[i].get<double>();
            if (part < 0 || part > 1) throw std::invalid_argument("color: from 0 to 1");
            parts[i] = static_cast<float>(part);
        }
        color = {parts[0], parts[1], parts[2], parts[3]};
    }
    healthPerHour = Platform::Engine::JsonInt32(json, "healthPerHour", healthPerHour);
    if (healthPerHour < 0) throw std::invalid_argument("healthPerHour: not negative");
}

std::unique_ptr<Core::Component> CenterSettings::CopyComponent() const {
    return std::make_unique<CenterSettings>(*this);
}

namespace {

// The state is written as its number, so renumbering that enum would change the meaning of JSON
// already written.
nlohmann::json ModuleInfoJson(const ModuleInfo& info) {
    return {{"config", info.config}, {"state", static_cast<int>(info.state)}};
}

// Writes one series of like rooms, with a time and a cost for each construction entry. A cost is a
// list of type and amount pairs, and a free entry gets an empty list, not a missing key.
nlohmann::json SeriesJson(const NumerousModuleSettings& series) {
    nlohmann::json construction = nlohmann::json::array();
    for (const ConstructionInfo& info : series.construction) {
        nlohmann::json cost = nlohmann::json::array();
        for (const CurrencyPair& pair : info.cost.Currencies())
            cost.push_back({{"type", static_cast<int>(pair.type)}, {"amount", pair.amount}});
        construction.push_back({{"time", info.time}, {"cost", cost}});
    }
    return {{"moduleConfig", series.moduleConfig},
            {"amount", series.amount},
            {"builtAmount", series.builtAmount},
            {"unlockSuccessively", series.unlockSuccessively},
            {"construction", construction}};
}

// An absent key gives an empty list, not the rooms the component had before. The size is checked
// before any entry is parsed, so an overlong list fails as a whole.
std::vector<ModuleInfo> ModuleList(const nlohmann::json& json, const char* key, std::size_t max) {
    std::vector<ModuleInfo> list;
    const auto it = json.find(key);
    if (it == json.end()) return list;
    if (!it->is_array()) throw std::invalid_argument(std::string(key) + ": expected a list");
    if (it->size() > max)
        throw std::invalid_argument(fmt::format("{}: at most {} rooms", key, max));
    for (std::size_t i = 0; i < it->size(); ++i)
        list.push_back(ModuleInfo::FromJson((*it)[i], fmt::format("{}/{}/", key, i)));
    return list;
}

// Reads a duration in seconds, from 0 to 1e9, or returns the fallback when the key is absent. The
// negated comparison refuses NaN too.
float Seconds(const nlohmann::json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_number() || !(it->get<double>() >= 0) || it->get<double>() > 1e9)
        throw std::invalid_argument(std::string(key) + ": seconds from 0");
    return it->get<float>();
}

// {"name", "config", "description", "requiredObeliskLevel", "initialMonsters": [{"type",
// "level"}]}.
BlockInfo ReadBlockInfo(const nlohmann::json& entry, const std::string& at) {
    // The parameter "at" is the block's own path, such as "blocks/2", and every message below
    // starts with it.
    Platform::Engine::RequireJsonObject(
        entry, {"name", "config", "description", "requiredObeliskLevel", "initialMonsters"}, at);
    BlockInfo info;
    info.config = ConfigId(entry, "config", at + "/");
    if (const auto it = entry.find("name"); it != entry.end()) {
        if (!it->is_string()) throw std::invalid_argument(at + "/name: expected a text");
        info.name = it->get<std::string>();
    }
    // Without the key the level is 0, the lowest value accepted.
    info.requiredObeliskLevel = Platform::Engine::JsonInt32(entry, "requiredObeliskLevel", 0);
    if (info.requiredObeliskLevel < 0)
        throw std::invalid_argument(at + "/requiredObeliskLevel: expected a level from 0");
    if (const auto it = entry.find("description"); it != entry.end()) {
        try {
            info.description = BlockRewardDescription::FromJson(*it);
        } catch (const std::invalid_argument& error) {
            // The inner error knows only its own field, so it is thrown again with the block's
            // path in front, as in "blocks/2/description: ...".
            throw std::invalid_argument(at + "/description: " + error.what());
        }
    }
    if (const auto it = entry.find("initialMonsters"); it != entry.end()) {
        if (!it->is_array()) throw std::invalid_argument(at + "/initialMonsters: expected a list");
        for (std::size_t k = 0; k < it->size(); ++k) {
            const nlohmann::json& monster = (*it)[k];
            const std::string where = fmt::format("{}/initialMonsters/{}", at, k);
            Platform::Engine::RequireJsonObject(monster, {"type", "level"}, where);
            BlockMonsterSettings settings;
            // The default of 0 lies below the smallest accepted kind, so a monster without a type
            // is refused. 49 fails and 50 passes.
            const std::int32_t type = Platform::Engine::JsonInt32(monster, "type", 0);
            if (type < 50) throw std::invalid_argument(where + "/type: expected a monster kind");
            settings.type = static_cast<AgentType>(type);
            // Unlike the type, the level may be left out and is then 1.
            settings.level = Platform::Engine::JsonInt32(monster, "level", 1);
            if (settings.level < 1)
                throw std::invalid_argument(where + "/level: expected 1 or more");
            info.initialMonsters.push_back(settings);
        }
    }
    return info;
}

}  // namespace

// Writes the layout under the same keys that FromJson accepts. Block order is kept, which matters
// because the scene's block links are matched by index.
nlohmann::json CenterModulesSettings::ToJson() const {
    nlohmann::json blockList = nlohmann::json::array();
    for (const BlockInfo& block : blocks) {
        nlohmann::json monsters = nlohmann::json::array();
        for (const BlockMonsterSettings& monster : block.initialMonsters)
            monsters.push_back(
                {{"type", static_cast<int>(monster.type)}, {"level", monster.level}});
        nlohmann::json row = {{"name", block.name},
                              {"config", block.config},
                              {"requiredObeliskLevel", block.requiredObeliskLevel},
                              {"initialMonsters", monsters}};
        // The description is optional: the key is left out when there is none, and reading its
        // absence leaves it unset again.
        if (block.description) row["description"] = block.description->ToJson();
        blockList.push_back(std::move(row));
    }
    nlohmann::json labs = nlohmann::json::array();
    for (const ModuleInfo& info : laboratories)
        labs.push_back(ModuleInfoJson(info));
    nlohmann::json rooms = nlohmann::json::array();
    for (const ModuleInfo& info : containmentRooms)
        rooms.push_back(ModuleInfoJson(info));
    return {{"centerType", static_cast<int>(centerType)},
            {"blocks", blockList},
            {"obelisk", ModuleInfoJson(obelisk)},
            {"laboratories", labs},
            {"containmentRooms", rooms},
            {"incubatorRoom", ModuleInfoJson(incubatorRoom)},
            {"recoveryChambers", SeriesJson(recoveryChambers)},
            {"corridors", SeriesJson(corridors)}};
}

// Replaces the whole layout. Only centerType falls back to the current value; blocks, rooms and
// series missing from the JSON become empty or default, so a partial object does not patch an
// existing layout.
void CenterModulesSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(
        json,
        {"centerType", "blocks", "obelisk", "laboratories", "containmentRooms", "incubatorRoom",
         "recoveryChambers", "corridors"},
        "CenterModulesSettings");
    const std::int32_t type =
        Platform::Engine::JsonInt32(json, "centerType", static_cast<int>(centerType));
    bool known = false;
    // The number is compared with the loadable centers instead of being cast directly, so no other
    // enum value gets in. 41 gives Center2 and 42 is refused. When the key is absent, the current
    // type has to pass the same test.
    for (CenterType loadable : {CenterType::Center1, CenterType::Center2, CenterType::Event1}) {
        if (type == static_cast<int>(loadable)) {
            centerType = loadable;
            known = true;
        }
    }
    if (!known)
        throw std::invalid_argument(
            "centerType: expected 40 (Center1), 41 (Center2) or 50 (Event1)");
    // Without this, reading into a component that already has blocks would append to them.
    blocks.clear();
    if (const auto it = json.find("blocks"); it != json.end()) {
        if (!it->is_array()) throw std::invalid_argument("blocks: expected a list");
        // Checked before parsing, so the limit bounds the work as well as the result.
        if (it->size() > MaxBlocks)
            throw std::invalid_argument(fmt::format("blocks: at most {} blocks", MaxBlocks));
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            if (!entry.is_object())
                throw std::invalid_argument(fmt::format("blocks/{}: expected an object", i));
            blocks.push_back(ReadBlockInfo(entry, fmt::format("blocks/{}", i)));
        }
    }
    // The key is tested first because operator[] on a const json needs the key to exist. An absent
    // one gives a default ModuleInfo.
    obelisk =
        json.contains("obelisk") ? ModuleInfo::FromJson(json["obelisk"], "obelisk/") : ModuleInfo{};
    incubatorRoom = json.contains("incubatorRoom")
                        ? ModuleInfo::FromJson(json["incubatorRoom"], "incubatorRoom/")
                        : ModuleInfo{};
    // The two lists differ only in key and limit; the limit is the largest size accepted, so a
    // list of exactly that length passes.
    laboratories = ModuleList(json, "laboratories", MaxLaboratories);
    containmentRooms = ModuleList(json, "containmentRooms", MaxContainmentRooms);
    recoveryChambers =
        json.contains("recoveryChambers")
            ? NumerousModuleSettings::FromJson(json["recoveryChambers"], "recoveryChambers/")
            : NumerousModuleSettings{};
    corridors = json.contains("corridors")
                    ? NumerousModuleSettings::FromJson(json["corridors"], "corridors/")
                    : NumerousModuleSettings{};
}

std::unique_ptr<Core::Component> CenterModulesSettings::CopyComponent() const {
    return std::make_unique<CenterModulesSettings>(*this);
}

nlohmann::json CenterAreaSettings::ToJson() const {
    return {{"dangerousStatusDelay", dangerousStatusDelay}, {"safeStatusDelay", safeStatusDelay}};
}

void CenterAreaSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"dangerousStatusDelay", "safeStatusDelay"},
                                        "CenterAreaSettings");
    // Each delay falls back to its own current value, so one can be changed without giving the
    // other.
    dangerousStatusDelay = Seconds(json, "dangerousStatusDelay", dangerousStatusDelay);
    safeStatusDelay = Seconds(json, "safeStatusDelay", safeStatusDelay);
}

std::unique_ptr<Core::Component> CenterAreaSettings::CopyComponent() const {
    return std::make_unique<CenterAreaSettings>(*this);
}

nlohmann::json CenterGuildsSettings::ToJson() const {
    return {{"engineersGuild", engineersGuild},
            {"scientistsGuild", scientistsGuild},
            {"mysticsGuild", mysticsGuild},
            {"monstersGuild", monstersGuild}};
}

// Each guild is a plain integer with its own fallback, so giving one key leaves the other three as
// they were.
void CenterGuildsSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(
        json, {"engineersGuild", "scientistsGuild", "mysticsGuild", "monstersGuild"},
        "CenterGuildsSettings");
    engineersGuild = Platform::Engine::JsonInt32(json, "engineersGuild", engineersGuild);
    scientistsGuild = Platform::Engine::JsonInt32(json, "scientistsGuild", scientistsGuild);
    mysticsGuild = Platform::Engine::JsonInt32(json, "mysticsGuild", mysticsGuild);
    monstersGuild = Platform::Engine::JsonInt32(json, "monstersGuild", monstersGuild);
}

std::unique_ptr<Core::Component> CenterGuildsSettings::CopyComponent() const {
    return std::make_unique<CenterGuildsSettings>(*this);
}

nlohmann::json ResearchSessionSettings::ToJson() const {
    return {{"x2TropheysCost", x2TropheysCost}, {"x2ParaenergyCost", x2ParaenergyCost}};
}

void ResearchSessionSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"x2TropheysCost", "x2ParaenergyCost"},
                                        "ResearchSessionSettings");
    x2TropheysCost = Platform::Engine::JsonInt32(json, "x2TropheysCost", x2TropheysCost);
    x2ParaenergyCost = Platform::Engine::JsonInt32(json, "x2ParaenergyCost", x2ParaenergyCost);
    // Both costs are read before the joint check, so the message names both even if just one is
    // negative. Zero is allowed.
    if (x2TropheysCost < 0 || x2ParaenergyCost < 0)
        throw std::invalid_argument("x2TropheysCost, x2ParaenergyCost: not negative");
}

std::unique_ptr<Core::Component> ResearchSessionSettings::CopyComponent() const {
    return std::make_unique<ResearchSessionSettings>(*this);
}

nlohmann::json CenterRulesSettings::ToJson() const {
    // Rule configs are authored only; the template keeps its count.
    return {{"rules", nlohmann::json::array()}};
}

// The old rules go even when the key is absent, so an empty object means no rules rather than
// unchanged ones.
void CenterRulesSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"rules"}, "CenterRulesSettings");
    rules.clear();
    const auto it = json.find("rules");
    if (it == json.end()) return;
    if (!it->is_array()) throw std::invalid_argument("rules: expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            rules.push_back(RuleConfig::FromJson(
                (*it)[i], Platform::Engine::ContentContext{"", fmt::format("/rules/{}", i)}));
        } catch (const Platform::Engine::ContentError& error) {
            // Rule parsing reports a ContentError, while the callers of these readers get
            // std::invalid_argument. The error is converted here and keeps its field in the text,
            // with the context's path starting at, say, "/rules/0".
            throw std::invalid_argument(fmt::format("{}: {}", error.Field(), error.what()));
        }
    }
}

std::unique_ptr<Core::Component> CenterRulesSettings::CopyComponent() const {
    return std::make_unique<CenterRulesSettings>(*this);
}

// Writes the status as an int32, then the flag, then the points, with no names between them.
// LoadBinary must read in exactly this order, so a change to one side needs the same change on the
// other.
void CenterStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                       const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(centerStatus.Value()));
    writer.WriteBool(everLoaded);
    writer.WriteInt32(curedPoints);
}

void CenterStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                       const Core::SerializationContext*) {
    const std::int32_t status = reader.ReadInt32();
    // Checked before the cast, so a number outside 0 to 3 never becomes a CenterStatus. Nothing
    // has been assigned at this point.
    if (status < 0 || status > 3) throw Core::SerializationError("CenterStatus out of range");
    // Held in a local until the last read is done, so input that breaks off with an exception
    // leaves all three members as they were.
    const bool loaded = reader.ReadBool();
    curedPoints = reader.ReadInt32();
    everLoaded = loaded;
    // Set last, when the other two fields already hold their loaded values.
    centerStatus.SetValue(static_cast<CenterStatus>(status));
}

// Times are written as hours and minutes only, the same precision that ReadTimeOfDay accepts.
nlohmann::json CenterOfflineSettings::ToJson() const {
    nlohmann::json ranges = nlohmann::json::array();
    for (const TimeRange& range : allowedRanges)
        ranges.push_back(
            {{"startTime",
              {{"hours", range.startTime.hours}, {"minutes", range.startTime.minutes}}},
             {"finishTime",
              {{"hours", range.finishTime.hours}, {"minutes", range.finishTime.minutes}}}});
    return {{"X3IncomeCost", X3IncomeCost},
            {"moneyLaboratoryIncomeFactor", moneyLaboratoryIncomeFactor},
            {"paraenergyPassiveCollectionFactor", paraenergyPassiveCollectionFactor},
            {"allowedRanges", ranges}};
}

namespace {

// Reads a multiplier from 0 to 1000000, or returns the fallback. Zero is valid and NaN fails the
// negated comparison.
float OfflineFactor(const nlohmann::json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_number()) throw std::invalid_argument(std::string(key) + ": a number");
    const float value = it->get<float>();
    if (!(value >= 0) || value > 1e6f)
        throw std::invalid_argument(std::string(key) + ": from 0 to 1000000");
    return value;
}

// Either part may be left out and is then 0, so {"hours": 8} is 08:00. The latest time that can be
// written is 23:59; 24:00 is refused.
IntradayTime ReadTimeOfDay(const nlohmann::json& json, const std::string& at) {
    Platform::Engine::RequireJsonObject(json, {"hours", "minutes"}, at);
    const std::int32_t hours = Platform::Engine::JsonInt32(json, "hours", 0);
    const std::int32_t minutes = Platform::Engine::JsonInt32(json, "minutes", 0);
    if (hours < 0 || hours > 23) throw std::invalid_argument(at + ".hours: from 0 to 23");
    if (minutes < 0 || minutes > 59) throw std::invalid_argument(at + ".minutes: from 0 to 59");
    return IntradayTime(hours, minutes);
}

}  // namespace

// Everything is read into locals and assigned at the end, so an error in any field leaves the
// component unchanged. New fields should follow the same pattern.
void CenterOfflineSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json,
                                        {"X3IncomeCost", "moneyLaboratoryIncomeFactor",
                                         "paraenergyPassiveCollectionFactor", "allowedRanges"},
                                        "CenterOfflineSettings");
    const std::int32_t cost = Platform::Engine::JsonInt32(json, "X3IncomeCost", X3IncomeCost);
    if (cost < 0) throw std::invalid_argument("X3IncomeCost: not negative");
    const float labFactor =
        OfflineFactor(json, "moneyLaboratoryIncomeFactor", moneyLaboratoryIncomeFactor);
    const float cellFactor =
        OfflineFactor(json, "paraenergyPassiveCollectionFactor", paraenergyPassiveCollectionFactor);
    // Starts from the current ranges, which stay when the key is absent. A list that is given
    // replaces them and must have at least one range.
    std::vector<TimeRange> ranges = allowedRanges;
    if (const auto it = json.find("allowedRanges"); it != json.end()) {
        if (!it->is_array() || it->empty())
            throw std::invalid_argument("allowedRanges: a list of one range or more");
        ranges.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string at = "allowedRanges[" + std::to_string(i) + "]";
            const nlohmann::json& range = (*it)[i];
            Platform::Engine::RequireJsonObject(range, {"startTime", "finishTime"}, at);
            // Both ends must be present. Without this test a missing end would reach operator[] on
            // a const json, which needs an existing key.
            if (!range.contains("startTime") || !range.contains("finishTime"))
                throw std::invalid_argument(at + ": startTime and finishTime are required");
            TimeRange read{ReadTimeOfDay(range["startTime"], at + ".startTime"),
                           ReadTimeOfDay(range["finishTime"], at + ".finishTime")};
            // Equal ends are allowed and make a range of a single moment. A range cannot cross
            // midnight: 22:00 to 06:00 is refused and has to be given as 22:00 to 23:59 and 00:00
            // to 06:00.
            if (read.finishTime < read.startTime)
                throw std::invalid_argument(at + ": finishes before it starts");
            ranges.push_back(read);
        }
    }
    X3IncomeCost = cost;
    moneyLaboratoryIncomeFactor = labFactor;
    paraenergyPassiveCollectionFactor = cellFactor;
    allowedRanges = std::move(ranges);
}

// Returns the time as it is when it lies in an allowed range or when there are no ranges;
// otherwise picks a random moment in another range. The result is only a time of day, so a caller
// can't tell from it that the choice wrapped round to an earlier hour.
Core::TimeSpan CenterOfflineSettings::AdjustToAllowed(Core::TimeSpan timeOfDay) const {
    if (allowedRanges.empty()) return timeOfDay;
    // Seconds are dropped for the comparison, so with a range ending at 10:00 the time 10:00:45
    // still counts as inside and comes back with its seconds.
    const IntradayTime t(timeOfDay.Hours(), timeOfDay.Minutes());
    for (const TimeRange& range : allowedRanges)
        if (range.startTime <= t && t <= range.finishTime) return timeOfDay;
    // Takes the first listed range that ends after the time. With 08:00 to 10:00 and 14:00 to
    // 16:00, 12:00 lands in the second. List order decides: if those two were swapped, 07:00 would
    // also go to 14:00 to 16:00.
    for (const TimeRange& range : allowedRanges)
        if (t < range.finishTime) return RandomWithinRange(range);
    // The time is past the end of every range, so it wraps to the first one listed: in the same
    // example, 17:00 lands between 08:00 and 10:00.
    return RandomWithinRange(allowedRanges.front());
}

// Draws in whole seconds from the start of the day, so 08:00 to 10:00 is drawn from 28800 to
// 36000.
Core::TimeSpan CenterOfflineSettings::RandomWithinRange(const TimeRange& range) {
    const int start = range.startTime.TotalSeconds();
    const int finish = range.finishTime.TotalSeconds();
    // A range of a single moment returns its start without a draw.
    const int second = finish > start ? Platform::Engine::Random::Range(start, finish) : start;
    return Core::TimeSpan::FromSeconds(second);
}

std::unique_ptr<Core::Component> CenterOfflineSettings::CopyComponent() const {
    // The copy has its own list of ranges, so reading new settings into one leaves the other
    // alone.
    return std::make_unique<CenterOfflineSettings>(*this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in CenterComponents.h.
Core::TypeAlias Project::CenterSettings::GetTypeAlias() const {
    return Core::TypeAlias::CenterSettings;
}
Core::TypeAlias Project::CenterStatusComponent::GetTypeAlias() const {
    return Core::TypeAlias::CenterStatusComponent;
}
Core::TypeAlias Project::CenterOfflineSettings::GetTypeAlias() const {
    return Core::TypeAlias::CenterOfflineSettings;
}
