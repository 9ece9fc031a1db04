#include "facility/centers/CenterComponents.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "platform/assets/JsonFields.h"

namespace Project {

nlohmann::json CenterSettings::ToJson() const {
    return {{"title", title},
            {"color", {color.r, color.g, color.b, color.a}},
            {"healthPerHour", healthPerHour}};
}

void CenterSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"title", "color", "healthPerHour"},
                                        "CenterSettings");
    if (const auto it = json.find("title"); it != json.end()) {
        if (!it->is_string()) throw std::invalid_argument("title: expected a text");
        title = it->get<std::string>();
    }
    if (const auto it = json.find("color"); it != json.end()) {
        if (!it->is_array() || (it->size() != 3 && it->size() != 4))
            throw std::invalid_argument("color: expected three or four numbers");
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

nlohmann::json CenterModulesSettings::ToJson() const {
    return {{"centerType", static_cast<int>(centerType)}};
}

void CenterModulesSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"centerType"}, "CenterModulesSettings");
    const std::int32_t type =
        Platform::Engine::JsonInt32(json, "centerType", static_cast<int>(centerType));
    for (CenterType loadable : {CenterType::Center1, CenterType::Center2, CenterType::Event1}) {
        if (type == static_cast<int>(loadable)) {
            centerType = loadable;
            return;
        }
    }
    throw std::invalid_argument("centerType: expected 40 (Center1), 41 (Center2) or 50 (Event1)");
}

std::unique_ptr<Core::Component> CenterModulesSettings::CopyComponent() const {
    return std::make_unique<CenterModulesSettings>(*this);
}

void CenterStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                       const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(centerStatus));
    writer.WriteBool(everLoaded);
    writer.WriteInt32(curedPoints);
}

void CenterStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                       const Core::SerializationContext*) {
    centerStatus = static_cast<CenterStatus>(reader.ReadInt32());
    everLoaded = reader.ReadBool();
    curedPoints = reader.ReadInt32();
}

nlohmann::json CenterOfflineSettings::ToJson() const {
    return {{"X3IncomeCost", X3IncomeCost}};
}

void CenterOfflineSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"X3IncomeCost"}, "CenterOfflineSettings");
    const std::int32_t cost = Platform::Engine::JsonInt32(json, "X3IncomeCost", X3IncomeCost);
    if (cost < 0) throw std::invalid_argument("X3IncomeCost: not negative");
    X3IncomeCost = cost;
}

std::unique_ptr<Core::Component> CenterOfflineSettings::CopyComponent() const {
    return std::make_unique<CenterOfflineSettings>(*this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in CenterComponents.h.
Core::TypeAlias Project::CenterSettings::GetTypeAlias() const {
    return Core::TypeAlias::CenterSettings;
}
Core::TypeAlias Project::CenterModulesSettings::GetTypeAlias() const {
    return Core::TypeAlias::CenterModulesSettings;
}
Core::TypeAlias Project::CenterStatusComponent::GetTypeAlias() const {
    return Core::TypeAlias::CenterStatusComponent;
}
Core::TypeAlias Project::CenterOfflineSettings::GetTypeAlias() const {
    return Core::TypeAlias::CenterOfflineSettings;
}
