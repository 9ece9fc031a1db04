#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/facilities/FacilityTypes.h"
#include "facility/modules/ModuleTypes.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The saved state of a room (20016). Body: the state as an int32.
class ModuleStateComponent final : public Core::BinaryComponent, public Core::IJsonSerializable {
public:
    ModuleStateComponent() = default;
    explicit ModuleStateComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ModuleStateComponent; }
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A state outside the enum is a SerializationError.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
    // The template form: {"moduleState": 3 or "NotAvailable"}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    Platform::Rx::ReactiveProperty<ModuleState> moduleState{ModuleState::None};
};

// What a room is and shows (20015, read-only).
class BasicModuleSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    BasicModuleSettings() = default;
    explicit BasicModuleSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::BasicModuleSettings; }
    // {"moduleType": 103 or "Laboratory", "moduleName", "moduleDescription", "modulePicture",
    //  "displayedStats": [stats]}; every field optional.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    Project::ModuleType moduleType = Project::ModuleType::None;
    std::string moduleName;
    std::string moduleDescription;
    std::string modulePicture;
    std::vector<Stat> displayedStats;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// What building a room costs and takes (30000, read-only).
class ConstructionSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ConstructionSettings() = default;
    explicit ConstructionSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ConstructionSettings; }
    static constexpr float DefaultSpeedUpPerMinuteCost = 2.0f;
    // {"cost": [{"type", "amount"}], "time": seconds, "energyConsumption": int,
    // "speedUpPerMinuteCost": gems}; every field optional.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    CurrencyCost cost;
    float time = 0;
    // Configured, read by nothing.
    std::int32_t energyConsumption = 0;
    float speedUpPerMinuteCost = DefaultSpeedUpPerMinuteCost;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class BasicModuleSettingsBuilder : public Core::ComponentBuilderOf<BasicModuleSettings> {};
class ModuleStateBuilder : public Core::ComponentBuilderOf<ModuleStateComponent> {};
class ConstructionSettingsBuilder : public Core::ComponentBuilderOf<ConstructionSettings> {};

// The number names a member.
bool IsDefinedModuleType(std::int32_t value);

}  // namespace Project
