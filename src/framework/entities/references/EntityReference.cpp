/*
 * Stores a link as its context number followed by the entity id record. The fields carry no names
 * or tags of their own, so reading must follow the writing order exactly.
 */
#include "framework/entities/references/EntityReference.h"

#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

EntityReference::EntityReference(const Entity& entity, RefContext context)
    : context(context), entityId(entity.EntityId()) {}

void EntityReference::SaveBinary(BinaryWriter& writer, const SerializationContext* ctx) const {
    writer.WriteInt32(static_cast<std::int32_t>(context));
    WriteEntityIdRecord(writer, entityId, ctx);
}

void EntityReference::LoadBinary(BinaryReader& reader, const SerializationContext* ctx) {
    // No range check is made: a number without an enumerator, such as 112 inside the Block range,
    // is kept as it is.
    context = static_cast<RefContext>(reader.ReadInt32());
    entityId = ReadEntityIdRecord(reader, ctx);
}

}  // namespace Core

// The keys of the saved and registered classes declared in EntityReference.h.
Core::TypeAlias Core::EntityReference::GetTypeAlias() const {
    return Core::TypeAlias::EntityReference;
}
