/*
 * Saves and loads an entity's components as two size bytes followed by their records. Loading
 * appends each record behind the last, so the ascending order that lookups depend on is checked as
 * it is rebuilt.
 */
#include "framework/entities/ComponentsStructure.h"

#include "framework/serialization/TypeAlias.h"

#include <algorithm>
#include <string>

#include "framework/entities/detail/ObjectRecords.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"

namespace Core {

void ComponentsStructure::SaveBinary(BinaryWriter& writer,
                                     const SerializationContext* context) const {
    // Checked before the first byte goes out: the count has one byte, and 256 would be written as
    // 0.
    if (Size() > 255)
        throw SerializationError("ComponentsStructure: more than 255 components cannot be saved");
    writer.WriteByte(static_cast<std::uint8_t>(Capacity()));
    writer.WriteByte(static_cast<std::uint8_t>(Size()));
    for (std::int32_t i = 0; i < Size(); ++i)
        Detail::WriteComponentRecord(writer, *ElementAt(i), context);
}

void ComponentsStructure::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    const std::int32_t room = reader.ReadByte();
    const std::int32_t count = reader.ReadByte();
    // Comes before the reset, so a count refused here leaves the present components in place.
    reader.RequireItems(count, 2);
    // The stored room can be below the count, since a capacity of 260 is saved as 4; the larger of
    // the two is reserved.
    ResetForLoad(std::max(room, count), count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<Component> component = Detail::ReadComponentRecord(reader, context);
        // Taken before TryAppend, which moves the component away on success; aliases 5, 9, 9 fail
        // at the third record, with the first two already stored.
        const TypeAlias alias = component->GetTypeAlias();
        if (!TryAppend(alias, component))
            throw SerializationError("ComponentsStructure: component " + AliasText(alias) +
                                     " is out of order or stored twice");
    }
}

void ComponentsStructure::LoadRecord(BinaryReader& reader, const SerializationContext* context) {
    BinarySerializerRuntime::DeserializeInto(reader, context, *this);
}

}  // namespace Core

// The keys of the saved and registered classes declared in ComponentsStructure.h.
Core::TypeAlias Core::ComponentsStructure::GetTypeAlias() const {
    return Core::TypeAlias::ComponentsStructure;
}
