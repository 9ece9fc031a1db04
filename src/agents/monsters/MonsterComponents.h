#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "agents/model/AgentModel.h"
#include "agents/model/StatController.h"
#include "economy/core/wallet/Currency.h"
#include "economy/core/wallet/Rarity.h"
#include "facility/facilities/FacilityTypes.h"
#include "framework/assets/AssetSources.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "lifecycle/contracts/CenterType.h"
#include "platform/assets/Asset.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/math/Vector.h"
#include "studio_library/localization/Localization.h"

namespace Project {

// A value that grows with a level: baseValue at level 1, times multiplierPerLevel per level.
struct UpgradableValue {
    float baseValue = 0;
    float multiplierPerLevel = 1;

    // baseValue × multiplierPerLevel^(level - 1) in single precision, rounded to the nearest
    // whole number with halves to even.
    std::int32_t GetValue(int level) const;
    UpgradableValue operator*(float m) const { return {baseValue * m, multiplierPerLevel}; }

    static const Platform::Engine::FieldTable<UpgradableValue>& Fields();
};

// The picture of a monster kind in the big panel and its offset there.
struct PortraitSettings {
    Core::SpriteSource picture;
    Platform::Vector2 offset;

    static const Platform::Engine::FieldTable<PortraitSettings>& Fields();
};

// The authored data of one monster kind (20039, read-only, in the kind's blueprint). The rarity
// is the key of its look (the RarityInfo asset of that rarity).
class MonsterSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    MonsterSettings() = default;
    explicit MonsterSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;
    static const Platform::Engine::FieldTable<MonsterSettings>& Fields();

    Larkspire::Utilities::Localization::LocalizableText name;
    Larkspire::Utilities::Localization::LocalizableText dangerLevelText;
    Larkspire::Utilities::Localization::LocalizableText locationText;
    Larkspire::Utilities::Localization::LocalizableText originText;
    std::vector<Larkspire::Utilities::Localization::LocalizableText> description;
    PortraitSettings portraitSettings;
    Currency paraenergyType = Currency::Paraenergy_C1;
    Project::Rarity rarity = Project::Rarity::Rare;
    UpgradableValue health;
    UpgradableValue paraenergy;
    UpgradableValue tropheys;
    UpgradableValue damage;
    UpgradableValue dps;
    std::int32_t gemsForUnlockedParams = 0;
    std::int32_t gemsForUnlockedLore = 0;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<MonsterSettings>(*this);
    }
};

// One faction's multiplier of the damage its mystics deal to a monster kind.
struct ProtectionInfo {
    AgentFactionType faction = AgentFactionType::Brood;
    float multiplier = 1;

    static const Platform::Engine::FieldTable<ProtectionInfo>& Fields();
};

struct ProtectionSettings {
    std::vector<ProtectionInfo> protections;

    // The multiplier of the first entry of that faction; 1 when none is listed.
    float GetMultiplier(AgentFactionType type) const;
    std::vector<AgentFactionType> Factions() const;

    static const Platform::Engine::FieldTable<ProtectionSettings>& Fields();
};

// The protection table of a monster kind (25015, read-only, in the kind's blueprint).
class ArchetypeProtectionSettings final : public Core::PlainComponent,
                                          public Core::IJsonSerializable {
public:
    ArchetypeProtectionSettings() = default;
    explicit ArchetypeProtectionSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    nlohmann::json ToJson() const override;
    // {"data": {"protections": [{"faction": name or number, "multiplier": number}]}}.
    void FromJson(const nlohmann::json& json) override;
    static const Platform::Engine::FieldTable<ArchetypeProtectionSettings>& Fields();

    ProtectionSettings data;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ArchetypeProtectionSettings>(*this);
    }
};

// The saved state of one monster (20042): 32 little-endian bytes, health as a float, then
// level, paraenergy, paraenergyMultiplier, tropheyMultiplier, cellIndex, blockIndex and
// agentType as int32.
class MonsterStatus final : public Core::BinaryComponent {
public:
    MonsterStatus() = default;
    explicit MonsterStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    float health = 0;
    std::int32_t level = 0;
    std::int32_t paraenergy = 0;
    std::int32_t paraenergyMultiplier = 0;
    std::int32_t tropheyMultiplier = 0;
    std::int32_t cellIndex = -1;
    std::int32_t blockIndex = -1;
    std::int32_t agentType = 0;
};

// The research bonuses that raise a monster's yields: the economy installs its research; without
// it (or without an effect at the current level) there is no bonus.
class MonsterResearch {
public:
    // The percent of the current level's effect, or none.
    using Percent = std::function<std::optional<std::int32_t>(int key)>;
    static void Set(Percent paraenergyByCenter, Percent tropheysByRarity);
    static void Clear();
    static std::optional<std::int32_t> Paraenergy(CenterType center);
    static std::optional<std::int32_t> Tropheys(Project::Rarity rarity);
};

// The monster database of the game (a config asset, the game instance names its id).
class MonsterConfigs final : public Platform::Engine::ScriptableObject {
public:
    struct ConfigInfo {
        AgentType type = AgentType::None;
        std::int32_t config = 0;
        CenterType centerType = CenterType::None;

        static const Platform::Engine::FieldTable<ConfigInfo>& Fields();
    };

    std::vector<ConfigInfo> configs;
    const std::vector<ConfigInfo>& Configs() const { return configs; }

    // The blueprint id of the kind's first row, -1 without one.
    std::int32_t GetConfigID(AgentType type) const;
    // Its center, None without a row.
    CenterType GetConfigCenter(AgentType type) const;
    // The MonsterSettings of the kind's blueprint, or null.
    const Project::MonsterSettings* MonsterSettings(AgentType type) const;
    // DamagePerSecond, Damage, Health, Paraenergy (with the paraenergy research of the kind's
    // center), Tropheys (with the trophy research of its rarity); another stat is a
    // std::out_of_range("stat"). A kind without settings gives zeros.
    UpgradableValue GetStat(AgentType type, Stat stat, bool withResearch) const;
    // The trophy currency of the kind's rarity (cash for an event monster) and the amount at
    // the level.
    void GetTrophiesFor(AgentType type, int level, Currency& currency, std::int32_t& amount) const;
    // The event's table for an event monster (none is installed: an empty table), else the
    // ArchetypeProtectionSettings of the kind's blueprint.
    Project::ProtectionSettings ProtectionSettings(AgentType type) const;
    bool Contains(AgentType type) const { return GetConfigID(type) != -1; }

    // The game's database: the asset the game instance names, else the one set for tests.
    static const MonsterConfigs* Current();
    static void SetCurrent(const MonsterConfigs* configs);
    // The event's current protection table (the event controller installs it).
    using EventProtection = std::function<Project::ProtectionSettings()>;
    static void SetEventProtection(EventProtection source);

    static const Platform::Engine::FieldTable<MonsterConfigs>& Fields();
};

// A monster's Body: stored in its status, its maximum the kind's health at its level.
class MonsterHealthController final : public StatController {
public:
    // Both outlive the controller or the controller lets go of them first (Detach).
    MonsterHealthController(MonsterStatus& status, const Project::MonsterSettings* settings)
        : status(&status), settings(settings) {}
    Project::Stat StatType() const override { return Project::Stat::Body; }
    float Current() const override { return status ? status->health : detached; }
    void SetCurrentRaw(float value) override {
        if (status)
            status->health = value;
        else
            detached = value;
    }
    float Max() const override;
    // The entity goes: the last value stays readable.
    void Detach();

private:
    MonsterStatus* status;
    const Project::MonsterSettings* settings;
    float detached = 0;
    float detachedMax = 0;
};

class MonsterSettingsBuilder final : public Core::ComponentBuilderOf<MonsterSettings> {};
class ArchetypeProtectionSettingsBuilder final
    : public Core::ComponentBuilderOf<ArchetypeProtectionSettings> {};

}  // namespace Project
