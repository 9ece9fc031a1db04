#include "framework/entities/components/LockComponent.h"

namespace Core {

void LockComponent::SaveBinary(BinaryWriter& writer, const SerializationContext* context) const {
    WriteEntityIdRecord(writer, lockSource, context);
}

void LockComponent::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    lockSource = ReadEntityIdRecord(reader, context);
}

}  // namespace Core
