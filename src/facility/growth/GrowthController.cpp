/*
 * Binds the growth mechanic to its entity through a settings component without fields and a status
 * component whose single count is saved. SetEntity looks both up and keeps raw pointers to them,
 * so Settings and Status return null before it has run. Egg requests from engineers go on to
 * whatever offer was installed.
 */
#include "facility/growth/GrowthController.h"

#include <nlohmann/json.hpp>

#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/assets/JsonFields.h"

namespace Project {

Core::TypeAlias GrowthSettings::GetTypeAlias() const {
    return Core::TypeAlias::GrowthSettings;
}

nlohmann::json GrowthSettings::ToJson() const {
    return nlohmann::json::object();
}

void GrowthSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {}, "GrowthSettings");
}

std::unique_ptr<Core::Component> GrowthSettings::CopyComponent() const {
    return std::make_unique<GrowthSettings>(*this);
}

Core::TypeAlias GrowthStatus::GetTypeAlias() const {
    return Core::TypeAlias::GrowthStatus;
}

void GrowthStatus::SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const {
    writer.WriteInt32(growths.Value());
}

// Has to read exactly what SaveBinary writes, one int32.
void GrowthStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    growths.SetValue(reader.ReadInt32());
}

Core::TypeAlias GrowthController::GetTypeAlias() const {
    return Core::TypeAlias::GrowthController;
}

void GrowthController::SetEntity(Core::Entity* entity) {
    Core::EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    // Settings are only looked up and may stay null, while the status is created when the entity
    // has none.
    settings = entity->GetComponent<GrowthSettings>(Core::TypeAlias::GrowthSettings);
    status = &entity->GetOrAddComponent<GrowthStatus>(Core::TypeAlias::GrowthStatus);
}

// Does nothing until SetEggsOffer has installed an offer.
void GrowthController::RequestGetRidEggs(Core::IEntityController& engineer) {
    if (eggsTaskSource) eggsTaskSource->RequestGetRidEggs(engineer);
}

}  // namespace Project
