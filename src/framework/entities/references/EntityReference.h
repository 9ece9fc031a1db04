#pragma once

#include "framework/entities/EntityId.h"
#include "framework/entities/references/RefContext.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

class Entity;

// A named link to another entity, stored in saves.
class EntityReference final : public IBinarySerializable {
public:
    EntityReference() = default;
    explicit EntityReference(BlankTag) {}
    EntityReference(RefContext context, EntityId entityId) : context(context), entityId(entityId) {}
    // Stores the referenced entity's id.
    EntityReference(const Entity& entity, RefContext context);

    TypeAlias GetTypeAlias() const override;
    // Body (11 bytes): int32 context, then the id as a record.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    RefContext context = RefContext::None;
    EntityId entityId;
};

}  // namespace Core
