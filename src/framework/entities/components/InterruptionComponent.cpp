#include "framework/entities/components/InterruptionComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

void InterruptionComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteString(interruptionContext);
}

void InterruptionComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    interruptionContext = reader.ReadString();
}

}  // namespace Core
