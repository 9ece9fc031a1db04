#include "framework/entities/components/BlueprintComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

void BlueprintComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteInt32(blueprintHash);
}

void BlueprintComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    blueprintHash = reader.ReadInt32();
}

}  // namespace Core
