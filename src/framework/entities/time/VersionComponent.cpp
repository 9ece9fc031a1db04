/*
 * Converts a three-part version to text, bytes and JSON. JSON carries the full integers, while the
 * binary form narrows each part to one byte, so only parts from 0 to 255 survive a binary round
 * trip.
 */
#include "framework/entities/time/VersionComponent.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

std::string VersionComponent::ToString() const {
    return fmt::format("{}-{}-{}", major, minor, build);
}

void VersionComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    // The cast drops the higher bits without an error: 300 is written as 44.
    writer.WriteByte(static_cast<std::uint8_t>(major));
    writer.WriteByte(static_cast<std::uint8_t>(minor));
    writer.WriteByte(static_cast<std::uint8_t>(build));
}

void VersionComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    major = reader.ReadByte();
    minor = reader.ReadByte();
    build = reader.ReadByte();
}

nlohmann::json VersionComponent::ToJson() const {
    return {{"major", major}, {"minor", minor}, {"build", build}};
}

void VersionComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RefuseUnknownJsonFields(json, {"major", "minor", "build"},
                                              "VersionComponent");
    // Each missing field keeps its present value, so partial JSON changes only the parts it names.
    major = json.value("major", major);
    minor = json.value("minor", minor);
    build = json.value("build", build);
}

}  // namespace Core

// The keys of the saved and registered classes declared in VersionComponent.h.
Core::TypeAlias Core::VersionComponent::GetTypeAlias() const {
    return Core::TypeAlias::VersionComponent;
}
