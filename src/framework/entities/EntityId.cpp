/*
 * Gives entity ids their text form and their binary forms. The 5-byte body is the core: a record
 * puts a two-byte alias before it, and a list puts a count before a run of records, each layer
 * calling the one beneath. Reading mirrors writing step by step, so a layout change has to be made
 * on both sides.
 */
#include "framework/entities/EntityId.h"

#include <fmt/format.h>

#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

namespace {
// Alias, guid and dimension.
constexpr std::size_t IdRecordSize = 2 + 4 + 1;
}  // namespace

// Looking up the dimension may create it, since a resolver is allowed to do so on first request.
// When no entity is found the id prints itself, so guid 10005 in General gives "General, 10005";
// an undefined dimension value makes DimensionNameToString throw there.
std::string EntityId::ToString() const {
    if (!IsDefault()) {
        if (Dimension* dimension = DimensionsUtility::TryGetDimension(dimensionName))
            if (Entity* entity = dimension->GetEntityById(guid)) return entity->ToString();
    }
    return fmt::format("{}, {}", DimensionNameToString(dimensionName), guid);
}

void EntityId::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteInt32(guid);
    BinarySerializationExtensions::WriteDimensionName(writer, dimensionName);
}

void EntityId::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    guid = reader.ReadInt32();
    dimensionName = BinarySerializationExtensions::ReadDimensionName(reader);
}

// Runs the dimension through its byte form and the check but keeps the guid, as any int32 is
// stored unchanged.
EntityId EntityId::RoundTripped() const {
    return {guid, BinarySerializationExtensions::CheckedDimensionName(
                      static_cast<std::uint8_t>(dimensionName))};
}

void WriteEntityIdRecord(BinaryWriter& writer, const EntityId& id,
                         const SerializationContext* context) {
    BinarySerializationExtensions::WriteTypeAlias(writer, TypeAlias::EntityId);
    id.SaveBinary(writer, context);
}

EntityId ReadEntityIdRecord(BinaryReader& reader, const SerializationContext* context) {
    // The alias is consumed before it is checked, so after an InvalidCastError the reader already
    // stands two bytes further on.
    const TypeAlias alias = BinarySerializationExtensions::ReadTypeAlias(reader);
    if (alias != TypeAlias::EntityId)
        throw InvalidCastError(fmt::format("Expected an EntityId record, found alias {}",
                                           static_cast<std::uint16_t>(alias)));
    EntityId id;
    id.LoadBinary(reader, context);
    return id;
}

void WritePrimitivesCollection(BinaryWriter& writer, const std::vector<EntityId>& ids,
                               const SerializationContext* context, bool isByteLength) {
    // A false answer means no records may follow, so the loop is skipped.
    if (!BinarySerializationExtensions::WriteGeneralCollectionData(
            writer, static_cast<std::int64_t>(ids.size()), context, isByteLength))
        return;
    for (const EntityId& id : ids)
        WriteEntityIdRecord(writer, id, context);
}

std::vector<EntityId> ReadEntityIdList(BinaryReader& reader, const SerializationContext* context,
                                       bool isByteLength) {
    // IdRecordSize must match what WriteEntityIdRecord produces, 7 bytes per id: a list of 3 ids
    // with a one-byte count takes 1 + 3 × 7 = 22 bytes.
    const std::int32_t count =
        BinarySerializationExtensions::ReadCollectionLength(reader, isByteLength, IdRecordSize);
    std::vector<EntityId> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        ids.push_back(ReadEntityIdRecord(reader, context));
    return ids;
}

TypeAlias EntityId::GetTypeAlias() {
    return TypeAlias::EntityId;
}

}  // namespace Core
