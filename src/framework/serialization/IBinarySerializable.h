#pragma once

#include <cstdint>

namespace Core {

enum class TypeAlias : std::uint16_t;  // the full table is in TypeAlias.h
class BinaryWriter;
class BinaryReader;
class SerializationContext;

// Every class whose objects are saved, cloned, held as components or created as controllers
// answers one constant alias. (The accessor cannot share the enum's name in C++.)
class ITypeAlias {
public:
    virtual ~ITypeAlias() = default;
    virtual TypeAlias GetTypeAlias() const = 0;
};

// A class that writes and reads its own body in a fixed field order. LoadBinary runs on a
// blank instance (see TypeRegistry) and must read exactly what SaveBinary wrote. The context
// is the stream's; it is null only while the context record itself is read.
class IBinarySerializable : public ITypeAlias {
public:
    virtual void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const = 0;
    virtual void LoadBinary(BinaryReader& reader, const SerializationContext* context) = 0;
};

}  // namespace Core
