#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/entities/DimensionName.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

class BinaryWriter;
class BinaryReader;
class SerializationContext;

// The id of an entity: its guid inside its dimension and the dimension's name. A plain value
// (no virtual table) because ids fill lists and maps. It is a BinaryValue registered under alias
// EntityId: the general object path writes and reads it as a record (alias, then the 5-byte
// body), as do the record helpers below; its untyped object form is BinaryValueRecord<EntityId>.
struct EntityId {
    std::int32_t guid = 0;
    DimensionName dimensionName = DimensionName::None;

    constexpr EntityId() = default;
    constexpr EntityId(std::int32_t guid, DimensionName dimensionName)
        : guid(guid), dimensionName(dimensionName) {}

    static TypeAlias GetTypeAlias();

    constexpr bool IsDefault() const { return guid == 0 && dimensionName == DimensionName::None; }
    friend constexpr bool operator==(const EntityId&, const EntityId&) = default;

    // guid + dimension value × 1000000, in wrapping 32-bit arithmetic.
    constexpr std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(guid) +
                                         static_cast<std::uint32_t>(dimensionName) * 1000000u);
    }

    // The text of the entity the id resolves to; "{dimension}, {guid}" for the default id and
    // for an id that resolves to nothing.
    std::string ToString() const;

    // The 5-byte body: int32 guid, uint8 dimension.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const;
    // An undefined dimension byte is a SerializationError.
    void LoadBinary(BinaryReader& reader, const SerializationContext* context);
    // The id as saving and loading it gives it back (the same SerializationError for a
    // dimension that names none), for copies that skip the round trip.
    EntityId RoundTripped() const;
};

// Record form: uint16 alias EntityId (1002), then the body.
void WriteEntityIdRecord(BinaryWriter& writer, const EntityId& id,
                         const SerializationContext* context);
// Reads a record that must carry the EntityId alias (else InvalidCastError).
EntityId ReadEntityIdRecord(BinaryReader& reader, const SerializationContext* context);

// Counted list of ids: count (one byte or int32), then one record per id. A one-byte count
// with more than 255 ids is refused with a SerializationError before anything is written.
void WritePrimitivesCollection(BinaryWriter& writer, const std::vector<EntityId>& ids,
                               const SerializationContext* context, bool isByteLength);
std::vector<EntityId> ReadEntityIdList(BinaryReader& reader, const SerializationContext* context,
                                       bool isByteLength);

}  // namespace Core

template <>
struct std::hash<Core::EntityId> {
    std::size_t operator()(const Core::EntityId& id) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
    }
};
