#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "facility/blocks/BlockContracts.h"
#include "facility/modules/NumerousModuleSettings.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/time/IntradayTime.h"
#include "platform/assets/Asset.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

class BlockRewardDescription;

class RuleConfig;

// The center's presentation (20011, read-only): its title, header colour and the health that
// mystic cards regain per game hour away.
class CenterSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterSettings() = default;
    explicit CenterSettings(Core::BlankTag) : healthPerHour(0) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"title": text, "color": [r, g, b(, a)], "healthPerHour": n}; every field optional.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::string title;
    Platform::Engine::Color color;
    std::int32_t healthPerHour = 10;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// A block of a center: its name, blueprint (entity config id), the reward its screen shows, the
// obelisk level from which it opens and the monsters of its first layout.
struct BlockInfo {
    std::string name;
    std::int32_t config = 0;
    std::shared_ptr<BlockRewardDescription> description;
    std::int32_t requiredObeliskLevel = 0;
    std::vector<BlockMonsterSettings> initialMonsters;
};

// The center's kind and contents (20012, read-only): its blocks and rooms, each room by its
// blueprint and the state a new room starts in, the two numbered series.
class CenterModulesSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    // The references that hold a center's scene entities bound these counts.
    static constexpr std::size_t MaxBlocks = 20;
    static constexpr std::size_t MaxContainmentRooms = 10;
    static constexpr std::size_t MaxLaboratories = 10;

    CenterModulesSettings() = default;
    explicit CenterModulesSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CenterModulesSettings; }
    // {"centerType": 40, 41 or 50, "blocks": [{"name", "config", "description",
    //  "requiredObeliskLevel", "initialMonsters": [{"type", "level"}]}], "obelisk": {"config",
    //  "state"}, "laboratories": [...], "containmentRooms": [...], "incubatorRoom": {...},
    //  "recoveryChambers": {series}, "corridors": {series}}; all but centerType optional.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    CenterType centerType = CenterType::None;
    std::vector<BlockInfo> blocks;
    ModuleInfo obelisk;
    std::vector<ModuleInfo> laboratories;
    std::vector<ModuleInfo> containmentRooms;
    ModuleInfo incubatorRoom;
    NumerousModuleSettings recoveryChambers;
    NumerousModuleSettings corridors;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The delays of the agent-area mechanic (20040, read-only), in seconds.
class CenterAreaSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterAreaSettings() = default;
    explicit CenterAreaSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CenterAreaSettings; }
    // {"dangerousStatusDelay": s, "safeStatusDelay": s}, not negative.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    float dangerousStatusDelay = 0;
    float safeStatusDelay = 0;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The blueprints of the center's four guilds (20033, read-only).
class CenterGuildsSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterGuildsSettings() = default;
    explicit CenterGuildsSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CenterGuildsSettings; }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::int32_t engineersGuild = 0;
    std::int32_t scientistsGuild = 0;
    std::int32_t mysticsGuild = 0;
    std::int32_t monstersGuild = 0;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The gem prices of doubling a research session's yield (25019, read-only).
class ResearchSessionSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ResearchSessionSettings() = default;
    explicit ResearchSessionSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ResearchSessionSettings;
    }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::int32_t x2TropheysCost = 0;
    std::int32_t x2ParaenergyCost = 0;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The center's game rules (40013, read-only), shared by every copy of the blueprint's entry.
class CenterRulesSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterRulesSettings() = default;
    explicit CenterRulesSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CenterRulesSettings; }
    // {"rules": [rule configs]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::vector<std::shared_ptr<RuleConfig>> rules;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The center's state in the game (20013). Body: centerStatus int32, everLoaded byte,
// curedPoints int32 (carried, read by nothing).
class CenterStatusComponent final : public Core::BinaryComponent {
public:
    CenterStatusComponent() = default;
    explicit CenterStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A status outside the enum is a SerializationError.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    Platform::Rx::ReactiveProperty<CenterStatus> centerStatus{CenterStatus::None};
    bool everLoaded = false;
    std::int32_t curedPoints = 0;
};

// The center's offline-progress settings (25025, read-only): the gems for tripling the
// earnings.
// A stretch of the day from startTime to finishTime, both included by the minute.
struct TimeRange {
    IntradayTime startTime;
    IntradayTime finishTime;
};

class CenterOfflineSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterOfflineSettings() = default;
    explicit CenterOfflineSettings(Core::BlankTag) : X3IncomeCost(0) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"X3IncomeCost": gems, "moneyLaboratoryIncomeFactor": f, "paraenergyPassiveCollectionFactor":
    //  f, "allowedRanges": [{"startTime": {"hours", "minutes"}, "finishTime": {...}}]}; every
    // field optional; the ranges, when given, are not empty and each starts no later than it
    // finishes. Without ranges the whole day is allowed.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    // The time of day itself when its hours and minutes lie in a range; otherwise a random
    // second of the first range that finishes after it (of the first range when none does).
    // Without ranges: the time itself.
    Core::TimeSpan AdjustToAllowed(Core::TimeSpan timeOfDay) const;
    // A uniformly random whole second from the start (included) to the finish (excluded).
    static Core::TimeSpan RandomWithinRange(const TimeRange& range);

    std::int32_t X3IncomeCost = 30;
    float moneyLaboratoryIncomeFactor = 1;
    float paraenergyPassiveCollectionFactor = 1;
    std::vector<TimeRange> allowedRanges{TimeRange{IntradayTime(0, 0), IntradayTime(23, 59)}};

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class CenterSettingsBuilder : public Core::ComponentBuilderOf<CenterSettings> {};
class CenterModulesSettingsBuilder : public Core::ComponentBuilderOf<CenterModulesSettings> {};
class CenterStatusBuilder : public Core::ComponentBuilderOf<CenterStatusComponent> {};
class CenterOfflineSettingsBuilder : public Core::ComponentBuilderOf<CenterOfflineSettings> {};
class CenterAreaSettingsBuilder : public Core::ComponentBuilderOf<CenterAreaSettings> {};
class CenterGuildsSettingsBuilder : public Core::ComponentBuilderOf<CenterGuildsSettings> {};
class CenterRulesSettingsBuilder : public Core::ComponentBuilderOf<CenterRulesSettings> {};
class ResearchSessionSettingsBuilder : public Core::ComponentBuilderOf<ResearchSessionSettings> {};

}  // namespace Project
