/*
 * Keeps a type alias as a 16-bit number, both in the binary body and in JSON. Neither reader
 * checks that the number belongs to a known alias, and None is refused only by Alias(), so an
 * unset kind shows up when it is used and not when it is loaded.
 */
#include "framework/entities/components/TypeComponent.h"

#include "framework/serialization/TypeAlias.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "platform/assets/JsonFields.h"

namespace Core {

TypeAlias TypeComponent::Alias() const {
    if (alias == TypeAlias::None) throw std::invalid_argument("Не задан TypeAlias");
    return alias;
}

void TypeComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteUInt16(static_cast<std::uint16_t>(alias));
}

void TypeComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    alias = static_cast<TypeAlias>(reader.ReadUInt16());
}

nlohmann::json TypeComponent::ToJson() const {
    return nlohmann::json{{"alias", static_cast<std::uint16_t>(alias)}};
}

void TypeComponent::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("TypeComponent: the text is not an object");
    Platform::Engine::RefuseUnknownJsonFields(json, {"alias"}, "TypeComponent");
    const auto it = json.find("alias");
    if (it == json.end()) return;
    // The range is checked in 64 bits before narrowing, since 65537 would otherwise turn into 1. A
    // number written as 1.0 is a float to the library and is refused.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 65535)
        throw std::invalid_argument("TypeComponent: \"alias\" is not a 16-bit number");
    alias = static_cast<TypeAlias>(it->get<std::uint16_t>());
}

}  // namespace Core

// The keys of the saved and registered classes declared in TypeComponent.h.
Core::TypeAlias Core::TypeComponent::GetTypeAlias() const {
    return Core::TypeAlias::TypeComponent;
}
