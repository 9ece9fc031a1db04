#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "facility/facilities/FacilityTypes.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// Authored settings of agents, read-only in blueprints. Each reads its JSON fields over its
// defaults; a field of the wrong kind or out of range is refused with the field's name.

// The fighting values of an agent kind; damage is its base hit.
class FightingSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    FightingSettings() = default;
    explicit FightingSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::FightingSettings; }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    float attackRange = 1;
    float lostTargetRange = 5;
    float damage = 1;
    float pursueTime = 3;
};

class StaffSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    StaffSettings() = default;
    explicit StaffSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::StaffSettings; }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    bool canPanic = true;
    float panicTime = 5;  // seconds
};

// The blueprints a guild makes its new agents from.
class AgentConfigSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    AgentConfigSettings() = default;
    explicit AgentConfigSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::AgentConfigSettings; }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    // A blueprint picked at random with the game's generator; none (logged) when the list is
    // empty.
    std::optional<std::int32_t> RandomConfig() const;

    std::vector<std::int32_t> configs;
};

// One guild level's stats of engineers or scientists.
struct StatSettings {
    std::int32_t body = 0;

    // Body for Body, 0 for any other stat.
    std::int32_t GetStatValue(Stat stat) const { return stat == Stat::Body ? body : 0; }
};

class RegularStaffSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    RegularStaffSettings() = default;
    explicit RegularStaffSettings(Core::BlankTag) : upgradesNumber(0) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::RegularStaffSettings; }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    // The row of a guild level (level 1 first); null, logged, for a level without a row.
    const StatSettings* GetStatSettingsByLevel(int level) const;

    std::vector<StatSettings> allStats;
    std::int32_t startAmount = 0;
    std::int32_t upgradesNumber = 2;
};

// The saved Body of an engineer or scientist: a little-endian 32-bit float, nothing else.
class RegularStaffStatus final : public Core::BinaryComponent {
public:
    RegularStaffStatus() = default;
    explicit RegularStaffStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::RegularStaffStatus; }
    void SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const override {
        writer.WriteFloat(body);
    }
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) override {
        body = reader.ReadFloat();
    }

    // Body only; any other stat is logged and reads 0 or writes nothing.
    float Get(Stat stat) const;
    void Set(Stat stat, float value);

    float body = 0;
};

// When a staff agent complains: below statThreshold of a stat's maximum, then quiet for a random
// time between the two cooldowns (seconds).
class ComplaintsSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ComplaintsSettings() = default;
    explicit ComplaintsSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ComplaintsSettings; }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    float statThreshold = 0.5f;
    float minCooldown = 30;
    float maxCooldown = 60;
};

class FightingSettingsBuilder final : public Core::ComponentBuilderOf<FightingSettings> {};
class StaffSettingsBuilder final : public Core::ComponentBuilderOf<StaffSettings> {};
class AgentConfigSettingsBuilder final : public Core::ComponentBuilderOf<AgentConfigSettings> {};
class RegularStaffSettingsBuilder final : public Core::ComponentBuilderOf<RegularStaffSettings> {};
class ComplaintsSettingsBuilder final : public Core::ComponentBuilderOf<ComplaintsSettings> {};

}  // namespace Project
