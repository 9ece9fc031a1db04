#include "framework/entities/components/LockComponent.h"

#include "framework/serialization/TypeAlias.h"

namespace Core {

void LockComponent::SaveBinary(BinaryWriter& writer, const SerializationContext* context) const {
    WriteEntityIdRecord(writer, lockSource, context);
}

void LockComponent::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    lockSource = ReadEntityIdRecord(reader, context);
}

}  // namespace Core

// The keys of the saved and registered classes declared in LockComponent.h.
Core::TypeAlias Core::LockComponent::GetTypeAlias() const {
    return Core::TypeAlias::LockComponent;
}
