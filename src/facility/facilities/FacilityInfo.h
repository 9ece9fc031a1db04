#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "facility/facilities/FacilityTier.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

// The authored description of one facility of a room: its texts, kind, effects and tier list
// (tier t is entry t - 1; tier 0 is not built).
class FacilityInfo {
public:
    std::string picture;
    std::string title;
    std::string description;
    FacilityType facilityType = FacilityType::None;
    bool isAreaEffect = false;
    bool isCombatEffect = false;
    bool isBoundSource = false;
    std::vector<FacilityType> boundTargets;
    std::vector<FacilityTier> tiers;

    // Appends a copy of the last tier; a list without tiers gets one empty tier of the type.
    void AddTier();
    // Every tier takes the new type and is reset.
    void SetFacilityType(FacilityType type);

    // {"picture", "title", "description", "facilityType": number, "isAreaEffect",
    //  "isCombatEffect", "isBoundSource", "boundTargets": [types], "tiers": [tiers]};
    // a fault is a std::invalid_argument naming the field under `path`.
    static FacilityInfo FromJson(const nlohmann::json& json, const std::string& path);
};

// The facilities of a room (20020, read-only): slot i of the room's saved status and its i-th
// facility behaviour belong to facilities[i].
class FacilitiesSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    FacilitiesSettings() = default;
    explicit FacilitiesSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::FacilitiesSettings; }
    // {"facilities": [facility infos]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::vector<std::shared_ptr<const FacilityInfo>> facilities;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class FacilitiesSettingsBuilder : public Core::ComponentBuilderOf<FacilitiesSettings> {};

}  // namespace Project
