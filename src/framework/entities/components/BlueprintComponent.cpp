#include "framework/entities/components/BlueprintComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

void BlueprintComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteInt32(blueprintHash);
}

void BlueprintComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    blueprintHash = reader.ReadInt32();
}

}  // namespace Core

// The keys of the saved and registered classes declared in BlueprintComponent.h.
Core::TypeAlias Core::BlueprintComponent::GetTypeAlias() const {
    return Core::TypeAlias::BlueprintComponent;
}
