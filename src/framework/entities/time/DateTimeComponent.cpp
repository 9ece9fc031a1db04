/*
 * Stores a point in time as its ticks, in binary through the shared date helpers and in JSON as a
 * single number.
 */
#include "framework/entities/time/DateTimeComponent.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

void DateTimeComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    BinarySerializationExtensions::Write(writer, dateTime);
}

void DateTimeComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    dateTime = BinarySerializationExtensions::ReadDateTime(reader);
}

nlohmann::json DateTimeComponent::ToJson() const {
    return {{"ticks", dateTime.Ticks()}};
}

void DateTimeComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RefuseUnknownJsonFields(json, {"ticks"}, "DateTimeComponent");
    // The current ticks serve as the default, so JSON without "ticks" keeps the time. The value is
    // still rebuilt from ticks alone, which drops any kind it had.
    dateTime = DateTime(json.value("ticks", dateTime.Ticks()));
}

}  // namespace Core

// The keys of the saved and registered classes declared in DateTimeComponent.h.
Core::TypeAlias Core::DateTimeComponent::GetTypeAlias() const {
    return Core::TypeAlias::DateTimeComponent;
}
