#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"

namespace Testing {

using Bytes = std::vector<std::uint8_t>;

// Pieces of a golden stream written out byte by byte, joined in order.
inline Bytes Join(std::initializer_list<Bytes> pieces) {
    Bytes joined;
    for (const Bytes& piece : pieces)
        joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// The object record (alias and body) of an aliased object.
inline Bytes RecordOf(const Core::IBinarySerializable& object) {
    const Core::SerializationContext context;
    Core::BinaryWriter writer;
    Core::BinarySerializerRuntime::Serialize(object, writer, &context);
    return writer.Bytes();
}

// One record read back as a T; every byte must be used.
template <typename T>
std::unique_ptr<T> ReadRecord(const Bytes& bytes) {
    const Core::SerializationContext context;
    Core::BinaryReader reader(bytes);
    auto object = Core::BinarySerializerRuntime::Deserialize<T>(reader, &context);
    if (reader.Remaining() != 0) throw Core::SerializationError("bytes left after the record");
    return object;
}

}  // namespace Testing
