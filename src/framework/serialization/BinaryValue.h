#pragma once

#include <concepts>
#include <type_traits>

#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

struct BlankTag;

// A value type written as an object record (its alias, then its body) without a virtual table
// of its own: amounts and ids are held by the hundred in other objects, where a table pointer
// would double their size. It answers its alias from a static GetTypeAlias() and has
// non-virtual SaveBinary and LoadBinary with the signatures of IBinarySerializable.
template <typename T>
concept BinaryValue =
    std::is_class_v<T> && !std::is_polymorphic_v<T> && std::is_default_constructible_v<T> &&
    requires(const T& saved, T& loaded, BinaryWriter& writer, BinaryReader& reader,
             const SerializationContext* context) {
    { T::GetTypeAlias() } -> std::same_as<TypeAlias>;
    saved.SaveBinary(writer, context);
    loaded.LoadBinary(reader, context);
};

// The object form of a binary value: what the registry's factories make for its alias, and so
// what the untyped read of such a record gives.
template <BinaryValue T>
class BinaryValueRecord final : public IBinarySerializable {
public:
    BinaryValueRecord() = default;
    explicit BinaryValueRecord(const BlankTag&) {}
    explicit BinaryValueRecord(const T& value) : value(value) {}

    TypeAlias GetTypeAlias() const override { return T::GetTypeAlias(); }
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override {
        value.SaveBinary(writer, context);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override {
        value.LoadBinary(reader, context);
    }

    T value{};
};

}  // namespace Core
