#pragma once

#include <memory>
#include <string>

#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/SerializationError.h"

namespace Core {

class Component;

namespace Detail {

// Object records (uint16 alias, then the body) as the entity classes write and read them
// inside their own bodies. Bodies are IBinarySerializable or, for saved classes without a
// binary form, one string of JSON text.
void WriteRecord(BinaryWriter& writer, const ITypeAlias& object,
                 const SerializationContext* context);
// Alias 0, an alias without a registered class and a body that fails are SerializationErrors.
std::unique_ptr<ITypeAlias> ReadRecord(BinaryReader& reader, const SerializationContext* context);

void WriteComponentRecord(BinaryWriter& writer, const Component& component,
                          const SerializationContext* context);
// A record of a class that is no component is an InvalidCastError.
std::unique_ptr<Component> ReadComponentRecord(BinaryReader& reader,
                                               const SerializationContext* context);

template <typename T>
std::unique_ptr<T> ReadRecordAs(BinaryReader& reader, const SerializationContext* context,
                                const char* expected) {
    std::unique_ptr<ITypeAlias> object = ReadRecord(reader, context);
    if (auto* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    throw InvalidCastError(std::string("Record is not a ") + expected);
}

}  // namespace Detail
}  // namespace Core
