#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/entities/EntityId.h"
#include "framework/entities/references/RefContext.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// How a pick chooses its entity relative to a context entity.
enum class PickType : std::int32_t {
    None = 0,
    Context = 1,
    Reference = 2,
    Specific = 3,
    EntityId = 4,
    Strategy = 5,
};

// A config asset that chooses an entity; it has no fields of its own.
class EntityPickStrategy {
public:
    std::string name;
};

// How to choose one entity relative to a context entity: not at all, the context itself, its
// reference under a context, an entity made from a named config, a given id, or a strategy.
class EntityPick final : public IBinarySerializable {
public:
    EntityPick() = default;
    explicit EntityPick(BlankTag) {}

    TypeAlias GetTypeAlias() const override;

    // A pick type outside 0 to 5 throws std::out_of_range("pickType").
    std::string ToString() const;
    // Body: int32 type, then by type: nothing; int32 context; an optional string; the id as a
    // record. A strategy pick or a type outside 0 to 4 throws std::out_of_range("pickType").
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    // A stored type above 4 (read unsigned) throws std::out_of_range("pickType").
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    PickType pickType = PickType::None;
    RefContext refContext = RefContext::None;
    std::optional<std::string> specific;
    Core::EntityId entityId;
    const EntityPickStrategy* strategy = nullptr;  // authored asset, not owned
};

}  // namespace Core
