/*
 * Converts guild settings to and from JSON and a guild's saved state to and from binary. Each
 * FromJson first refuses unknown fields, then overwrites the members whose keys are present, so an
 * absent key keeps the value the member already had. Bad input throws std::invalid_argument with
 * the type's name in front. The binary state carries no field names, so SaveBinary and LoadBinary
 * must keep the same order and widths.
 */
#include "agents/guilds/GuildComponents.h"

#include <stdexcept>
#include <string>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Project {

namespace {

// Catches misspelt keys, which would otherwise pass as absent: {"maxEggs": 5} fails with
// "EngineersSettings: unknown field maxEggs".
void RequireKnown(const nlohmann::json& json, const char* type,
                  std::initializer_list<const char*> known) {
    if (!json.is_object()) throw std::invalid_argument(std::string(type) + ": not an object");
    for (const auto& item : json.items()) {
        bool found = false;
        for (const char* key : known)
            found = found || item.key() == key;
        if (!found)
            throw std::invalid_argument(std::string(type) + ": unknown field " + item.key());
    }
}

// An explicit null counts as present and is refused, since it is not a string.
void ReadString(const nlohmann::json& json, const char* type, const char* key, std::string& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_string())
        throw std::invalid_argument(std::string(type) + ": " + key + " must be a string");
    field = it->get<std::string>();
}

}  // namespace

nlohmann::json BasicGuildSettings::ToJson() const {
    return {{"guildName", guildName}, {"description", description},
            {"staffName", staffName}, {"staffDescription", staffDescription},
            {"icon", icon},           {"picture", picture}};
}

void BasicGuildSettings::FromJson(const nlohmann::json& json) {
    static constexpr const char* Type = "BasicGuildSettings";
    RequireKnown(json, Type,
                 {"guildName", "description", "staffName", "staffDescription", "icon", "picture"});
    ReadString(json, Type, "guildName", guildName);
    ReadString(json, Type, "description", description);
    ReadString(json, Type, "staffName", staffName);
    ReadString(json, Type, "staffDescription", staffDescription);
    ReadString(json, Type, "icon", icon);
    ReadString(json, Type, "picture", picture);
}

void EngineersSettings::FromJson(const nlohmann::json& json) {
    RequireKnown(json, "EngineersSettings", {"maxEggsNumber"});
    auto it = json.find("maxEggsNumber");
    if (it == json.end()) return;
    // The integer test comes first, so 5.0 or "5" gets this message and not the JSON library's own
    // type error. The range is checked on 64 bits, since 4294967297 narrowed to 32 bits would pass
    // as 1.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 ||
        it->get<std::int64_t>() > 1000000)
        throw std::invalid_argument(
            "EngineersSettings: maxEggsNumber must be a whole number from 0 to 1000000");
    maxEggsNumber = static_cast<std::int32_t>(it->get<std::int64_t>());
}

void ScientistsSettings::FromJson(const nlohmann::json& json) {
    // With an empty list of known fields, only {} is accepted.
    RequireKnown(json, "ScientistsSettings", {});
}

void GuildStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                      const Core::SerializationContext*) const {
    writer.WriteBool(everActivated.Value());
    writer.WriteInt32(level.Value());
}

void GuildStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                      const Core::SerializationContext*) {
    // Both values are read before either property is set, so a read that throws changes neither.
    const bool activated = reader.ReadBool();
    const std::int32_t read = reader.ReadInt32();
    everActivated.SetValue(activated);
    level.SetValue(read);
}

}  // namespace Project
