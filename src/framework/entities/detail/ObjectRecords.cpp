/*
 * Writes and reads objects as records that name their own class. A writer uses the binary form
 * when the object has one and otherwise the general object form; a reader returns an owned object
 * of whatever class the record names. Components have their own pair of functions, which ask the
 * component itself for its binary form when writing and remember pointer offsets per alias when
 * reading.
 */
#include "framework/entities/detail/ObjectRecords.h"

#include <array>
#include <cstddef>
#include <typeinfo>

#include "framework/entities/Component.h"
#include "framework/serialization/BinarySerializerRuntime.h"

namespace Core::Detail {

void WriteRecord(BinaryWriter& writer, const ITypeAlias& object,
                 const SerializationContext* context) {
    if (const auto* binary = dynamic_cast<const IBinarySerializable*>(&object)) {
        BinarySerializerRuntime::Serialize(*binary, writer, context);
        return;
    }
    BinarySerializerRuntime::SerializeObject(SerializableObject::Of(object), writer, context);
}

std::unique_ptr<ITypeAlias> ReadRecord(BinaryReader& reader, const SerializationContext* context) {
    return BinarySerializerRuntime::Deserialize(reader, context);
}

void WriteComponentRecord(BinaryWriter& writer, const Component& component,
                          const SerializationContext* context) {
    if (const IBinarySerializable* binary = component.AsBinarySerializable()) {
        BinarySerializerRuntime::Serialize(*binary, writer, context);
        return;
    }
    BinarySerializerRuntime::SerializeObject(SerializableObject::Of(component), writer, context);
}

namespace {
// The offset from a class's ITypeAlias part to its Component part is fixed per class, so the
// cross cast of every loaded component is looked up once per class instead of searched each
// time (loading reads every component of a save through here).
struct CrossCast {
    // Null until a first cast for the alias has succeeded, so an empty entry matches no class.
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
};
CrossCast& CacheOf(TypeAlias alias) {
    // One entry for each uint16 value, so the index needs no bounds check.
    static std::array<CrossCast, 65536> cache{};
    return cache[static_cast<std::uint16_t>(alias)];
}
}  // namespace

std::unique_ptr<Component> ReadComponentRecord(BinaryReader& reader,
                                               const SerializationContext* context) {
    std::unique_ptr<ITypeAlias> object = ReadRecord(reader, context);
    const ITypeAlias& read = *object;
    const std::type_info& type = typeid(read);
    CrossCast& cached = CacheOf(object->GetTypeAlias());
    Component* component = nullptr;
    // The class is compared too, because the offset holds only for that exact class. On a mismatch
    // the full cast runs and its result replaces the entry.
    if (cached.type == &type) {
        component =
            reinterpret_cast<Component*>(reinterpret_cast<char*>(object.get()) + cached.offset);
    } else {
        component = dynamic_cast<Component*>(object.get());
        if (!component) throw InvalidCastError("Record is not a Component");
        cached.type = &type;
        // Signed, as the Component part may come first: with it at address 1000 and the ITypeAlias
        // part at 1008, the offset is -8.
        cached.offset = reinterpret_cast<char*>(component) - reinterpret_cast<char*>(object.get());
    }
    // Released only after the cast has succeeded; until then a throw still frees the object.
    object.release();
    return std::unique_ptr<Component>(component);
}

}  // namespace Core::Detail
