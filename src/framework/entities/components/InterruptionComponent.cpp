/*
 * Stores one piece of text in two forms, a bare string in the binary body and a one-field object
 * in JSON. Both readers overwrite the text, but only the JSON one can leave it as it was.
 */
#include "framework/entities/components/InterruptionComponent.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

void InterruptionComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteString(interruptionContext);
}

void InterruptionComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    interruptionContext = reader.ReadString();
}

nlohmann::json InterruptionComponent::ToJson() const {
    return {{"interruptionContext", interruptionContext}};
}

void InterruptionComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RefuseUnknownJsonFields(json, {"interruptionContext"},
                                              "InterruptionComponent");
    // The current text serves as the default, so {} changes nothing. A value that is not a string
    // throws the JSON library's type error.
    interruptionContext = json.value("interruptionContext", interruptionContext);
}

}  // namespace Core

// The keys of the saved and registered classes declared in InterruptionComponent.h.
Core::TypeAlias Core::InterruptionComponent::GetTypeAlias() const {
    return Core::TypeAlias::InterruptionComponent;
}
